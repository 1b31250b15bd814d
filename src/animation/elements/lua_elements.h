#pragma once

namespace engine::lua {
class Registry;
}

namespace vaskor::animation {

// The scene-element property components, the collider tag and the curve
// holder, as the battle scripts see them (called by the area's registrar).
void RegisterSceneElements(engine::lua::Registry& r);

}  // namespace vaskor::animation
