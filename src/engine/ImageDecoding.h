#pragma once
// Decoding PNG and JPEG files into a texture's readable pixels.
//
// The format is told by the file's first bytes (PNG: 89 50 4E 47 0D 0A 1A 0A,
// JPEG: FF D8 FF), never by a file name. The image's size is read from its
// header and checked against the limits before any pixel memory is taken, so
// a small hostile file cannot ask for a huge texture. Pixels land in the
// texture's CPU store as RGBA32, bottom row first (the texture's order);
// grey, palette and RGB images are widened, JPEG gets alpha 255.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class Texture2D;

struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    int64_t maxPixels = 4096LL * 4096LL;
};

struct ImageDecoding {
    enum class Format { Unknown, Png, Jpeg };
    static Format Sniff(std::span<const uint8_t> bytes);

    // A new live texture holding the decoded pixels; nullptr with `error`
    // set for an unknown format, a broken file or a size beyond the limits.
    static Texture2D* Decode(std::span<const uint8_t> bytes, std::string& error, const ImageLimits& limits = {});
    // Replaces the texture's size and pixels with the image's (the texture's
    // own LoadImage); false with `error` set and the texture untouched.
    static bool LoadInto(Texture2D& texture, std::span<const uint8_t> bytes, std::string& error,
                         const ImageLimits& limits = {});
};

}  // namespace engine
