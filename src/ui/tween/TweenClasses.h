#pragma once
// The tweens' part of the ui area: their component classes for the
// component factory, and their script rows (Vaskor.Tween.TweenController,
// and SetLuaCallBack on the tween package's component).

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {

void RegisterTweenClasses();
void RegisterTweenArea(engine::lua::Registry& r);
// The node animations (FAnimation.h, lua_fanimation.cpp).
void RegisterFAnimationClasses();
void RegisterFAnimationArea(engine::lua::Registry& r);

}  // namespace vaskor::ui
