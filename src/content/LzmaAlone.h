#pragma once
// The legacy "LZMA alone" layout that the file compression helpers use:
//
//   byte 0      LZMA properties: (pb * 5 + lp) * 9 + lc, below 225
//   bytes 1-4   dictionary size, uint32 little-endian
//   bytes 5-12  uncompressed length, int64 little-endian; -1 means unknown,
//               the stream then ends with an end marker
//   bytes 13-   the LZMA stream; with a known length, without end marker
//
// Decoding yields exactly the stored number of bytes and ignores compressed
// bytes beyond them. The length comes from the file, so it is checked against
// LzmaLimits::max_output_bytes before any output is allocated, and the output
// grows with what actually decodes rather than with what the header claims.
// The dictionary the decoder allocates is clamped to the output size: a
// dictionary larger than the data it decodes can never be referenced.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "content/Outcome.h"

namespace vaskor::content {

struct LzmaLimits {
    uint64_t max_output_bytes = uint64_t{512} << 20;
};

// Receives decoded bytes in order; returns an error text to stop, or "".
using LzmaSink = std::function<std::string(std::span<const uint8_t> chunk)>;

class LzmaAlone {
public:
    static constexpr size_t kHeaderSize = 13;
    // Coder defaults of the compressor: 4 MiB dictionary, 32 fast bytes.
    static constexpr uint32_t kDictionarySize = uint32_t{1} << 22;
    static constexpr uint32_t kFastBytes = 32;

    struct Header {
        uint8_t properties[5];
        // -1 for unknown.
        int64_t length;
    };

    static Outcome<Header> ParseHeader(std::span<const uint8_t> bytes, const LzmaLimits& limits = {});

    static Outcome<std::vector<uint8_t>> Compress(std::span<const uint8_t> data);
    static Outcome<std::vector<uint8_t>> Decompress(std::span<const uint8_t> bytes, const LzmaLimits& limits = {});
    // Streams the decoded bytes to sink in chunks instead of building a buffer.
    static Status DecompressTo(std::span<const uint8_t> bytes, const LzmaSink& sink, const LzmaLimits& limits = {});
};

}  // namespace vaskor::content
