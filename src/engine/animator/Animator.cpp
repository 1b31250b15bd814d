/*
 * Steps one clip's time and sends the clip's events as the time passes them. Play picks a clip
 * from the controller and marks the start as fresh; Advance, reached from the frame step or from
 * Update, splits the move at loop boundaries and lets Fire send the events of each stretch. An
 * event's receiver may call back into the animator, so each Play and each controller change bumps
 * a serial, and a stretch under way stops once the serial differs.
 */
#include "engine/animator/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/AssetBundle.h"
#include "engine/animator/Animation.h"
#include "engine/AssetDecoder.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/SteppedComponents.h"
#include "engine/Time.h"

namespace engine {

namespace {

void StepAnimator(Animator& a) { a.Advance(Time::deltaTime()); }
using SteppedAnimators = SteppedComponents<Animator, EngineHook::Animate, &StepAnimator>;

}  // namespace

void Animator::set_runtimeAnimatorController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    // The clip pointer refers into the controller's data, so it must not outlive a change of
    // controller.
    clip_ = nullptr;
    state_.clear();
    time_ = 0;
    fresh_ = false;
    // Tells a Fire in progress that its clip is no longer the current one.
    ++playSerial_;
    floats_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters) floats_.emplace_back(p.name, p.defaultFloat);
}

void Animator::Play(std::string_view stateName) { Play(stateName, -1, 0); }

// The checks come before any change, so a refused call leaves the current state, time and serial
// as they were.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        Debug::LogWarning(FormatV("Animator on {0}: no layer {1} (the controller has one)",
                                  gameObject() ? gameObject()->name() : name(), layer));
        return;
    }
    if (!controller_) {
        Debug::LogWarning(FormatV("Animator on {0} has no controller: cannot play {1}", gameObject() ? gameObject()->name() : name(),
                                  std::string(stateName)));
        return;
    }
    const AnimationClip* clip = controller_->FindClip(stateName);
    if (!clip) {
        Debug::LogWarning(FormatV("Animator on {0}: state {1} not found", gameObject() ? gameObject()->name() : name(),
                                  std::string(stateName)));
        return;
    }
    clip_ = clip;
    state_.assign(stateName);
    const float len = std::max(clip->length, 0.0f);
    float t = std::isfinite(normalizedTime) ? normalizedTime * len : 0;
    if (clip->loop && len > 0) {
        // For a looping clip of length 2, a start of 1.25 gives 2.5 and wraps to 0.5. The
        // remainder keeps its sign, so -0.25 gives -0.5, and adding the length makes it 1.5.
        t = std::fmod(t, len);
        if (t < 0) t += len;
    } else {
        t = std::clamp(t, 0.0f, len);
    }
    time_ = t;
    fresh_ = true;
    // Bumped even when the same state is played again, since its time has been reset.
    ++playSerial_;
}

float Animator::normalizedTime() const {
    // Also avoids dividing by a zero length.
    if (!clip_ || clip_->length <= 0) return 0;
    return time_ / clip_->length;
}

void Animator::SetFloat(std::string_view n, float value) {
    for (auto& [k, v] : floats_)
        if (k == n) {
            v = value;
            return;
        }
    Debug::LogWarning(FormatV("Animator parameter '{0}' does not exist", std::string(n)));
}

float Animator::GetFloat(std::string_view n) const {
    for (const auto& [k, v] : floats_)
        if (k == n) return v;
    return 0;
}

bool Animator::HasParameter(std::string_view n) const {
    return std::any_of(floats_.begin(), floats_.end(), [&](const auto& p) { return p.first == n; });
}

// Relies on the clip's events being in time order; backwards it walks them from the last. Leaving
// out the start of the range keeps an event on a step boundary from firing twice: one at 0.5 fires
// in the step 0.4 to 0.5, not in 0.5 to 0.6.
bool Animator::Fire(float from, float to, bool inclusive, bool backwards) {
    const unsigned serial = playSerial_;
    const AnimationClip* clip = clip_;
    const size_t n = clip->events.size();
    for (size_t k = 0; k < n; ++k) {
        const AnimationEvent& ev = clip->events[backwards ? n - 1 - k : k];
        const bool passed = backwards ? (ev.time >= to && (ev.time < from || (inclusive && ev.time == from)))
                                      : (ev.time <= to && (ev.time > from || (inclusive && ev.time == from)));
        if (!passed) continue;
        GameObject* go = gameObject();
        if (!go) return false;
        if (go->SendMessage(ev.functionName, ev.stringParameter) == 0)
            Debug::LogError(FormatV("AnimationEvent {0} of clip {1} on {2} has no receiver", ev.functionName, clip->name,
                                    go->name()));
        // Must come before the next event is read: the receiver may have replaced the controller
        // that holds this clip.
        if (IsDestroyed() || serial != playSerial_) return false;
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!clip_) return;
    const float len = clip_->length;
    const float delta = deltaTime * speed_;
    // A zero step passes only right after Play, to raise the events at the start time; a paused
    // animator otherwise does nothing.
    if (!std::isfinite(delta) || (delta == 0 && !fresh_)) return;
    bool inclusive = fresh_;
    // Cleared before any event is sent, so that a Play made by a receiver can set it again.
    fresh_ = false;
    float from = time_;
    float to = time_ + delta;
    const bool back = delta < 0;
    if (clip_->loop && len > 0) {
        // One pass per cycle crossed (a few at most: frames are short).
        for (int guard = 0; guard < 64 && (back ? to < 0 : to > len); ++guard) {
            // Returns without storing the time, which may by now belong to a state the receiver
            // started.
            if (!Fire(from, back ? 0 : len, inclusive, back)) return;
            from = back ? len : 0;
            to += back ? len : -len;
            inclusive = true;
        }
        // Absorbs what is left when the pass limit is reached.
        to = std::clamp(to, 0.0f, len);
    } else {
        to = std::clamp(to, 0.0f, std::max(len, 0.0f));
    }
    // Stored before the last events go out: receivers read the new time, and a Play they make is
    // not overwritten afterwards.
    time_ = to;
    Fire(from, to, inclusive, back);
}

void Animator::OnEnable() { SteppedAnimators::Add(this); }
// Being disabled only ends the frame steps; a direct Update or Advance still moves the time, as
// neither checks for it.
void Animator::OnDisable() { SteppedAnimators::Remove(this); }
void Animator::OnDestroy() { SteppedAnimators::Remove(this); }

// Speed is applied even when the controller is absent or fails to load; in those cases the
// previous controller stays.
void Animator::ApplyTemplateData(const nlohmann::json& f) {
    if (auto it = f.find("speed"); it != f.end() && it->is_number()) speed_ = it->get<float>();
    auto it = f.find("controller");
    if (it == f.end() || !it->is_object()) return;
    const std::string owner = gameObject() ? gameObject()->name() : name();
    // A controller asset of a loaded bundle: {"controller": {"$asset": path}}.
    if (it->contains("$asset")) {
        const std::string path = decode::AssetRef(*it);
        auto c = Share(dynamic_cast<AnimatorController*>(
            path.empty() ? nullptr : AssetBundle::LoadFromLoadedBundles(path, Type::Of<AnimatorController>())));
        // Null covers an empty path, a failed lookup and an asset that is not a controller.
        if (!c) {
            Debug::LogError(FormatV("Animator on {0}: controller {1} is not loaded", owner, path));
            return;
        }
        set_runtimeAnimatorController(std::move(c));
        return;
    }
    // An inline controller, the records of AnimatorController.h. Template
    // data is downloaded content: a record of the wrong shape is logged and
    // left out.
    auto c = std::make_shared<AnimatorController>();
    // Each readable record of an optional list; a list over its cap is left
    // out whole.
    auto takeAll = [&](const char* key, const char* what, size_t cap, auto& out, auto read) {
        auto l = it->find(key);
        if (l == it->end() || !l->is_array()) return;
        if (l->size() > cap) {
            Debug::LogError(FormatV("Animator on {0}: more than {1} {2}, none taken", owner, cap, key));
            return;
        }
        std::string why;
        for (const auto& j : *l) {
            // A new record for each entry keeps values from a rejected one out of the next.
            typename std::decay_t<decltype(out)>::value_type record;
            if (read(j, record, why))
                out.push_back(std::move(record));
            else
                Debug::LogError(FormatV("Animator on {0}: a {1} record is malformed and left out ({2})", owner, what, why));
        }
    };
    takeAll("clips", "clip", animator_records::kMaxClips, c->animationClips, &animator_records::ReadClip);
    takeAll("parameters", "parameter", animator_records::kMaxParameters, c->parameters, &animator_records::ReadParameter);
    // Fire depends on this order, and the controller must be complete before it is set, because
    // its parameter defaults are copied at that moment.
    c->SortEvents();
    set_runtimeAnimatorController(std::move(c));
}

}  // namespace engine

#include "engine/ComponentFactory.h"
#include "engine/animator/AimIK.h"

namespace engine {

// Registers the controller asset kind along with the components, so one call covers both ways a
// template can give an Animator its controller.
void RegisterAnimatorComponents() {
    RegisterAnimatorControllerKind();
    ComponentFactory::Register<Animator>();
    ComponentFactory::Register<Animation>();
    ComponentFactory::Register<ik::AimIK>();
    ComponentFactory::Register<ik::AimController>();
}

}  // namespace engine
