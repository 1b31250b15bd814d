#pragma once
// An animator controller as data: one layer of states, each state playing
// the clip of the same name, the clips with their length, loop flag and
// events, and the float parameters the controller declares.
//
// As a bundle asset it is kind 15 "AnimatorController" (engine/AssetBundle.h),
// its metadata the same records an Animator's template data carries inline:
//   {"clips": [{"name": "run", "length": 1.0, "loop": true,
//               "events": [{"time": 0.5, "functionName": "Hit",
//                           "stringParameter": "left"}, ...]}, ...],
//    "parameters": [{"name": "Base_FB", "defaultFloat": 0.0}, ...]}
// Every key is optional (length 1, loop true, time 0, texts empty, default
// 0); a negative length reads as 0. Counts and texts are capped below; a
// record of the wrong shape, a value that is not finite or a count over its
// cap makes the record malformed.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"

namespace engine {

inline constexpr AssetKind kAnimatorControllerKind = static_cast<AssetKind>(15);

namespace animator_records {
inline constexpr size_t kMaxClips = 4096;
inline constexpr size_t kMaxEventsPerClip = 4096;
inline constexpr size_t kMaxParameters = 1024;
inline constexpr size_t kMaxTextLength = 4096;  // names, method names, event texts
}  // namespace animator_records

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

// Readers of the records above, shared by the bundle decoder, the Animator's
// inline template data and the content-pack tool. Each answers false with a
// short reason (`why`) for a malformed record and leaves `out` unspecified.
namespace animator_records {
bool ReadClip(const nlohmann::json& j, AnimationClip& out, std::string& why);
bool ReadParameter(const nlohmann::json& j, AnimatorControllerParameter& out, std::string& why);
// A whole controller: any malformed record fails it (events come out sorted).
bool ReadController(const nlohmann::json& j, AnimatorController& out, std::string& why);
}  // namespace animator_records

// Registers the decoder of kind 15 (main thread, before bundles open;
// repeats are harmless). RegisterAnimatorComponents calls it.
void RegisterAnimatorControllerKind();

}  // namespace engine
