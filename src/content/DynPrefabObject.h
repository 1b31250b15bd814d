#pragma once
// Scene components of the on-demand asset family.
//
// DynPrefabObject places a copy of the on-demand sub-template named by its
// GUID under itself once the template is at hand (downloading its bundle
// first when needed), keeps one reference on the record while the copy
// lives, and gives both back when destroyed. Template field: "RefObjectGUID"
// (text).
//
// PrefabsDependent and DynamicRes only carry authored data: a template the
// object depends on ("prefab", unread by the client) and a resource id
// ("resId", read and written by scripts).

#include <cstdint>
#include <string>

#include "content/DynAssetInfo.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"

namespace vaskor::content {

class DynPrefabObject : public engine::MonoBehaviour {
    ENGINE_CLASS("GameCore.DynAsset.DynPrefabObject")
public:
    std::string RefObjectGUID;
    void ApplyTemplateData(const nlohmann::json& fields) override;
    engine::GameObject* LoadedObject() const { return loadedObject_.get(); }
    DynAssetInfo* DynAsset() const { return dynAsset_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGet(engine::Object* asset);

    engine::Ref<engine::GameObject> loadedObject_;
    DynAssetInfo* dynAsset_ = nullptr;
};

class PrefabsDependent : public engine::MonoBehaviour {
    ENGINE_CLASS("GameCore.DynAsset.PrefabsDependent")
public:
    std::string prefab;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class DynamicRes : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.DynamicRes")
public:
    int32_t resId = 0;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

// DynPrefabObject, PrefabsDependent, DynamicRes and the chat label
// DynHyperText (DynHyperText.h).
void RegisterDynAssetComponents();

}  // namespace vaskor::content
