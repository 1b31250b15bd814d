// libFuzzer target: any bytes as an LZMA-alone file. The header's length and
// dictionary size are hostile here; the decoder must refuse or clamp them
// before allocating, and never hand out more than the stored length.
// Built by scripts/fuzz.sh, not by the main build.

#include <cstddef>
#include <cstdint>
#include <span>

#include "content/LzmaAlone.h"

using namespace vaskor::content;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LzmaLimits limits;
    limits.max_output_bytes = uint64_t{16} << 20;
    std::span<const uint8_t> bytes(data, size);
    auto header = LzmaAlone::ParseHeader(bytes, limits);
    auto out = LzmaAlone::Decompress(bytes, limits);
    if (out.ok()) {
        if (!header.ok()) __builtin_trap();
        int64_t len = header.value().length;
        if (len >= 0 && out.value().size() != static_cast<uint64_t>(len)) __builtin_trap();
        if (out.value().size() > limits.max_output_bytes) __builtin_trap();
    }
    return 0;
}
