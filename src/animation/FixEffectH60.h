#pragma once
// Fills the two models of the city cut-scene into its timeline's control
// tracks at run time and restarts the timeline. The models are loaded as
// copies through the named loader "FixEffectH60" and placed under this
// object; the first model drives the clips of "Control Track (2)" and
// "Control Track (3)", the second those of "Control Track (1)" and
// "Control Track (4)". Destroyed, it hands both copies back and releases
// the loader.

#include <map>
#include <memory>
#include <string>

#include "content/AssetsLoader.h"
#include "engine/Component.h"
#include "engine/timeline/PlayableDirector.h"

class FixEffectH60 final : public engine::MonoBehaviour {
    ENGINE_CLASS("FixEffectH60")
public:
    static constexpr const char* kLoaderName = "FixEffectH60";
    static constexpr const char* kModelPath =
        "Prefabs/Dynamic/OnDemandExplore01/cutScene/rtsMap_city_01/rtsObject_H60.prefab";
    static constexpr const char* kModel2Path =
        "Prefabs/Dynamic/OnDemandExplore01/cutScene/rtsMap_city_01/rtsObject_H60_2.prefab";

    std::shared_ptr<vaskor::content::AssetsLoader> assetsLoader;
    engine::Ref<engine::GameObject> h60G;
    engine::Ref<engine::GameObject> h60_2G;
    engine::Ref<engine::PlayableDirector> director;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Points every control clip of the track at the model.
    void BindTrack(const std::map<std::string, engine::PlayableBinding>& outputs, const std::string& track,
                   engine::GameObject* model);
};
