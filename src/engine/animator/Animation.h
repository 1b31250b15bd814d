#pragma once
// The legacy animation component, as data: named states in the order they
// were added, each playing a clip, and a default clip that Play() starts.
// Playing advances the state's time once per frame by the frame's scaled
// time; a clip that does not loop stops at its end. Poses are not
// evaluated.
//
// Template data: {"clips": [{"name": "idle", "length": 1.0, "loop": true},
// ...], "clip": "idle", "playAutomatically": true}; "clip" names one of the
// clips (the first when absent).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/animator/AnimatorController.h"

namespace engine {

class Animation final : public Behaviour {
    ENGINE_CLASS("Engine.Animation")
public:
    struct State {
        std::string name;
        AnimationClip clip;
        float time = 0;
        bool enabled = false;  // playing
    };

    // A new state of that name (the clip keeps its own name), replacing a
    // state of the same name in place.
    void AddClip(const AnimationClip& clip, const std::string& newName);
    // The clip of the state of that name; nullptr when there is none.
    const AnimationClip* GetClip(std::string_view name) const;
    // The states, in their order.
    const std::vector<State>& states() const { return states_; }
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // The default clip (nullptr: none). Setting one adds no state.
    const AnimationClip* clip() const { return hasDefault_ ? &defaultClip_ : nullptr; }
    void set_clip(const AnimationClip* c);

    // Plays the default clip from its start (false without one); by name
    // plays that state (false when unknown). Either stops the others.
    bool Play();
    bool Play(std::string_view stateName);
    void Stop();
    bool isPlaying() const;
    // The state playing, "" when none.
    const std::string& playingName() const { return playing_; }

    bool playAutomatically = true;
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Start() override;
    void Update() override;

private:
    State* Find(std::string_view name);
    std::vector<State> states_;
    AnimationClip defaultClip_;
    bool hasDefault_ = false;
    std::string playing_;
};

}  // namespace engine
