#include "content/VersionInfos.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/EncryptUtil.h"
#include "core/PathHelper.h"
#include "core/SearchHelper.h"
#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::content {

using core::PathHelper;
using json = nlohmann::json;

namespace {

void LogError(std::string_view m) { engine::Debug::LogError(m); }
void LogInfo(std::string_view m) { engine::Debug::Log(m); }

// ------------------------------------------------------------------ reading

// Thrown inside the parser only; AnalysisVersionInfos turns it into a log.
struct NotAManifest {};

void ReadString(const json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_string()) throw NotAManifest{};
    out = it->get_ref<const std::string&>();
}

template <class Int>
void ReadInt(const json& obj, const char* key, Int& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (it->is_number_integer() && !it->is_number_unsigned()) {
        const int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) throw NotAManifest{};
        out = static_cast<Int>(v);
    } else if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) throw NotAManifest{};
        out = static_cast<Int>(v);
    } else {
        throw NotAManifest{};
    }
}

// A record object; null stays a null record.
ABRecordPtr ReadRecord(const json& v) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw NotAManifest{};
    auto r = std::make_shared<ABRecord>();
    ReadString(v, "m_ABPath", r->m_ABPath);
    ReadString(v, "m_Hash", r->m_Hash);
    ReadString(v, "m_MD5", r->m_MD5);
    if (auto it = v.find("m_AssetKinds"); it != v.end() && !it->is_null()) {
        if (!it->is_array()) throw NotAManifest{};
        r->m_AssetKinds.reserve(it->size());
        for (const json& k : *it) {
            if (!k.is_string()) throw NotAManifest{};
            r->m_AssetKinds.push_back(k.get_ref<const std::string&>());
        }
    }
    ReadInt(v, "m_BundleSize", r->m_BundleSize);
    int32_t flags = static_cast<int32_t>(r->m_InPackage);
    ReadInt(v, "m_InPackage", flags);
    r->m_InPackage = static_cast<ABInPackageState>(flags);
    return r;
}

// The path of a record from outside, as a log can show it (NULs and control
// characters escaped).
std::string Printable(const std::string& path) { return json(path).dump(-1, ' ', false, json::error_handler_t::replace); }

bool AcceptPath(const ABRecord& r) {
    if (auto why = PathHelper::CheckRelativePath(r.m_ABPath)) {
        LogError(engine::FormatV("非法的AB包路径 {0}，已忽略：{1}", Printable(r.m_ABPath), *why));
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ writing

void AppendEscaped(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

void AppendRecord(std::string& out, const ABRecord* r) {
    if (!r) {
        out += "null";
        return;
    }
    out += "{\"m_ABPath\":";
    AppendEscaped(out, r->m_ABPath);
    out += ",\"m_Hash\":";
    AppendEscaped(out, r->m_Hash);
    out += ",\"m_MD5\":";
    AppendEscaped(out, r->m_MD5);
    out += ",\"m_AssetKinds\":[";
    for (size_t i = 0; i < r->m_AssetKinds.size(); ++i) {
        if (i) out.push_back(',');
        AppendEscaped(out, r->m_AssetKinds[i]);
    }
    out += "],\"m_BundleSize\":";
    out += std::to_string(r->m_BundleSize);
    out += ",\"m_InPackage\":";
    out += std::to_string(static_cast<int32_t>(r->m_InPackage));
    out.push_back('}');
}

// Writes `text` to "<path>.tmp", flushes it to the device, and renames it over
// `path`. On failure the temp file is removed and `error` says why.
bool ReplaceFile(const std::string& path, std::string_view text, std::string& error) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Whole file as text, refusing files above the cap before allocating.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (size > VersionInfos::kMaxFileBytes) {
        error = "file too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        error = "short read";
        return false;
    }
    return true;
}

bool HasKindIn(const ABRecord& r, const KindList& kinds) {
    for (const std::string& k : r.m_AssetKinds)
        if (std::find(kinds.begin(), kinds.end(), k) != kinds.end()) return true;
    return false;
}

void EraseFirst(ABRecordList& list, const ABRecordPtr& r) {
    auto it = std::find(list.begin(), list.end(), r);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// ---------------------------------------------------------------- RecordPathMap

ABRecordPtr RecordPathMap::Find(std::string_view path) const {
    auto it = index_.find(path);
    return it == index_.end() ? nullptr : slots_[it->second];
}

void RecordPathMap::Insert(const ABRecordPtr& record) {
    size_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        slots_[slot] = record;
    } else {
        slot = slots_.size();
        slots_.push_back(record);
    }
    index_.emplace(record->m_ABPath, slot);
}

bool RecordPathMap::Erase(std::string_view path) {
    auto it = index_.find(path);
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
    return true;
}

void RecordPathMap::Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
}

ABRecordList RecordPathMap::Values() const {
    ABRecordList out;
    out.reserve(index_.size());
    for (const ABRecordPtr& r : slots_)
        if (r) out.push_back(r);
    return out;
}

// ---------------------------------------------------------------- VersionInfos

bool VersionInfos::IsMainBundlePath(std::string_view abPath) const {
    return m_MainAssetBundle && m_MainAssetBundle->m_ABPath == abPath;
}

std::optional<int32_t> VersionInfos::RecordFlags(std::string_view abPath) const {
    ABRecordPtr r = PathMap.Find(abPath);
    if (!r) return std::nullopt;
    return static_cast<int32_t>(r->m_InPackage);
}

std::shared_ptr<VersionInfos> VersionInfos::AnalysisVersionInfos(std::string_view text, bool init) {
    if (text.empty()) {
        LogError("Json为空!");
        return nullptr;
    }
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogError("转换失败!");
        return nullptr;
    }
    auto vi = std::make_shared<VersionInfos>();
    try {
        ReadString(doc, "m_Version", vi->m_Version);
        ReadString(doc, "m_Platform", vi->m_Platform);
        if (auto it = doc.find("m_ABRecords"); it != doc.end() && !it->is_null()) {
            if (!it->is_array()) throw NotAManifest{};
            vi->m_ABRecords.reserve(it->size());
            for (const json& rv : *it) {
                ABRecordPtr r = ReadRecord(rv);
                if (r && !AcceptPath(*r)) continue;
                vi->m_ABRecords.push_back(std::move(r));
            }
        }
        if (auto it = doc.find("m_MainAssetBundle"); it != doc.end()) {
            ABRecordPtr r = ReadRecord(*it);
            if (r && AcceptPath(*r)) vi->m_MainAssetBundle = std::move(r);
        }
    } catch (const NotAManifest&) {
        LogError("转换失败!");
        return nullptr;
    }
    if (init) vi->Init();
    return vi;
}

std::shared_ptr<VersionInfos> VersionInfos::GetVersionInfos(const std::string& path, bool init) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        LogError(engine::FormatV("{0} 文件不存在！", path));
        return nullptr;
    }
    std::string text;
    std::string error;
    if (!ReadWholeFile(path, text, error)) {
        LogError(engine::FormatV("{0} {1}!", path, error));
        return nullptr;
    }
    auto vi = AnalysisVersionInfos(text, init);
    if (!vi) LogError("解析VersionInfos失败 " + path);
    return vi;
}

std::shared_ptr<VersionInfos> VersionInfos::GetVersionInfosFromStreamingAssets(bool init) {
    // The package's files are plain files of the streaming-assets folder in
    // this engine; its loader answers at once.
    const std::string path = PathHelper::Combine(PathHelper::StreamingPath(), core::SearchHelper::VersionInfosPath);
    std::string text;
    std::string error;
    if (!ReadWholeFile(path, text, error)) {
        LogError("加载VersionInfos失败 " + error);
        return nullptr;
    }
    auto vi = AnalysisVersionInfos(text, init);
    if (!vi) LogError("解析VersionInfos失败 " + path);
    return vi;
}

std::shared_ptr<VersionInfos> VersionInfos::GetVersionInfosFromPersistentData(bool init) {
    const std::string path = PathHelper::Combine(PathHelper::DataPath(), core::SearchHelper::VersionInfosPath);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    return GetVersionInfos(path, init);
}

std::shared_ptr<VersionInfos> VersionInfos::GetHotfixVersionInfosFromPersistentData(bool init) {
    const std::string path = PathHelper::Combine(PathHelper::DataPath(), core::SearchHelper::HotfixVersionInfosPath);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    return GetVersionInfos(path, init);
}

void VersionInfos::AddToKindMap(const ABRecordPtr& r) {
    if (r->m_AssetKinds.empty()) {
        KindMap[std::string()].push_back(r);
        return;
    }
    for (const std::string& k : r->m_AssetKinds) KindMap[k].push_back(r);
}

void VersionInfos::RemoveFromKindMap(const ABRecordPtr& r) {
    auto drop = [&](const std::string& kind) {
        auto it = KindMap.find(kind);
        if (it != KindMap.end()) EraseFirst(it->second, r);
    };
    if (r->m_AssetKinds.empty()) {
        drop(std::string());
        return;
    }
    for (const std::string& k : r->m_AssetKinds) drop(k);
}

void VersionInfos::Init() {
    PathMap.Clear();
    KindMap.clear();
    for (const ABRecordPtr& r : m_ABRecords) {
        if (!r) continue;
        if (PathMap.Contains(r->m_ABPath)) {
            LogError(engine::FormatV("存在相同路径的AB包！{0}", r->m_ABPath));
            continue;
        }
        PathMap.Insert(r);
        AddToKindMap(r);
    }
}

void VersionInfos::AddABRecord(const ABRecordPtr& record, bool force, bool mainAssetBundle) {
    if (!record) {
        LogError("ABRecord 为空!");
        return;
    }
    if (!AcceptPath(*record)) return;
    if (mainAssetBundle) {
        m_MainAssetBundle = record;
        return;
    }
    if (ABRecordPtr old = PathMap.Find(record->m_ABPath)) {
        if (!force) {
            LogInfo("存在相同路径的AB包！");
            return;
        }
        PathMap.Erase(old->m_ABPath);
        RemoveFromKindMap(old);
    }
    PathMap.Insert(record);
    AddToKindMap(record);
    m_Dirty = true;
}

void VersionInfos::DeleteABRecord(std::string_view path) {
    ABRecordPtr old = PathMap.Find(path);
    if (!old) return;
    PathMap.Erase(path);
    RemoveFromKindMap(old);
    m_Dirty = true;
}

bool VersionInfos::PassesKinds(const ABRecord& r, const KindList* kinds) {
    if (kinds) return HasKindIn(r, *kinds);
    return !(r.m_AssetKinds.size() == 1 && r.m_AssetKinds[0] == "Static");
}

void VersionInfos::UpdateVersionInfos(const VersionInfos* newer, const KindList* kinds) {
    if (!newer) return;
    m_Version = newer->m_Version;
    if (newer->m_MainAssetBundle) AddABRecord(newer->m_MainAssetBundle, false, true);
    for (const ABRecordPtr& r : newer->m_ABRecords) {
        if (!r || !PassesKinds(*r, kinds)) continue;
        const bool gone = r->m_BundleSize < 1;
        if (ABRecordPtr known = PathMap.Find(r->m_ABPath))
            r->m_InPackage = known->m_InPackage | (gone ? ABInPackageState::Delete : ABInPackageState::Change);
        else
            r->m_InPackage = gone ? ABInPackageState::Delete : ABInPackageState::Add;
        AddABRecord(r, true);
    }
}

void VersionInfos::UpdateABRecords(const ABRecordList* ablist) {
    if (!ablist) return;
    for (const ABRecordPtr& r : *ablist) {
        if (!r) continue;
        if (ABRecordPtr known = PathMap.Find(r->m_ABPath))
            r->m_InPackage = known->m_InPackage | ABInPackageState::Change;
        else
            r->m_InPackage = ABInPackageState::Add;
        AddABRecord(r, true);
    }
}

std::optional<ABRecordList> VersionInfos::HotCompare(const VersionInfos* newer, const KindList* kinds) const {
    if (!newer) {
        LogInfo("服务器版本信息为空！");
        return std::nullopt;
    }
    const std::string bundleDir = PathHelper::P_AssetBundlePath() + "/";
    ABRecordList out;
    for (const ABRecordPtr& n : newer->m_ABRecords) {
        if (!n || !PassesKinds(*n, kinds)) continue;
        ABRecordPtr k = PathMap.Find(n->m_ABPath);
        bool listed = !k || n->m_BundleSize < 1 || k->m_Hash != n->m_Hash || k->m_MD5 != n->m_MD5;
        if (!listed && !HasFlag(k->m_InPackage, ABInPackageState::InPackage)) {
            std::error_code ec;
            listed = !std::filesystem::exists(bundleDir + n->m_ABPath, ec);
        }
        if (listed) out.push_back(n);
    }
    return out;
}

std::optional<ABRecordList> VersionInfos::Compare(const VersionInfos* newer, const KindList* kinds) const {
    if (!newer) {
        LogInfo("服务器版本信息为空！");
        return std::nullopt;
    }
    ABRecordList out;
    for (const ABRecordPtr& n : newer->m_ABRecords) {
        if (!n || !PassesKinds(*n, kinds)) continue;
        ABRecordPtr k = PathMap.Find(n->m_ABPath);
        if (!k || n->m_BundleSize < 1 || k->m_Hash != n->m_Hash) out.push_back(n);
    }
    return out;
}

std::optional<ABRecordList> VersionInfos::GetAddAssets(const VersionInfos* newer) const {
    if (!newer) {
        LogInfo("服务器版本信息为空！");
        return std::nullopt;
    }
    ABRecordList out;
    for (const ABRecordPtr& n : newer->m_ABRecords)
        if (n && !PathMap.Contains(n->m_ABPath)) out.push_back(n);
    return out;
}

namespace {
bool IsObsolete(const ABRecord& r, const VersionInfos* current) {
    ABRecordPtr t = current ? current->PathMap.Find(r.m_ABPath) : nullptr;
    if (!t) return true;
    return (static_cast<int32_t>(t->m_InPackage) & kShippedMask) != 0 || t->m_Hash != r.m_Hash || t->m_MD5 != r.m_MD5;
}
}  // namespace

std::optional<ABRecordList> VersionInfos::ObsoleteAssetCompare(const VersionInfos* p, const VersionInfos* s) {
    if (!p) {
        LogInfo("服务器版本信息为空！");
        return std::nullopt;
    }
    ABRecordList out;
    for (const ABRecordPtr& r : p->m_ABRecords)
        if (r && IsObsolete(*r, s)) out.push_back(r);
    return out;
}

std::optional<ABRecordList> VersionInfos::ObsoleteAssetCompare(const ABRecordList* vflist, const VersionInfos* s) {
    if (!vflist || vflist->empty()) {
        LogInfo("资源信息为空！");
        return std::nullopt;
    }
    ABRecordList out;
    for (const ABRecordPtr& r : *vflist)
        if (r && IsObsolete(*r, s)) out.push_back(r);
    return out;
}

std::optional<ABRecordList> VersionInfos::GetMissingAssetsByKinds(const KindList* kinds) const {
    if (!kinds) {
        LogError("资源种类为空！");
        return std::nullopt;
    }
    ABRecordList out;
    for (const ABRecordPtr& r : m_ABRecords) {
        if (!r || !HasKindIn(*r, *kinds)) continue;
        if (PathHelper::GetBundlePathByBundleName(r->m_ABPath, false).empty()) out.push_back(r);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<ABRecordList> VersionInfos::GetMissingAssetsByKind(std::string_view kind) const {
    auto it = KindMap.find(std::string(kind));
    if (it == KindMap.end()) {
        LogError(engine::FormatV("未找到资源种类 {0}！", kind));
        return std::nullopt;
    }
    ABRecordList out;
    for (const ABRecordPtr& r : it->second)
        if (PathHelper::GetBundlePathByBundleName(r->m_ABPath, false).empty()) out.push_back(r);
    if (out.empty()) return std::nullopt;
    return out;
}

std::string VersionInfos::ToJson() const {
    std::string out;
    out.reserve(96 + m_ABRecords.size() * 200);
    out += "{\"m_Version\":";
    AppendEscaped(out, m_Version);
    out += ",\"m_Platform\":";
    AppendEscaped(out, m_Platform);
    out += ",\"m_ABRecords\":[";
    for (size_t i = 0; i < m_ABRecords.size(); ++i) {
        if (i) out.push_back(',');
        AppendRecord(out, m_ABRecords[i].get());
    }
    out += "],\"m_MainAssetBundle\":";
    AppendRecord(out, m_MainAssetBundle.get());
    out.push_back('}');
    return out;
}

bool VersionInfos::OutputVersionInfos(const std::string& path) {
    if (m_Dirty) {
        m_ABRecords = PathMap.Values();
        m_Dirty = false;
    }
    std::string error;
    if (!ReplaceFile(path, ToJson(), error)) {
        LogError(engine::FormatV("输出版本信息文件{0}失败，{1}!", path, error));
        return false;
    }
    return true;
}

bool VersionInfos::VerifyBaseVersionAB(const std::string& /*versionPath*/, const std::string& bundlePath,
                                       bool verifyMD5) const {
    if (bundlePath.empty()) {
        LogError("AB包路径为空");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(bundlePath, ec)) {
        LogError(engine::FormatV("基础版本AB包目录 {0} 不存在，本次打包将会构建完整包！", bundlePath));
        return false;
    }
    auto check = [&](const ABRecord& r) {
        const std::string file = PathHelper::Combine(bundlePath, r.m_ABPath);
        std::error_code e;
        if (!std::filesystem::is_regular_file(file, e)) return false;
        if (!verifyMD5) return true;
        auto md5 = core::EncryptUtil::CalculateMD5(file);
        return md5 && *md5 == r.m_MD5;
    };
    if (m_MainAssetBundle && !check(*m_MainAssetBundle)) return false;
    for (const ABRecordPtr& r : PathMap.Values())
        if (!check(*r)) return false;
    return true;
}

}  // namespace vaskor::content
