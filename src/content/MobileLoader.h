#pragma once
// The device's asset loader over the asset-bundle manager.
//
// Counting: every load call counts one reference on its asset unit
// (AssetBundleManager::GetAssetUnitByAssetPath). An object handed out keeps
// that reference in its ReferenceContainer (one per engine instance id, its
// count = hand-outs not yet handed back) until UnLoadGameObject; a load that
// hands nothing out gives its reference back at once.
//
// Asynchronous loads: units with waiting requests queue in request order; at
// most one asynchronous asset load is in flight. Finished units are served
// by the per-frame handler, at most MAX_INST_COUNT copies a frame (requests
// for the asset itself are not limited). Requests come back through their
// callbacks, which may load or hand back more (the queue tolerates that).

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "content/GameLoader.h"
#include "content/ReferenceMap.h"
#include "core/Countor.h"
#include "engine/AssetBundle.h"

namespace vaskor::content {

class AssetBundleManager;

class MobileLoader final : public GameLoader {
    ENGINE_CLASS("Vaskor.Asset.Runtime.MobileLoader")
public:
    static constexpr int MAX_INST_COUNT = 5;
    // Per-frame guards of the handler.
    static constexpr int kMaxRequestsPerFrame = 5000;
    static constexpr int kMaxNodesPerFrame = 5000;

    // Called on every asset before it is handed out (the localised static
    // texts of templates); unset: nothing.
    static inline std::function<void(const std::string& path, engine::Object* asset)> StaticTextHook;
    // The debug dumps and the auto-clean log line are development-build only.
#ifdef NDEBUG
    static constexpr bool kDevelopmentBuild = false;
#else
    static constexpr bool kDevelopmentBuild = true;
#endif

    MobileLoader() : mRefMap(100) {}

    void Init() override;
    engine::Object* LoadAssetSync(const std::string& assetPath, engine::Type type = {}, bool inst = false,
                                  bool byFolder = true) override;
    void LoadAssetASync(const std::string& assetPath, engine::Type type, AssetLoadCallback callback, bool inst = false,
                        core::CallArg param = {}, bool byFolder = true) override;
    void UnLoadGameObject(engine::Object* obj) override;
    void DumpAssetMap() override;
    void OnLevelChanged() override;
    void Reset() override;
    void UnLoadAssetUnit(const std::string& assetPath) override;

    // What tests and the debug dump read.
    const ReferenceMap& RefMap() const { return mRefMap; }
    size_t QueuedUnits() const;
    bool Loading() const { return static_cast<bool>(mCurrentLoading); }

protected:
    void Update() override;

private:
    using Queue = std::list<AssetUnit::Ptr>;

    engine::Object* loadAssetSync(AssetBundleManager& abm, AssetUnit::Ptr unit, bool inst);
    // give: the caller's hold on the unit, moved into a new container
    // (rather than copied) when one is made.
    engine::Object* takeAsset(const AssetUnit::Ptr& unit, bool inst, AssetUnit::Ptr* give = nullptr);
    void loadAssetAsync(const AssetUnit::Ptr& unit, AssetLoadCallback callback, bool inst, core::CallArg param);
    void beginLoad();
    void loadRequestCompleted(engine::AsyncOperation& op);
    // Answers every queued request of the unit with nothing, giving back the
    // reference each one took.
    void failRequests(const AssetUnit::Ptr& unit);
    void giveBack(const AssetUnit::Ptr& unit, int times);
    void handleAutoDestroy();
    // Removes a node; while a walk of the queue is under way the node is
    // emptied instead, and the walk drops it.
    void removeNode(Queue::iterator it);
    Queue::iterator dropAtWalk(Queue::iterator it);

    Queue mLoadQueue;
    AssetUnit::Ptr mCurrentLoading;
    std::shared_ptr<engine::AsyncOperation> mCurrentRequest;
    // The containers live in the map's slots: a hand-out allocates nothing.
    ReferenceMap mRefMap;
    int mWalking = 0;
};

}  // namespace vaskor::content
