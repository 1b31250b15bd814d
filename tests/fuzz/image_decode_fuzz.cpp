// libFuzzer target: any bytes as a downloaded icon or a picked album photo:
// decoded into a new texture and into an existing one (which a refused
// file leaves as it was), under the limits both callers use. Built by
// scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzEngine.h"
#include "engine/Assets.h"
#include "engine/ImageDecoding.h"

using engine::ImageDecoding;
using engine::Texture2D;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::fuzz::ScratchDir();
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    if (Texture2D* t = ImageDecoding::Decode(bytes, error)) {
        if (!t->isReadable() || static_cast<int64_t>(t->GetPixels32().size()) != int64_t{t->width} * t->height)
            std::abort();
        engine::Object::DestroyImmediate(t);
    }
    Texture2D* into = Texture2D::Create(2, 3);
    if (!ImageDecoding::LoadInto(*into, bytes, error) && (into->width != 2 || into->height != 3)) std::abort();
    engine::Object::DestroyImmediate(into);
    return 0;
}
