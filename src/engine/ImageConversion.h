#pragma once
// Encoding a texture's readable pixels into an image file's bytes.

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

struct ImageConversion {
    // A PNG image of the texture's pixels: 8-bit RGBA, not interlaced, the
    // top row first (the pixels are stored from the bottom), one deflate
    // stream over rows without filtering. Empty (logged) for a texture
    // without readable pixels.
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
};

}  // namespace engine
