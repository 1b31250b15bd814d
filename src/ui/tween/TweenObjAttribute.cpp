/*
 * Turns a tween's progress into a value and puts it on the target. The base class shapes t through
 * Progress, interpolates between FromValue and ToValue and hands the result to the virtual Write,
 * where each kind sets its own property. SetObj has to come before the first step, since it stores
 * the object or component that Write uses; without it Write does nothing. StopTween ends a play
 * with its callback, while ReleaseScript drops the callback uncalled.
 */
#include "ui/tween/TweenObjAttribute.h"

#include "core/Logman.h"
#include "engine/lua/Lua.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::ui {

using engine::Vector3;

namespace {

Vector3 Lerp(Vector3 a, Vector3 b, float e) { return a + (b - a) * e; }

template <class... A>
void ProtectedCall(const engine::lua::LuaFunction& fn, const engine::lua::LuaTable& self, A... args) {
    if (!fn.IsAlive()) return;
    try {
        // The self table goes first even when absent (nil).
        fn.Call(self, args...);
    } catch (const engine::lua::LuaException& e) {
        core::Logman::LogError(std::string("TweenController callback failed: ") + e.what());
    }
}

}  // namespace

void CallTweenCallback(const engine::lua::LuaFunction& fn, const engine::lua::LuaTable& self, engine::GameObject* target) {
    ProtectedCall(fn, self, target);
}

void CallTweenCallback(const engine::lua::LuaFunction& fn, const engine::lua::LuaTable& self) { ProtectedCall(fn, self); }

TweenObjAttribute::~TweenObjAttribute() { ReleaseScript(); }

// The handles are emptied after Dispose, so a second run, such as the destructor's after a cancel,
// finds nothing left to release.
void TweenObjAttribute::ReleaseScript() {
    LuaCallBack.Dispose();
    LuaSelf.Dispose();
    LuaCallBack = {};
    LuaSelf = {};
}

float TweenObjAttribute::Progress(float t) const {
    if (EasingFunction) return EasingFunction(t);
    return Curve ? Curve->Evaluate(t) : t;
}

void TweenObjAttribute::ReduceTween() { Write(isReverse ? ToValue : FromValue); }

void TweenObjAttribute::Update(float t) { Write(Lerp(FromValue, ToValue, Progress(t))); }

void TweenObjAttribute::ReverseUpdate(float t) { Write(Lerp(ToValue, FromValue, Progress(t))); }

void TweenObjAttribute::StopTween() {
    // Written directly instead of through Progress, so the target lands on the exact end value
    // even if the curve does not end at 1.
    Write(isReverse ? FromValue : ToValue);
    IsTweening = false;
    UpdateTime = 0;
    // Detached before the call: the callback may clear the controller, which
    // then finds nothing left to release here.
    engine::lua::LuaFunction fn = std::move(LuaCallBack);
    engine::lua::LuaTable self = std::move(LuaSelf);
    LuaCallBack = {};
    LuaSelf = {};
    // The callback may set this tween up again: its state is already reset, and after the call
    // only the two locals are touched.
    if (fn.IsAlive()) CallTweenCallback(fn, self, Obj());
    fn.Dispose();
    self.Dispose();
}

void MoveTweenAttribute::SetObj(engine::GameObject* obj) {
    TweenObjAttribute::SetObj(obj);
    RectTrans = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(obj));
}

void MoveTweenAttribute::Write(Vector3 v) {
    if (auto* rt = RectTrans.get()) rt->SetAnchoredPosition({v.x, v.y});
}

void ScaleTweenAttribute::Write(Vector3 v) {
    if (auto* go = Obj()) go->transform()->SetLocalScale(v);
}

// The angles are interpolated one by one before they become a quaternion, so 0 to 350 passes 175
// at e = 0.5 instead of taking the short way round.
void RotateTweenAttribute::Write(Vector3 v) {
    if (auto* go = Obj()) go->transform()->SetLocalRotation(engine::Quaternion::Euler(v));
}

void AlphaTweenAttribute::SetObj(engine::GameObject* obj) {
    TweenObjAttribute::SetObj(obj);
    // Stays null for a dead object, so group_ lets go of an earlier target's group.
    engine::ui::CanvasGroup* g = nullptr;
    if (engine::IsAlive(obj)) {
        g = obj->GetComponent<engine::ui::CanvasGroup>();
        if (!g) g = obj->AddComponent<engine::ui::CanvasGroup>();
    }
    group_ = engine::Ref<engine::ui::CanvasGroup>(g);
}

void AlphaTweenAttribute::Write(Vector3 v) {
    if (!Obj()) return;
    if (auto* g = group_.get()) g->alpha = v.x;
}

void RectTweenAttribute::SetObj(engine::GameObject* obj) {
    TweenObjAttribute::SetObj(obj);
    RectTrans = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(obj));
}

void RectTweenAttribute::Write(Vector3 v) {
    if (auto* rt = RectTrans.get()) rt->SetSizeDelta({v.x, v.y});
}

std::unique_ptr<TweenObjAttribute> MakeTween(TweenAttrType kind) {
    switch (kind) {
        case TweenAttrType::Move: return std::make_unique<MoveTweenAttribute>();
        case TweenAttrType::Scale: return std::make_unique<ScaleTweenAttribute>();
        case TweenAttrType::Rotate: return std::make_unique<RotateTweenAttribute>();
        case TweenAttrType::Alpha: return std::make_unique<AlphaTweenAttribute>();
        case TweenAttrType::Rect: return std::make_unique<RectTweenAttribute>();
    }
    // Reached by a number cast to the enumeration that matches no case, so the result can be null.
    return nullptr;
}

}  // namespace vaskor::ui
