/*
 * Turns a timeline asset into clip nodes and drives their behaviours from the timeline time. Build
 * creates the nodes and starts them, Evaluate enters, updates or leaves each clip, and Destroy
 * pauses and stops them. A callback may destroy the graph it runs in, so valid_ tells the running
 * loop to end, while evaluating_ counts the loops in progress and keeps nodes_ in place until the
 * outermost one finishes.
 */
#include "engine/timeline/Playables.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/TemplateFields.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

// A name the resolver knows wins even when it leads nowhere: set to none or to a dead object, it
// gives null and not defaultValue. The default serves only an empty or unknown name, or a null
// resolver.
Object* ExposedReference::Resolve(const IExposedPropertyTable* resolver) const {
    if (resolver && !exposedName.empty()) {
        bool valid = false;
        Object* o = resolver->GetReferenceValue(exposedName, valid);
        if (valid) return IsAlive(o) ? o : nullptr;
    }
    return defaultValue.get();
}

// Absent keys keep their current values. On failure the fields read so far stay changed: a bad
// "defaultValue" still leaves the new exposedName behind.
bool ExposedReference::Read(const nlohmann::json& j, const TemplateScope& scope, std::string& error) {
    if (!j.is_object()) {
        error = "an exposed reference is an object";
        return false;
    }
    if (auto n = j.find("exposedName"); n != j.end()) {
        if (!n->is_string()) {
            error = "\"exposedName\" is not a text";
            return false;
        }
        exposedName = n->get<std::string>();
    }
    if (auto d = j.find("defaultValue"); d != j.end()) {
        bool ok = true;
        Object* o = scope.Resolve(*d, ok, error);
        if (!ok) return false;
        defaultValue = Ref<Object>(o);
    }
    return true;
}

Playable* PlayableGraph::GetRootPlayable(int index) { return valid_ && index == 0 ? &root_ : nullptr; }

Playable* PlayableGraph::GetClipPlayable(int index) {
    if (!valid_ || index < 0 || index >= static_cast<int>(nodes_.size())) return nullptr;
    return &nodes_[static_cast<size_t>(index)].playable;
}

void PlayableGraph::Build(PlayableDirector* director, GameObject* owner) {
    director_ = director;
    resolver_ = director;
    asset_ = director->playableAsset();
    const TimelineAsset* asset = asset_.get();
    duration_ = asset ? asset->duration() : 0;
    root_ = Playable{};
    root_.graph_ = this;
    root_.duration_ = duration_;
    nodes_.clear();
    valid_ = true;
    if (!asset) return;
    // This count must use the same filter as the loop below; otherwise emplace_back could
    // reallocate and move playables whose addresses are already handed out.
    size_t count = 0;
    for (const auto& t : asset->tracks)
        if (t && !t->muted) count += t->clips.size();
    nodes_.reserve(count);  // playables keep their address for the graph's life
    for (const auto& t : asset->tracks) {
        if (!t || t->muted) continue;
        const auto& clips = t->clips;
        for (size_t i = 0; i < clips.size(); ++i) {
            const TimelineClip& c = clips[i];
            ClipNode& n = nodes_.emplace_back();
            n.playable.graph_ = this;
            n.playable.duration_ = c.duration;
            n.track = t.get();
            // Points into the track's clip vector. asset_ keeps the asset alive, but clips must
            // not be added, removed or reordered while the graph exists.
            n.clip = &c;
            // Overlapping neighbours cross-fade over their overlap.
            n.blendIn = c.easeIn;
            n.blendOut = c.easeOut;
            // Clips 0-3 and 2-5 overlap by one second: the first gets blendOut 3 - 2 = 1, the
            // second blendIn min(3, 5) - 2 = 1, so at 2.5 both weigh 0.5. A longer authored ease
            // wins over the overlap.
            if (i > 0 && clips[i - 1].end() > c.start)
                n.blendIn = std::max(n.blendIn, std::min(clips[i - 1].end(), c.end()) - c.start);
            if (i + 1 < clips.size() && clips[i + 1].start < c.end())
                n.blendOut = std::max(n.blendOut, c.end() - clips[i + 1].start);
            if (c.asset) n.playable.behaviour_ = c.asset->CreateBehaviour(*this, owner);
        }
    }
    // Starting waits until all nodes exist, so a callback can reach every clip playable through
    // the graph.
    ++evaluating_;
    for (size_t i = 0; i < nodes_.size() && valid_; ++i)
        if (PlayableBehaviour* b = nodes_[i].playable.behaviour_.get()) b->OnGraphStart(nodes_[i].playable);
    --evaluating_;
    if (!valid_ && evaluating_ == 0) nodes_.clear();
}

// The two ramps multiply. For a clip 0-4 with blendIn 1 and blendOut 2, time 3.5 gives 1 * 0.25 =
// 0.25. A zero ramp is skipped, which also avoids dividing by zero.
float PlayableGraph::Weight(const ClipNode& n, double t) {
    double w = 1;
    if (n.blendIn > 0) w *= std::clamp((t - n.clip->start) / n.blendIn, 0.0, 1.0);
    if (n.blendOut > 0) w *= std::clamp((n.clip->end() - t) / n.blendOut, 0.0, 1.0);
    return static_cast<float>(w);
}

bool PlayableGraph::Evaluate(double t, float deltaTime, FrameData::EvaluationType type) {
    if (!valid_) return false;
    root_.time_ = t;
    ++evaluating_;
    for (size_t i = 0; i < nodes_.size() && valid_; ++i) {
        ClipNode& n = nodes_[i];
        const TimelineClip& c = *n.clip;
        // A clip's range is [start, end); one that ends with the timeline
        // also holds its end, so a timeline held there shows its last frame.
        const bool inRange = t >= c.start && (t < c.end() || (t <= c.end() && c.end() >= duration_));
        PlayableBehaviour* b = n.playable.behaviour_.get();
        FrameData info;
        info.deltaTime = deltaTime;
        info.evaluationType = type;
        info.effectiveSpeed = root_.speed_;
        if (!inRange) {
            if (n.playable.playing_) {
                n.playable.playing_ = false;
                info.weight = info.effectiveWeight = 0;
                if (b) b->OnBehaviourPause(n.playable, info);
            }
            continue;
        }
        info.weight = info.effectiveWeight = Weight(n, t);
        // With start 2, clipIn 1 and timeScale 0.5, timeline time 4 gives local time 1 + 2 * 0.5 =
        // 2.
        n.playable.time_ = c.clipIn + (t - c.start) * c.timeScale;
        if (!n.playable.playing_) {
            n.playable.playing_ = true;
            if (b) b->OnBehaviourPlay(n.playable, info);
            // Checked after each callback, so a behaviour that has had OnGraphStop gets no further
            // frame calls.
            if (!valid_) break;
        }
        if (!b) continue;
        b->PrepareFrame(n.playable, info);
        if (!valid_) break;
        b->ProcessFrame(n.playable, info, director_->GetGenericBinding(n.track));
    }
    --evaluating_;
    if (!valid_ && evaluating_ == 0) nodes_.clear();
    return valid_;
}

void PlayableGraph::PauseAll() {
    ++evaluating_;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        ClipNode& n = nodes_[i];
        if (!n.playable.playing_) continue;
        // Cleared before the callback, so a nested PauseAll or Destroy does not pause this clip
        // twice.
        n.playable.playing_ = false;
        FrameData info;
        info.weight = info.effectiveWeight = 0;
        info.effectiveSpeed = root_.speed_;
        if (PlayableBehaviour* b = n.playable.behaviour_.get()) b->OnBehaviourPause(n.playable, info);
    }
    --evaluating_;
}

void PlayableGraph::Destroy() {
    // destroying_ stops a callback from destroying again; valid_ stays true meanwhile, so
    // OnGraphStop can still use the graph's accessors.
    if (!valid_ || destroying_) return;
    destroying_ = true;
    PauseAll();
    ++evaluating_;
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (PlayableBehaviour* b = nodes_[i].playable.behaviour_.get()) b->OnGraphStop(nodes_[i].playable);
    --evaluating_;
    valid_ = false;
    destroying_ = false;
    if (evaluating_ == 0) nodes_.clear();
}

}  // namespace engine
