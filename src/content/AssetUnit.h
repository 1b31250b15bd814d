#pragma once
// One asset path's unit of the asset-bundle manager (see AssetBundleUnit.h
// for the counts) and the asynchronous requests waiting for it.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "content/AssetBundleUnit.h"
#include "core/CallArg.h"
#include "engine/Object.h"
#include "engine/Type.h"

namespace vaskor::content {

// Answer of an asset load: the object handed out (nullptr when none) and the
// caller's parameter.
using AssetLoadCallback = std::function<void(engine::Object* obj, const core::CallArg& param)>;

class LoadRequest final : public core::ICache {
public:
    using Ptr = std::shared_ptr<LoadRequest>;
    AssetLoadCallback FinishCallback;
    bool Instantiate = false;
    core::CallArg Param;

    void Init(AssetLoadCallback callback, bool instantiate, core::CallArg param);
    void Reset() override;
};

struct ResolvedAssetPath;

class AssetUnit final : public UnitBase {
public:
    using Ptr = std::shared_ptr<AssetUnit>;

    engine::Type ObjectType;
    engine::Ref<engine::Object> Asset;
    AssetBundleUnit::Ptr BundleUnit;
    // The bundle manager's record of the path (bundle name, path inside the
    // bundle), valid only for the manager whose number ResolvedBy holds; set
    // only while that record holds this unit (a unit that gives way to
    // another of its path forgets it).
    ResolvedAssetPath* Resolved = nullptr;
    uint64_t ResolvedBy = 0;
    // First in, first out. A list: a unit that never queues a request (every
    // synchronous load) makes none.
    std::list<LoadRequest::Ptr> LoadRequests;

    void AddRequest(AssetLoadCallback callback, bool inst, core::CallArg param);
    // Every queued request goes back to the pool unanswered.
    void ClearLoadRequest();
    void Reset() override;
    // Reset, handing the bundle unit it held to the caller instead of
    // letting it go.
    AssetBundleUnit::Ptr TakeBundleAndReset();
    // The same for a unit that nobody but its path's record holds: its path
    // and record are kept (no one can see them), so that the path's next
    // load takes it again without writing the path anew.
    AssetBundleUnit::Ptr TakeBundleAndRest();
    void Init(std::string_view assetPath, engine::Type type, AssetBundleUnit::Ptr bundleUnit);
    // Init for a unit that rested with its path kept.
    void InitKeepingPath(engine::Type type, AssetBundleUnit::Ptr bundleUnit);
};

}  // namespace vaskor::content
