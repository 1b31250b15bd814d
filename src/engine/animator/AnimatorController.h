#pragma once
// An animator controller as data: one layer of states, each state playing
// the clip of the same name, the clips with their length, loop flag and
// events, and the float parameters the controller declares.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"

namespace engine {

// A clip event: at `time` seconds into the clip the animator calls the
// method `functionName` on its object's behaviours with `stringParameter`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    std::vector<AnimationEvent> events;  // in time order (SortEvents)
};

struct AnimatorControllerParameter {
    std::string name;
    float defaultFloat = 0;
};

class AnimatorController final : public Asset {
    ENGINE_CLASS("Engine.Animations.AnimatorController")
public:
    std::vector<AnimationClip> animationClips;
    std::vector<AnimatorControllerParameter> parameters;

    // The clip of a state name; nullptr when there is none.
    const AnimationClip* FindClip(std::string_view stateName) const;
    // Puts every clip's events in time order (kept for equal times).
    void SortEvents();
    std::shared_ptr<Asset> Clone() const override;
};

}  // namespace engine
