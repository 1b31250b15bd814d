// What scripts see of the core's paths, content versions and zoom store:
// PathHelper and CommTools (all static) and SceneZoom.

#include "core/CommTools.h"
#include "core/PathHelper.h"
#include "core/SceneZoom.h"
#include "engine/lua/Lua.h"

namespace vaskor::script {

using namespace engine::lua;

// Describes PathHelper and CommTools as static-only classes and SceneZoom as a class with objects.
// The names must match the rows in MakeRegistryRows letter for letter, or the class loses its
// place in the fixed order and follows the rows of its kind.
void RegisterCorePathsArea(Registry& r) {
    using core::PathHelper;
    // An empty tag, since Class needs a type while everything bound to this row calls static
    // functions and no object is involved. CommTools gets a tag of its own below.
    struct PathHelperStatics {};
    auto p = r.Class<PathHelperStatics>("Vaskor.Core.Runtime.PathHelper");
    p.info()->staticOnly = true;
    // Copies the text into a std::string that the getter owns, so the view passed in need not
    // outlive this call. The helper itself holds p by reference and is used only within this
    // function.
    auto text = [&p](const char* name, std::string_view value) {
        p.Static(name, [v = std::string(value)] { return v; });
    };
    text("Separator", PathHelper::Separator);
    text("BackSlash", PathHelper::BackSlash);
    text("LuaRootDir", PathHelper::LuaRootDir);
    text("PlatformDir", PathHelper::PlatformDir);
    text("InternationalLuaDirPath", PathHelper::InternationalLuaDirPath);
    text("LuaDirPathInProject", PathHelper::LuaDirPathInProject);
    text("LuaDirPathInProject32", PathHelper::LuaDirPathInProject32);
    // From here on the getters call PathHelper on every read, unlike the texts above, which are
    // fixed at registration.
    p.Static("DataPath", [] { return PathHelper::DataPath(); })
        .Static("StreamingPath", [] { return PathHelper::StreamingPath(); })
        .Static("S_AssetBundlePath", [] { return PathHelper::S_AssetBundlePath(); })
        .Static("S_AssetPackPath", [] { return PathHelper::S_AssetPackPath(); })
        .Static("P_AssetBundlePath", [] { return PathHelper::P_AssetBundlePath(); })
        .Static("DownloadTempPath", [] { return PathHelper::DownloadTempPath(); })
        .Static("LuaDirPath", [] { return PathHelper::LuaDirPath(); })
        .Method("GetBundleNameByAssetPath",
                [](const std::string& path, bool byFolder) { return PathHelper::GetBundleNameByAssetPath(path, byFolder); })
        .Method("GetBundlePathByBundleName", [](const std::string& name, bool errorLog) {
            return PathHelper::GetBundlePathByBundleName(name, errorLog);
        })
        .Method("IsInPackage", [](const std::string& name, bool errorLog) { return PathHelper::IsInPackage(name, errorLog); })
        .Method("IsInInstallTime",
                [](const std::string& name, bool errorLog) { return PathHelper::IsInInstallTime(name, errorLog); })
        .Method("GetMotorPath",
                [](const std::string& path, bool includeAssets) { return PathHelper::GetMotorPath(path, includeAssets); })
        .Method("ReplaceBackSlash", [](const std::string& origin) { return PathHelper::ReplaceBackSlash(origin); })
        .Method("Combine", [](const std::string& a, const std::string& b) { return PathHelper::Combine(a, b); });

    using core::CommTools;
    struct CommToolsStatics {};
    auto c = r.Class<CommToolsStatics>("Vaskor.Core.Runtime.CommTools");
    c.info()->staticOnly = true;
    // One function makes a value that scripts can only read; AppBaseVersion and IsCoverInstall
    // pass a second one, which writes through CommTools. CountSize takes a double and drops the
    // fraction before the call, so 1536.9 arrives as 1536.
    c.Static("VersionKey", [] { return std::string(CommTools::VersionKey); })
        .Static("AppBaseVersionKey", [] { return std::string(CommTools::AppBaseVersionKey); })
        .Static("Version", [] { return CommTools::Version(); })
        .Static("AppBaseVersion", [] { return CommTools::AppBaseVersion(); },
                [](const std::string& v) { CommTools::SetAppBaseVersion(v); })
        .Static("IsCoverInstall", [] { return CommTools::IsCoverInstall(); },
                [](bool v) { CommTools::SetIsCoverInstall(v); })
        .Method("GetGameAppInstallTime", [] { return CommTools::GetGameAppInstallTime(); })
        .Method("CountSize", [](double size) { return CommTools::CountSize(static_cast<int64_t>(size)); });

    using core::SceneZoom;
    // Bound as the real type, so a script can construct its own object or take the shared one.
    // Instance hands out a pointer, not a copy, so that what a script sets there reaches the
    // object the client uses. The zoom fields are bound directly, and writing one does not go
    // through SetZoomLimitSize or SetCurZoomSize.
    r.Class<SceneZoom>("Vaskor.Core.Runtime.SceneZoom", RowKind::Lazy)
        .Constructor<>()
        .Static("Instance", [] { return &SceneZoom::Instance(); })
        .Field("maxZoomSize", &SceneZoom::maxZoomSize)
        .Field("minZoomSize", &SceneZoom::minZoomSize)
        .Field("curZoomSize", &SceneZoom::curZoomSize)
        .Method("SetZoomLimitSize", &SceneZoom::SetZoomLimitSize)
        .Method("SetCurZoomSize", &SceneZoom::SetCurZoomSize)
        .ToString([](const SceneZoom&) { return std::string("Vaskor.Core.Runtime.SceneZoom"); });
}

}  // namespace vaskor::script
