/*
 * Builds timeline assets from authored JSON and supplies the engine's control clip. FromJson reads
 * the tracks, hands each clip to ReadClip, which makes the clip's asset through the factory by
 * class name, and adds the finished track with AddTrack. The readers share one convention: an
 * absent key keeps the default and succeeds, while a wrong shape returns false with a reason, and
 * the first such failure makes the whole result null. Clip classes must be registered before a
 * timeline that names them is read.
 */
#include "engine/timeline/TimelineAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace engine {

using nlohmann::json;

// Every clip is looked at because sorting by start does not put the latest end last: clips 0-5 and
// 1-2 last until 5. Muted tracks count too, though they get no nodes in a graph. Without clips the
// result is 0.
double TimelineAsset::duration() const {
    if (fixedDuration > 0) return fixedDuration;
    double d = 0;
    for (const auto& t : tracks)
        if (t)
            for (const auto& c : t->clips) d = std::max(d, c.end());
    return d;
}

// Null tracks are skipped, so an index here can differ from the index in tracks. The source
// pointers hold only as long as the tracks themselves.
std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> out;
    out.reserve(tracks.size());
    for (const auto& t : tracks)
        if (t) out.push_back({t->name, t.get()});
    return out;
}

// Names need not be unique; the first track with the name is found.
const TrackAsset* TimelineAsset::FindTrack(std::string_view name) const {
    for (const auto& t : tracks)
        if (t && t->name == name) return t.get();
    return nullptr;
}

TrackAsset* TimelineAsset::AddTrack(std::string name, std::string type, std::vector<TimelineClip> clips) {
    auto t = std::make_shared<TrackAsset>();
    t->name = std::move(name);
    t->type = std::move(type);
    t->clips = std::move(clips);
    // PlayableGraph::Build compares each clip with its direct neighbours to find overlaps, which
    // works only in start order. The stable sort keeps clips with equal starts in the order given.
    std::stable_sort(t->clips.begin(), t->clips.end(),
                     [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    tracks.push_back(t);
    return t.get();
}

// The copied tracks have new addresses, so bindings keyed by the old track pointers do not match
// the clone's tracks.
std::shared_ptr<Asset> TimelineAsset::Clone() const {
    auto c = std::make_shared<TimelineAsset>();
    c->fixedDuration = fixedDuration;
    for (const auto& t : tracks)
        if (t) c->tracks.push_back(std::make_shared<TrackAsset>(*t));
    return c;
}

namespace {

// A finite, non-negative number under `key` (absent: `out` untouched).
bool ReadTime(const json& j, const char* key, double& out, std::string& error, bool allowNegative = false) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // The type test comes first because get<double> throws on a text or a list.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || (!allowNegative && it->get<double>() < 0)) {
        error = FormatV("\"{0}\" is not a finite number of seconds", key);
        return false;
    }
    out = it->get<double>();
    return true;
}

bool ReadText(const json& j, const char* key, std::string& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        error = FormatV("\"{0}\" is not a text", key);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadClip(const json& j, const TemplateScope& scope, TimelineClip& c, std::string& error) {
    if (!j.is_object()) {
        error = "a clip is an object";
        return false;
    }
    // Only timeScale may be negative, which runs local time backwards: clipIn 2 and timeScale -1
    // give 1.5 half a second into the clip.
    if (!ReadTime(j, "start", c.start, error) || !ReadTime(j, "duration", c.duration, error) ||
        !ReadTime(j, "clipIn", c.clipIn, error) || !ReadTime(j, "timeScale", c.timeScale, error, true) ||
        !ReadTime(j, "easeIn", c.easeIn, error) || !ReadTime(j, "easeOut", c.easeOut, error) ||
        !ReadText(j, "displayName", c.displayName, error))
        return false;
    auto a = j.find("asset");
    // A clip without an asset is valid; it has no behaviour but still counts towards the
    // timeline's duration.
    if (a == j.end() || a->is_null()) return true;
    if (!a->is_object() || !a->contains("type") || !(*a)["type"].is_string()) {
        error = "a clip's \"asset\" needs a \"type\" text";
        return false;
    }
    const std::string type = (*a)["type"].get<std::string>();
    c.asset = PlayableAssetFactory::Create(type);
    if (!c.asset) {
        error = "unknown clip asset class " + type;
        return false;
    }
    // Static, so the reference below has a lasting object to bind to when "data" is absent.
    // ApplyData thus runs for every clip asset and can rely on getting an object.
    static const json kEmpty = json::object();
    auto d = a->find("data");
    const json& data = d != a->end() ? *d : kEmpty;
    if (!data.is_object()) {
        error = "a clip asset's \"data\" is an object";
        return false;
    }
    std::string why;
    if (!c.asset->ApplyData(data, scope, why)) {
        error = type + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const json& j, const TemplateScope& scope, std::string& error) {
    if (!j.is_object()) {
        error = "a timeline is an object";
        return nullptr;
    }
    auto asset = std::make_shared<TimelineAsset>();
    std::string name;
    if (!ReadText(j, "name", name, error) || !ReadTime(j, "duration", asset->fixedDuration, error)) return nullptr;
    asset->set_name(name);
    auto tracks = j.find("tracks");
    // A timeline without tracks is valid and lasts for its fixed duration, or 0.
    if (tracks == j.end()) return asset;
    if (!tracks->is_array() || tracks->size() > kMaxTracks) {
        error = FormatV("\"tracks\" is a list of at most {0}", kMaxTracks);
        return nullptr;
    }
    for (const json& t : *tracks) {
        if (!t.is_object()) {
            error = "a track is an object";
            return nullptr;
        }
        std::string trackName, type;
        bool muted = false;
        if (!ReadText(t, "name", trackName, error) || !ReadText(t, "type", type, error)) return nullptr;
        if (auto m = t.find("muted"); m != t.end()) {
            if (!m->is_boolean()) {
                error = "\"muted\" is not a flag";
                return nullptr;
            }
            muted = m->get<bool>();
        }
        std::vector<TimelineClip> clips;
        if (auto cl = t.find("clips"); cl != t.end()) {
            if (!cl->is_array() || cl->size() > kMaxClips) {
                error = FormatV("track {0}: \"clips\" is a list of at most {1}", trackName, kMaxClips);
                return nullptr;
            }
            for (const json& cj : *cl) {
                // A fresh clip each time, so defaults apply and nothing carries over from the
                // previous entry.
                TimelineClip c;
                std::string why;
                if (!ReadClip(cj, scope, c, why)) {
                    // Reasons gain a prefix at each level, as in: track Cut:
                    // Engine.Timeline.ControlPlayableAsset: "updateActivation" is not a flag.
                    error = FormatV("track {0}: {1}", trackName, why);
                    return nullptr;
                }
                clips.push_back(std::move(c));
            }
        }
        asset->AddTrack(std::move(trackName), std::move(type), std::move(clips))->muted = muted;
    }
    return asset;
}

namespace {
// A static inside a function is built on first use, so registration also works during static
// initialization. std::less<> lets Create search by string_view without making a string.
std::map<std::string, PlayableAssetFactory::Creator, std::less<>>& Creators() {
    static std::map<std::string, PlayableAssetFactory::Creator, std::less<>> m;
    return m;
}
}  // namespace

// A repeated name replaces the earlier creator, so registering a class twice does no harm.
void PlayableAssetFactory::Register(std::string className, Creator creator) {
    Creators()[std::move(className)] = std::move(creator);
}

std::shared_ptr<PlayableAsset> PlayableAssetFactory::Create(std::string_view className) {
    auto it = Creators().find(className);
    return it == Creators().end() ? nullptr : it->second();
}

// --- control clips

namespace {

// Switches the target only when the clip is entered or left. There is no OnGraphStart step, so an
// object that is active before the clip begins stays active until the clip has played and ended.
class ControlPlayableBehaviour final : public PlayableBehaviour {
public:
    explicit ControlPlayableBehaviour(GameObject* target) : target_(target) {}
    void OnBehaviourPlay(Playable&, const FrameData&) override {
        if (GameObject* go = target_.get()) go->SetActive(true);
    }
    // Destroying the graph also arrives here through PauseAll, so stopping in mid-clip deactivates
    // the target.
    void OnBehaviourPause(Playable&, const FrameData&) override {
        if (GameObject* go = target_.get()) go->SetActive(false);
    }

private:
    Ref<GameObject> target_;
};

}  // namespace

std::shared_ptr<PlayableBehaviour> ControlPlayableAsset::CreateBehaviour(PlayableGraph& graph, GameObject*) {
    // Resolved once per graph: a reference value changed later takes effect only when the graph is
    // built again. An unresolved target gives a behaviour that does nothing.
    GameObject* target = sourceGameObject.ResolveAs<GameObject>(graph.GetResolver());
    if (!updateActivation) return nullptr;
    return std::make_shared<ControlPlayableBehaviour>(target);
}

bool ControlPlayableAsset::ApplyData(const json& data, const TemplateScope& scope, std::string& error) {
    if (auto s = data.find("sourceGameObject"); s != data.end() && !sourceGameObject.Read(*s, scope, error)) return false;
    if (auto u = data.find("updateActivation"); u != data.end()) {
        if (!u->is_boolean()) {
            error = "\"updateActivation\" is not a flag";
            return false;
        }
        updateActivation = u->get<bool>();
    }
    return true;
}

void RegisterTimelineClipAssets() { PlayableAssetFactory::Register<ControlPlayableAsset>(); }

}  // namespace engine
