#include "core/PathHelper.h"

#include <filesystem>

#include "core/BundleManifestView.h"
#include "core/CommTools.h"
#include "core/SearchHelper.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::core {

namespace {

constexpr int32_t kFlagInPackage = 2;
constexpr int32_t kFlagInstallTime = 64;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

// Everything before the extension of the last path element, plus the bundle
// extension.
std::string ChangeToBundleExtension(const std::string& path) {
    const size_t lastSep = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    const bool hasExt = dot != std::string::npos && (lastSep == std::string::npos || dot > lastSep);
    std::string out = hasExt ? path.substr(0, dot) : path;
    out += AppConst::AssetBundleExtName;
    return out;
}

// The path checks shared by asset paths and bundle names; backslashes are
// the caller's concern.
std::optional<std::string> CheckCommon(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\0') != std::string_view::npos) return "NUL in path";
    if (path.front() == '/' || path.front() == '\\') return "absolute path";
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z')))
        return "drive prefix";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return "\"..\" element";
        start = end + 1;
    }
    return std::nullopt;
}

void LogConsoleError(std::string_view fmt, std::string_view arg) { engine::Debug::LogError(engine::FormatV(fmt, arg)); }

}  // namespace

std::string PathHelper::PercentEncode(std::string_view text, bool keepSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '.' || c == '_' || c == '~' || (keepSlash && c == '/');
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string PathHelper::DataPath() {
    const std::string& p = engine::Application::persistentDataPath();
    if (!p.empty()) return p;
    return "/data/data/" + engine::Application::identifier() + "/files";
}
std::string PathHelper::StreamingPath() { return engine::Application::streamingAssetsPath(); }
std::string PathHelper::S_AssetBundlePath() { return StreamingPath() + "/AssetBundles"; }
std::string PathHelper::S_AssetPackPath() { return StreamingPath() + "/assetpack/AssetBundles"; }
std::string PathHelper::P_AssetBundlePath() { return DataPath() + "/AssetBundles"; }
std::string PathHelper::DownloadTempPath() { return DataPath() + "/DownloadTemp"; }
std::string PathHelper::LuaDirPath() { return engine::Application::dataPath() + "/../LuaProj/LuaScripts"; }
std::string SearchHelper::LuaDir() { return engine::Application::dataPath() + "/../LuaProj/LuaScripts"; }

std::string PathHelper::ToLowerInvariant(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c));
            ++i;
            continue;
        }
        // Two-byte sequences hold the Latin-1, Greek and Cyrillic letters.
        if (c >= 0xC2 && c < 0xE0 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            char32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) ||
                (cp >= 0x410 && cp <= 0x42F))
                cp += 0x20;
            else if (cp >= 0x400 && cp <= 0x40F)
                cp += 0x50;
            AppendUtf8(out, cp);
            i += 2;
            continue;
        }
        out.push_back(static_cast<char>(c));
        ++i;
    }
    return out;
}

std::optional<std::string> PathHelper::CheckRelativePath(std::string_view path) {
    if (path.find('\\') != std::string_view::npos) return "backslash in path";
    return CheckCommon(path);
}

std::string PathHelper::GetBundleNameByAssetPath(std::string_view assetPath, bool byFolder) {
    if (assetPath.empty()) return {};
    if (auto why = CheckCommon(ReplaceBackSlash(assetPath))) {
        engine::Debug::LogError(engine::FormatV("资源路径不合法 {0}：{1}", assetPath, *why));
        return {};
    }
    const std::string lower = ToLowerInvariant(assetPath);
    for (std::string_view entry : SearchHelper::AssetBundleByFile) {
        if (lower.find(ToLowerInvariant(entry)) != std::string::npos) return ChangeToBundleExtension(lower);
    }
    if (!byFolder) return ChangeToBundleExtension(lower);
    const std::string slashed = ReplaceBackSlash(lower);
    const size_t sep = slashed.rfind('/');
    if (sep == std::string::npos || sep == 0) return {};
    return slashed.substr(0, sep) + std::string(AppConst::AssetBundleExtName);
}

std::string PathHelper::GetBundlePathByBundleName(std::string_view name, bool errorLog) {
    if (name.empty()) return {};
    if (auto why = CheckRelativePath(name)) {
        engine::Debug::LogError(engine::FormatV("AB包名不合法 {0}：{1}", name, *why));
        return {};
    }
    if (!CommTools::IsCoverInstall()) {
        std::string candidate = P_AssetBundlePath() + "/" + std::string(name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    if (!IsInPackage(name, errorLog) || IsInInstallTime(name, errorLog)) return {};
    // The package's copy stands in only for the bundle the manifest names.
    if (auto manifest = CurrentManifest::Get(); manifest && !manifest->PackageCopyIsNamed(name)) {
        engine::Debug::LogWarning(engine::FormatV("包内的 {0} 不是版本信息所列的版本，不使用", name));
        return {};
    }
    return S_AssetBundlePath() + "/" + std::string(name);
}

bool PathHelper::IsInPackage(std::string_view name, bool errorLog) {
    auto manifest = CurrentManifest::Get();
    if (!manifest) {
        if (errorLog) engine::Debug::LogError("版本信息为空！");
        return false;
    }
    if (manifest->IsMainBundlePath(name)) return true;
    if (auto flags = manifest->RecordFlags(name)) {
        if (*flags & kFlagInPackage) return true;
        if (errorLog) LogConsoleError("包名为 {0} 的资源未包含在首包内！", name);
        return false;
    }
    if (errorLog) LogConsoleError("未找到包名为 {0} 的记录！", name);
    return false;
}

bool PathHelper::IsInInstallTime(std::string_view name, bool errorLog) {
    auto manifest = CurrentManifest::Get();
    if (!manifest) {
        if (errorLog) engine::Debug::LogError("版本信息为空！");
        return false;
    }
    if (auto flags = manifest->RecordFlags(name)) return (*flags & kFlagInstallTime) != 0;
    if (errorLog) LogConsoleError("未找到包名为 {0} 的记录！", name);
    return false;
}

std::string PathHelper::GetMotorPath(std::string_view path, bool includeAssets) {
    std::string p = ReplaceBackSlash(path);
    const std::string& dataPath = engine::Application::dataPath();
    if (!dataPath.empty() && p.find(dataPath) != std::string::npos) {
        if (includeAssets) return "Assets" + ReplaceAll(p, dataPath, "");
        return ReplaceAll(p, dataPath + "/", "");
    }
    if (includeAssets) return p;
    return ReplaceAll(p, "Assets", "");
}

std::string PathHelper::ReplaceBackSlash(std::string_view origin) {
    std::string s(origin);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

std::string PathHelper::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string x = ReplaceBackSlash(a);
    std::string y = ReplaceBackSlash(b);
    if (!x.empty() && x.back() == '/') x.pop_back();
    if (!y.empty() && y.front() == '/') y.erase(0, 1);
    return x + "/" + y;
}

// ------------------------------------------------------------ current manifest

namespace {
std::shared_ptr<const IBundleManifest>& CurrentSlot() {
    static std::shared_ptr<const IBundleManifest> slot;
    return slot;
}
}  // namespace

std::shared_ptr<const IBundleManifest> CurrentManifest::Get() { return CurrentSlot(); }
void CurrentManifest::Set(std::shared_ptr<const IBundleManifest> manifest) { CurrentSlot() = std::move(manifest); }

}  // namespace vaskor::core
