/*
 * Takes one asset record from path to loaded object in three steps: the path gives a bundle file,
 * the file a bundle unit, and the unit the asset, with every successful step kept for later calls.
 * DownloadGetAsset answers within the call when the asset or its bundle is at hand; otherwise it
 * queues the callback and asks FileSync, whose answer returns through OnDownload into the same
 * GetAssetSync. OnRelease undoes the load but leaves waiting callbacks queued.
 */
#include "content/DynAssetInfo.h"

#include "content/AssetBundleManager.h"
#include "content/FileSync.h"
#include "content/VFileCache.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "engine/AssetBundle.h"

namespace vaskor::content {

using core::Logman;

// Emptying the slot, besides releasing it, lets an answer that has already locked its weak pointer
// read null instead of a dead record.
DynAssetInfo::~DynAssetInfo() { *self_ = nullptr; }

// A failed lookup is not remembered, so the next call tries again.
std::shared_ptr<content::VFile> DynAssetInfo::VFile() {
    if (!vFile_) {
        const std::string bundle = core::PathHelper::GetBundleNameByAssetPath(Path, true);
        if (!bundle.empty()) vFile_ = VFileCache::Instance().GetVFile(bundle);
    }
    return vFile_;
}

AssetBundleUnit::Ptr DynAssetInfo::GetBundle() {
    if (!bundleUnit_) {
        auto f = VFile();
        if (f) bundleUnit_ = AssetBundleManager::Instance().GetABUnitByBundleName(f->Path(), true);
    }
    return bundleUnit_;
}

engine::Object* DynAssetInfo::GetAssetSync(engine::Type type) {
    if (Asset) return Asset.get();
    auto f = VFile();
    // A bundle that is not on the device gives null without a log line, unlike the failures below.
    if (!f || f->FileState() != VFile::State::InLocal) return nullptr;
    AssetBundleUnit::Ptr unit = GetBundle();
    if (!unit || !unit->Bundle) {
        Logman::LogError("Get Bundle Error:" + f->Path());
        return nullptr;
    }
    engine::Object* obj = unit->Bundle->LoadAsset(core::PathHelper::Combine("Assets", Path), type);
    if (!obj) {
        Logman::LogError("Load Asset From Bundle Error:" + Path);
        unit->DropIfDamaged();
        return nullptr;
    }
    Asset = engine::Ref<engine::Object>(obj);
    State = StateType::InMemory;
    return obj;
}

// True for a queued download means just that it was asked for: the callback may still receive null
// later. In the first two cases the callback runs before this returns.
bool DynAssetInfo::DownloadGetAsset(engine::Type type, OnGetFn onGetFn, const void* owner) {
    if (Asset) {
        if (onGetFn) onGetFn(Asset.get());
        return true;
    }
    auto f = VFile();
    if (f && f->FileState() == VFile::State::InLocal) {
        engine::Object* obj = GetAssetSync(type);
        if (onGetFn) onGetFn(obj);
        return obj != nullptr;
    }
    if (!callbacks_) callbacks_.emplace();
    if (onGetFn) callbacks_->push_back({std::move(onGetFn), owner});
    State = StateType::Downloading;
    std::weak_ptr<DynAssetInfo*> weak = self_;
    const std::string bundle = f ? f->Path() : core::PathHelper::GetBundleNameByAssetPath(Path, true);
    FileSync::Instance().Sync(
        bundle, GUID,
        [weak, type](SyncResult result, const core::CallArg& ud) {
            auto s = weak.lock();
            if (!s || !*s) return;
            const std::string* guid = std::get_if<std::string>(&ud.value());
            (*s)->OnDownload(type, static_cast<int32_t>(result), guid ? *guid : std::string());
        },
        core::CallArg(GUID), false);
    return true;
}

// The first answer serves the whole queue, so with two requests waiting, the second answer finds
// it empty unless new callbacks were added meanwhile.
void DynAssetInfo::OnDownload(engine::Type type, int32_t result, const std::string& guid) {
    if (guid != GUID) return;
    engine::Object* obj = nullptr;
    if (result == static_cast<int32_t>(SyncResult::Success)) {
        obj = GetAssetSync(type);
        State = obj ? StateType::InMemory : StateType::None;
    } else {
        State = StateType::None;
        Asset.reset();
    }
    if (!callbacks_) return;
    // The queue is moved out before it runs, so a callback may ask again or withdraw without
    // disturbing the loop.
    std::vector<Waiting> waiting = std::move(*callbacks_);
    callbacks_->clear();
    for (auto& w : waiting) w.fn(obj);
}

void DynAssetInfo::ClearCallback(const void* owner) {
    if (!callbacks_) return;
    for (auto it = callbacks_->begin(); it != callbacks_->end(); ++it)
        if (it->owner == owner) {
            callbacks_->erase(it);
            return;
        }
}

void DynAssetInfo::DeRef() {
    --refCount_;
    if (refCount_ <= 0) {
        refCount_ = 0;
        OnRelease();
    }
}

// Frees a record that was loaded but not counted, since GetAssetSync adds no reference itself.
void DynAssetInfo::CheckRelease() {
    if (refCount_ <= 0) OnRelease();
}

void DynAssetInfo::OnRelease() {
    State = StateType::None;
    if (bundleUnit_) {
        AssetBundleManager::Instance().UnloadAssetBundle(bundleUnit_);
        bundleUnit_.reset();
    }
    Asset.reset();
}

}  // namespace vaskor::content
