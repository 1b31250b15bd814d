/*
 * Makes new textures and sprites out of encoded bytes or existing textures, writes PNG bytes into
 * script tables, and opens the device album. The scaling, cutting and turning operations share one
 * path: check that the source is readable, create a texture of the target size, fill a row-by-row
 * pixel array, then set and apply it. They leave the source unchanged and keep no state between
 * calls. The registration at the end exposes the operations to scripts.
 */
#include "platform/TextureFileUtils.h"

#include "engine/AndroidBridge.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/ImageConversion.h"
#include "engine/ui/Graphic.h"
#include "platform/TexturePixels.h"

namespace vaskor::platform {

namespace {

using engine::Color32;
using engine::Texture2D;

// The null test must come first, as isReadable() is called through the pointer. `op` only names
// the refused operation in the log.
bool Usable(const Texture2D* t, const char* op) {
    if (t && t->isReadable()) return true;
    engine::Debug::LogError(std::string("TextureFileUtils.") + op + ": no texture with readable pixels");
    return false;
}

}  // namespace

bool TextureFileUtils::OpenAlbum(const std::string& name) {
    engine::Debug::Log("OpenAlbum:" + name);
    auto activity = engine::AndroidActivity::Current();
    if (!activity) {
        engine::Debug::LogWarning("OpenAlbum: no Android activity to open the album");
        return false;
    }
    // A Java exception ends here as a logged false, so it does not travel on into the calling
    // script.
    try {
        activity->Call("openAlbum", {engine::JavaArg::Text(name)});
        return true;
    } catch (const engine::AndroidJavaException& e) {
        engine::Debug::LogError(std::string("OpenAlbum failed: ") + e.what());
        return false;
    }
}

Texture2D* TextureFileUtils::MakeTexture2D(std::span<const uint8_t> bytes, int width, int height) {
    Texture2D* t = Texture2D::Create(width, height, true);
    if (!t) return nullptr;
    std::string error;
    if (!engine::ImageDecoding::LoadInto(*t, bytes, error, PhotoLimits())) {
        engine::Debug::LogError("MakeTexture2D: " + error);
        // The texture was created before decoding, so a failed decode has to destroy it; the
        // caller gets no pointer through which it could do so.
        engine::Object::DestroyImmediate(t);
        return nullptr;
    }
    return t;
}

engine::Sprite* TextureFileUtils::ConvTexture2DToSprite(Texture2D* texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->set_name(texture->name());
    sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->pivot = {0, 0};
    sprite->texture = engine::Ref<Texture2D>(texture);
    // The local shared pointer ends with this method, so the raw pointer handed out depends on
    // KeepAsset holding the sprite.
    return static_cast<engine::Sprite*>(engine::KeepAsset(sprite));
}

void TextureFileUtils::SetImageTexture(engine::ui::Image* image, Texture2D* texture) {
    if (!image) return;
    // Each call makes a new sprite, even for the same texture. With a null texture there is none,
    // and the image keeps what it shows.
    engine::Sprite* sprite = ConvTexture2DToSprite(texture);
    if (!sprite) return;
    image->SetSprite(sprite, sprite->name(), {sprite->rect.width, sprite->rect.height});
}

Texture2D* TextureFileUtils::ScaleTexture(const Texture2D* source, int width, int height) {
    if (!Usable(source, "ScaleTexture")) return nullptr;
    // Creating the texture first lets a refused size return before the pixel array is allocated; a
    // negative width cast to size_t would ask for a huge one.
    Texture2D* t = TextureLike(*source, width, height);
    if (!t) return nullptr;
    std::vector<Color32> px(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The sample position never reaches 1: for a width of 4 the columns read at 0, 0.25,
            // 0.5 and 0.75.
            const engine::Color c = source->GetPixelBilinear(static_cast<float>(x) / static_cast<float>(width),
                                                             static_cast<float>(y) / static_cast<float>(height));
            px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                Color32{ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
        }
    t->SetPixels32(px);
    t->Apply();
    return t;
}

Texture2D* TextureFileUtils::CutoutTexture(const Texture2D* source, int startX, int endX, int startY, int endY) {
    if (!Usable(source, "CutoutTexture")) return nullptr;
    // The whole rectangle must lie inside the source: a width check alone
    // lets a shifted rectangle read outside it.
    if (startX < 0 || startY < 0 || endX > source->width || endY > source->height || endX <= startX ||
        endY <= startY)
        return nullptr;
    // The end values are exclusive: startX 2 and endX 5 give a width of 3. The check above
    // guarantees that both sizes are positive.
    const int w = endX - startX, h = endY - startY;
    Texture2D* t = TextureLike(*source, w, h);
    if (!t) return nullptr;
    const auto src = source->GetPixels32();
    std::vector<Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Walks the target and shifts each position into the source. With a source width of 10, startX
    // 2 and startY 1, target pixel (0, 0) reads index 1 * 10 + 2 = 12.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                src[static_cast<size_t>(startY + y) * static_cast<size_t>(source->width) +
                    static_cast<size_t>(startX + x)];
    t->SetPixels32(px);
    t->Apply();
    return t;
}

Texture2D* TextureFileUtils::RotateTexture90(const Texture2D* source) {
    if (!Usable(source, "RotateTexture90")) return nullptr;
    const int w = source->width, h = source->height;
    // Width and height are swapped for the turned texture, so the target's row length is h.
    Texture2D* t = TextureLike(*source, h, w);
    if (!t) return nullptr;
    const auto src = source->GetPixels32();
    std::vector<Color32> px(src.size());
    // Walks the source, and its column x becomes target row x. For w = 3 and h = 2, source index 0
    // goes to index 1, and source index 5, which is (2, 1), goes to 2 * 2 + 0 = 4.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(h - 1 - y)] =
                src[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    t->SetPixels32(px);
    t->Apply();
    return t;
}

void TextureFileUtils::Texture2DToPngBytes(const Texture2D* texture, const engine::lua::LuaTable& table) {
    if (!Usable(texture, "Texture2DToPngBytes") || !table.IsAlive()) return;
    const std::vector<uint8_t> png = engine::ImageConversion::EncodeToPNG(*texture);
    // The string serves as a byte container built from the whole range, so zero bytes inside the
    // PNG are kept.
    table.Set("bytes", std::string(png.begin(), png.end()));
    table.Set("length", static_cast<int64_t>(png.size()));
}

void RegisterTextureFileUtils(engine::lua::Registry& r) {
    using T = TextureFileUtils;
    using engine::Texture2D;
    // Views the script string's bytes without copying them, so the span is valid only while that
    // string lives; MakeTexture2D finishes decoding before it returns. The row below captures this
    // lambda by value because it outlives this function.
    auto span = [](const std::string& s) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    // The OpenAlbum row drops the bool result, so a script sees a failure only in the log.
    r.Class<T>("TextureFileUtils")
        .Method("OpenAlbum", [](const std::string& name) { T::OpenAlbum(name); })
        .Method("MakeTexture2D",
                [span](const std::string& bytes, int w, int h) { return T::MakeTexture2D(span(bytes), w, h); })
        .Method("SetImageTexture", [](engine::ui::Image* image, Texture2D* t) { T::SetImageTexture(image, t); })
        .Method("ConvTexture2DToSprite", [](Texture2D* t) { return T::ConvTexture2DToSprite(t); })
        .Method("ScaleTexture", [](Texture2D* t, int w, int h) { return T::ScaleTexture(t, w, h); })
        .Method("CutoutTexture", [](Texture2D* t, int sx, int ex, int sy, int ey) {
            // Scripts pass both x bounds first, then both y bounds, not a corner and a size.
            return T::CutoutTexture(t, sx, ex, sy, ey);
        })
        .Method("RotateTexture90", [](Texture2D* t) { return T::RotateTexture90(t); })
        .Method("Texture2DToPngBytes",
                [](Texture2D* t, engine::lua::LuaTable table) { T::Texture2DToPngBytes(t, table); });
}

}  // namespace vaskor::platform
