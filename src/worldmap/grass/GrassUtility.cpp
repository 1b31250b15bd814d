/*
 * Moves pixels between textures and render textures and writes encoded images to disk. Saving runs
 * as a chain: the render texture is read into a temporary texture, encoded as PNG and written as
 * bytes, and a failure at one step ends it with false.
 */
#include "worldmap/grass/GrassUtility.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Console.h"
#include "engine/ImageConversion.h"
#include "engine/render/Graphics.h"
#include "worldmap/grass/GrassLogTexts.h"

namespace vaskor::worldmap::grass {

void GrassUtility::ConvertTexture2D2RT(engine::Texture2D* _tex2D, engine::RenderTexture* _rt) {
    if (_tex2D && _rt) engine::Graphics::Blit(_tex2D, _rt);
}

engine::Texture2D* GrassUtility::ConvertRT2Texture2D(engine::RenderTexture* _rt) {
    if (!_rt || _rt->IsDestroyed()) return nullptr;
    engine::RenderTexture* previous = engine::RenderTexture::active();
    // ReadPixels reads from the active render texture, so this one is made active first. The
    // previous one is put back below even when no texture could be created.
    engine::RenderTexture::set_active(_rt);
    engine::Texture2D* tex = engine::Texture2D::Create(_rt->width(), _rt->height(), false);
    if (tex) {
        engine::ReadPixels(*tex, engine::Rect{0, 0, static_cast<float>(_rt->width()), static_cast<float>(_rt->height())},
                           0, 0);
        tex->Apply();
    }
    engine::RenderTexture::set_active(previous);
    return tex;
}

bool GrassUtility::SaveRT2LocalPNG(engine::RenderTexture* _rt, const std::string& path) {
    engine::Texture2D* tex = ConvertRT2Texture2D(_rt);
    if (!tex) return false;
    const std::vector<uint8_t> png = engine::ImageConversion::EncodeToPNG(*tex);
    // The encoded bytes are a vector of their own, so the temporary texture can go before the
    // result is checked, which frees it on both paths.
    engine::Object::Destroy(tex);
    if (png.empty()) return false;
    return SaveByte2Local(png, path);
}

bool GrassUtility::SaveByte2Local(std::span<const uint8_t> _bytes, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok && !_bytes.empty()) ok = std::fwrite(_bytes.data(), 1, _bytes.size(), f) == _bytes.size();
    // Buffered bytes may reach the disk only on close, so a failing close counts as a failed
    // write. An empty span skips the write and succeeds with an empty file.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        engine::Debug::LogError("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    engine::Debug::Log(grass_text::kPngSaved);
    return true;
}

}  // namespace vaskor::worldmap::grass
