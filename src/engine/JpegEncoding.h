#pragma once
// Encoding a texture's readable pixels as a baseline JPEG (libjpeg-turbo).

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

struct JpegEncoding {
    static constexpr int kDefaultQuality = 75;
    // A JPEG of the texture's colour (alpha dropped), the top row first;
    // quality is clamped to 1..100. Empty (logged) for a texture without
    // readable pixels or when the encoder fails.
    static std::vector<uint8_t> EncodeToJPG(const Texture2D& texture, int quality = kDefaultQuality);
};

}  // namespace engine
