#pragma once
// A named loader handle for scripts: every object it hands out is counted
// (per engine instance id) and handed back to the asset loader on
// UnLoadAsset or, all at once, on Reset. Asynchronous loads answer through a
// script function with (table, object or nil, parameter table, request id);
// a bundle that is not on the device with all its dependencies is first
// fetched by the file sync under the loader's name, and the download and the
// load that follows share one request id. A failed download or load answers
// nil in place of the object.
//
// Request ids start at 0 and grow by one per accepted asynchronous request;
// -1 answers a request on a released loader, -2 an empty path. A released
// loader refuses every guarded operation with an error log.
//
// Script references (table, function, parameter table) are owned by the
// request until it is answered, stopped or reset. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "content/FileSync.h"
#include "content/GameLoader.h"
#include "core/CachePool.h"
#include "engine/Object.h"
#include "engine/Type.h"
#include "engine/lua/Lua.h"

namespace vaskor::content {



struct AssetsLoaderRequest final : core::ICache {
    std::string AssetPath;
    engine::lua::LuaTable LuaDelegate;
    engine::lua::LuaFunction Callback;
    engine::lua::LuaTable Param;
    void Init(std::string path, engine::lua::LuaTable table, engine::lua::LuaFunction fn, engine::lua::LuaTable param);
    void Reset() override;
};

struct AssetsDownloadRequest final : core::ICache {
    int32_t identity = 0;
    std::string assetPath;
    engine::Type type;
    engine::lua::LuaTable luaDelegate;
    engine::lua::LuaFunction luaFunc;
    engine::lua::LuaTable param;
    bool inst = false;
    bool byFolder = true;
    // Releases the script references (a dropped request holds none).
    void Reset() override;
};

class AssetsLoader final : public core::ICache, public std::enable_shared_from_this<AssetsLoader> {
public:
    struct AssetRefCount final : core::ICache {
        engine::Ref<engine::Object> Obj;
        int32_t Count = 0;
        void Reset() override {
            Count = 0;
            Obj.reset();
        }
    };

#ifdef NDEBUG
    static constexpr bool kDevelopmentBuild = false;
#else
    static constexpr bool kDevelopmentBuild = true;
#endif

    AssetsLoader();
    ~AssetsLoader() override;

    void Init(const std::string& loaderName);

    engine::Object* LoadSpriteSync(const std::string& path, bool byFolder = true);
    engine::Object* LoadMeshSync(const std::string& path, bool byFolder = true);
    engine::Object* LoadAudioClipSync(const std::string& path, bool byFolder = true);
    engine::Object* LoadAssetSync(const std::string& path, bool inst = false, bool byFolder = true);
    engine::Object* LoadAssetSyncByType(const std::string& path, engine::Type type, bool inst, bool byFolder);

    using LuaTable = engine::lua::LuaTable;
    using LuaFunction = engine::lua::LuaFunction;
    int32_t LoadSpriteASync(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param, bool byFolder = true);
    int32_t LoadMeshASync(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param, bool byFolder = true);
    int32_t LoadAudioClipASync(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param,
                               bool byFolder = true);
    int32_t LoadAssetASync(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param, bool inst = false,
                           bool byFolder = true);
    int32_t LoadAssetASyncByType(const std::string& path, engine::Type type, LuaTable table, LuaFunction fn,
                                 LuaTable param, bool inst, bool byFolder);

    bool NeedDownload(const std::string& path) const;
    // Fetches the bundle of `path`; when that ends (whatever the result) the
    // function is called with (table, param). True when already local.
    bool CheckAndDownLoad(const std::string& path, LuaTable table, LuaFunction fn, LuaTable param);
    void UnLoadAsset(engine::Object* obj);
    void StopAsyncLoad(int32_t id);
    void PrintInfo();
    void Reset() override;

    std::string LoaderName;
    bool LoaderAlive = true;

    // What tests and the debug dump read.
    int32_t CountOf(engine::Object* obj) const;
    size_t LoadedCount() const { return m_LoadedAssets.size(); }
    size_t PendingLoads() const { return m_Callbacks.size(); }
    size_t PendingDownloads() const { return m_DownloadAssets.size(); }

private:
    bool Guard() const;
    int32_t StartLoad(int32_t id, const std::string& path, engine::Type type, LuaTable table, LuaFunction fn,
                      LuaTable param, bool inst, bool byFolder);
    void OnDownload(SyncResult result, const core::CallArg& userData);
    void OnLoaded(engine::Object* obj, const core::CallArg& userData);
    void Count(engine::Object* obj);
    static void CallScript(const LuaFunction& fn, const LuaTable& table, engine::Object* obj, const LuaTable& param,
                           int32_t id);

    int32_t mLoaderIdentity = 0;
    std::unordered_map<int, std::shared_ptr<AssetRefCount>> m_LoadedAssets;
    std::map<int32_t, std::shared_ptr<AssetsLoaderRequest>> m_Callbacks;
    engine::Ref<GameLoader> m_GameLoader;
    int32_t mLoadSyncCount = 0;
    float mLastLoadTime = 0;
    int32_t mUnloadCount = 0;
    float mLastUnloadTime = 0;
    std::map<int32_t, std::shared_ptr<AssetsDownloadRequest>> m_DownloadAssets;
};

}  // namespace vaskor::content
