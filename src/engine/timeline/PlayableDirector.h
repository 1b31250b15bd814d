#pragma once
// The timeline player of a scene object.
//
// States: stopped (no graph), paused (a graph, time not advancing), playing.
//   Play      builds the graph when there is none (OnGraphStart; the time
//             starts at initialTime), raises "played" and evaluates at the
//             current time; the time then
//             advances each frame, after Update and the routines (in the
//             frame of the Play call it is only evaluated).
//   Pause     keeps the graph and the time; playing clips are paused.
//   Resume    plays a paused graph on (no "played").
//   Stop      destroys the graph (OnGraphStop), the time goes back to
//             initialTime, raises "stopped" when there was a graph.
//   Evaluate  builds the graph when there is none and evaluates at `time`,
//             whatever the state (a scrubbing caller sets time, then
//             evaluates).
// Advance per frame while playing and enabled: the frame's scaled time
// (GameTime), real time (UnscaledGameTime, DSPClock) or nothing (Manual),
// times the root playable's speed. At the end (or below 0 running
// backwards) the wrap mode holds the last time, loops, or stops (None).
//
// Authored fields:
//   {"playableAsset": <TimelineAsset.h form> | {"$asset": path},
//    "playOnAwake": true, "extrapolationMode": "Hold" | "Loop" | "None" (or 0, 1, 2),
//    "timeUpdateMode": "GameTime" | "UnscaledGameTime" | "Manual" | "DSPClock" (or 0..3),
//    "initialTime": 0,
//    "bindings": {"<track name>": <reference>},
//    "references": {"<exposed name>": <reference>}}
//
// Main thread only. A steady-state frame of playing directors allocates
// nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/timeline/Playables.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

enum class DirectorWrapMode : int32_t { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode : int32_t { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };
enum class PlayState : int32_t { Paused = 0, Playing = 1 };

class PlayableDirector final : public Behaviour, public IExposedPropertyTable {
    ENGINE_CLASS("Engine.Playables.PlayableDirector")
public:
    using Listener = std::function<void(PlayableDirector&)>;

    PlayableDirector();
    ~PlayableDirector() override;

    // --- the timeline
    const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
    // Stops the director first; bindings to the old asset's tracks go.
    void set_playableAsset(std::shared_ptr<TimelineAsset> asset);
    double duration() const { return asset_ ? asset_->duration() : 0; }

    double time() const { return time_; }
    void set_time(double t) { time_ = t; }
    double initialTime() const { return initialTime_; }
    void set_initialTime(double t) { initialTime_ = t; }
    DirectorWrapMode extrapolationMode() const { return wrapMode_; }
    void set_extrapolationMode(DirectorWrapMode m) { wrapMode_ = m; }
    DirectorUpdateMode timeUpdateMode() const { return updateMode_; }
    void set_timeUpdateMode(DirectorUpdateMode m) { updateMode_ = m; }
    bool playOnAwake = true;
    PlayState state() const { return state_; }

    // --- play controls (see above)
    void Play();
    void Pause();
    void Resume();
    void Stop();
    void Evaluate();
    // Destroys the graph and builds it again, keeping the time and state.
    void RebuildGraph();

    PlayableGraph& playableGraph() { return graph_ ? *graph_ : invalid_; }

    // --- events: a listener id, for removal. Listeners may remove
    // themselves (or others) while called.
    uint64_t AddPlayedListener(Listener fn);
    uint64_t AddStoppedListener(Listener fn);
    void RemoveListener(uint64_t id);

    // --- bindings: the object a track's output drives (ProcessFrame's
    // player data). Keys are the tracks of the current asset.
    void SetGenericBinding(const TrackAsset* track, Object* value);
    Object* GetGenericBinding(const TrackAsset* track) const;

    // --- exposed references
    void SetReferenceValue(const std::string& name, Object* value) override;
    Object* GetReferenceValue(const std::string& name, bool& idValid) const override;
    void ClearReferenceValue(const std::string& name) override;

    void ApplyTemplateData(const nlohmann::json& fields, const TemplateScope& scope) override;

    // One frame's advance by the given seconds of scaled and real time (the
    // frame driver calls it; tests may step by hand).
    void Advance(float deltaTime, float unscaledDeltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ListenerEntry {
        uint64_t id;
        bool played;  // else stopped
        Listener fn;
    };
    void EnsureGraph();
    void EvaluateGraph(float deltaTime, FrameData::EvaluationType type);
    void Raise(bool played);

    std::shared_ptr<TimelineAsset> asset_;
    std::shared_ptr<PlayableGraph> graph_;
    PlayableGraph invalid_;
    double time_ = 0;
    double initialTime_ = 0;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::Hold;
    DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
    PlayState state_ = PlayState::Paused;
    int playFrame_ = -1;  // the frame of the last Play: evaluated, not advanced
    bool stopping_ = false;
    std::vector<ListenerEntry> listeners_;
    uint64_t nextListener_ = 1;
    int raising_ = 0;
    std::vector<std::pair<const TrackAsset*, Ref<Object>>> bindings_;
    std::vector<std::pair<std::string, Ref<Object>>> references_;
};

// Makes the director creatable by class name and registers the engine's clip
// classes (idempotent).
void RegisterTimelineComponents();

}  // namespace engine
