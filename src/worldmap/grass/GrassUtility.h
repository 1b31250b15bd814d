#pragma once
// Texture conversions of the grass tools: a texture into a render texture
// and back, and a render texture saved as a PNG file.

#include <cstdint>
#include <span>
#include <string>

#include "engine/Assets.h"
#include "engine/render/RenderTexture.h"

namespace vaskor::worldmap::grass {

struct GrassUtility {
    // Copies the texture into the render texture when both are given.
    static void ConvertTexture2D2RT(engine::Texture2D* _tex2D, engine::RenderTexture* _rt);
    // A new RGBA 8-bit texture of the render texture's size, without mip
    // maps, read from it (made the active one) and applied; none for none.
    static engine::Texture2D* ConvertRT2Texture2D(engine::RenderTexture* _rt);
    // The render texture as a PNG file at `path`; false when it could not
    // be read or written.
    static bool SaveRT2LocalPNG(engine::RenderTexture* _rt, const std::string& path);
    // Writes the bytes to `path` (created or truncated) and logs it; false
    // (logged) when the file cannot be written.
    static bool SaveByte2Local(std::span<const uint8_t> _bytes, const std::string& path);
};

}  // namespace vaskor::worldmap::grass
