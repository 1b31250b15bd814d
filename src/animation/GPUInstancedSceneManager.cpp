/*
 * Registers the first manager to initialise in a static slot, turns the metadata asset's stored
 * list into its lookup table and hands out light and metadata from there. InitManager fills the
 * table and raises assetSync; the next LateUpdate lowers it again and prunes once. A player must
 * therefore be linked through InjectChildRef between those two steps, or its entry is gone.
 * Scanned groups become child players through AutoGenerateInstanceObj.
 */
#include "animation/GPUInstancedSceneManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "animation/GPUInstancingPlayer.h"
#include "core/Log.h"
#include "engine/AssetDecoder.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Lightmaps.h"

namespace vaskor::animation {

using core::Log;

namespace {
engine::Ref<GPUInstancedSceneManager>& InstanceSlot() {
    static engine::Ref<GPUInstancedSceneManager> slot;
    return slot;
}
}  // namespace

GPUInstancedSceneManager* GPUInstancedSceneManager::Instance() { return InstanceSlot().get(); }

void GPUInstancedSceneManager::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    // An absent field or empty path leaves the current asset alone. A path that loads as another
    // type clears it, because the cast gives null.
    if (auto m = fields.find("_metaDataObj"); m != fields.end()) {
        const std::string path = engine::decode::AssetRef(*m);
        if (!path.empty())
            _metaDataObj = dynamic_cast<GPUInstancedMetaDatas*>(
                engine::AssetBundle::LoadFromLoadedBundles(path, engine::Type::Of<GPUInstancedMetaDatas>()));
    }
    if (auto d = fields.find("_drawBounds"); d != fields.end() && d->is_boolean()) _drawBounds = d->get<bool>();
}

void GPUInstancedSceneManager::Awake() { InitManager(); }

void GPUInstancedSceneManager::OnEnable() { FindMainLight(); }

void GPUInstancedSceneManager::Update() {
    if (!Instance()) InitManager();
}

void GPUInstancedSceneManager::OnDestroy() {
    // A second manager must not empty the slot when it goes. Once the registered one is gone,
    // another's Update finds the slot empty and initialises again.
    if (Instance() == this) InstanceSlot().reset();
}

void GPUInstancedSceneManager::InitManager() {
    // Only an empty slot is taken, but the table below is loaded whichever manager holds it.
    if (!Instance()) InstanceSlot() = this;
    if (!_metaDataObj) {
        Log::i("场景实例化数据集丢失");
        return;
    }
    _metaDataObj->syncMetaDataList2Dic();
    assetSync = true;
}

void GPUInstancedSceneManager::LateUpdate() {
    if (!assetSync) return;
    assetSync = false;
    if (!_metaDataObj) return;
    auto& table = _metaDataObj->metaDatas;
    std::erase_if(table, [](const auto& e) { return !e.second || !e.second->_instanceRef; });
}

engine::Light* GPUInstancedSceneManager::DirLight() {
    if (!_dirLight) FindMainLight();
    return _dirLight.get();
}

void GPUInstancedSceneManager::FindMainLight() {
    if (_dirLight) return;
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene || !scene->isLoaded()) return;
    engine::Light* found = nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        // The break ends the search of one root only: within a root the first shadow-casting
        // directional light counts, across roots the last.
        for (engine::Light* l : root->GetComponentsInChildren<engine::Light>()) {
            if (l->type == engine::LightType::Directional && l->shadows != engine::LightShadows::None) {
                found = l;
                break;
            }
        }
    }
    if (found)
        _dirLight = found;
    else
        Log::e("自动检索Main Directional Light失败，请手动附加主光源到“GPUInstancedSceneManager”组件");
}

GPUInstancedMetaData* GPUInstancedSceneManager::MetaData(int assetID) const {
    return _metaDataObj ? _metaDataObj->Find(assetID) : nullptr;
}

void GPUInstancedSceneManager::InjectChildRef(int assetID, GPUInstancingPlayer* player) {
    if (!_metaDataObj || !player) return;
    if (auto* d = _metaDataObj->Find(assetID))
        d->_instanceRef = player;
    else
        player->_assetID = -1;
}

void GPUInstancedSceneManager::DeleteMetaDataAtAssetID(int assetID) {
    if (_metaDataObj) _metaDataObj->Erase(assetID);
}

void GPUInstancedSceneManager::AutoGenerateInstanceObj(const ScanTable* table) {
    if (!table || table->empty()) return;
    int n = 0;
    const auto& maps = engine::LightmapSettings::lightmaps();
    for (const auto& [key, objects] : *table) {
        // An unrecorded group is skipped before the counter moves, so the names stay numbered
        // without gaps.
        if (!key.record) continue;
        auto* go = engine::GameObject::Create("InstancedController-" + std::to_string(n++));
        go->transform()->SetParent(transform(), false);
        auto* player = go->AddComponent<GPUInstancingPlayer>();
        // With two light maps, indices 0 and 1 are taken, while -1 or 2 leave the player's light
        // maps as created.
        if (key._lightmapIndex >= 0 && key._lightmapIndex < static_cast<int>(maps.size())) {
            player->_lightMap = maps[key._lightmapIndex].lightmapColor.get();
            player->_lightMap_dir = maps[key._lightmapIndex].lightmapDir.get();
        }
        player->_parentNode.clear();
        for (engine::GameObject* o : objects) player->_parentNode.emplace_back(o);
        // Comes last, once the light maps and parent nodes are set.
        player->RefreshInstancedMetaData();
    }
}

}  // namespace vaskor::animation
