// libFuzzer target: any bytes as a bundle file: the header and entry table
// parsed, then opened from a file and every entry decoded through its kind's
// decoder (the CRC check comes first, so the input's first bytes also steer
// an uncompressed copy of itself with fixed CRCs through the decoders).
// Built by scripts/fuzz.sh.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzEngine.h"
#include "engine/AssetBundle.h"

namespace {
void OpenAndLoad(const std::string& bytes) {
    const std::string file =
        vaskor::fuzz::InputFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "bundle");
    if (engine::AssetBundle* b = engine::AssetBundle::LoadFromFile(file)) {
        b->LoadAllAssets();
        b->Unload(true);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::fuzz::ScratchDir();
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
