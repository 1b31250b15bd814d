// libFuzzer target: any bytes as a bundle file: the header and entry table
// parsed, then opened from a file and every entry decoded through its kind's
// decoder (the CRC check comes first, so the input's first bytes also steer
// an uncompressed copy of itself with fixed CRCs through the decoders). The
// client's components and asset kinds are registered as the client does
// (every area's: animation bake data, grass, terrain paint data, animator
// controllers, texture arrays, scenery, ...), and every template that loads
// is built once and its objects run a frame, so the components read their
// template data (clip records, metadata) from it. Built by scripts/fuzz.sh.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzEngine.h"
#include "app/ClientModules.h"
#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {
void OpenAndLoad(const std::string& bytes) {
    const std::string file =
        vaskor::fuzz::InputFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "bundle");
    if (engine::AssetBundle* b = engine::AssetBundle::LoadFromFile(file)) {
        std::vector<engine::Ref<engine::GameObject>> built;
        for (engine::Object* o : b->LoadAllAssets())
            if (auto* prefab = dynamic_cast<engine::Prefab*>(o)) built.emplace_back(prefab->Instantiate());
        engine::Engine::Tick();
        for (const auto& go : built)
            if (go) engine::Object::DestroyImmediate(go.get());
        b->Unload(true);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        vaskor::fuzz::ScratchDir();
        vaskor::app::RegisterClientComponents();
        return true;
    }();
    (void)registered;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = engine::AssetBundle::Parse(bytes, &error);
    if (!parsed) return 0;
    OpenAndLoad(bytes);
    // The same table with every CRC made to match, so the decoders see the
    // mutated payloads too.
    const auto& entries = parsed->entries();
    size_t pos = engine::bundle_format::kHeaderSize;
    uint16_t nameLen;
    std::memcpy(&nameLen, bytes.data() + 20, 2);
    pos += nameLen;
    for (const auto& e : entries) {
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + e.offset), static_cast<uInt>(e.size));
        const uint32_t c = static_cast<uint32_t>(crc);
        std::memcpy(bytes.data() + pos + 20, &c, 4);
        pos += 24 + e.path.size();
    }
    OpenAndLoad(bytes);
    return 0;
}
