/*
 * Keeps named states, each with its own copy of a clip, and advances the one whose name is in
 * playing_; an empty name means nothing plays. Template data fills the states and picks the
 * default clip, Start may play it, and Update moves its time until a non-looping clip ends.
 */
#include "engine/animator/Animation.h"

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

// The pointer goes into states_, so adding a state may invalidate it.
Animation::State* Animation::Find(std::string_view name) {
    for (State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animation::AddClip(const AnimationClip& clip, const std::string& newName) {
    if (State* s = Find(newName)) {
        // The enabled flag and playing_ are untouched, so a state that is playing goes on with the
        // new clip from 0.
        s->clip = clip;
        s->time = 0;
        return;
    }
    states_.push_back({newName, clip, 0, false});
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s.clip;
    return nullptr;
}

void Animation::set_clip(const AnimationClip* c) {
    hasDefault_ = c != nullptr;
    defaultClip_ = c ? *c : AnimationClip{};
}

bool Animation::Play() {
    if (!hasDefault_) return false;
    // The default clip plays through the state that holds it (a state is
    // made for it when none does, as the engine does on first play).
    State* s = nullptr;
    // Matches the clip's name, not the state's: a state "walk2" holding the clip "walk" is played
    // when the default is "walk".
    for (State& e : states_)
        if (e.clip.name == defaultClip_.name) {
            s = &e;
            break;
        }
    if (!s) {
        states_.push_back({defaultClip_.name, defaultClip_, 0, false});
        s = &states_.back();
    }
    return Play(s->name);
}

bool Animation::Play(std::string_view stateName) {
    State* target = Find(stateName);
    if (!target) {
        Debug::LogWarning("The animation state " + std::string(stateName) + " could not be played because it couldn't be found!");
        return false;
    }
    // All states are disabled first, so one at most is enabled; replaying the current state
    // restarts it at 0.
    for (State& s : states_) s.enabled = false;
    target->enabled = true;
    target->time = 0;
    playing_ = target->name;
    return true;
}

void Animation::Stop() {
    for (State& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
    playing_.clear();
}

bool Animation::isPlaying() const { return !playing_.empty(); }

void Animation::Start() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (playing_.empty()) return;
    State* s = Find(playing_);
    if (!s) {
        playing_.clear();
        return;
    }
    s->time += Time::deltaTime();
    // With length 1.0, a step of 0.05 from 0.98 gives 1.03, which is held at 1.0 and ends play. A
    // looping clip's time is not wrapped and keeps growing.
    if (!s->clip.loop && s->time >= s->clip.length) {
        s->time = s->clip.length;
        s->enabled = false;
        playing_.clear();
    }
}

void Animation::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    if (auto p = fields.find("playAutomatically"); p != fields.end() && p->is_boolean()) playAutomatically = p->get<bool>();
    if (auto c = fields.find("clips"); c != fields.end() && c->is_array()) {
        for (const auto& j : *c) {
            // The cap counts states already present, too.
            if (states_.size() >= animator_records::kMaxClips) break;
            AnimationClip clip;
            std::string why;
            if (!animator_records::ReadClip(j, clip, why)) {
                Debug::LogError("Animation " + gameObject()->name() + ": clip left out: " + why);
                continue;
            }
            AddClip(clip, clip.name);
        }
    }
    // Taken only after the loop, as adding states can move the vector's storage. A "clip" naming
    // no state yields null and clears the default.
    const AnimationClip* def = states_.empty() ? nullptr : &states_.front().clip;
    if (auto d = fields.find("clip"); d != fields.end() && d->is_string()) def = GetClip(d->get<std::string>());
    set_clip(def);
}

}  // namespace engine
