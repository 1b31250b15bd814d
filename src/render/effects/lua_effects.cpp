// What scripts see of the effect components (all opened on first use):
//
//   local shake = go:GetComponent(typeof(FxEffect.PositionShake))
//   shake:Play(type, count, interval, waitTime, offset, deviceShake)  -- all six
//   shake:Close()
//   shake.PlayOnEnable, shake.type, shake.ShakeOffset, shake.WaitTime,
//   shake.Interval, shake.ShakeCount                  -- settings, read-write
//   device:Play(seconds)  device:Close()  device:Update()
//   device.waitShakeTime, device.shakeCount, device.ShakeInterval
//   build:PlayEffect(from, to, time [, isLoop [, loopNum [, objType]]])
//   build:PlaySelectedEffect(from, to, time)
//   build:PlayMoveEffect(height, time [, isLoop])
//   build:MoveReset()  build:SelectedReset()  build:Reset()
//   Vaskor.BuildUpgradeEffAnim: no members of its own

#include "render/effects/lua_effects.h"

#include "render/effects/BuildEffect.h"
#include "render/effects/DeviceShake.h"
#include "render/effects/PositionShake.h"

namespace vaskor::render {

using namespace engine::lua;

// Most methods are bound through lambdas that fix the exact parameter list a script may use. A C++
// default argument is not visible through a lambda, so each optional argument of BuildEffect needs
// an overload of its own.
void RegisterEffectScripts(Registry& r) {
    using BE = BuildEffect;
    // PlayEffect is bound four times, with three to six script arguments. Each shorter form leaves
    // the rest to the defaults declared on BuildEffect::PlayEffect, so a change to those defaults
    // reaches scripts without an edit here.
    r.Class<BE, engine::Object>("Vaskor.BuildEffect", RowKind::Lazy)
        .Method("PlayEffect", [](BE& b, float from, float to, float t) { b.PlayEffect(from, to, t); })
        .Method("PlayEffect", [](BE& b, float from, float to, float t, bool loop) { b.PlayEffect(from, to, t, loop); })
        .Method("PlayEffect",
                [](BE& b, float from, float to, float t, bool loop, int n) { b.PlayEffect(from, to, t, loop, n); })
        .Method("PlayEffect", [](BE& b, float from, float to, float t, bool loop, int n,
                                 int type) { b.PlayEffect(from, to, t, loop, n, type); })
        .Method("PlaySelectedEffect", [](BE& b, float from, float to, float t) { b.PlaySelectedEffect(from, to, t); })
        .Method("PlayMoveEffect", [](BE& b, float h, float t) { b.PlayMoveEffect(h, t); })
        .Method("PlayMoveEffect", [](BE& b, float h, float t, bool loop) { b.PlayMoveEffect(h, t, loop); })
        .Method("MoveReset", [](BE& b) { b.MoveReset(); })
        .Method("SelectedReset", [](BE& b) { b.SelectedReset(); })
        .Method("Reset", [](BE& b) { b.Reset(); });

    // The row gives scripts the type's name and, through the base, the members of engine::Object.
    r.Class<BuildUpgradeEffAnim, engine::Object>("Vaskor.BuildUpgradeEffAnim", RowKind::Lazy);

    using DS = DeviceShake;
    // The script name Update is bound to Step, so a script that calls device:Update() advances the
    // shake by one Step. The fields are bound as member pointers: scripts reach the component's
    // own values with no setter in between.
    r.Class<DS, engine::Object>("FxEffect.DeviceShake", RowKind::Lazy)
        .Method("Play", [](DS& d, float time) { d.Play(time); })
        .Method("Close", [](DS& d) { d.Close(); })
        .Method("Update", [](DS& d) { d.Step(); })
        .Field("waitShakeTime", &DS::waitShakeTime)
        .Field("shakeCount", &DS::shakeCount)
        .Field("ShakeInterval", &DS::ShakeInterval);

    using PS = PositionShake;
    // Play has one form, so a script passes all six arguments. `type` crosses as a plain number,
    // converted in both directions; the setter casts it as given, so a script must assign a number
    // that PositionShake::Type defines.
    r.Class<PS, engine::Object>("FxEffect.PositionShake", RowKind::Lazy)
        .Method("Play", [](PS& s, int type, int count, float interval, float wait, float offset,
                           bool device) { s.Play(type, count, interval, wait, offset, device); })
        .Method("Close", [](PS& s) { s.Close(); })
        .Field("PlayOnEnable", &PS::PlayOnEnable)
        .Property(
            "type", [](PS& s) { return static_cast<int>(s.type); },
            [](PS& s, int t) { s.type = static_cast<PS::Type>(t); })
        .Field("ShakeOffset", &PS::ShakeOffset)
        .Field("WaitTime", &PS::WaitTime)
        .Field("Interval", &PS::Interval)
        .Field("ShakeCount", &PS::ShakeCount);
}

}  // namespace vaskor::render
