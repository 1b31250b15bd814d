/*
 * Builds a PNG file in memory from a texture's pixels. The rows are flipped into a raw buffer,
 * deflated in one go with zlib, and wrapped as the signature followed by the IHDR, IDAT and IEND
 * chunks. Any failure is logged and gives an empty result.
 */
#include "engine/ImageConversion.h"

#include <zlib.h>

#include <cstring>
#include <string>

#include "engine/Assets.h"
#include "engine/Console.h"

namespace engine {

namespace {

// Most significant byte first, as PNG stores its integers: 0x01020304 is appended as 01 02 03 04.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// length, type, data, CRC over type and data
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutU32(out, static_cast<uint32_t>(size));
    // An offset, not a pointer, because the inserts below may reallocate the buffer.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + size));
    PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> ImageConversion::EncodeToPNG(const Texture2D& tex) {
    if (!tex.isReadable() || tex.width < 1 || tex.height < 1) {
        Debug::LogError("EncodeToPNG: the texture " + tex.name() + " has no readable pixels");
        return {};
    }
    const size_t w = static_cast<size_t>(tex.width), h = static_cast<size_t>(tex.height);
    // A texture 2 pixels wide takes 9 bytes a row.
    const size_t stride = 1 + 4 * w;  // filter byte, then RGBA
    std::vector<uint8_t> raw(stride * h);
    const auto pixels = tex.GetPixels32();
    for (size_t row = 0; row < h; ++row) {
        uint8_t* line = raw.data() + row * stride;
        line[0] = 0;  // no filter
        // With h = 3, output row 0 reads stored row 2 and output row 2 reads stored row 0.
        const Color32* src = pixels.data() + (h - 1 - row) * w;
        for (size_t x = 0; x < w; ++x) {
            line[1 + 4 * x] = src[x].r;
            line[2 + 4 * x] = src[x].g;
            line[3 + 4 * x] = src[x].b;
            line[4 + 4 * x] = src[x].a;
        }
    }
    // Goes in as the buffer's capacity, the worst case for this input, and comes back from
    // compress2 as the length really written, to which the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        Debug::LogError("EncodeToPNG: deflate failed for " + tex.name());
        return {};
    }
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(w));
    PutU32(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, not interlaced
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace engine
