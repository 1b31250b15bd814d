#pragma once
// What scripts see of the animation area (lua_animation.cpp).

namespace engine::lua {
class Registry;
}

namespace vaskor::animation {

void RegisterAnimationArea(engine::lua::Registry& r);

}  // namespace vaskor::animation
