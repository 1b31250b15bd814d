#pragma once
// The component through which scripts play a timeline and rebind its tracks
// by name. When it wakes it takes the first director in its children (active
// ones) and maps each output of the director's timeline by stream name (the
// track's name); a repeated name keeps the first output and is logged.
//
//   local tl = obj:GetComponent("Vaskor.XTimeline")
//   tl:SetBinding("Hero", heroObject); tl:Play()
//   tl:GetBinding("Hero")   -- the bound scene object, or nil

#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/timeline/PlayableDirector.h"

namespace vaskor::animation {

class XTimeline final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.XTimeline")
public:
    engine::PlayableDirector* Director() const { return director_.get(); }
    const std::shared_ptr<engine::TimelineAsset>& Asset() const { return asset_; }

    std::map<std::string, engine::PlayableBinding> trackNamesMap;
    // Kept for the content's scripts: created empty, only cleared.
    std::map<std::string, std::map<std::string, std::shared_ptr<engine::PlayableAsset>>> trackClipsMap;

    void Play();
    void Stop();
    void Pause();
    void Resume();
    // None when no track has that name or its binding is not a scene object.
    engine::GameObject* GetBinding(const std::string& trackName) const;
    // A name no track has does nothing.
    void SetBinding(const std::string& trackName, engine::Object* object);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::PlayableDirector> director_;
    std::shared_ptr<engine::TimelineAsset> asset_;
};

}  // namespace vaskor::animation
