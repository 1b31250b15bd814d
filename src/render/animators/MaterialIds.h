#pragma once
// Material property ids the effect animators write every frame, looked up
// once.

#include "engine/Assets.h"

namespace vaskor::render::ids {

inline int TintColor() { static const int id = engine::Shader::PropertyToID("_TintColor"); return id; }
inline int Color() { static const int id = engine::Shader::PropertyToID("_Color"); return id; }
inline int MainTex() { static const int id = engine::Shader::PropertyToID("_MainTex"); return id; }
inline int Opacity() { static const int id = engine::Shader::PropertyToID("_Opacity"); return id; }

// The engine's vector comparison: two vectors differ when their squared
// distance is at least 1e-10.
inline bool Differs(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y >= 1e-10f;
}

}  // namespace vaskor::render::ids
