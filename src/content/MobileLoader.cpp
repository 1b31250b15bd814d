/*
 * Hands out assets, or copies of them, and books each hand-out so that its reference can go back
 * to the bundle manager. The synchronous road loads a unit and takes the asset within the call.
 * The asynchronous road puts requests on the unit and the unit in mLoadQueue; beginLoad starts a
 * load, loadRequestCompleted stores the result, and Update delivers it to the callbacks. mRefMap
 * keeps one container per object handed out, found by instance id, which UnLoadGameObject counts
 * down again. Callbacks may call back into the loader at nearly any point, so the queue and the
 * map are changed with that in mind.
 */
#include "content/MobileLoader.h"

#include <vector>

#include "content/AssetBundleManager.h"
#include "core/LogWrites.h"
#include "core/Logman.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/GameObject.h"

namespace vaskor::content {

using core::Logman;

namespace {

AssetBundleManager& Abm() { return AssetBundleManager::Instance(); }

// Copies that UnLoadGameObject and Reset destroy: scene objects and materials.
bool DestroyOnHandBack(engine::Object* obj) {
    return dynamic_cast<engine::GameObject*>(obj) != nullptr || dynamic_cast<engine::Material*>(obj) != nullptr;
}

// Counts the loops now running over mLoadQueue, which can nest when a callback calls back in. The
// destructor also covers the early returns out of those loops.
struct WalkGuard {
    int& depth;
    explicit WalkGuard(int& d) : depth(d) { ++depth; }
    ~WalkGuard() { --depth; }
};

}  // namespace

void MobileLoader::Init() { Abm().Init(); }

// Skips empty nodes: a unit removed during a walk leaves one behind until a later walk erases it.
size_t MobileLoader::QueuedUnits() const {
    size_t n = 0;
    for (auto& u : mLoadQueue)
        if (u) ++n;
    return n;
}

void MobileLoader::giveBack(const AssetUnit::Ptr& unit, int times) {
    for (int i = 0; i < times; ++i) Abm().UnloadAsset(unit);
}

// ------------------------------------------------------------ synchronous

engine::Object* MobileLoader::LoadAssetSync(const std::string& assetPath, engine::Type type, bool inst, bool byFolder) {
    if (assetPath.empty()) {
        Logman::LogError("MobileLoader.LoadAssetSync->Empty path");
        return nullptr;
    }
    AssetBundleManager& abm = Abm();
    // The unit arrives with one reference counted for this call. Each failure in loadAssetSync
    // gives it back; success leaves it counted until the object is handed back.
    AssetUnit::Ptr unit = abm.GetAssetUnitByAssetPath(assetPath, type, byFolder);
    if (!unit) return nullptr;
    return loadAssetSync(abm, std::move(unit), inst);
}

engine::Object* MobileLoader::loadAssetSync(AssetBundleManager& abm, AssetUnit::Ptr unit, bool inst) {
    // Asked once: nothing on this road changes the log levels.
    const bool log = core::AssetLogWrites();
    if (log) Logman::Log("[AB] LoadAssetSync start " + unit->Path);
    // A unit already loading asynchronously is not waited for but loaded now. If its asynchronous
    // result comes in later, loadRequestCompleted keeps it only while the status is still Loading.
    if (unit->Status == EUnitStatus::None || unit->Status == EUnitStatus::Loading) {
        if (!abm.LoadAssetSync(unit)) {
            abm.UnloadAsset(unit);
            return nullptr;
        }
    }
    if (log) Logman::Log("[AB] LoadAssetSync end " + unit->Path);
    if (unit->Status != EUnitStatus::Finish) {
        // The reference is given back rather than left counted for ever.
        abm.UnloadAsset(unit);
        return nullptr;
    }
    // Our hold on the unit may move into the object's container.
    AssetUnit* const taken = unit.get();
    // takeAsset moves from `unit` only after its last failure return, so on null the hold is still
    // here to be given back. On success it may be empty, hence the raw pointer for the log line.
    engine::Object* obj = takeAsset(unit, inst, &unit);
    if (!obj) {
        abm.UnloadAsset(unit);
        return nullptr;
    }
    if (log) Logman::Log("[AB] LoadAssetSync end take" + taken->Path);
    return obj;
}

// Expects the caller to have one reference counted for this hand-out and does not give it back on
// failure. With `give` set, a new container takes over the caller's hold instead of copying it.
engine::Object* MobileLoader::takeAsset(const AssetUnit::Ptr& unit, bool inst, AssetUnit::Ptr* give) {
    if (!unit) {
        Logman::LogError("MobileLoader.takeAsset->AssetUnit is Null");
        return nullptr;
    }
    engine::Object* asset = unit->Asset.get();
    if (!asset) {
        Logman::LogError("MobileLoader.takeAsset->Asset is Null, Path : " + unit->Path);
        return nullptr;
    }
    // Gets the shared asset rather than the copy, and runs again at each hand-out of the same
    // asset.
    if (StaticTextHook) StaticTextHook(unit->Path, asset);
    engine::Object* obj = asset;
    if (inst) {
        obj = engine::Instantiate(asset);
        if (!obj) {
            Logman::LogError(engine::FormatV("MobileLoader->takeAsset asset {0} Instantiate faild！", unit->Path));
            return nullptr;
        }
    }
    // A copy has an id of its own and so a container of its own, while the asset itself finds the
    // same container again. Two plain hand-outs make one container counted twice; two copies make
    // two containers counted once.
    const int id = obj->GetInstanceID();
    ReferenceContainer* c = mRefMap.Find(id);
    if (!c) {
        c = &mRefMap.Insert(id);
        // The asset itself: its unit's reference is copied, not made again.
        if (obj == asset) c->Asset = unit->Asset;
        else c->Asset = engine::Ref<engine::Object>(obj);
        // Last: `unit` may be the hold that moves.
        if (give) c->Unit = std::move(*give);
        else c->Unit = unit;
    }
    c->Reference();
    return obj;
}

// ------------------------------------------------------------ asynchronous

void MobileLoader::LoadAssetASync(const std::string& assetPath, engine::Type type, AssetLoadCallback callback, bool inst,
                                  core::CallArg param, bool byFolder) {
    // A failure may answer the callback before this call returns, so callers must be ready for
    // that. An object is only ever delivered later, from Update.
    if (assetPath.empty()) {
        Logman::LogError("MobileLoader.LoadAssetAsync->Empty path");
        if (callback) callback(nullptr, param);
        return;
    }
    AssetUnit::Ptr unit = Abm().GetAssetUnitByAssetPath(assetPath, type, byFolder);
    if (!unit) {
        if (callback) callback(nullptr, param);
        return;
    }
    loadAssetAsync(unit, std::move(callback), inst, std::move(param));
    beginLoad();
}

void MobileLoader::loadAssetAsync(const AssetUnit::Ptr& unit, AssetLoadCallback callback, bool inst, core::CallArg param) {
    unit->AddRequest(std::move(callback), inst, std::move(param));
    // A unit has one node however many requests it carries; further requests just join its list.
    for (auto& u : mLoadQueue)
        if (u == unit) return;
    mLoadQueue.push_back(unit);
}

// For removal from outside the loop that stands on the node. During a walk the node is only
// emptied, because a running loop may hold an iterator to it; walks erase empty nodes as they meet
// them.
void MobileLoader::removeNode(Queue::iterator it) {
    if (mWalking > 0) it->reset();
    else mLoadQueue.erase(it);
}

// For the walking loop's own node. At depth 1 no other loop can stand on it, so it is erased.
// Deeper, an outer loop may: Update runs a callback, that requests an asset, and beginLoad walks
// the same queue at depth 2.
MobileLoader::Queue::iterator MobileLoader::dropAtWalk(Queue::iterator it) {
    if (mWalking <= 1) return mLoadQueue.erase(it);
    it->reset();
    return ++it;
}

void MobileLoader::failRequests(const AssetUnit::Ptr& unit) {
    // Works on a copy with the unit's list already cleared, so a callback that requests the same
    // asset again starts a new list instead of being failed along with this one.
    std::vector<LoadRequest::Ptr> requests(unit->LoadRequests.begin(), unit->LoadRequests.end());
    unit->LoadRequests.clear();
    for (auto& r : requests) {
        if (r->FinishCallback) r->FinishCallback(nullptr, r->Param);
        core::CachePool::Instance().SetCache(r);
        // Each request took one reference when it was made.
        Abm().UnloadAsset(unit);
    }
}

void MobileLoader::beginLoad() {
    // While a load is in flight nothing is started; its completion calls beginLoad again.
    if (mCurrentLoading || mLoadQueue.empty()) return;
    WalkGuard walk(mWalking);
    for (auto it = mLoadQueue.begin(); it != mLoadQueue.end();) {
        AssetUnit::Ptr unit = *it;
        if (!unit || unit->Status == EUnitStatus::Unload) {
            it = dropAtWalk(it);
            continue;
        }
        if (unit->Status == EUnitStatus::None) {
            auto request = Abm().LoadAssetASync(unit);
            if (request) {
                // Both are set before the callback is added, because loadRequestCompleted refuses
                // an operation that is not mCurrentRequest.
                mCurrentLoading = unit;
                mCurrentRequest = request;
                // The callback reaches the loader through this Ref and does nothing if it no
                // longer yields one.
                engine::Ref<engine::Object> self(this);
                request->AddCompleted([self](engine::AsyncOperation& op) {
                    if (auto* loader = dynamic_cast<MobileLoader*>(self.get())) loader->loadRequestCompleted(op);
                });
                return;
            }
            // The node goes before the callbacks run. Otherwise a new request for the same unit
            // would find the old node, add none, and be lost when that node is dropped.
            it = dropAtWalk(it);
            failRequests(unit);
            continue;
        }
        ++it;
    }
}

void MobileLoader::loadRequestCompleted(engine::AsyncOperation& op) {
    // Only the load in flight is ours to finish: one that was dropped by a
    // Reset (or any other) never lands on the unit loading now.
    if (!mCurrentLoading || mCurrentRequest.get() != &op) {
        Logman::LogError("MobileLoader.loadRequestCompleted->Unknown error!!");
        return;
    }
    // The in-flight state is cleared before anything else, so that beginLoad can start the next
    // load; the local hold keeps the unit alive meanwhile.
    AssetUnit::Ptr unit = std::move(mCurrentLoading);
    mCurrentLoading.reset();
    mCurrentRequest.reset();
    auto* request = dynamic_cast<engine::AssetBundleRequest*>(&op);
    if (request && request->asset()) {
        // A synchronous load may have finished the unit in the meantime, or it may have been
        // unloaded; the result is then ignored. The unit stays queued, and Update delivers the
        // asset.
        if (unit->Status == EUnitStatus::Loading) {
            unit->Asset = engine::Ref<engine::Object>(request->asset());
            unit->Status = EUnitStatus::Finish;
        }
        beginLoad();
        return;
    }
    if (!request)
        Logman::LogError("MobileLoader.loadRequestCompleted->Request is null : " + unit->Path);
    else
        Logman::LogError("MobileLoader.loadRequestCompleted->Cant load asset : " + unit->Path);
    Abm().OnAssetLoadFailed(unit);
    // Unqueued before its requests are answered, for the same reason as in beginLoad.
    for (auto it = mLoadQueue.begin(); it != mLoadQueue.end(); ++it)
        if (*it == unit) {
            removeNode(it);
            break;
        }
    // Back to None first, so that a later request tries again; the answers
    // below may give the unit's last reference back.
    if (unit->Status != EUnitStatus::Unload) unit->Status = EUnitStatus::None;
    failRequests(unit);
    beginLoad();
}

// Spreads the delivery over frames by three limits: copies made, requests taken and nodes visited.
// Whatever is left stays queued, and the next frame starts again from the front.
void MobileLoader::Update() {
    if (mLoadQueue.empty()) return;
    WalkGuard walk(mWalking);
    int made = 0;
    int requestsTaken = 0;
    int nodesVisited = 0;
    for (auto it = mLoadQueue.begin(); it != mLoadQueue.end() && made < MAX_INST_COUNT;) {
        if (++nodesVisited > kMaxNodesPerFrame) {
            engine::Debug::LogError("================MobileLoader:Update==================== 2");
            return;
        }
        AssetUnit::Ptr unit = *it;
        if (!unit || unit->Status == EUnitStatus::Unload) {
            it = dropAtWalk(it);
            continue;
        }
        // Units not yet loaded keep their place and are passed over, so a finished unit further
        // back is served first.
        if (unit->Status != EUnitStatus::Finish) {
            ++it;
            continue;
        }
        bool removeIt = false;
        while (made < MAX_INST_COUNT) {
            if (unit->LoadRequests.empty()) {
                removeIt = true;
                break;
            }
            // Tested before the pop, so a request over the limit stays on its unit for a later
            // frame.
            if (++requestsTaken >= kMaxRequestsPerFrame) {
                engine::Debug::LogError("================MobileLoader:Update==================== 1");
                break;
            }
            LoadRequest::Ptr request = unit->LoadRequests.front();
            unit->LoadRequests.pop_front();
            engine::Object* obj = nullptr;
            if (request->FinishCallback) {
                // Passes no `give`: the loop still needs its own hold on the unit.
                obj = takeAsset(unit, request->Instantiate);
                // Nothing handed out: the request's reference goes back now,
                // before the callback can hand back anything else.
                if (!obj) Abm().UnloadAsset(unit);
                request->FinishCallback(obj, request->Param);
                // Only requests for a copy use up the frame's budget; handing out the shared asset
                // does not.
                if (request->Instantiate) ++made;
            } else {
                // Without a callback nobody receives the object, so the request only caused the
                // load and its reference goes back.
                Abm().UnloadAsset(unit);
            }
            core::CachePool::Instance().SetCache(request);
            // The callback may have led to the unit being unloaded. The requests left over are
            // then answered with null, again from a copy of the list, since their callbacks may
            // add more.
            if (unit->Status == EUnitStatus::Unload) {
                std::vector<LoadRequest::Ptr> rest(unit->LoadRequests.begin(), unit->LoadRequests.end());
                unit->LoadRequests.clear();
                for (auto& r : rest) {
                    if (r->FinishCallback) r->FinishCallback(nullptr, r->Param);
                    core::CachePool::Instance().SetCache(r);
                }
                break;
            }
        }
        // A callback may have emptied this node through UnLoadAssetUnit or Reset, so it is
        // compared again; `it` itself stays valid because nodes are not erased by others during a
        // walk. If the budget runs out on a unit's last request, removeIt is still false, and a
        // later Update drops the node.
        if (removeIt && *it == unit) {
            it = dropAtWalk(it);
        } else {
            ++it;
        }
    }
}

// ------------------------------------------------------------ hand-back

void MobileLoader::UnLoadGameObject(engine::Object* obj) {
    if (!engine::IsAlive(obj)) {
        Logman::LogError("MobileLoader.UnLoadGameObject->Obj is Null");
        return;
    }
    const int id = obj->GetInstanceID();
    ReferenceContainer* c = mRefMap.Find(id);
    if (!c) {
        Logman::LogError("MobileLoader.UnLoadGameObject->Can't found reference in RefMap");
        return;
    }
    // Each call gives back one reference, matching the one counted at the hand-out. A shared asset
    // handed out twice keeps its container after the first call and loses it with the second.
    AssetUnit::Ptr unit;
    if (const AssetUnit::Ptr& held = c->Unit; held && obj != held->Asset.get() && DestroyOnHandBack(obj)) {
        // Copied, not referred to: `held` lies inside a container that may move while the copy is
        // destroyed.
        unit = held;
        // Destroying a copy may run code that hands out or back more, which
        // moves containers in the map: look it up again afterwards. (The
        // copy is never handed out again, so the id's container is still
        // this one, if a hand-back of the copy meanwhile did not drop it.)
        engine::Object::Destroy(obj);
        if (ReferenceContainer* again = mRefMap.Find(id); again && again->Release()) mRefMap.Erase(id);
    } else if (c->Release()) {
        // The container lets go of its unit as it leaves: the unit moves out.
        unit = std::move(c->Unit);
        mRefMap.Erase(id);
    } else {
        // Other hand-outs of this object remain, so the container keeps its own hold.
        unit = c->Unit;
    }
    // Our hold goes with it: a unit that leaves can rest with its path.
    Abm().GiveBack(std::move(unit));
}

void MobileLoader::handleAutoDestroy() {
    // Finds objects that were destroyed without being handed back. Their ids are collected first,
    // because the map must not lose entries while it is walked.
    std::vector<int> gone;
    for (auto [id, c] : mRefMap)
        if (!c.Asset) gone.push_back(id);
    for (int id : gone) {
        ReferenceContainer* at = mRefMap.Find(id);
        if (!at) continue;
        // Count and unit are read before Erase, after which `at` must not be used. At least one
        // reference goes back, even for a count of 0.
        const int count = at->ReferenceCount();
        AssetUnit::Ptr unit = at->Unit;
        mRefMap.Erase(id);  // back to the pool
        if (kDevelopmentBuild)
            Logman::LogError("MobileLoader.handleAutoDestroy->资源已经被释放，但是依然保留引用，执行自动清理 : " +
                             (unit ? unit->Path : std::string()));
        // Every hand-out of the object counted one reference on its unit.
        giveBack(unit, std::max(1, count));
    }
}

// Objects that went away with the old level, without a hand-back, are settled here.
void MobileLoader::OnLevelChanged() { handleAutoDestroy(); }

// Only takes the node out of the queue: the unit's requests stay on it unanswered, and a load in
// flight goes on. Update does not see the unit until a new request queues it again.
void MobileLoader::UnLoadAssetUnit(const std::string& assetPath) {
    if (assetPath.empty()) {
        Logman::LogError("MobileLoader.Clear->Empty path");
        return;
    }
    for (auto it = mLoadQueue.begin(); it != mLoadQueue.end(); ++it)
        if (!*it || (*it)->Path == assetPath) {
            removeNode(it);
            return;
        }
}

void MobileLoader::Reset() {
    bResetFlag = true;
    // Reset can be called from a callback during a walk, when nodes may only be emptied.
    if (mWalking > 0) {
        for (auto& u : mLoadQueue) u.reset();
    } else {
        mLoadQueue.clear();
    }
    mCurrentLoading.reset();
    mCurrentRequest.reset();
    // The map is moved out and replaced first. Code run by the destruction below may hand objects
    // back, and then finds a fresh map instead of changing the one being walked.
    ReferenceMap entries = std::move(mRefMap);
    mRefMap = ReferenceMap(100);
    for (auto [id, c] : entries) {
        engine::Object* obj = c.Asset.get();
        AssetUnit::Ptr unit = c.Unit;
        if (obj && unit && obj != unit->Asset.get() && DestroyOnHandBack(obj)) engine::Object::Destroy(obj);
        if (c.Release()) c.Reset();  // back to the pool
        Abm().UnloadAsset(unit);
    }
    // Comes last, because the loop above still gives units back to the manager.
    Abm().Reset();
}

// The count printed is the unit's, not the container's: two copies of one asset both show 2 if
// nothing else refers to the unit.
void MobileLoader::DumpAssetMap() {
    if (!kDevelopmentBuild || !Logman::LogEnable) return;
    std::string text = "DumpRef:>>>>>>>>>>>>>>>>>>>>>>>>>>\n";
    for (auto [id, c] : mRefMap) {
        engine::Object* obj = c.Asset.get();
        text += engine::FormatV("{0} {1}, unit:{2}, count:{3}\n", id, obj ? obj->name() : std::string("null"),
                                c.Unit ? c.Unit->Path : std::string(), c.Unit ? c.Unit->ReferenceCount : 0);
    }
    text += "DumpRef:<<<<<<<<<<<<<<<<<<<<<<<<<<";
    Logman::Log(text);
    Abm().Dump();
}

}  // namespace vaskor::content
