#pragma once
// Texture operations for scripts and the photo upload, and the call that
// opens the device album. New textures are readable, keep the source's
// format and have no mip maps; every operation answers none for a missing
// or unreadable source.

#include <cstdint>
#include <span>
#include <string>

#include "engine/ImageDecoding.h"
#include "engine/lua/Lua.h"

namespace engine {
class Texture2D;
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace vaskor::platform {

struct TextureFileUtils {
    // The most bytes an encoded photo may have when it is read from a file.
    static constexpr size_t kMaxImageFileBytes = 64u << 20;
    // The decoder's limits on the size of a photo.
    static engine::ImageLimits PhotoLimits() { return {}; }

    // Logs "OpenAlbum:<name>" and asks the Android activity's "openAlbum" to
    // answer to the scene object of that name; false (logged) when there is
    // no activity or the call fails.
    static bool OpenAlbum(const std::string& name);
    // A width x height texture into which the PNG or JPEG bytes are decoded
    // (the decoded size replaces the asked one); none (logged) when the bytes
    // do not decode within the photo limits or the size is not a texture's.
    static engine::Texture2D* MakeTexture2D(std::span<const uint8_t> bytes, int width, int height);
    // A sprite over the whole texture, pivot at the lower left corner.
    static engine::Sprite* ConvTexture2DToSprite(engine::Texture2D* texture);
    static void SetImageTexture(engine::ui::Image* image, engine::Texture2D* texture);
    // Pixel (x, y) is the source sampled bilinearly at (x / width, y / height).
    static engine::Texture2D* ScaleTexture(const engine::Texture2D* source, int width, int height);
    // Source pixels startX..endX-1 by startY..endY-1; none unless the
    // rectangle lies inside the source and is not empty.
    static engine::Texture2D* CutoutTexture(const engine::Texture2D* source, int startX, int endX, int startY,
                                            int endY);
    // A quarter turn: source (x, y) goes to (height - 1 - y, x).
    static engine::Texture2D* RotateTexture90(const engine::Texture2D* source);
    // Sets the table's "bytes" (the PNG as a string) and "length".
    static void Texture2DToPngBytes(const engine::Texture2D* texture, const engine::lua::LuaTable& table);
};

// TextureFileUtils's script row.
void RegisterTextureFileUtils(engine::lua::Registry& r);

}  // namespace vaskor::platform
