/*
 * Plays a timeline by keeping a clock, time_, and evaluating a graph built from the asset at that
 * time. EnsureGraph builds the graph on demand, Advance moves and wraps the clock once per step,
 * and Stop destroys the graph and rewinds. Graph callbacks and listeners can call back into the
 * director, so methods hold their own reference to the graph and check the state again after such
 * calls.
 */
#include "engine/timeline/PlayableDirector.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/SteppedComponents.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"

namespace engine {

namespace {

// Passes both deltas because Advance picks one by updateMode_.
void StepDirector(PlayableDirector& d) { d.Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }
using SteppedDirectors = SteppedComponents<PlayableDirector, EngineHook::Animate, &StepDirector>;

// Accepts a mode by name or by index: with {"Hold", "Loop", "None"}, "Loop" and 1 both give the
// enumerator of value 1, so the names must be listed in the enum's numeric order. A missing key
// succeeds; a mismatch sets error, and both leave `out` alone.
template <class E>
bool ReadMode(const nlohmann::json& f, const char* key, std::initializer_list<const char*> names, E& out,
              std::string& error) {
    auto it = f.find(key);
    if (it == f.end()) return true;
    int i = 0;
    for (const char* n : names) {
        if ((it->is_string() && it->get<std::string>() == n) || (it->is_number_integer() && it->get<int>() == i)) {
            out = static_cast<E>(i);
            return true;
        }
        ++i;
    }
    error = FormatV("\"{0}\" is not one of its modes", key);
    return false;
}

}  // namespace

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::set_playableAsset(std::shared_ptr<TimelineAsset> asset) {
    if (asset == asset_) return;
    Stop();
    asset_ = std::move(asset);
    // Bindings are keyed by the old asset's track pointers, which cannot match tracks of the new
    // one. references_ is keyed by name and stays.
    bindings_.clear();
}

void PlayableDirector::EnsureGraph() {
    if (graph_ || !asset_) return;
    auto g = std::make_shared<PlayableGraph>();
    // Stored before Build so that a Stop made during Build finds this graph and can destroy it.
    graph_ = g;
    // OnGraphStart may stop the director again: the graph is then gone.
    g->Build(this, gameObject());
    // Compared with g because a callback may have stopped and restarted the director, leaving a
    // newer graph here.
    if (!g->IsValid() && graph_ == g) graph_.reset();
}

void PlayableDirector::EvaluateGraph(float deltaTime, FrameData::EvaluationType type) {
    if (!graph_) return;
    std::shared_ptr<PlayableGraph> keep = graph_;  // callbacks may stop the director
    keep->Evaluate(time_, deltaTime, type);
}

void PlayableDirector::Play() {
    if (!asset_ || state_ == PlayState::Playing) return;
    if (!graph_) time_ = initialTime_;  // a stopped director starts over
    EnsureGraph();
    if (!graph_) return;
    state_ = PlayState::Playing;
    // Play evaluates the current time itself, so Advance uses this number to skip the rest of the
    // frame.
    playFrame_ = Engine::IsRunning() ? Time::frameCount() : -1;
    Raise(true);
    // A listener may have paused or stopped the director, so the state is read again.
    if (state_ == PlayState::Playing) EvaluateGraph(0, FrameData::EvaluationType::Playback);
}

// The graph and time_ survive a pause, so Play or Resume goes on from the same place.
void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    if (graph_) {
        std::shared_ptr<PlayableGraph> keep = graph_;
        keep->PauseAll();
    }
}

// Unlike Play, raises no event and evaluates nothing until the next Advance. Without a graph it
// does nothing, so it cannot start a stopped director.
void PlayableDirector::Resume() {
    if (!graph_ || state_ == PlayState::Playing) return;
    state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    // Turns a Stop made from inside g->Destroy() into a no-op.
    if (stopping_) return;
    stopping_ = true;
    const bool had = graph_ != nullptr;
    state_ = PlayState::Paused;
    if (graph_) {
        // Moved out first, so graph_ is already null while Destroy runs.
        std::shared_ptr<PlayableGraph> g = std::move(graph_);
        g->Destroy();
    }
    time_ = initialTime_;
    stopping_ = false;
    // Raised last, when the clock is rewound and stopping_ is clear, so a listener may call Play
    // again. Stopping a director that had no graph is silent.
    if (had) Raise(false);
}

// Also works while stopped. The graph it builds is kept, so a later Play goes on from time_
// instead of starting at initialTime_.
void PlayableDirector::Evaluate() {
    EnsureGraph();
    EvaluateGraph(0, FrameData::EvaluationType::Evaluate);
}

// Swaps in a new graph without itself changing time_ or state_ or raising an event.
void PlayableDirector::RebuildGraph() {
    if (!graph_) return;
    {
        std::shared_ptr<PlayableGraph> g = std::move(graph_);
        g->Destroy();
    }
    EnsureGraph();
}

void PlayableDirector::Advance(float deltaTime, float unscaledDeltaTime) {
    if (state_ != PlayState::Playing || !graph_) return;
    if (Engine::IsRunning() && playFrame_ == Time::frameCount()) return;  // evaluated by Play
    double step = 0;
    switch (updateMode_) {
        case DirectorUpdateMode::GameTime: step = deltaTime; break;
        case DirectorUpdateMode::UnscaledGameTime:
        case DirectorUpdateMode::DSPClock: step = unscaledDeltaTime; break;
        case DirectorUpdateMode::Manual: return;
    }
    step *= graph_->root_.GetSpeed();
    // A NaN or infinite step would stay in time_ for good.
    if (!std::isfinite(step)) return;
    time_ += step;
    const double d = duration();
    // The end counts only when moving forward, so playing backwards from the very end is not
    // wrapped or held.
    const bool pastEnd = step >= 0 ? time_ >= d : false;
    const bool beforeStart = time_ < 0;
    if (pastEnd || beforeStart) {
        switch (wrapMode_) {
            // Holding leaves the state at Playing, so the end pose is evaluated again on each
            // step.
            case DirectorWrapMode::Hold: time_ = pastEnd ? d : 0; break;
            case DirectorWrapMode::Loop:
                if (d <= 0) time_ = 0;
                else {
                    // fmod keeps the sign of time_. With d = 4, 4.5 becomes 0.5, while -0.5 stays
                    // -0.5 and the next line lifts it to 3.5.
                    time_ = std::fmod(time_, d);
                    if (time_ < 0) time_ += d;
                }
                break;
            case DirectorWrapMode::None: Stop(); return;
        }
    }
    EvaluateGraph(static_cast<float>(step), FrameData::EvaluationType::Playback);
}

uint64_t PlayableDirector::AddPlayedListener(Listener fn) {
    // Id 0 marks a removed entry, so a live listener must never be given it.
    listeners_.push_back({nextListener_, true, std::move(fn)});
    return nextListener_++;
}

uint64_t PlayableDirector::AddStoppedListener(Listener fn) {
    listeners_.push_back({nextListener_, false, std::move(fn)});
    return nextListener_++;
}

void PlayableDirector::RemoveListener(uint64_t id) {
    if (raising_ == 0) {
        std::erase_if(listeners_, [&](const ListenerEntry& l) { return l.id == id; });
        return;
    }
    // Marked, not erased: the raise in progress walks the list by index.
    for (auto& l : listeners_)
        if (l.id == id) {
            l.id = 0;
            l.fn = nullptr;
        }
}

void PlayableDirector::Raise(bool played) {
    const size_t n = listeners_.size();  // listeners added meanwhile wait for the next raise
    // A listener may destroy the director. The Ref then reads as empty, and the loop must return
    // without touching a member.
    Ref<PlayableDirector> self(this);
    ++raising_;
    // The second bound covers a list that shrinks during the raise, as when OnDestroy clears it.
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
        if (listeners_[i].id == 0 || listeners_[i].played != played) continue;
        // The copy also keeps the callable alive when a listener removes itself, since
        // RemoveListener clears the stored one.
        Listener fn = listeners_[i].fn;  // the list may grow while it runs
        Engine::Guarded([&] { fn(*this); });
        if (!self) return;
    }
    // Raises can nest. Only the outermost one erases marked entries, because erasing in an inner
    // raise would shift the indices the outer one is walking.
    if (--raising_ > 0) return;
    std::erase_if(listeners_, [](const ListenerEntry& l) { return l.id == 0; });
}

// Keeps one entry per track: binding again replaces the value, and binding null keeps the entry
// with an empty value.
void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* value) {
    if (!track) return;
    for (auto& [k, v] : bindings_)
        if (k == track) {
            v = Ref<Object>(value);
            return;
        }
    bindings_.emplace_back(track, Ref<Object>(value));
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    for (const auto& [k, v] : bindings_)
        if (k == track) return v.get();
    return nullptr;
}

void PlayableDirector::SetReferenceValue(const std::string& name, Object* value) {
    for (auto& [k, v] : references_)
        if (k == name) {
            v = Ref<Object>(value);
            return;
        }
    references_.emplace_back(name, Ref<Object>(value));
}

// idValid tells a known name whose object is null or gone from a name that was never set; both
// return null.
Object* PlayableDirector::GetReferenceValue(const std::string& name, bool& idValid) const {
    for (const auto& [k, v] : references_)
        if (k == name) {
            idValid = true;
            return v.get();
        }
    idValid = false;
    return nullptr;
}

void PlayableDirector::ClearReferenceValue(const std::string& name) {
    std::erase_if(references_, [&](const auto& r) { return r.first == name; });
}

// The asset is applied first because setting it clears the bindings, and the binding names are
// looked up in its tracks. An asset that fails to load ends the call, so no later field is
// applied; later errors are only logged.
void PlayableDirector::ApplyTemplateData(const nlohmann::json& f, const TemplateScope& scope) {
    const std::string owner = gameObject() ? gameObject()->name() : name();
    auto fail = [&](const std::string& why) {
        Debug::LogError(FormatV("PlayableDirector on {0}: {1}", owner, why));
    };
    std::string error;
    if (auto a = f.find("playableAsset"); a != f.end() && !a->is_null()) {
        if (a->is_object() && a->contains("$asset")) {
            bool ok = true;
            auto* t = dynamic_cast<TimelineAsset*>(scope.Resolve(*a, ok, error));
            if (!t) return fail(ok ? "the timeline asset is not loaded" : error);
            set_playableAsset(Share(t));
        } else {
            auto t = TimelineAsset::FromJson(*a, scope, error);
            if (!t) return fail(error);
            set_playableAsset(std::move(t));
        }
    }
    if (auto p = f.find("playOnAwake"); p != f.end() && p->is_boolean()) playOnAwake = p->get<bool>();
    if (auto t = f.find("initialTime"); t != f.end() && t->is_number() && std::isfinite(t->get<double>())) {
        initialTime_ = t->get<double>();
        // Moves the clock as well, so reading it before the first Play gives the new start.
        time_ = initialTime_;
    }
    if (!ReadMode(f, "extrapolationMode", {"Hold", "Loop", "None"}, wrapMode_, error) ||
        !ReadMode(f, "timeUpdateMode", {"DSPClock", "GameTime", "UnscaledGameTime", "Manual"}, updateMode_, error))
        fail(error);
    auto refs = [&](const char* key, auto set) {
        auto it = f.find(key);
        if (it == f.end()) return;
        if (!it->is_object()) return fail(FormatV("\"{0}\" is an object", key));
        for (auto& [k, v] : it->items()) {
            bool ok = true;
            Object* o = scope.Resolve(v, ok, error);
            // A bad entry is logged and skipped, and the rest of the object still applies.
            if (!ok) fail(FormatV("\"{0}\" of {1}: {2}", key, k, error));
            else set(k, o);
        }
    };
    refs("bindings", [&](const std::string& track, Object* o) {
        const TrackAsset* t = asset_ ? asset_->FindTrack(track) : nullptr;
        if (!t) return fail("no track named " + track + " to bind");
        SetGenericBinding(t, o);
    });
    refs("references", [&](const std::string& n, Object* o) { SetReferenceValue(n, o); });
}

// An asset assigned after this point is not started by playOnAwake.
void PlayableDirector::Awake() {
    if (playOnAwake && asset_) Play();
}

void PlayableDirector::OnEnable() { SteppedDirectors::Add(this); }
// Only the stepping ends here. State, graph and time_ stay, so enabling again continues playback.
void PlayableDirector::OnDisable() { SteppedDirectors::Remove(this); }

void PlayableDirector::OnDestroy() {
    SteppedDirectors::Remove(this);
    // Stops before the listeners are cleared, so they still hear the stopped event.
    Stop();
    listeners_.clear();
}

void RegisterTimelineComponents() {
    RegisterTimelineClipAssets();
    ComponentFactory::Register<PlayableDirector>();
}

}  // namespace engine
