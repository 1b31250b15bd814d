/*
 * Loads assets for scripts through the game loader and keeps count of what each loader handle has
 * handed out. Synchronous loads end in LoadAssetSyncByType, which counts the object and returns
 * it. Asynchronous ones enter at LoadAssetASyncByType, wait in m_DownloadAssets if their bundle
 * must be fetched, then move to m_Callbacks through StartLoad and are answered by OnLoaded, all
 * under one id. UnLoadAsset gives back one counted load, and Reset gives back the rest and drops
 * what is still pending. Late answers find the loader through a weak pointer and their request by
 * its id.
 */
#include "content/AssetsLoader.h"

#include <sstream>

#include "content/VFileCache.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "core/TypeUtil.h"
#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace vaskor::content {

using core::Logman;
using engine::FormatV;

void AssetsLoaderRequest::Init(std::string path, engine::lua::LuaTable table, engine::lua::LuaFunction fn,
                               engine::lua::LuaTable param) {
    AssetPath = std::move(path);
    LuaDelegate = std::move(table);
    Callback = std::move(fn);
    Param = std::move(param);
}

void AssetsLoaderRequest::Reset() {
    AssetPath.clear();
    LuaDelegate.Dispose();
    Callback.Dispose();
    Param.Dispose();
    LuaDelegate = {};
    Callback = {};
    Param = {};
}

void AssetsDownloadRequest::Reset() {
    luaDelegate.Dispose();
    luaFunc.Dispose();
    param.Dispose();
    luaDelegate = {};
    luaFunc = {};
    param = {};
}

AssetsLoader::AssetsLoader() : m_GameLoader(GameLoader::Instance()) {}

AssetsLoader::~AssetsLoader() {
    // Reset clears LoaderAlive, so a loader that was reset before is not taken down a second time.
    if (LoaderAlive) Reset();
}

void AssetsLoader::Init(const std::string& loaderName) {
    LoaderName = loaderName;
    m_GameLoader = engine::Ref<GameLoader>(GameLoader::Instance());
}

bool AssetsLoader::Guard() const {
    if (LoaderAlive) return true;
    Logman::LogError(FormatV("加载器 : {0} 已经被释放!!", LoaderName));
    return false;
}

void AssetsLoader::CallScript(const LuaFunction& fn, const LuaTable& table, engine::Object* obj, const LuaTable& param,
                              int32_t id) {
    // A request without a function is allowed; its answer is simply dropped.
    if (!fn) return;
    try {
        fn.Call(table, obj, param, id);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void AssetsLoader::Count(engine::Object* obj) {
    // The subscript makes an empty entry for an object not seen before, which is then filled from
    // the pool. Handing out the same object twice gives one entry with Count 2. The increment
    // needs a slot that starts at 0, the value AssetRefCount::Reset restores.
    auto& slot = m_LoadedAssets[obj->GetInstanceID()];
    if (!slot) {
        slot = core::CachePool::Instance().GetCache<AssetRefCount>();
        slot->Obj = engine::Ref<engine::Object>(obj);
    }
    ++slot->Count;
}

int32_t AssetsLoader::CountOf(engine::Object* obj) const {
    if (!obj) return 0;
    auto it = m_LoadedAssets.find(obj->GetInstanceID());
    return it == m_LoadedAssets.end() ? 0 : it->second->Count;
}

// ------------------------------------------------------------ synchronous

engine::Object* AssetsLoader::LoadSpriteSync(const std::string& path, bool byFolder) {
    return LoadAssetSyncByType(path, core::TypeUtil::TypeSprite, false, byFolder);
}
engine::Object* AssetsLoader::LoadMeshSync(const std::string& path, bool byFolder) {
    return LoadAssetSyncByType(path, core::TypeUtil::TypeMesh, false, byFolder);
}
engine::Object* AssetsLoader::LoadAudioClipSync(const std::string& path, bool byFolder) {
    return LoadAssetSyncByType(path, core::TypeUtil::TypeAudioClip, false, byFolder);
}
engine::Object* AssetsLoader::LoadAssetSync(const std::string& path, bool inst, bool byFolder) {
    return LoadAssetSyncByType(path, core::TypeUtil::TypeObject, inst, byFolder);
}

engine::Object* AssetsLoader::LoadAssetSyncByType(const std::string& path, engine::Type type, bool inst, bool byFolder) {
    // Counted before any check, so refused calls are part of the rate too. The window closes at
    // the first call more than one second after the last one closed: 25 calls over 2 seconds give
    // 12.5 and are logged, 15 give 7.5 and are not.
    ++mLoadSyncCount;
    const float t = static_cast<float>(engine::Time::time());
    if (t - mLastLoadTime > 1) {
        const float rate = static_cast<float>(mLoadSyncCount) / (t - mLastLoadTime);
        if (rate > 10) engine::Debug::Log(FormatV("[AB] LoadAssetSyncByType per second: {0} times", rate));
        mLastLoadTime = t;
        mLoadSyncCount = 0;
    }
    if (!Guard()) return nullptr;
    if (path.empty()) {
        Logman::LogError(FormatV("使用加载器 : {0} 同步加载时发生错误，资源路径为空!! ", LoaderName));
        return nullptr;
    }
    if (!m_GameLoader) return nullptr;
    engine::Object* obj = m_GameLoader->LoadAssetSync(path, type, inst, byFolder);
    if (!obj) return nullptr;
    // Only a successful load is counted, so each count stands for one hand-back owed to the game
    // loader.
    Count(obj);
    return obj;
}

// ------------------------------------------------------------ asynchronous

int32_t AssetsLoader::LoadSpriteASync(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param,
                                      bool byFolder) {
    return LoadAssetASyncByType(path, core::TypeUtil::TypeSprite, table, fn, param, false, byFolder);
}
int32_t AssetsLoader::LoadMeshASync(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param,
                                    bool byFolder) {
    return LoadAssetASyncByType(path, core::TypeUtil::TypeMesh, table, fn, param, false, byFolder);
}
int32_t AssetsLoader::LoadAudioClipASync(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param,
                                         bool byFolder) {
    return LoadAssetASyncByType(path, core::TypeUtil::TypeAudioClip, table, fn, param, false, byFolder);
}
int32_t AssetsLoader::LoadAssetASync(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param, bool inst,
                                     bool byFolder) {
    return LoadAssetASyncByType(path, core::TypeUtil::TypeObject, table, fn, param, inst, byFolder);
}

// Asks about the same bundle name that is later given to the file sync, so the test and the
// download concern the same bundle.
bool AssetsLoader::NeedDownload(const std::string& path) const {
    return !VFileCache::Instance().IsInLocal(core::PathHelper::GetBundleNameByAssetPath(path, true));
}

int32_t AssetsLoader::LoadAssetASyncByType(const std::string& path, engine::Type type, LuaTable table, LuaFunction fn,
                                           LuaTable param, bool inst, bool byFolder) {
    if (!Guard()) {
        if (fn) {
            try {
                fn.Call(LuaTable{}, param);
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
            }
            fn.Dispose();
        }
        param.Dispose();
        return -1;
    }
    if (path.empty()) {
        Logman::LogError(FormatV("使用加载器 : {0} 异步加载时发生错误，资源路径为空!! ", LoaderName));
        // No id is used up here, and the script function is not called; the return value is the
        // only answer.
        return -2;
    }
    if (NeedDownload(path)) {
        const int32_t id = mLoaderIdentity++;
        auto req = core::CachePool::Instance().GetCache<AssetsDownloadRequest>();
        req->identity = id;
        req->assetPath = path;
        req->type = type;
        req->luaDelegate = std::move(table);
        req->luaFunc = std::move(fn);
        req->param = std::move(param);
        req->inst = inst;
        req->byFolder = byFolder;
        // Stored before Sync is called, because OnDownload finds the request only through this map
        // and ignores an unknown id.
        m_DownloadAssets[id] = req;
        // A weak pointer, so that a waiting download does not keep the loader alive.
        std::weak_ptr<AssetsLoader> weak = weak_from_this();
        const bool local = FileSync::Instance().Sync(
            core::PathHelper::GetBundleNameByAssetPath(path, true), LoaderName,
            [weak](SyncResult r, const core::CallArg& ud) {
                if (auto self = weak.lock()) self->OnDownload(r, ud);
            },
            core::CallArg(id), false);
        // Local after all: the file sync never calls back, so load now.
        if (local) OnDownload(SyncResult::Success, core::CallArg(id));
        return id;
    }
    // Nothing to fetch: the id is taken here and the load starts at once.
    return StartLoad(mLoaderIdentity++, path, type, std::move(table), std::move(fn), std::move(param), inst, byFolder);
}

int32_t AssetsLoader::StartLoad(int32_t id, const std::string& path, engine::Type type, LuaTable table, LuaFunction fn,
                                LuaTable param, bool inst, bool byFolder) {
    auto req = core::CachePool::Instance().GetCache<AssetsLoaderRequest>();
    req->Init(path, std::move(table), std::move(fn), std::move(param));
    // Entered before the load starts. If the answer came while LoadAssetASync was still running,
    // OnLoaded would otherwise find no request and hand the object straight back.
    m_Callbacks[id] = req;
    if (!m_GameLoader) {
        // Without a game loader the request is answered with no object, and the script hears of it
        // before this call returns the id.
        OnLoaded(nullptr, core::CallArg(id));
        return id;
    }
    std::weak_ptr<AssetsLoader> weak = weak_from_this();
    m_GameLoader->LoadAssetASync(
        path, type,
        [weak](engine::Object* obj, const core::CallArg& ud) {
            // If the loader is gone by then, nobody would count the object, so it goes back to the
            // game loader at once.
            if (auto self = weak.lock()) self->OnLoaded(obj, ud);
            else if (obj && GameLoader::Instance()) GameLoader::Instance()->UnLoadGameObject(obj);
        },
        inst, core::CallArg(id), byFolder);
    return id;
}

namespace {
// Gives -1 when the argument holds no int64_t. Ids are counted up from 0, so -1 matches no
// request.
int32_t IdOf(const core::CallArg& ud) {
    const int64_t* v = std::get_if<int64_t>(&ud.value());
    return v ? static_cast<int32_t>(*v) : -1;
}
}  // namespace

void AssetsLoader::OnDownload(SyncResult result, const core::CallArg& userData) {
    const int32_t id = IdOf(userData);
    auto it = m_DownloadAssets.find(id);
    if (it == m_DownloadAssets.end()) return;
    // The shared pointer is copied first, since erasing the entry would otherwise drop the map's
    // hold on the request while it is still needed. With the entry gone, a repeated answer for
    // this id ends at the lookup above.
    std::shared_ptr<AssetsDownloadRequest> req = it->second;
    m_DownloadAssets.erase(it);
    if (result != SyncResult::Success) {
        engine::Debug::LogError("Download Asset Error:" + req->assetPath);
        CallScript(req->luaFunc, req->luaDelegate, nullptr, req->param, id);
        req->Reset();
        return;
    }
    // Reached only after a successful download: a failure is answered to the script above without
    // asking whether the loader is alive.
    if (!Guard()) {
        req->Reset();
        return;
    }
    if (req->assetPath.empty()) {
        Logman::LogError(FormatV("使用加载器 : {0} 异步加载时发生错误，资源路径为空!! ", LoaderName));
        req->Reset();
        return;
    }
    // The references move on to the load request.
    StartLoad(id, req->assetPath, req->type, std::move(req->luaDelegate), std::move(req->luaFunc),
              std::move(req->param), req->inst, req->byFolder);
    // The request is left with plain empty references, whatever state the moves left them in.
    req->luaDelegate = {};
    req->luaFunc = {};
    req->param = {};
}

void AssetsLoader::OnLoaded(engine::Object* obj, const core::CallArg& userData) {
    const int32_t id = IdOf(userData);
    // A released loader is treated as if it had no requests, so its late results take the
    // hand-back path below.
    auto it = LoaderAlive ? m_Callbacks.find(id) : m_Callbacks.end();
    if (it == m_Callbacks.end()) {
        // Nobody waits for this object any more, for example after StopAsyncLoad removed the
        // request. It was never counted, so it is returned here directly.
        if (obj && m_GameLoader) m_GameLoader->UnLoadGameObject(obj);
        return;
    }
    std::shared_ptr<AssetsLoaderRequest> req = it->second;
    m_Callbacks.erase(it);
    // Counted before the script runs, so the script may already call UnLoadAsset on the object
    // inside its callback.
    if (obj) Count(obj);
    CallScript(req->Callback, req->LuaDelegate, obj, req->Param, id);
    core::CachePool::Instance().SetCache(req);
}

// Does not check whether the loader is alive, and the callback holds only the script references,
// not the loader. When true is returned the file sync makes no call, so the caller has to go on by
// itself.
bool AssetsLoader::CheckAndDownLoad(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param) {
    return FileSync::Instance().Sync(
        core::PathHelper::GetBundleNameByAssetPath(path, true), LoaderName,
        [table, fn, param](SyncResult, const core::CallArg&) mutable {
            if (fn) {
                try {
                    fn.Call(table, param);
                } catch (const std::exception& e) {
                    engine::Debug::LogException(e);
                }
            }
            table.Dispose();
            fn.Dispose();
            param.Dispose();
        },
        {}, false);
}

// ------------------------------------------------------------ hand-back

void AssetsLoader::UnLoadAsset(engine::Object* obj) {
    // The same one-second rate window as in LoadAssetSyncByType, with its own counter and time.
    ++mUnloadCount;
    const float t = static_cast<float>(engine::Time::time());
    if (t - mLastUnloadTime > 1) {
        const float rate = static_cast<float>(mUnloadCount) / (t - mLastUnloadTime);
        if (rate > 10) engine::Debug::Log(FormatV("[AB] UnLoadAsset per second: {0} times", rate));
        mLastUnloadTime = t;
        mUnloadCount = 0;
    }
    if (!Guard()) return;
    if (!obj) {
        Logman::LogError(FormatV("使用加载器 : {0} 卸载资源时发生错误，资源为空!!", LoaderName));
        return;
    }
    auto it = m_LoadedAssets.find(obj->GetInstanceID());
    if (it == m_LoadedAssets.end()) {
        Logman::LogError(FormatV("使用加载器 : {0} 卸载资源时发生错误，资源 {0} ({1}) 不受加载器管理!!", LoaderName,
                                 obj->name(), obj->GetInstanceID()));
        return;
    }
    // Holds the slot through the hand-back and past the erase, so it can still be given to the
    // pool.
    std::shared_ptr<AssetRefCount> slot = it->second;
    // The loader may destroy obj (a copy): nothing reads it afterwards.
    const int id = obj->GetInstanceID();
    if (m_GameLoader) m_GameLoader->UnLoadGameObject(obj);
    // An object loaded twice keeps its entry at Count 1 after the first call; the second brings it
    // to 0 and removes it.
    if (--slot->Count <= 0) {
        m_LoadedAssets.erase(id);
        core::CachePool::Instance().SetCache(slot);
    }
}

void AssetsLoader::StopAsyncLoad(int32_t id) {
    if (!Guard()) return;
    // Negative ids, such as the -1 and -2 returned by refused loads, skip the lookup and get their
    // own error text below.
    auto it = id >= 0 ? m_Callbacks.find(id) : m_Callbacks.end();
    if (it != m_Callbacks.end()) {
        auto req = it->second;
        m_Callbacks.erase(it);
        // The game loader is not told: the load runs on, and OnLoaded hands its object back when
        // it finds no request.
        core::CachePool::Instance().SetCache(req);
        return;
    }
    if (id < 0)
        Logman::LogError(FormatV("使用加载器 : {0} 停止异步加载时发生错误，异步加载过程ID {1} 非法!! ", LoaderName, id));
    else
        Logman::LogError(FormatV("使用加载器 : {0} 停止异步加载时发生错误，ID : {0} 的资源已经加载完成或者ID未使用，经检查!!",
                                 LoaderName, id));
}

void AssetsLoader::PrintInfo() {
    if (!Guard()) return;
    // One stream shared by all loaders and kept between calls, which is why it has to be emptied
    // at the end.
    static std::ostringstream m_SB;
    m_SB << "------------------Assets Loader Info------------------\n" << LoaderName << "\n"
         << "---------------------------------------\n";
    if (!m_LoadedAssets.empty()) {
        m_SB << "Already loaded assets : \n";
        for (auto& [id, slot] : m_LoadedAssets) {
            if (slot->Obj) m_SB << slot->Obj->name() << ", " << slot->Count << "\n";
            else m_SB << "Null\n";
        }
        m_SB << "---------------------------------------\n";
    }
    if (!m_Callbacks.empty()) {
        m_SB << "Loading assets : \n";
        for (auto& [id, req] : m_Callbacks) m_SB << req->AssetPath << "\n";
    }
    Logman::Log(m_SB.str());
    m_SB.str(std::string());
    // str only replaces the text; clear resets the stream's error flags.
    m_SB.clear();
}

void AssetsLoader::Reset() {
    // Copied because LoaderName is cleared below, while the file sync still needs the name to find
    // this loader's callbacks.
    const std::string name = LoaderName;
    // Set before anything is handed back, so guarded calls made during the teardown are refused.
    LoaderAlive = false;
    mLoaderIdentity = 0;
    LoaderName.clear();
    // Moved into a local, like the two maps below, so that nothing called from the loop can change
    // the map being walked. The clear is needed because a moved-from map is only promised to be
    // valid, not empty.
    auto callbacks = std::move(m_Callbacks);
    m_Callbacks.clear();
    for (auto& [id, req] : callbacks) {
        // Pending loads are given back by path, as there is no object yet. Their script functions
        // are not called.
        if (m_GameLoader) m_GameLoader->UnLoadAssetUnit(req->AssetPath);
        core::CachePool::Instance().SetCache(req);
    }
    auto loaded = std::move(m_LoadedAssets);
    m_LoadedAssets.clear();
    for (auto& [id, slot] : loaded) {
        engine::Object* obj = slot->Obj.get();
        if (obj) {
            if (auto* go = dynamic_cast<engine::GameObject*>(obj)) go->transform()->SetParent(nullptr);
            // One hand-back for each counted load: a Count of 3 gives three calls, unless the
            // object is gone earlier.
            for (int32_t i = 0; i < slot->Count && m_GameLoader; ++i) {
                if (!slot->Obj) break;  // a hand-back destroyed the copy
                m_GameLoader->UnLoadGameObject(slot->Obj.get());
            }
        }
        core::CachePool::Instance().SetCache(slot);
    }
    // An unnamed loader has no name to clear by, and HasInstance avoids asking for a file sync
    // that does not exist.
    if (!name.empty() && FileSync::HasInstance()) FileSync::Instance().ClearCallback(name);
    auto downloads = std::move(m_DownloadAssets);
    m_DownloadAssets.clear();
    for (auto& [id, req] : downloads) core::CachePool::Instance().SetCache(req);
}

}  // namespace vaskor::content
