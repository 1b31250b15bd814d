/*
 * Fills scene components from template fields and places on-demand templates in the scene.
 * DynPrefabObject finds its record by GUID in Start and asks it for the asset; OnGet, which may
 * run inside that request, puts a copy under the component. OnDestroy gives back the copy and its
 * reference, or withdraws the callback of a running download.
 */
#include "content/DynPrefabObject.h"

#include <nlohmann/json.hpp>

#include "content/DynAssetManager.h"
#include "content/DynHyperText.h"
#include "core/Logman.h"
#include "core/TypeUtil.h"
#include "engine/Assets.h"

namespace vaskor::content {

void DynPrefabObject::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("RefObjectGUID");
    // A missing field or one that is not text leaves the present value.
    if (it != fields.end() && it->is_string()) RefObjectGUID = it->get<std::string>();
}

void DynPrefabObject::Start() {
    loadedObject_.reset();
    dynAsset_ = nullptr;
    DynAssetManager* manager = DynAssetManager::Current();
    if (RefObjectGUID.empty() || !manager) return;
    DynAssetInfo* info = manager->GetDynAsset(RefObjectGUID);
    if (!info) {
        // The line exactly as the client has always written it: its text was
        // mis-encoded once and log readers match these bytes.
        core::Logman::LogWarning("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xDA\xB5\xEF\xBF\xBD"
                                 "GUID:" + RefObjectGUID + " GameObject:" + gameObject()->name());
        return;
    }
    // Must be set before the request, because OnGet uses it and runs within DownloadGetAsset when
    // the asset is at hand.
    dynAsset_ = info;
    engine::Ref<DynPrefabObject> self(this);
    info->DownloadGetAsset(
        core::TypeUtil::TypeGameObject,
        [self](engine::Object* asset) {
            if (self) self->OnGet(asset);
        },
        this);
}

void DynPrefabObject::OnGet(engine::Object* asset) {
    // A failed load or download arrives as null, and no reference is taken for it.
    if (!asset) return;
    dynAsset_->AddRef();
    engine::GameObject* copy = nullptr;
    if (auto* prefab = dynamic_cast<engine::Prefab*>(asset)) copy = engine::Instantiate(prefab);
    else copy = dynamic_cast<engine::GameObject*>(engine::Instantiate(asset));
    if (!copy) return;
    copy->transform()->SetParent(transform(), true);
    // Local position and scale are relative to the parent, so they are set after attaching and
    // replace the values the copy came with.
    copy->transform()->SetLocalPosition(engine::Vector3::zero());
    copy->transform()->SetRotation(engine::Quaternion::identity());
    copy->transform()->SetLocalScale(engine::Vector3::one());
    loadedObject_ = engine::Ref<engine::GameObject>(copy);
}

void DynPrefabObject::OnDestroy() {
    if (!dynAsset_) return;
    // A held copy means OnGet took a reference, which is given back here.
    if (loadedObject_) {
        dynAsset_->DeRef();
        engine::Object::Destroy(loadedObject_.get());
        loadedObject_.reset();
    }
    if (dynAsset_->State == DynAssetInfo::StateType::Downloading) dynAsset_->ClearCallback(this);
}

void PrefabsDependent::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("prefab");
    if (it != fields.end() && it->is_string()) prefab = it->get<std::string>();
}

void DynamicRes::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("resId");
    if (it != fields.end() && it->is_number_integer()) {
        // Read as 64 bits so that a number too large for resId is ignored instead of cut:
        // 2147483648 leaves resId as it was.
        const int64_t v = it->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) resId = static_cast<int32_t>(v);
    }
}

void RegisterDynAssetComponents() {
    engine::ComponentFactory::Register<DynPrefabObject>();
    engine::ComponentFactory::Register<PrefabsDependent>();
    engine::ComponentFactory::Register<DynamicRes>();
    engine::ComponentFactory::Register<DynHyperText>();
}

}  // namespace vaskor::content
