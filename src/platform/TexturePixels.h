#pragma once
// Small steps shared by the texture operations and the upload panel.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Assets.h"

namespace vaskor::platform {

// A new texture shaped after `source`: its format, no mip maps; nullptr
// (logged) for a size the engine refuses.
inline engine::Texture2D* TextureLike(const engine::Texture2D& source, int w, int h) {
    engine::Texture2D* t = engine::Texture2D::Create(w, h, false);
    if (t) t->format = source.format;
    return t;
}

// A 0..1 channel as a byte, rounded.
inline uint8_t ChannelByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace vaskor::platform
