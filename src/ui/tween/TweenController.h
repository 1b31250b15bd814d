#pragma once
// The toolkit's tween component. It does two jobs in one per-frame update:
//
// - the component play: the kinds the controller is configured with (Move,
//   Scale, Rotate, Alpha, Rect; a kind takes part when its type is not
//   None) played together on `animGameObj`, forward or in reverse, on one
//   clock, with at most one script callback fn(self) for the whole play;
// - the object list: any number of independent tweens started on any
//   objects by the Start* operations, each with its own clock and its own
//   callback fn(self, target).
//
// Time is the scaled frame time. The clock advances before the first
// evaluation, and a tween ends in the first frame whose elapsed time (clock
// - delay) exceeds its duration, with the exact end value. Object-list
// tweens leave their target alone during the delay; the component play puts
// its targets at their start values when it starts.
//
// Callbacks may start, stop and clear tweens of the same controller. The
// per-frame pass (and StopTween) walks the object list by index; a tween
// that leaves it meanwhile is only marked and dropped when the pass ends,
// and tweens started meanwhile join the list after it: every running tween
// advances exactly once per frame, and one started during the frame's pass
// first runs next frame.
// Script callbacks are protected calls; a failing one is logged.
//
// Starting before the component has woken logs "This GameObject({0}) is
// not activated" with the object's name; the tween runs once the component
// runs.

#include <memory>
#include <optional>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/lua/LuaRef.h"
#include "ui/tween/Ease.h"
#include "ui/tween/TweenObjAttribute.h"

namespace vaskor::ui {

// What a Start* call may say besides the target and the values; a time
// or delay left out is the controller's `time` / `delayTime` when the call
// is made.
struct TweenCall {
    std::optional<float> time;
    std::optional<float> delay;
    Ease ease = Ease::None;
    engine::lua::LuaFunction fn;
    engine::lua::LuaTable self;
};

class TweenController : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tween.TweenController")
public:
    using Curve = std::shared_ptr<engine::AnimationCurve>;
    using Call = TweenCall;

    TweenController();
    ~TweenController() override;

    bool playOnStart = false;
    float time = 1;
    float delayTime = 0;
    engine::Ref<engine::GameObject> animGameObj;
    bool isUseAdditionalParam = false;  // stored only

    TweenType moveType = TweenType::None;
    Curve moveCurve;
    engine::Vector3 fromPos, toPos;
    Ease moveEase = Ease::None;

    TweenType scaleType = TweenType::None;
    Curve scaleCurve;
    engine::Vector3 fromScale{1, 1, 1}, toScale{1, 1, 1};
    Ease scaleEase = Ease::None;

    TweenType rotateType = TweenType::None;
    Curve rotateCurve;
    engine::Vector3 fromRotate, toRotate;
    Ease rotateEase = Ease::None;

    TweenType alphaType = TweenType::None;
    Curve alphaCurve;
    float fromAlpha = 0, toAlpha = 0;
    Ease alphaEase = Ease::None;

    TweenType rectType = TweenType::None;
    Curve rectCurve;
    engine::Vector3 fromRect, toRect;
    Ease rectEase = Ease::None;

    // The play's direction (false forward); other toolkit parts set it
    // before StartTweenController.
    bool _counterPlay = false;

    // --- component play ---
    void StartTween(engine::lua::LuaFunction fn = {}, engine::lua::LuaTable self = {});
    void StartReverseTween(engine::lua::LuaFunction fn = {}, engine::lua::LuaTable self = {});
    // Plays in the current direction.
    void StartTweenController(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void ReduceTween();
    void StopNormalTween();

    // --- object list ---
    void StartMove(engine::GameObject* obj, engine::Vector3 from, engine::Vector3 to, Call call = {});
    void StartMove(engine::GameObject* obj, Call call = {});
    void StartMoveReverse(engine::GameObject* obj, Call call = {});
    void StartScale(engine::GameObject* obj, engine::Vector3 from, engine::Vector3 to, Call call = {});
    void StartScale(engine::GameObject* obj, Call call = {});
    void StartScaleForward(engine::GameObject* obj, Call call = {}) { StartScale(obj, std::move(call)); }
    void StartScaleReverse(engine::GameObject* obj, Call call = {});
    void StartRotate(engine::GameObject* obj, engine::Vector3 from, engine::Vector3 to, Call call = {});
    void StartRotate(engine::GameObject* obj, Call call = {});
    void StartAlpha(engine::GameObject* obj, float from, float to, Call call = {});
    void StartAlpha(engine::GameObject* obj, Call call = {});
    void StartAlphaReverse(engine::GameObject* obj, Call call = {});
    // Rect without values reads the Move pair (fromPos, toPos), which
    // SetRectSize also writes; fromRect/toRect serve the component play.
    void StartRect(engine::GameObject* obj, engine::Vector3 from, engine::Vector3 to, Call call = {});
    void StartRect(engine::GameObject* obj, Call call = {});
    void StartRectReverse(engine::GameObject* obj, Call call = {});

    void SetMovePosition(engine::Vector3 from, engine::Vector3 to) { fromPos = from, toPos = to; }
    void SetRectSize(engine::Vector3 from, engine::Vector3 to) { fromPos = from, toPos = to; }

    // Ends every object-list tween on `obj` now, with its end value and its
    // callback.
    void StopTween(engine::GameObject* obj);
    // Cancels everything silently: no end values, no calls.
    void ClearTween();
    // Releases every script reference and cancels the object list silently;
    // the component play runs on without callbacks.
    void DisposeAll();

    // --- state, for the toolkit and tests ---
    bool isTweening() const { return _isTweening; }
    bool isAwake() const { return _isAwake; }
    // Running object-list tweens (those waiting to join included).
    int ObjectTweenCount() const;
    int NormalTweenCount() const { return static_cast<int>(_normalList.size()); }

    // Advances both jobs by `dt` seconds (the per-frame update passes the
    // scaled frame time).
    void Tick(float dt);

protected:
    void Awake() override { _isAwake = true; }
    void Start() override;
    void Update() override;
    void OnDestroy() override { DisposeAll(); }

private:
    void Add(TweenAttrType kind, engine::GameObject* obj, engine::Vector3 from, engine::Vector3 to, Call call);
    void FinishPlay();
    void Settle();
    void LogNotActivated() const;
    const Curve& CurveOf(TweenAttrType kind) const;

    std::vector<std::unique_ptr<TweenObjAttribute>> _objAttributeList;
    std::vector<std::unique_ptr<TweenObjAttribute>> _pending;  // started during a pass
    std::vector<std::unique_ptr<TweenObjAttribute>> _normalList;
    bool _isTweening = false;
    float _updateTime = 0;
    bool _isAwake = false;
    // Passes that may call back (the frame's pass, StopTween) under way:
    // while one runs, tweens that end are only marked and new ones wait in
    // _pending; Settle applies both once the last pass is done.
    int _busy = 0;
};

}  // namespace vaskor::ui
