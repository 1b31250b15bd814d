/*
 * Drives two sets of tweens from Tick. A component play puts one tween per enabled kind into
 * _normalList, steps them with a common t and ends them together in FinishPlay. Object tweens
 * enter through Add and keep their own clocks; while _busy is above zero, ended ones are only
 * marked and new ones wait in _pending, until Settle brings the list up to date. Both sets take
 * their curves and default times from the controller's fields.
 */
#include "ui/tween/TweenController.h"

#include "core/Logman.h"
#include "engine/Time.h"

namespace vaskor::ui {

using engine::GameObject;
using engine::Vector3;

namespace {

// Each call makes a new curve, so editing the curve of one kind leaves the other four alone.
TweenController::Curve LinearCurve() {
    return std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
}

// Tweens take their end points as vectors, so an alpha of 0.5 travels as (0.5, 0.5, 0.5).
Vector3 Same(float v) { return {v, v, v}; }

}  // namespace

TweenController::TweenController()
    : moveCurve(LinearCurve()),
      scaleCurve(LinearCurve()),
      rotateCurve(LinearCurve()),
      alphaCurve(LinearCurve()),
      rectCurve(LinearCurve()) {}

TweenController::~TweenController() = default;

void TweenController::LogNotActivated() const {
    core::Logman::LogErrorFormat("This GameObject({0}) is not activated", gameObject() ? gameObject()->name() : "");
}

const TweenController::Curve& TweenController::CurveOf(TweenAttrType kind) const {
    switch (kind) {
        case TweenAttrType::Move: return moveCurve;
        case TweenAttrType::Scale: return scaleCurve;
        case TweenAttrType::Rotate: return rotateCurve;
        case TweenAttrType::Alpha: return alphaCurve;
        case TweenAttrType::Rect: break;
    }
    return rectCurve;
}

// --- component play ---

void TweenController::StartTween(engine::lua::LuaFunction fn, engine::lua::LuaTable self) {
    // Set before the start, which copies the direction into each tween.
    _counterPlay = false;
    StartTweenController(std::move(fn), std::move(self));
}

void TweenController::StartReverseTween(engine::lua::LuaFunction fn, engine::lua::LuaTable self) {
    _counterPlay = true;
    StartTweenController(std::move(fn), std::move(self));
}

void TweenController::StartTweenController(engine::lua::LuaFunction fn, engine::lua::LuaTable self) {
    if (!_isAwake && fn.IsAlive()) LogNotActivated();
    // Without a configured target the controller's own object is used, and it stays set for later
    // plays.
    if (!animGameObj) animGameObj = engine::Ref<GameObject>(gameObject());
    GameObject* target = animGameObj.get();
    struct KindPlay {
        TweenAttrType kind;
        TweenType type;
        Vector3 from, to;
        Ease ease;
    };
    // _normalList keeps this order, so the kinds are also updated and ended in it.
    const KindPlay kinds[] = {
        {TweenAttrType::Move, moveType, fromPos, toPos, moveEase},
        {TweenAttrType::Scale, scaleType, fromScale, toScale, scaleEase},
        {TweenAttrType::Rotate, rotateType, fromRotate, toRotate, rotateEase},
        {TweenAttrType::Alpha, alphaType, Same(fromAlpha), Same(toAlpha), alphaEase},
        {TweenAttrType::Rect, rectType, fromRect, toRect, rectEase},
    };
    bool added = false;
    for (const KindPlay& k : kinds) {
        if (k.type == TweenType::None) continue;
        if (!_isAwake) LogNotActivated();
        auto tw = MakeTween(k.kind);
        tw->SetObj(target);
        tw->FromValue = k.from;
        tw->ToValue = k.to;
        tw->Time = time;
        tw->DelayTime = delayTime;
        tw->Curve = CurveOf(k.kind);
        tw->EasingFunction = EasingFunctionOf(static_cast<int32_t>(k.ease));
        tw->LuaCallBack = fn;
        tw->LuaSelf = self;
        tw->isReverse = _counterPlay;
        tw->IsTweening = true;
        _normalList.push_back(std::move(tw));
        added = true;
    }
    // Every tween of the play shares the one callback; with no kind playing
    // nobody holds it and it goes now, uncalled.
    if (!added) {
        fn.Dispose();
        self.Dispose();
    }
    ReduceTween();
    // A start during a running play adds to _normalList instead of replacing it; with the shared
    // clock back at 0, the earlier tweens run again beside the new ones.
    _updateTime = 0;
    _isTweening = true;
}

void TweenController::ReduceTween() {
    for (auto& tw : _normalList) tw->ReduceTween();
}

// An early stop takes the same path as a natural end, so the script callback is called here too.
void TweenController::StopNormalTween() { FinishPlay(); }

void TweenController::FinishPlay() {
    engine::lua::LuaFunction fn;
    engine::lua::LuaTable self;
    // The list is moved out first, so that a play started from the callback below fills an empty
    // _normalList and is not touched by this loop.
    std::vector<std::unique_ptr<TweenObjAttribute>> list = std::move(_normalList);
    _normalList.clear();
    for (auto& tw : list) {
        if (tw->HasCallback()) {
            // A newer start's callback replaces an older one's, which goes
            // uncalled: the tweens of one start share one pair of
            // references, released when the last of them lets go.
            fn = std::move(tw->LuaCallBack);
            self = std::move(tw->LuaSelf);
        }
        // Cleared before StopTween, which would otherwise call back once per tween; the play makes
        // its single call further down.
        tw->LuaCallBack = {};
        tw->LuaSelf = {};
        tw->StopTween();
    }
    list.clear();
    // The state is reset before the callback because that may start a new play, whose clock, flag
    // and direction would be wiped by a later reset.
    _updateTime = 0;
    _isTweening = false;
    _counterPlay = false;
    if (fn.IsAlive()) CallTweenCallback(fn, self);
    fn.Dispose();
    self.Dispose();
}

// --- object list ---

void TweenController::Add(TweenAttrType kind, GameObject* obj, Vector3 from, Vector3 to, Call call) {
    if (!_isAwake) LogNotActivated();
    auto tw = MakeTween(kind);
    tw->SetObj(obj);
    tw->FromValue = from;
    tw->ToValue = to;
    // Only an omitted time or delay falls back to the controller's; an explicit 0 is kept.
    tw->Time = call.time.value_or(time);
    tw->DelayTime = call.delay.value_or(delayTime);
    tw->Curve = CurveOf(kind);
    tw->LuaCallBack = std::move(call.fn);
    tw->LuaSelf = std::move(call.self);
    tw->EasingFunction = EasingFunctionOf(static_cast<int32_t>(call.ease));
    tw->UpdateTime = 0;
    tw->IsTweening = true;
    (_busy > 0 ? _pending : _objAttributeList).push_back(std::move(tw));
}

void TweenController::StartMove(GameObject* obj, Vector3 from, Vector3 to, Call call) {
    Add(TweenAttrType::Move, obj, from, to, std::move(call));
}
void TweenController::StartMove(GameObject* obj, Call call) { StartMove(obj, fromPos, toPos, std::move(call)); }
// The same pair with its ends swapped: with fromPos.x 0 and toPos.x 100, x runs from 100 to 0.
void TweenController::StartMoveReverse(GameObject* obj, Call call) { StartMove(obj, toPos, fromPos, std::move(call)); }

void TweenController::StartScale(GameObject* obj, Vector3 from, Vector3 to, Call call) {
    Add(TweenAttrType::Scale, obj, from, to, std::move(call));
}
void TweenController::StartScale(GameObject* obj, Call call) { StartScale(obj, fromScale, toScale, std::move(call)); }
void TweenController::StartScaleReverse(GameObject* obj, Call call) {
    StartScale(obj, toScale, fromScale, std::move(call));
}

void TweenController::StartRotate(GameObject* obj, Vector3 from, Vector3 to, Call call) {
    Add(TweenAttrType::Rotate, obj, from, to, std::move(call));
}
void TweenController::StartRotate(GameObject* obj, Call call) {
    StartRotate(obj, fromRotate, toRotate, std::move(call));
}

void TweenController::StartAlpha(GameObject* obj, float from, float to, Call call) {
    Add(TweenAttrType::Alpha, obj, Same(from), Same(to), std::move(call));
}
void TweenController::StartAlpha(GameObject* obj, Call call) { StartAlpha(obj, fromAlpha, toAlpha, std::move(call)); }
void TweenController::StartAlphaReverse(GameObject* obj, Call call) {
    StartAlpha(obj, toAlpha, fromAlpha, std::move(call));
}

void TweenController::StartRect(GameObject* obj, Vector3 from, Vector3 to, Call call) {
    Add(TweenAttrType::Rect, obj, from, to, std::move(call));
}
void TweenController::StartRect(GameObject* obj, Call call) { StartRect(obj, fromPos, toPos, std::move(call)); }
void TweenController::StartRectReverse(GameObject* obj, Call call) { StartRect(obj, toPos, fromPos, std::move(call)); }

void TweenController::StopTween(GameObject* obj) {
    if (!obj) return;
    // By index over both lists: a callback may start (into _pending), stop
    // or clear more tweens; nothing leaves the lists before Settle.
    ++_busy;
    for (auto* list : {&_objAttributeList, &_pending}) {
        for (size_t i = 0; i < list->size(); ++i) {
            // The raw pointer stays valid when a callback makes the list grow: the vector moves
            // its unique_ptrs, not the tweens they own.
            TweenObjAttribute* tw = (*list)[i].get();
            if (tw->removed || !tw->IsTweening || tw->Obj() != obj) continue;
            // Marked before the callback can run, so a nested StopTween on the same object does
            // not end this tween twice.
            tw->removed = true;
            tw->StopTween();
        }
    }
    // Lowered before Settle, which does nothing while a pass is open; a StopTween called from a
    // callback leaves the clean-up to the outer pass.
    --_busy;
    Settle();
}

void TweenController::ClearTween() {
    DisposeAll();
    for (auto& tw : _normalList) tw->ReleaseScript();
    _normalList.clear();
}

void TweenController::DisposeAll() {
    for (auto& tw : _normalList) tw->ReleaseScript();
    for (auto* list : {&_objAttributeList, &_pending})
        for (auto& tw : *list) {
            tw->ReleaseScript();
            // Marking is enough when this is called from a callback: the running pass skips the
            // tween, and its Settle drops it later.
            tw->removed = true;
        }
    Settle();
}

void TweenController::Settle() {
    if (_busy > 0) return;
    std::erase_if(_objAttributeList, [](const auto& tw) { return tw->removed; });
    // A waiting tween may have been stopped or cancelled before it joined; such a one is destroyed
    // by the clear below. The others go behind the older tweens in starting order.
    for (auto& tw : _pending)
        if (!tw->removed) _objAttributeList.push_back(std::move(tw));
    _pending.clear();
}

int TweenController::ObjectTweenCount() const {
    int n = 0;
    for (auto* list : {&_objAttributeList, &_pending})
        for (auto& tw : *list) n += tw->removed ? 0 : 1;
    return n;
}

// --- per frame ---

void TweenController::Start() {
    // StartTween sets the direction to forward, so the automatic play never runs in reverse.
    if (playOnStart) StartTween();
}

void TweenController::Update() { Tick(engine::Time::deltaTime()); }

void TweenController::Tick(float dt) {
    if (_isTweening && animGameObj) {
        _updateTime += dt;
        const float elapsed = _updateTime - delayTime;
        // With delayTime 0.5 and time 1, a clock of 0.4 does nothing, 1.5 evaluates t = 1, and 1.6
        // ends the play.
        if (elapsed > time) {
            // This comes before the object pass below, so outside any other pass an object tween
            // started by the play's callback joins the list directly and advances in this same
            // Tick.
            FinishPlay();
        } else if (elapsed >= 0) {
            // With time 0 and elapsed exactly 0 this avoids dividing zero by zero and goes
            // straight to the end of the curve.
            const float t = time > 0 ? elapsed / time : 1;
            for (auto& tw : _normalList) {
                if (_counterPlay) tw->ReverseUpdate(t);
                else tw->Update(t);
            }
        }
    }

    // A count rather than a flag, because a callback in this pass may call StopTween, which opens
    // and closes a pass of its own.
    ++_busy;
    for (size_t i = 0; i < _objAttributeList.size(); ++i) {
        TweenObjAttribute* tw = _objAttributeList[i].get();
        if (tw->removed || !tw->IsTweening) continue;
        GameObject* target = tw->Obj();
        if (!target) {
            // The target is gone: dropped without an end value or a call.
            tw->ReleaseScript();
            tw->removed = true;
            continue;
        }
        tw->UpdateTime += dt;
        const float elapsed = tw->UpdateTime - tw->DelayTime;
        if (elapsed > tw->Time) {
            // Set before StopTween for the callback's sake: a StopTween or ObjectTweenCount called
            // from it already treats this tween as gone.
            tw->removed = true;
            tw->StopTween();
        } else if (elapsed >= 0) {
            // Done at every evaluated frame, so a target switched off in the middle of its tween
            // is switched on again; during the delay it is left as it is.
            if (!target->activeSelf()) target->SetActive(true);
            // With Time 2 and DelayTime 1, an UpdateTime of 2 gives elapsed 1 and t = 0.5.
            tw->Update(tw->Time > 0 ? elapsed / tw->Time : 1);
        }
    }
    --_busy;
    Settle();
}

}  // namespace vaskor::ui
