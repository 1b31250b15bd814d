#pragma once
// The playables runtime, as far as timelines use it: the graph a director
// builds from its timeline asset (one root playable, the timeline, and one
// playable per clip), the behaviours that custom clips create, and the
// exposed references through which a clip names scene objects that the
// director, the graph's resolver, supplies by name.
//
// Callbacks a behaviour receives, all on the main thread:
//   OnGraphStart / OnGraphStop   when the director builds / destroys the graph
//   OnBehaviourPlay              the clip's range is entered (or the director
//                                plays again while the time is inside it)
//   OnBehaviourPause             the range is left, the director is paused or
//                                stopped
//   PrepareFrame, ProcessFrame   each evaluation while the clip is in range,
//                                with the clip's local time (Playable::GetTime)
//                                and its effective weight (FrameData)
// Playable pointers handed to callbacks belong to the graph: do not keep them
// past the graph (a stopped director destroys it).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

class PlayableBehaviour;
class PlayableDirector;
class PlayableGraph;
class TemplateScope;
class TimelineAsset;
class TrackAsset;
struct TimelineClip;

// Named scene objects a graph's clips resolve their references through (the
// director).
class IExposedPropertyTable {
public:
    virtual ~IExposedPropertyTable() = default;
    virtual void SetReferenceValue(const std::string& name, Object* value) = 0;
    // The object under that name; `idValid` tells a name set to none apart
    // from a name never set.
    virtual Object* GetReferenceValue(const std::string& name, bool& idValid) const = 0;
    virtual void ClearReferenceValue(const std::string& name) = 0;
};

// A clip's field that names a scene object: the resolver's object under
// `exposedName` when the resolver has that name, else `defaultValue`.
struct ExposedReference {
    std::string exposedName;
    Ref<Object> defaultValue;

    Object* Resolve(const IExposedPropertyTable* resolver) const;
    // The same as T: a scene object stands for its first component of type T.
    template <class T>
    T* ResolveAs(const IExposedPropertyTable* resolver) const {
        Object* o = Resolve(resolver);
        if constexpr (std::is_base_of_v<Component, T>)
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
        return dynamic_cast<T*>(o);
    }

    // {"exposedName": "...", "defaultValue": <reference>} (both optional);
    // false with the reason for another shape.
    bool Read(const nlohmann::json& j, const TemplateScope& scope, std::string& error);
};

struct FrameData {
    enum class EvaluationType { Evaluate = 0, Playback = 1 };
    float deltaTime = 0;        // timeline seconds since the last evaluation
    float weight = 1;           // the clip's weight in its track's mix
    float effectiveWeight = 1;  // the weight through the graph
    double effectiveSpeed = 1;  // the root playable's speed
    EvaluationType evaluationType = EvaluationType::Evaluate;
};

// One node of a graph: the timeline root or a clip.
class Playable {
public:
    double GetTime() const { return time_; }
    void SetTime(double t) { time_ = t; }
    double GetSpeed() const { return speed_; }
    void SetSpeed(double s) { speed_ = s; }
    double GetDuration() const { return duration_; }
    bool IsPlaying() const { return playing_; }
    PlayableGraph& GetGraph() const { return *graph_; }
    // The behaviour of a clip's playable (none for the root and plain clips).
    PlayableBehaviour* GetBehaviour() const { return behaviour_.get(); }

private:
    friend class PlayableGraph;
    PlayableGraph* graph_ = nullptr;
    double time_ = 0;
    double speed_ = 1;
    double duration_ = 0;
    bool playing_ = false;
    std::shared_ptr<PlayableBehaviour> behaviour_;
};

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart(Playable& playable) {}
    virtual void OnGraphStop(Playable& playable) {}
    virtual void OnBehaviourPlay(Playable& playable, const FrameData& info) {}
    virtual void OnBehaviourPause(Playable& playable, const FrameData& info) {}
    virtual void PrepareFrame(Playable& playable, const FrameData& info) {}
    // `playerData`: the object bound to the clip's track, or none.
    virtual void ProcessFrame(Playable& playable, const FrameData& info, Object* playerData) {}
};

// A clip's asset: makes the clip's behaviour when a graph is built.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    // The full class name content names the asset by.
    virtual std::string_view ClassName() const = 0;
    // None for a clip without behaviour. `owner`: the director's object.
    virtual std::shared_ptr<PlayableBehaviour> CreateBehaviour(PlayableGraph& graph, GameObject* owner) = 0;
    // Authored fields; false with the reason when malformed.
    virtual bool ApplyData(const nlohmann::json& data, const TemplateScope& scope, std::string& error) { return true; }
    virtual std::shared_ptr<PlayableAsset> Clone() const = 0;
};

// The graph of one director's timeline. Built by the director (Play,
// Evaluate, RebuildGraph) and destroyed by Stop or the director's end; an
// invalid graph has no playables.
class PlayableGraph {
public:
    bool IsValid() const { return valid_; }
    int GetRootPlayableCount() const { return valid_ ? 1 : 0; }
    // None when the index is out of range or the graph is not valid.
    Playable* GetRootPlayable(int index);
    IExposedPropertyTable* GetResolver() const { return resolver_; }
    PlayableDirector* director() const { return director_; }
    // The clip playables, in track order and, within a track, by start.
    int GetClipPlayableCount() const { return valid_ ? static_cast<int>(nodes_.size()) : 0; }
    Playable* GetClipPlayable(int index);

private:
    friend class PlayableDirector;
    struct ClipNode {
        Playable playable;
        const TrackAsset* track = nullptr;
        const TimelineClip* clip = nullptr;
        double blendIn = 0;   // seconds over which the weight rises at the start
        double blendOut = 0;  // and falls at the end (overlaps, eases)
    };

    // Builds the nodes (behaviours created by the clips' assets) and calls
    // OnGraphStart on each behaviour.
    void Build(PlayableDirector* director, GameObject* owner);
    // The clips at timeline time `t`; false when the graph was destroyed by
    // a callback meanwhile.
    bool Evaluate(double t, float deltaTime, FrameData::EvaluationType type);
    // OnBehaviourPause on the clips that play.
    void PauseAll();
    // Pauses the clips, OnGraphStop on each behaviour, drops every node.
    void Destroy();

    static float Weight(const ClipNode& n, double t);

    bool valid_ = false;
    bool destroying_ = false;
    int evaluating_ = 0;  // nodes stay while callbacks run, even when destroyed
    PlayableDirector* director_ = nullptr;
    IExposedPropertyTable* resolver_ = nullptr;
    std::shared_ptr<const TimelineAsset> asset_;  // the clips the nodes point into
    double duration_ = 0;
    Playable root_;
    std::vector<ClipNode> nodes_;
};

}  // namespace engine
