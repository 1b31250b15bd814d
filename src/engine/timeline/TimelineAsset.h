#pragma once
// Timeline assets as data: tracks of clips, each clip a time range with the
// asset that makes its behaviour, and one output per track (its stream name
// is the track's name, its source object the track) through which a director
// binds a scene object to the track.
//
// Authored form (inline in a director's data, see PlayableDirector.h):
//   {"name": "Cut", "duration": 4,             // optional fixed duration
//    "tracks": [{"name": "Control Track (1)", "type": "Control", "muted": false,
//                "clips": [{"start": 0, "duration": 2, "clipIn": 0, "timeScale": 1,
//                           "easeIn": 0, "easeOut": 0, "displayName": "a",
//                           "asset": {"type": "Engine.Timeline.ControlPlayableAsset",
//                                     "data": {"sourceGameObject": {"exposedName": "k"}}}}]}]}
// A track's "type" is a label; what a clip does comes from its asset's class
// (registered with PlayableAssetFactory). Without a fixed duration the
// timeline lasts until its last clip ends. Downloaded content: at most
// kMaxTracks tracks of kMaxClips clips; a malformed track or clip fails the
// whole asset with the reason.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Assets.h"
#include "engine/timeline/Playables.h"

namespace engine {

struct TimelineClip {
    double start = 0;
    double duration = 0;
    double clipIn = 0;      // local time at the clip's start
    double timeScale = 1;   // local seconds per timeline second
    double easeIn = 0;      // authored weight ramps (overlaps add their own)
    double easeOut = 0;
    std::string displayName;
    std::shared_ptr<PlayableAsset> asset;  // none: a clip that does nothing

    double end() const { return start + duration; }
};

class TrackAsset {
public:
    std::string name;
    std::string type;  // "Control", "Playable", ...
    bool muted = false;
    std::vector<TimelineClip> clips;  // kept sorted by start

    const std::vector<TimelineClip>& GetClips() const { return clips; }
};

struct PlayableBinding {
    std::string streamName;
    const TrackAsset* sourceObject = nullptr;
};

class TimelineAsset final : public Asset {
    ENGINE_CLASS("Engine.Timeline.TimelineAsset")
public:
    static constexpr size_t kMaxTracks = 256;
    static constexpr size_t kMaxClips = 1024;

    std::vector<std::shared_ptr<TrackAsset>> tracks;
    double fixedDuration = 0;  // > 0: the duration, whatever the clips

    double duration() const;
    // One output per track, in track order.
    std::vector<PlayableBinding> outputs() const;
    const TrackAsset* FindTrack(std::string_view name) const;

    // Adds a track (clips sorted by start); answers it.
    TrackAsset* AddTrack(std::string name, std::string type, std::vector<TimelineClip> clips);

    // The authored form above; none with the reason when malformed.
    static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& j, const TemplateScope& scope,
                                                   std::string& error);

    // Tracks and clips are copied; clip assets are shared.
    std::shared_ptr<Asset> Clone() const override;
};

// Clip asset classes by full class name, for authored timelines.
class PlayableAssetFactory {
public:
    using Creator = std::function<std::shared_ptr<PlayableAsset>()>;
    static void Register(std::string className, Creator creator);
    template <class T>
    static void Register() {
        Register(std::string(T::kClassName), [] { return std::make_shared<T>(); });
    }
    // None for an unknown name.
    static std::shared_ptr<PlayableAsset> Create(std::string_view className);
};

// The engine's control clip: the scene object it names is active while the
// clip plays and inactive once the clip is left.
class ControlPlayableAsset final : public PlayableAsset {
public:
    static constexpr std::string_view kClassName = "Engine.Timeline.ControlPlayableAsset";
    std::string_view ClassName() const override { return kClassName; }

    ExposedReference sourceGameObject;
    bool updateActivation = true;

    std::shared_ptr<PlayableBehaviour> CreateBehaviour(PlayableGraph& graph, GameObject* owner) override;
    bool ApplyData(const nlohmann::json& data, const TemplateScope& scope, std::string& error) override;
    std::shared_ptr<PlayableAsset> Clone() const override { return std::make_shared<ControlPlayableAsset>(*this); }
};

// Registers the engine's own clip classes (idempotent).
void RegisterTimelineClipAssets();

}  // namespace engine
