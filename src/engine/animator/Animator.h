#pragma once
// The animation state machine of a scene object, as data. It plays one
// state at a time (the clip of the state's name in its controller) and
// advances the state's time once per frame, after Update, by speed x the
// frame's scaled time. Clip events passed by an advance call their method on
// the object's behaviours (GameObject::SendMessage), in time order; an event
// nobody receives is logged. A looping clip wraps (an event at time 0 fires
// at each new cycle, and right after Play); a clip that does not loop stops
// at its end. Negative speeds run the time backwards. Poses are not
// evaluated: nothing moves the object's bones.
//
// Float parameters are those the controller declares, starting at their
// defaults; setting an undeclared one is logged and changes nothing.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/animator/AnimatorController.h"

namespace engine {

class Animator final : public Behaviour {
    ENGINE_CLASS("Engine.Animator")
public:
    AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
    // Takes the controller; the play state and the parameters start over.
    void set_runtimeAnimatorController(std::shared_ptr<AnimatorController> c);

    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }

    // Starts the state of that name at time 0. An unknown name (or no
    // controller) is logged and keeps the state playing.
    void Play(std::string_view stateName);
    // The same on `layer` (the controller has one layer, 0; -1 means every
    // layer) from `normalizedTime` of the clip: a looping clip wraps it into
    // one cycle, another clip clamps it to [0, 1]. Another layer is logged
    // and changes nothing.
    void Play(std::string_view stateName, int layer, float normalizedTime);
    // Evaluates the state machine now instead of at the frame's step: one
    // advance by `deltaTime` seconds (times speed). Update(0) right after a
    // Play raises the events at the state's start time at once, and the
    // frame's step does not raise them again.
    void Update(float deltaTime) { Advance(deltaTime); }
    // The state playing: its name (empty before the first Play), its time in
    // seconds and its time as a fraction of the clip's length.
    const std::string& currentStateName() const { return state_; }
    float stateTime() const { return time_; }
    float normalizedTime() const;
    const AnimationClip* currentClip() const { return clip_; }

    void SetFloat(std::string_view name, float value);
    // 0 for an undeclared parameter.
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // One advance by `deltaTime` seconds (times speed); the frame driver
    // calls it with the frame's scaled time.
    void Advance(float deltaTime);

    // {"speed": 1, "controller": {"$asset": "Assets/...controller"}} takes a
    // controller asset of a loaded bundle (logged when it is not loaded);
    // {"controller": {"clips": [..], "parameters": [..]}} builds one inline,
    // leaving out (and logging) each malformed record.
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Fires the events with time in (from, to] (or [from, to] when
    // inclusive); backwards: in [to, from). False when an event changed the
    // play state (a new Play, a new controller, destruction): stop there.
    bool Fire(float from, float to, bool inclusive, bool backwards);

    std::shared_ptr<AnimatorController> controller_;
    const AnimationClip* clip_ = nullptr;
    std::string state_;
    float time_ = 0;
    float speed_ = 1;
    bool fresh_ = false;     // no advance since Play: events at the start time fire
    unsigned playSerial_ = 0;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine

namespace engine {
// Makes the animator and the aim solver's components creatable by class name.
void RegisterAnimatorComponents();
}  // namespace engine
