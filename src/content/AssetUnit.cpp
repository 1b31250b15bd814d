/*
 * Fills and empties asset units and the pooled load requests queued on them. A unit gets its type
 * and bundle unit from one of the Init forms and collects requests at the back of its list. When
 * it is emptied, its bundle unit moves out to the caller, and if there was one the queue goes back
 * to the pool.
 */
#include "content/AssetUnit.h"

namespace vaskor::content {

void LoadRequest::Init(AssetLoadCallback callback, bool instantiate, core::CallArg param) {
    FinishCallback = std::move(callback);
    Instantiate = instantiate;
    Param = std::move(param);
}

void LoadRequest::Reset() {
    FinishCallback = nullptr;
    Instantiate = false;
    Param = core::CallArg();
}

void AssetUnit::AddRequest(AssetLoadCallback callback, bool inst, core::CallArg param) {
    auto r = core::CachePool::Instance().GetCache<LoadRequest>();
    r->Init(std::move(callback), inst, std::move(param));
    LoadRequests.push_back(std::move(r));
}

void AssetUnit::ClearLoadRequest() {
    if (LoadRequests.empty()) return;
    // The list is moved aside and the member emptied before the pool sees a request, so the loop
    // never walks the member list.
    auto queued = std::move(LoadRequests);
    LoadRequests.clear();
    for (auto& r : queued) core::CachePool::Instance().SetCache(r);
}

void AssetUnit::Reset() { TakeBundleAndReset(); }

AssetBundleUnit::Ptr AssetUnit::TakeBundleAndReset() {
    ObjectType = {};
    Asset.reset();
    Resolved = nullptr;
    ResolvedBy = 0;
    AssetBundleUnit::Ptr bundle = std::move(BundleUnit);
    if (bundle) ClearLoadRequest();
    UnitBase::Reset();
    return bundle;
}

// Leaves Path, Resolved and ResolvedBy alone, which InitKeepingPath relies on, since it sets only
// the type and the bundle unit.
AssetBundleUnit::Ptr AssetUnit::TakeBundleAndRest() {
    ObjectType = {};
    Asset.reset();
    AssetBundleUnit::Ptr bundle = std::move(BundleUnit);
    if (bundle) ClearLoadRequest();
    Status = EUnitStatus::Unload;
    ReferenceCount = 0;
    Offest = 0;
    return bundle;
}

void AssetUnit::InitKeepingPath(engine::Type type, AssetBundleUnit::Ptr bundleUnit) {
    ObjectType = type;
    BundleUnit = std::move(bundleUnit);
}

void AssetUnit::Init(std::string_view assetPath, engine::Type type, AssetBundleUnit::Ptr bundleUnit) {
    // Assigned, not replaced: a unit taken again keeps its text's room.
    Path.assign(assetPath);
    ObjectType = type;
    BundleUnit = std::move(bundleUnit);
}

}  // namespace vaskor::content
