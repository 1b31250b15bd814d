#pragma once
// One running tween of a TweenController: a start and an end value on one
// target object, a duration after a delay, shaped by an easing function or,
// without one, by its kind's animation curve, and an optional script
// callback fn(self, target) at its end.
//
// Progress t (0..1) gives e = easing(t) or curve(t), not clamped (Back,
// Elastic and overshooting curves leave the range). The forward step writes
// From + (To - From) e, the reverse step To + (From - To) e: a reverse play
// runs the same shape from the end back to the start.
//
// The tween owns its function and self table and releases them exactly
// once: after its call, when it is cancelled, or when it is destroyed.

#include <memory>

#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/lua/LuaRef.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/tween/Ease.h"

namespace vaskor::ui {

class TweenObjAttribute {
public:
    virtual ~TweenObjAttribute();

    virtual engine::GameObject* Obj() const { return obj_.get(); }
    virtual void SetObj(engine::GameObject* obj) { obj_ = engine::Ref<engine::GameObject>(obj); }
    // Puts the target at the start value (the end value when reversed).
    virtual void ReduceTween();
    // The forward and the reverse step at progress t.
    virtual void Update(float t);
    virtual void ReverseUpdate(float t);
    // Puts the target at the end value (the start value when reversed), stops,
    // then calls the callback with (self, target) and releases both.
    virtual void StopTween();

    // Releases the function and the table without a call.
    void ReleaseScript();
    bool HasCallback() const { return LuaCallBack.IsAlive(); }
    // The eased progress at t.
    float Progress(float t) const;

    virtual TweenAttrType Kind() const = 0;

    engine::tween::EaseFunction EasingFunction = nullptr;
    bool isReverse = false;
    float UpdateTime = 0;
    bool IsTweening = false;
    float Time = 1;
    float DelayTime = 0;
    engine::Vector3 FromValue;
    engine::Vector3 ToValue;
    engine::lua::LuaFunction LuaCallBack;
    engine::lua::LuaTable LuaSelf;
    engine::Ref<engine::ui::RectTransform> RectTrans;
    std::shared_ptr<const engine::AnimationCurve> Curve;

    // Set by the controller when the tween left its list during a pass (it
    // is dropped once the pass ends).
    bool removed = false;

protected:
    // Writes a value to the target (nothing when it is gone).
    virtual void Write(engine::Vector3 v) = 0;
    engine::Ref<engine::GameObject> obj_;
};

class MoveTweenAttribute final : public TweenObjAttribute {
public:
    void SetObj(engine::GameObject* obj) override;
    TweenAttrType Kind() const override { return TweenAttrType::Move; }

protected:
    void Write(engine::Vector3 v) override;
};

class ScaleTweenAttribute final : public TweenObjAttribute {
public:
    TweenAttrType Kind() const override { return TweenAttrType::Scale; }

protected:
    void Write(engine::Vector3 v) override;
};

class RotateTweenAttribute final : public TweenObjAttribute {
public:
    TweenAttrType Kind() const override { return TweenAttrType::Rotate; }

protected:
    void Write(engine::Vector3 v) override;
};

class AlphaTweenAttribute final : public TweenObjAttribute {
public:
    // Takes the target's canvas group, adding one when it has none.
    void SetObj(engine::GameObject* obj) override;
    engine::ui::CanvasGroup* CGroup() const { return group_.get(); }
    TweenAttrType Kind() const override { return TweenAttrType::Alpha; }

protected:
    void Write(engine::Vector3 v) override;

private:
    engine::Ref<engine::ui::CanvasGroup> group_;
};

class RectTweenAttribute final : public TweenObjAttribute {
public:
    void SetObj(engine::GameObject* obj) override;
    TweenAttrType Kind() const override { return TweenAttrType::Rect; }

protected:
    void Write(engine::Vector3 v) override;
};

// A new tween of a kind.
std::unique_ptr<TweenObjAttribute> MakeTween(TweenAttrType kind);

// Calls fn(self, args...) as a protected call; a failing script is logged
// with its traceback and the caller goes on. Self nil when absent.
void CallTweenCallback(const engine::lua::LuaFunction& fn, const engine::lua::LuaTable& self, engine::GameObject* target);
void CallTweenCallback(const engine::lua::LuaFunction& fn, const engine::lua::LuaTable& self);

}  // namespace vaskor::ui
