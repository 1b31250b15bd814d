/*
 * Shows the default sprite on waking, then asks the manager for the record named by ImageGUID,
 * whose answer comes back through OnArrive. The record's pointer is not stored: dynGuid_ keeps its
 * GUID and later steps look it up again, so a record the manager no longer knows simply reads as
 * null. A filled cacheSprite_ also marks that one reference is counted, which OnDestroy gives
 * back.
 */
#include "ui/media/DynImage.h"

#include <nlohmann/json.hpp>

#include "content/DynAssetInfo.h"
#include "content/DynAssetManager.h"
#include "core/Logman.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Type.h"

namespace vaskor::ui {

engine::Sprite* DynImage::cacheSprite() const { return dynamic_cast<engine::Sprite*>(cacheSprite_.get()); }

content::DynAssetInfo* DynImage::dynAsset() const {
    auto* m = content::DynAssetManager::Current();
    return m && !dynGuid_.empty() ? m->GetDynAsset(dynGuid_) : nullptr;
}

void DynImage::ApplySerializedFields(const nlohmann::json& j) {
    Image::ApplySerializedFields(j);
    if (auto it = j.find("ImageGUID"); j.is_object() && it != j.end() && it->is_string())
        ImageGUID = it->get<std::string>();
}

void DynImage::Awake() {
    Image::Awake();
    auto* m = content::DynAssetManager::Current();
    SetSprite(m ? m->DefaultSprite() : nullptr);
    dynGuid_.clear();
    if (ImageGUID.empty() || !m) return;
    content::DynAssetInfo* info = m->GetDynAsset(ImageGUID);
    if (!info) {
        core::Logman::LogWarning("DynImage: unknown GUID " + ImageGUID + " on " + gameObject()->name());
        return;
    }
    // Must be set before the request: the answer may come during the call itself, and OnArrive
    // finds the record through dynGuid_ and returns early while it is empty.
    dynGuid_ = ImageGUID;
    engine::Ref<DynImage> self(this);
    info->DownloadGetAsset(
        engine::Type::Of<engine::Sprite>(),
        [self](engine::Object* asset) {
            if (DynImage* d = self.get()) d->OnArrive(asset);
        },
        this);
}

void DynImage::OnArrive(engine::Object* asset) {
    content::DynAssetInfo* info = dynAsset();
    if (!info) return;
    auto* m = content::DynAssetManager::Current();
    engine::Object* shown = sprite.get();
    if (!shown || (m && shown == m->DefaultSprite())) {
        if (auto* s = dynamic_cast<engine::Sprite*>(asset)) {
            if (!cacheSprite_) info->AddRef();  // one counted reference at most
            cacheSprite_ = engine::Ref<engine::Object>(s);
            SetSprite(s);
        } else if (asset) {
            core::Logman::LogError("type cast error:" + std::string(asset->ClassName()));
        }
        return;
    }
    // Something else is shown now: the arrival is not used.
    info->CheckRelease();
}

void DynImage::OnDestroy() {
    if (content::DynAssetInfo* info = dynAsset()) {
        // Tested before cacheSprite_ is reset below, since it alone tells whether a reference was
        // counted.
        if (cacheSprite_) info->DeRef();
        if (info->State == content::DynAssetInfo::StateType::Downloading) info->ClearCallback(this);
    }
    cacheSprite_.reset();
    Image::OnDestroy();
}

}  // namespace vaskor::ui
