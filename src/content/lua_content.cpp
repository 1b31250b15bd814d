// What scripts see of the named loaders, the file sync's progress trackers
// and batch sync queues, the on-demand resource id component, and the
// static LuaFileSync.

#include "content/AssetsLoaderManager.h"
#include "content/DynPrefabObject.h"
#include "content/FileSyncQueue.h"
#include "content/LuaFileSync.h"
#include "content/ProgressTracker.h"
#include "engine/lua/Lua.h"

namespace vaskor::content {

using namespace engine::lua;

// Fills the registry class by class. The quoted strings are the names scripts use, so renaming a
// C++ member needs a change only inside its lambda, while changing a string breaks the scripts
// that use it. Nearly every row is a small lambda without captures that forwards to the object
// passed in, so the rows hold no state of their own. A property given one lambda has no setter
// here; one given two can also be assigned. Instance returns the singleton's address, so no second
// manager is made for scripts.
void RegisterContentArea(Registry& r) {
    using Mgr = AssetsLoaderManager;
    // The singleton base as a class of its own: it is what makes
    // AssetsLoaderManager.Instance reachable.
    r.Class<core::Singleton<Mgr>>("Vaskor.Core.Runtime.Singleton_Vaskor_Asset_Runtime_AssetsLoaderManager")
        .Static("Instance", [] { return &Mgr::Instance(); });
    // Names the singleton class registered just above as its base. ReleaseLoader has two rows that
    // differ only in argument type: one takes the loader's name, the other the loader itself as a
    // shared pointer.
    r.Class<Mgr, core::Singleton<Mgr>>("Vaskor.Asset.Runtime.AssetsLoaderManager")
        .Method("GetLoader", [](Mgr& m, const std::string& name) { return m.GetLoader(name); })
        .Method("HasLoader", [](Mgr& m, const std::string& name) { return m.HasLoader(name); })
        .Method("ReleaseLoader", [](Mgr& m, const std::string& name) { return m.ReleaseLoader(name); })
        .Method("ReleaseLoader", [](Mgr& m, std::shared_ptr<AssetsLoader> l) { return m.ReleaseLoader(l); })
        .Method("PrintInfo", [](Mgr& m) { m.PrintInfo(); });

    using L = AssetsLoader;
    using T = LuaTable;
    using F = LuaFunction;
    // Default arguments of a C++ method do not carry through a lambda, so each argument count a
    // script may use has a row of its own. LoadAssetSync can be called with p, with p and i, or
    // with p, i and f; what is left out is settled by the C++ method. Mind the fifth argument of
    // the async calls: for sprites, meshes and audio clips it is b, but for LoadAssetASync it is
    // i, and b comes sixth. Scripts can also construct a loader directly, in which case Init is a
    // separate call that passes the name.
    r.Class<L>("Vaskor.Asset.Runtime.AssetsLoader")
        .Constructor<>()
        .Property("LoaderName", [](const L& l) { return l.LoaderName; })
        .Property("LoaderAlive", [](const L& l) { return l.LoaderAlive; })
        .Method("Init", [](L& l, const std::string& n) { l.Init(n); })
        .Method("LoadSpriteSync", [](L& l, const std::string& p) { return l.LoadSpriteSync(p); })
        .Method("LoadSpriteSync", [](L& l, const std::string& p, bool f) { return l.LoadSpriteSync(p, f); })
        .Method("LoadMeshSync", [](L& l, const std::string& p) { return l.LoadMeshSync(p); })
        .Method("LoadMeshSync", [](L& l, const std::string& p, bool f) { return l.LoadMeshSync(p, f); })
        .Method("LoadAudioClipSync", [](L& l, const std::string& p) { return l.LoadAudioClipSync(p); })
        .Method("LoadAudioClipSync", [](L& l, const std::string& p, bool f) { return l.LoadAudioClipSync(p, f); })
        .Method("LoadAssetSync", [](L& l, const std::string& p) { return l.LoadAssetSync(p); })
        .Method("LoadAssetSync", [](L& l, const std::string& p, bool i) { return l.LoadAssetSync(p, i); })
        .Method("LoadAssetSync", [](L& l, const std::string& p, bool i, bool f) { return l.LoadAssetSync(p, i, f); })
        .Method("LoadSpriteASync", [](L& l, const std::string& p, T t, F f, T a) { return l.LoadSpriteASync(p, t, f, a); })
        .Method("LoadSpriteASync",
                [](L& l, const std::string& p, T t, F f, T a, bool b) { return l.LoadSpriteASync(p, t, f, a, b); })
        .Method("LoadMeshASync", [](L& l, const std::string& p, T t, F f, T a) { return l.LoadMeshASync(p, t, f, a); })
        .Method("LoadMeshASync",
                [](L& l, const std::string& p, T t, F f, T a, bool b) { return l.LoadMeshASync(p, t, f, a, b); })
        .Method("LoadAudioClipASync",
                [](L& l, const std::string& p, T t, F f, T a) { return l.LoadAudioClipASync(p, t, f, a); })
        .Method("LoadAudioClipASync",
                [](L& l, const std::string& p, T t, F f, T a, bool b) { return l.LoadAudioClipASync(p, t, f, a, b); })
        .Method("LoadAssetASync", [](L& l, const std::string& p, T t, F f, T a) { return l.LoadAssetASync(p, t, f, a); })
        .Method("LoadAssetASync",
                [](L& l, const std::string& p, T t, F f, T a, bool i) { return l.LoadAssetASync(p, t, f, a, i); })
        .Method("LoadAssetASync", [](L& l, const std::string& p, T t, F f, T a, bool i,
                                     bool b) { return l.LoadAssetASync(p, t, f, a, i, b); })
        .Method("NeedDownload", [](const L& l, const std::string& p) { return l.NeedDownload(p); })
        .Method("CheckAndDownLoad", [](L& l, const std::string& p, T t, F f, T a) { return l.CheckAndDownLoad(p, t, f, a); })
        .Method("UnLoadAsset", [](L& l, engine::Object* o) { l.UnLoadAsset(o); })
        .Method("StopAsyncLoad", [](L& l, int32_t id) { l.StopAsyncLoad(id); })
        .Method("PrintInfo", [](L& l) { l.PrintInfo(); })
        .Method("Reset", [](L& l) { l.Reset(); });

    using P = ProgressTracker;
    // AutoRemoveFrame and Key can be written by scripts; progress, end state and fail count are
    // only read, and as method calls, unlike the queue below, where Progress is a property. The
    // Key setter takes its string by value so that it can move it into the tracker. There is no
    // Constructor row, in contrast to AssetsLoader.
    r.Class<P>("Vaskor.ProgressTracker", RowKind::Lazy)
        .Property("AutoRemoveFrame", [](const P& p) { return p.AutoRemoveFrame; }, [](P& p, int32_t v) { p.AutoRemoveFrame = v; })
        .Property("Key", [](const P& p) { return p.Key; }, [](P& p, std::string v) { p.Key = std::move(v); })
        .Method("AddVFileByPath", [](P& p, const std::string& path) { p.AddVFileByPath(path); })
        .Method("ResetFail", [](P& p) { p.ResetFail(); })
        .Method("GetProgress", [](const P& p) { return p.GetProgress(); })
        .Method("IsEnd", [](const P& p) { return p.IsEnd(); })
        .Method("GetFailCount", [](const P& p) { return p.GetFailCount(); })
        .Method("IsFinish", [](const P& p) { return p.IsFinish(); })
        .Method("Clear", [](P& p) { p.Clear(); });

    using Q = FileSyncQueue;
    // Scripts see seven read-only properties, though behind them SuccCount, ErrorCount and
    // AllFileSize are plain fields and ID, MaxCount, Speed and Progress are calls. Turning one
    // into the other in C++ needs a change in the lambda but none in the scripts. Both callback
    // setters take a table together with a function and pass the pair on unchanged.
    r.Class<Q>("Vaskor.FileSyncQueue", RowKind::Eager)
        .Property("ID", [](const Q& q) { return q.ID(); })
        .Property("SuccCount", [](const Q& q) { return q.SuccCount; })
        .Property("ErrorCount", [](const Q& q) { return q.ErrorCount; })
        .Property("AllFileSize", [](const Q& q) { return q.AllFileSize; })
        .Property("MaxCount", [](const Q& q) { return q.MaxCount(); })
        .Property("Speed", [](const Q& q) { return q.Speed(); })
        .Property("Progress", [](const Q& q) { return q.Progress(); })
        .Method("StartSync", [](Q& q) { q.StartSync(); })
        .Method("RecoverPause", [](Q& q) { q.RecoverPause(); })
        .Method("Pause", [](Q& q) { q.Pause(); })
        .Method("CancelPause", [](Q& q) { q.CancelPause(); })
        .Method("RefreshQueue", [](Q& q) { q.RefreshQueue(); })
        .Method("SetLuaStepCallback", [](Q& q, T t, F f) { q.SetLuaStepCallback(t, f); })
        .Method("SetLuaEndCallback", [](Q& q, T t, F f) { q.SetLuaEndCallback(t, f); })
        .Method("Clear", [](Q& q) { q.Clear(); })
        .Method("Release", [](Q& q) { q.Release(); });

    // The only row here bound by a member pointer instead of a lambda, so it follows the type of
    // resId by itself.
    r.Class<DynamicRes, engine::Object>("Vaskor.DynamicRes", RowKind::Lazy).Field("resId", &DynamicRes::resId);

    // What a file-sync batch or sort weight reads of a bundle file.
    r.Class<VFile>("Vaskor.VFile", RowKind::Lazy)
        .Property("Path", [](const VFile& f) { return f.Path(); })
        .Property("FileSize", [](const VFile& f) { return f.FileSize(); })
        .Property("DownloadSize", [](const VFile& f) { return f.DownloadSize; });
    // Adds the static LuaFileSync to the same registry, with its rows kept in a function of their
    // own.
    RegisterLuaFileSync(r);
}

}  // namespace vaskor::content
