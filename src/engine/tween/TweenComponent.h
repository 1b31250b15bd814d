#pragma once
// The value-tweening package's tween component: one value from a start to an
// end over a duration, after a delay, on scaled or unscaled frame time,
// shaped by a named ease, repeated by a loop type.
//
// What it drives (`target`): a plain number (x), a vector (x, y, z, w), a
// colour (r, g, b, a as x, y, z, w), or a property of its own object: the
// local position (x, y, z; the anchored position's x and y for a UI rect),
// the local scale, the local rotation from Euler angles, or the alpha of a
// canvas group (x; one is added to the object when it has none). The
// current value is readable whatever the target (`value()`).
//
// Timing: the clock advances by the frame time before each evaluation; the
// first `delay` seconds leave the value as it is; then each loop runs
// `duration` seconds. Loop types: Restart (every loop from start to end),
// Yoyo (every other loop from end back to start), Incremental (every loop
// starts where the last ended, moved on by end - start). `loops` counts the
// runs (1 plays once; -1 or 0 repeat until stopped). A duration of 0 ends a
// loop in the frame it starts.
//
// Callback points: "onstart" once when the first loop starts (after the
// delay), "onupdate" after each applied step, "oncomplete" when the last
// loop ends (the end value is applied first). At each point the package's
// own callback (`onStart`, `onUpdate`, `onComplete`) runs first, then the
// hook registered under the point's name (SetHook), then the listeners that
// code added, in the order they were added (one added meanwhile first runs
// at the next point). Callbacks may stop or restart the tween: a stop ends
// the round. Destroying the component drops every hook and listener.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Easing.h"

namespace engine::ui {
class CanvasGroup;
}

namespace engine::tween {

enum class TweenTarget { Value = 0, Vector = 1, Colour = 2, Position = 3, Scale = 4, Rotation = 5, Alpha = 6 };
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class CallbackPoint { OnStart = 0, OnUpdate = 1, OnComplete = 2 };

class TweenComponent : public MonoBehaviour {
    ENGINE_CLASS("Tweening.TweenComponent")
public:
    TweenTarget target = TweenTarget::Value;
    Vector4 from;
    Vector4 to;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = false;  // unscaled frame time
    EaseType ease = EaseType::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    bool autoPlay = true;  // play when the component starts

    std::function<void()> onStart, onUpdate, onComplete;

    // The names of the points: "onstart", "onupdate", "oncomplete".
    static std::string_view PointName(CallbackPoint p);
    // The point of a name; false for other names.
    static bool PointOf(std::string_view name, CallbackPoint& out);

    // The hook under a point's name. A name that already has one keeps it:
    // false, and `fn` is not stored. Names that are no point are refused.
    bool SetHook(std::string_view name, std::function<void()> fn);
    bool HasHook(std::string_view name) const;
    void AddListener(CallbackPoint p, std::function<void()> fn);

    // Starts from the beginning (the delay first).
    void Play();
    // Stops where it is; no callback.
    void Kill();
    // Jumps to the end of the last loop and completes ("oncomplete").
    void Complete();
    bool isPlaying() const { return playing_; }
    int completedLoops() const { return completedLoops_; }
    // The value last applied (the start value before the first step).
    Vector4 value() const { return value_; }

    // Fields: "target", "from", "to" (lists of 1 to 4 numbers), "duration",
    // "delay", "ignoreTimeScale", "ease" (number or name), "loopType"
    // (number or name), "loops", "autoPlay".
    void ApplyTemplateData(const nlohmann::json& fields) override;

    // Advances by `dt` seconds (the per-frame update passes the frame time).
    void Advance(float dt);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Hook {
        CallbackPoint point;
        std::function<void()> fn;
    };
    void Run(CallbackPoint p);
    void Apply(int loop, float progress);
    void Write(Vector4 v);

    std::vector<Hook> hooks_;
    std::vector<std::function<void()>> listeners_[3];
    Vector4 value_;
    double clock_ = 0;
    int completedLoops_ = 0;
    bool playing_ = false;
    bool started_ = false;  // "onstart" ran for this play
    Ref<ui::CanvasGroup> group_;
};

}  // namespace engine::tween
