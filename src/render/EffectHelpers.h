#pragma once
// The effect helpers of the render area: render order and particle helpers
// (order/), camera controls (cameras/CameraMove, VirtualCameraUtil) and the
// material and particle animators (animators/).

#include "engine/lua/Lua.h"

namespace vaskor::render {

// Makes the helpers' components creatable by class name.
void RegisterEffectHelperComponents();

// Describes, lazily, "Vaskor.ParticleAutoDestruction" (SetDestroyFunction),
// "Vaskor.EffectStatusReset" (Reset) and "Vaskor.VirtualCameraUtil"
// (constructible; SetVirtualCamera, AddVirtualCameraBrain).
void RegisterEffectHelpersArea(engine::lua::Registry& r);

}  // namespace vaskor::render
