/*
 * Looks up, orders and copies the clips of a controller; the lookup is a plain scan, and sorting
 * moves events only within their own clip.
 */
#include "engine/animator/AnimatorController.h"

#include <algorithm>

namespace engine {

const AnimationClip* AnimatorController::FindClip(std::string_view stateName) const {
    // The first clip wins among equal names; the pointer ends with any change that reallocates the
    // vector.
    for (const auto& c : animationClips)
        if (c.name == stateName) return &c;
    return nullptr;
}

void AnimatorController::SortEvents() {
    for (auto& c : animationClips)
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<Asset> AnimatorController::Clone() const {
    auto c = std::make_shared<AnimatorController>();
    c->set_name(name());
    c->animationClips = animationClips;
    c->parameters = parameters;
    return c;
}

}  // namespace engine
