#pragma once
// One per scene: loads the scenery instancing asset into its table by asset
// id, finds the scene's main directional light for the players, and after
// the first frame's updates (in which the assistants re-link the players to
// their metadata) drops the metadata that no player claimed.

#include <utility>
#include <vector>

#include "animation/GPUInstancedMetaData.h"
#include "animation/ScanInstancedObject.h"
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace vaskor::animation {

class GPUInstancedSceneManager : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.GPUInstancing.GPUInstancedSceneManager")
public:
    // The first manager that initialised, while it lives.
    static GPUInstancedSceneManager* Instance();

    engine::Ref<engine::Light> _dirLight;
    engine::Ref<GPUInstancedMetaDatas> _metaDataObj;
    bool assetSync = false;
    engine::Ref<engine::Camera> _frustumCullCamera;
    bool _drawBounds = false;

    // The main light, searched for first when it is missing.
    engine::Light* DirLight();
    void InitManager();
    // Links the metadata under `assetID` to `player`; a player whose id the
    // table lacks gets -1.
    void InjectChildRef(int assetID, GPUInstancingPlayer* player);
    void DeleteMetaDataAtAssetID(int assetID);
    // The metadata under an id, or none (no asset, or no such id).
    GPUInstancedMetaData* MetaData(int assetID) const;

    // Authoring: one player per recorded group of a scan, as children
    // "InstancedController-<n>" of the manager.
    using ScanTable = std::vector<std::pair<InstancedObject, std::vector<engine::GameObject*>>>;
    void AutoGenerateInstanceObj(const ScanTable* table);

    // Authored fields: {"_metaDataObj": {"$asset": ...}, "_frustumCullCamera": ...
    // (not authorable here), "_drawBounds": b}.
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FindMainLight();
};

}  // namespace vaskor::animation
