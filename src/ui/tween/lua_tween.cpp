// What scripts see of the tweens: Vaskor.Tween.TweenController (opened on
// require) with its fields, the component play and every Start* overload,
// and the tween package's component (Tweening.TweenComponent) with
// SetLuaCallBack(key, fn).
//
// An `ease` argument is a number or the name of an Ease value ("OutBack").

#include "core/Logman.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/tween/TweenComponent.h"
#include "ui/tween/TweenClasses.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

using namespace engine::lua;

namespace {

using TC = TweenController;
using engine::GameObject;
using engine::Vector3;
using F = LuaFunction;
using T = LuaTable;

// A number is cast as it comes; the name form below is the one that can refuse its argument.
Ease EaseOf(int32_t v) { return static_cast<Ease>(v); }
// EaseOfName fills v and reports whether the name is known. An unknown name throws while the
// arguments of the Start* call are still being built, so the controller is not entered and no
// tween changes.
Ease EaseOf(const std::string& name) {
    int32_t v = 0;
    if (!EaseOfName(name, v)) throw ScriptError("'" + name + "' is not an Ease name");
    return static_cast<Ease>(v);
}

// Time, delay and ease keep the defaults of TweenCall, which is how a script passes a callback
// without giving any timing.
TweenCall CallOf(F fn, T self) {
    TweenCall c;
    c.fn = std::move(fn);
    c.self = std::move(self);
    return c;
}
// Builds on the form above and then sets the timing. Without an ease it stores Ease::None, and
// without a function the call carries an empty callback.
TweenCall CallOf(float time, float delay, Ease ease = Ease::None, F fn = {}, T self = {}) {
    TweenCall c = CallOf(std::move(fn), std::move(self));
    c.time = time;
    c.delay = delay;
    c.ease = ease;
    return c;
}

// The overloads of one Start* family over values of type V (Vector3, or
// float for Alpha): (obj), (obj, from, to), [(obj, from, to, fn, self)],
// (obj, from, to, time, delay), (obj, from, to, time, delay, fn, self) and
// (obj, from, to, time, delay, ease, fn, self) with a numbered or named ease.
template <class V>
void StartFamily(ClassBuilder<TC>& b, const char* name, void (TC::*withValues)(GameObject*, V, V, TweenCall),
                 void (TC::*stored)(GameObject*, TweenCall), bool withCallbackForm) {
    // The object goes in with a default TweenCall and no start or end value. In all these rows the
    // member pointer is captured by copy, because the lambdas run long after StartFamily has
    // returned.
    b.Method(name, [stored](TC& c, GameObject* obj) { (c.*stored)(obj, {}); });
    b.Method(name, [withValues](TC& c, GameObject* obj, V from, V to) { (c.*withValues)(obj, from, to, {}); });
    b.Method(name, [withValues](TC& c, GameObject* obj, V from, V to, float time, float delay) {
        (c.*withValues)(obj, from, to, CallOf(time, delay));
    });
    // This form has five arguments, as does (obj, from, to, time, delay) above, so the two can be
    // told apart only by the types of the last two: function and table against two numbers. Move
    // and Rect ask for it.
    if (withCallbackForm)
        b.Method(name, [withValues](TC& c, GameObject* obj, V from, V to, F fn, T self) {
            (c.*withValues)(obj, from, to, CallOf(std::move(fn), std::move(self)));
        });
    // Seven arguments: a callback with timing but no ease, so Ease::None is spelled out to reach
    // the function and table parameters behind it.
    b.Method(name, [withValues](TC& c, GameObject* obj, V from, V to, float time, float delay, F fn, T self) {
        (c.*withValues)(obj, from, to, CallOf(time, delay, Ease::None, std::move(fn), std::move(self)));
    });
    // This row and the next both take eight arguments and differ only in the type of the ease,
    // which picks the matching EaseOf.
    b.Method(name, [withValues](TC& c, GameObject* obj, V from, V to, float time, float delay, int32_t ease, F fn,
                                T self) {
        (c.*withValues)(obj, from, to, CallOf(time, delay, EaseOf(ease), std::move(fn), std::move(self)));
    });
    b.Method(name, [withValues](TC& c, GameObject* obj, V from, V to, float time, float delay,
                                const std::string& ease, F fn, T self) {
        (c.*withValues)(obj, from, to, CallOf(time, delay, EaseOf(ease), std::move(fn), std::move(self)));
    });
}

// (obj) and (obj, fn, self).
void StoredFamily(ClassBuilder<TC>& b, const char* name, void (TC::*op)(GameObject*, TweenCall)) {
    b.Method(name, [op](TC& c, GameObject* obj) { (c.*op)(obj, {}); });
    // The callback comes without timing here, so time, delay and ease stay at the defaults of
    // TweenCall.
    b.Method(name, [op](TC& c, GameObject* obj, F fn, T self) { (c.*op)(obj, CallOf(std::move(fn), std::move(self))); });
}

// A numbered field of an enumeration type.
template <class E>
void EnumField(ClassBuilder<TC>& b, const char* name, E TC::*member) {
    // The value crosses to scripts as an int32_t and is cast back on assignment. The member
    // pointer is captured by copy, so one helper serves every enumeration field of the controller.
    b.Property(
        name, [member](const TC& c) { return static_cast<int32_t>(c.*member); },
        [member](TC& c, int32_t v) { c.*member = static_cast<E>(v); });
}

void RegisterTweenController(Registry& r) {
    auto b = r.Class<TC, engine::Object>("Vaskor.Tween.TweenController", RowKind::Lazy);
    b.Field("playOnStart", &TC::playOnStart)
        .Field("time", &TC::time)
        .Field("delayTime", &TC::delayTime)
        .Field("animGameObj", &TC::animGameObj)
        .Field("isUseAdditionalParam", &TC::isUseAdditionalParam);
    // The type and ease fields go through EnumField and so take numbers; an Ease name such as
    // "OutBack" is understood in the Start* calls, not in an assignment to moveEase.
    EnumField(b, "moveType", &TC::moveType);
    b.Field("fromPos", &TC::fromPos).Field("toPos", &TC::toPos);
    EnumField(b, "moveEase", &TC::moveEase);
    EnumField(b, "scaleType", &TC::scaleType);
    b.Field("fromScale", &TC::fromScale).Field("toScale", &TC::toScale);
    EnumField(b, "scaleEase", &TC::scaleEase);
    EnumField(b, "rotateType", &TC::rotateType);
    b.Field("fromRotate", &TC::fromRotate).Field("toRotate", &TC::toRotate);
    EnumField(b, "rotateEase", &TC::rotateEase);
    EnumField(b, "alphaType", &TC::alphaType);
    b.Field("fromAlpha", &TC::fromAlpha).Field("toAlpha", &TC::toAlpha);
    EnumField(b, "alphaEase", &TC::alphaEase);
    EnumField(b, "rectType", &TC::rectType);
    b.Field("fromRect", &TC::fromRect).Field("toRect", &TC::toRect);
    EnumField(b, "rectEase", &TC::rectEase);

    b.Method("StartTween", [](TC& c) { c.StartTween(); });
    // The function and its self table are moved into the controller, which takes them as two
    // arguments here rather than as a TweenCall.
    b.Method("StartTween", [](TC& c, F fn, T self) { c.StartTween(std::move(fn), std::move(self)); });
    b.Method("StartReverseTween", [](TC& c) { c.StartReverseTween(); });
    b.Method("StartReverseTween", [](TC& c, F fn, T self) { c.StartReverseTween(std::move(fn), std::move(self)); });
    b.Method("ReduceTween", [](TC& c) { c.ReduceTween(); });
    b.Method("StopNormalTween", [](TC& c) { c.StopNormalTween(); });

    using SV = void (TC::*)(GameObject*, Vector3, Vector3, TweenCall);
    using SF = void (TC::*)(GameObject*, float, float, TweenCall);
    using S0 = void (TC::*)(GameObject*, TweenCall);
    // StartMove is overloaded, so each cast selects one member: SV the form with two vectors, S0
    // the form with the object alone. The final flag adds the callback form without timing.
    StartFamily<Vector3>(b, "StartMove", static_cast<SV>(&TC::StartMove), static_cast<S0>(&TC::StartMove), true);
    // No cast is needed here, as the parameter type of StoredFamily already settles which member
    // is meant.
    StoredFamily(b, "StartMoveReverse", &TC::StartMoveReverse);
    StartFamily<Vector3>(b, "StartScale", static_cast<SV>(&TC::StartScale), static_cast<S0>(&TC::StartScale), false);
    StoredFamily(b, "StartScaleForward", &TC::StartScaleForward);
    StoredFamily(b, "StartScaleReverse", &TC::StartScaleReverse);
    StartFamily<Vector3>(b, "StartRotate", static_cast<SV>(&TC::StartRotate), static_cast<S0>(&TC::StartRotate), false);
    // Alpha is a single number, hence V = float and the SF cast; its from and to are plain numbers
    // in scripts.
    StartFamily<float>(b, "StartAlpha", static_cast<SF>(&TC::StartAlpha), static_cast<S0>(&TC::StartAlpha), false);
    StoredFamily(b, "StartAlphaReverse", &TC::StartAlphaReverse);
    StartFamily<Vector3>(b, "StartRect", static_cast<SV>(&TC::StartRect), static_cast<S0>(&TC::StartRect), true);
    StoredFamily(b, "StartRectReverse", &TC::StartRectReverse);

    b.Method("SetMovePosition", [](TC& c, Vector3 from, Vector3 to) { c.SetMovePosition(from, to); });
    b.Method("SetRectSize", [](TC& c, Vector3 from, Vector3 to) { c.SetRectSize(from, to); });
    b.Method("StopTween", [](TC& c, GameObject* obj) { c.StopTween(obj); });
    b.Method("ClearTween", [](TC& c) { c.ClearTween(); });
    b.Method("DisposeAll", [](TC& c) { c.DisposeAll(); });
}

void RegisterTweenComponent(Registry& r) {
    using C = engine::tween::TweenComponent;
    r.Class<C, engine::Object>("Tweening.TweenComponent")
        // The first function under a name stays; a later one is released
        // unstored. Each is called without arguments, after the package's own
        // callback; a failing one is logged.
        .Method("SetLuaCallBack",
                [](C& c, const std::string& key, F fn) {
                    // Checked before SetHook, so passing nil does not use up the key and a real
                    // function can still be set later.
                    if (!fn.IsAlive()) return;
                    // The hook outlives this call and therefore holds its own copies of the
                    // function and the key, the latter for the log text.
                    const bool stored = c.SetHook(key, [fn, key]() {
                        // Caught inside the hook, so a script error does not unwind into the
                        // component that is running it.
                        try {
                            fn.Call();
                        } catch (const LuaException& e) {
                            core::Logman::LogError("TweenComponent " + key + " callback failed: " + e.what());
                        }
                    });
                    // Disposed only when SetHook refuses it; a stored hook still needs its
                    // function for later calls.
                    if (!stored) fn.Dispose();
                })
        .Method("Play", [](C& c) { c.Play(); })
        .Method("Kill", [](C& c) { c.Kill(); })
        .Method("Complete", [](C& c) { c.Complete(); })
        .Property("isPlaying", [](const C& c) { return c.isPlaying(); })
        .Property("completedLoops", [](const C& c) { return c.completedLoops(); });
}

}  // namespace

void RegisterTweenArea(Registry& r) {
    RegisterTweenController(r);
    RegisterTweenComponent(r);
}

}  // namespace vaskor::ui
