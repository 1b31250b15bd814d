/*
 * Reads bundle manifests from JSON, keeps them indexed in memory, merges and compares versions,
 * and writes them back. Text reaches the fields through ManifestReader, after which Init builds
 * PathMap and KindMap from the record array. Later additions and deletions go to the two maps and
 * set m_Dirty, and the array catches up with PathMap in OutputVersionInfos, so ToJson called
 * before that shows the older array. Records are shared pointers that pass between manifests and
 * result lists, so a change to one record's fields is seen by each holder. The main bundle stands
 * outside the array and both maps.
 */
#include "content/VersionInfos.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/DiskWrite.h"
#include "core/EncryptUtil.h"
#include "core/PathHelper.h"
#include "core/SearchHelper.h"
#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::content {

using core::PathHelper;
using json = nlohmann::json;

namespace {

void LogInfosError(std::string_view m) { engine::Debug::LogError(m); }
void LogInfo(std::string_view m) { engine::Debug::Log(m); }

// ------------------------------------------------------------------ reading

// The path of a record from outside, as a log can show it (NULs and control
// characters escaped).
std::string Printable(const std::string& path) { return json(path).dump(-1, ' ', false, json::error_handler_t::replace); }

// Shared gate for parsed records (end_object) and for added ones (AddABRecord). A refusal is
// logged and answered false, and both callers then drop that one record and carry on.
bool AcceptPath(const ABRecord& r) {
    std::optional<std::string> why = PathHelper::CheckRelativePath(r.m_ABPath);
    // The downloaded-file log (VFileLocalInfo.h) joins fields with ',' and
    // ends lines with "\n": such a path would split its line.
    if (!why && r.m_ABPath.find_first_of(",\r\n") != std::string::npos) why = "',' or line break in path";
    if (why) {
        LogInfosError(engine::FormatV("非法的AB包路径 {0}，已忽略：{1}", Printable(r.m_ABPath), *why));
        return false;
    }
    return true;
}

// Streaming reader of the file form: builds the manifest straight from the
// parser's events (no document tree), refusing any value of the wrong JSON
// type. Unknown keys are skipped whatever they hold; a repeated key counts
// as its last occurrence.
class ManifestReader final : public json::json_sax_t {
public:
    // Holds a reference, so the manifest must outlive the reader. Fields are filled while parsing
    // goes on, which leaves a half-filled manifest after a failure; AnalysisVersionInfos discards
    // it.
    explicit ManifestReader(VersionInfos& vi) : vi_(vi) {}

    bool null() override {
        if (skip_) return Leaf();
        switch (Expect()) {
            // Null is accepted for a known field and leaves it as it was, so a record with
            // "m_Hash":null keeps the default hash. Inside a kind list Expect() answers None, so a
            // null there fails the parse.
            case Slot::Text:
            case Slot::Int64:
            case Slot::Int32:
            case Slot::KindArray:
            case Slot::RecordArray:
                slot_ = Slot::None;
                return true;
            case Slot::Record:
                // A null array entry is kept as a null pointer, which is why the loops over
                // m_ABRecords test each entry before use.
                if (inRecordArray_) vi_.m_ABRecords.push_back(nullptr);
                else vi_.m_MainAssetBundle = nullptr;
                slot_ = Slot::None;
                return true;
            default:
                return false;
        }
    }
    bool boolean(bool) override { return skip_ ? Leaf() : Fail(); }
    // The parser reports negative integers here and non-negative ones through number_unsigned;
    // both end in Int(), which does the slot and range checks.
    bool number_integer(number_integer_t v) override { return skip_ ? Leaf() : Int(v); }
    bool number_unsigned(number_unsigned_t v) override {
        if (skip_) return Leaf();
        // Int() takes a signed value, so anything above 9223372036854775807 has to be refused
        // before the cast, which would otherwise turn it negative.
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Fail();
        return Int(static_cast<int64_t>(v));
    }
    // A number with a fraction or exponent arrives here, so "m_BundleSize":1.0 fails the parse
    // although its value is whole.
    bool number_float(number_float_t, const string_t&) override { return skip_ ? Leaf() : Fail(); }
    bool binary(binary_t&) override { return skip_ ? Leaf() : Fail(); }
    bool string(string_t& v) override {
        if (skip_) return Leaf();
        // Kind strings have to be taken before Expect(), which answers None inside a kind list.
        // record_ is set here because a kind list can start only after a key of an open record.
        if (inKinds_) {
            record_->m_AssetKinds.push_back(std::move(v));
            return true;
        }
        if (Expect() != Slot::Text) return Fail();
        *text_ = std::move(v);
        slot_ = Slot::None;
        return true;
    }
    bool start_object(std::size_t) override {
        if (skip_) return ++skip_, true;
        // The first object is the manifest itself and needs no slot. Later objects must stand
        // where a record is expected.
        if (!started_) return started_ = true, true;
        if (Expect() != Slot::Record) return Fail();
        record_ = std::make_shared<ABRecord>();
        slot_ = Slot::None;
        return true;
    }
    // Chooses the slot and target for the value that follows. Record keys are matched only while a
    // record is open and manifest keys only outside the array, so "m_Version" inside a record is
    // skipped as unknown.
    bool key(string_t& k) override {
        if (skip_) return true;
        if (record_) {
            if (k == "m_ABPath") return Want(Slot::Text, &record_->m_ABPath);
            if (k == "m_Hash") return Want(Slot::Text, &record_->m_Hash);
            if (k == "m_MD5") return Want(Slot::Text, &record_->m_MD5);
            if (k == "m_AssetKinds") return Want(Slot::KindArray);
            if (k == "m_BundleSize") return Want(Slot::Int64);
            if (k == "m_InPackage") return Want(Slot::Int32);
        } else if (!inRecordArray_) {
            if (k == "m_Version") return Want(Slot::Text, &vi_.m_Version);
            if (k == "m_Platform") return Want(Slot::Text, &vi_.m_Platform);
            if (k == "m_ABRecords") return Want(Slot::RecordArray);
            if (k == "m_MainAssetBundle") return Want(Slot::Record);
        }
        skip_ = 1;  // the next value, whole, is ignored
        return true;
    }
    // Closes a skipped object, the manifest or a record, tested in that order. A record is checked
    // only here because its keys may come in any order, so the path is not known earlier. A record
    // with no path at all keeps its default and goes through the same check.
    bool end_object() override {
        if (skip_) return --skip_, Leaf();
        if (!record_) return true;  // the manifest object itself
        ABRecordPtr r = std::move(record_);
        // With record_ empty again, Expect() asks for the next record in the array, or key() goes
        // back to matching manifest keys.
        record_.reset();
        if (!AcceptPath(*r)) return true;
        if (inRecordArray_) vi_.m_ABRecords.push_back(std::move(r));
        else vi_.m_MainAssetBundle = std::move(r);
        return true;
    }
    bool start_array(std::size_t) override {
        if (skip_) return ++skip_, true;
        const Slot s = Expect();
        slot_ = Slot::None;
        if (s == Slot::KindArray) {
            // Clearing first makes a second list under the same key replace the earlier one
            // instead of adding to it.
            record_->m_AssetKinds.clear();
            inKinds_ = true;
            return true;
        }
        if (s == Slot::RecordArray) {
            vi_.m_ABRecords.clear();
            inRecordArray_ = true;
            return true;
        }
        // An array where no list is expected, such as one nested in a kind list or standing in
        // place of a record, ends the parse.
        return false;
    }
    bool end_array() override {
        if (skip_) return --skip_, Leaf();
        // Kind lists lie inside the record array, so the inner flag is tested first; otherwise the
        // end of a kind list would close the record array.
        if (inKinds_) inKinds_ = false;
        else inRecordArray_ = false;
        return true;
    }
    // Returning false makes sax_parse answer false on a syntax error, with no exception thrown.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // None means that no value is awaited. Each accepted value puts the slot back to None, so a
    // slot serves exactly one value.
    enum class Slot { None, Text, Int64, Int32, KindArray, RecordArray, Record };

    // What the next value must be. Inside the record array every value is a
    // record; inside a kind list a string (handled in string()).
    Slot Expect() const {
        if (inKinds_) return Slot::None;
        if (inRecordArray_ && !record_) return Slot::Record;
        return slot_;
    }
    // text_ points into the manifest or the open record and is used by the very next value, while
    // its owner is still alive.
    bool Want(Slot s, std::string* text = nullptr) {
        slot_ = s;
        text_ = text;
        return true;
    }
    // A scalar inside a skipped value: the skip ends when its depth is back
    // to the key's level.
    bool Leaf() {
        // Depth is 1 right after an unknown key. For {"x":{"y":[1]}} it goes 1, 2, 3; the scalar
        // leaves it at 3, the closing bracket makes it 2, and the closing brace makes it 1, which
        // this line turns into 0. Normal reading then resumes.
        if (skip_ == 1) skip_ = 0;
        return true;
    }
    bool Int(int64_t v) {
        const Slot s = Expect();
        if (s == Slot::Int64) {
            record_->m_BundleSize = v;
        } else if (s == Slot::Int32) {
            // The range check comes before the narrowing cast: 2147483648 is refused instead of
            // wrapping to a negative flag set.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return Fail();
            record_->m_InPackage = static_cast<ABInPackageState>(static_cast<int32_t>(v));
        } else {
            return Fail();
        }
        slot_ = Slot::None;
        return true;
    }
    bool Fail() {
        wrongType_ = true;
        return false;
    }

    VersionInfos& vi_;
    ABRecordPtr record_;
    std::string* text_ = nullptr;
    Slot slot_ = Slot::None;
    size_t skip_ = 0;  // nesting depth of a value being skipped; 0 when none
    bool started_ = false;
    bool inRecordArray_ = false;
    bool inKinds_ = false;
    bool wrongType_ = false;
};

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

// Appends one record in the fixed key order. A null pointer becomes null, which the reader turns
// back into a null entry, so array positions survive a round trip.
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
    // O_TRUNC lets a temp file left by an interrupted run be overwritten, so no cleanup is needed
    // beforehand.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    if (const int err = core::DiskWrite::Write(fd, text.data(), text.size(), tmp)) {
        ok = false;
        // Write() hands its error code back as the result; putting it into errno lets the strerror
        // call below serve both the write and the fsync.
        errno = err;
    }
    // The data has to reach the device before the rename. In the other order, a power loss could
    // leave the final name on a file whose content was never stored.
    if (ok && ::fsync(fd) != 0) ok = false;
    // The message is taken before close(), which may overwrite errno. For the same reason a close
    // failure is reported only when nothing failed earlier.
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
    // A bare file name has an empty parent, which stands for the current directory.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // The new file is already in place here, so a directory that cannot be opened or synced does
    // not change the answer.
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
    // The size was measured before opening. A file that has shrunk since then gives a short read
    // and fails; bytes appended since then are not read.
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        error = "short read";
        return false;
    }
    return true;
}

// True when the record and the list share at least one kind. A record without kinds, or an empty
// list, gives false.
bool HasKindIn(const ABRecord& r, const KindList& kinds) {
    for (const std::string& k : r.m_AssetKinds)
        if (std::find(kinds.begin(), kinds.end(), k) != kinds.end()) return true;
    return false;
}

// Compares pointers, not contents, so another record with equal fields stays. The order of the
// remaining entries is kept.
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

// Reusing the last freed slot keeps a replaced record in place: with A, B, C in slots 0 to 2,
// erasing B frees slot 1, the new B takes it, and Values() still gives A, B, C.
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
    // emplace leaves an existing key alone, so inserting a present path would fill a slot that the
    // index cannot reach but Values() still lists. The key is a copy of the path, so m_ABPath must
    // not change while the record is in the map.
    index_.emplace(record->m_ABPath, slot);
}

bool RecordPathMap::Erase(std::string_view path) {
    auto it = index_.find(path);
    if (it == index_.end()) return false;
    // The slot is emptied, not removed from the vector, because removal would shift later records
    // and make their stored slot numbers wrong.
    slots_[it->second].reset();
    free_.push_back(it->second);
    index_.erase(it);
    return true;
}

void RecordPathMap::Clear() {
    slots_.clear();
    // The free list must go together with the slots; a leftover number would make the next Insert
    // write past the end of the emptied vector.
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

// Looks in PathMap first and then at the main bundle, so an indexed record wins if both have the
// path. It needs Init() to have run; before that, only the main bundle can be found.
ABRecordPtr VersionInfos::FindWithMain(std::string_view abPath) const {
    ABRecordPtr r = PathMap.Find(abPath);
    // The main bundle is kept apart from the records.
    if (!r && m_MainAssetBundle && m_MainAssetBundle->m_ABPath == abPath) r = m_MainAssetBundle;
    return r;
}

std::optional<int32_t> VersionInfos::RecordFlags(std::string_view abPath) const {
    ABRecordPtr r = FindWithMain(abPath);
    if (!r) return std::nullopt;
    return static_cast<int32_t>(r->m_InPackage);
}

std::optional<std::string> VersionInfos::RecordMD5(std::string_view abPath) const {
    ABRecordPtr r = FindWithMain(abPath);
    if (!r) return std::nullopt;
    return r->m_MD5;
}

bool VersionInfos::PackageCopyIsNamed(std::string_view abPath) const {
    if (!m_PackageManifest) return true;
    // Both manifests must know the path, as a record or as the main bundle. If either lacks it,
    // the answer is false.
    ABRecordPtr mine = FindWithMain(abPath);
    ABRecordPtr packaged = m_PackageManifest->FindWithMain(abPath);
    return mine && packaged && mine->m_MD5 == packaged->m_MD5;
}

// Turns text into a manifest, or null if any part is refused. A bad record path is the milder
// case: it drops that record and the rest still loads. With init false the maps stay empty, so
// lookups and comparisons made on the result find nothing until Init() is called.
std::shared_ptr<VersionInfos> VersionInfos::AnalysisVersionInfos(std::string_view text, bool init) {
    if (text.empty()) {
        LogInfosError("Json为空!");
        return nullptr;
    }
    // The text must be one JSON object; anything else is not a manifest.
    size_t first = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") first = 3;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r'))
        ++first;
    // Turns away text that does not begin with an object before a manifest is allocated.
    if (first >= text.size() || text[first] != '{') {
        LogInfosError("转换失败!");
        return nullptr;
    }
    auto vi = std::make_shared<VersionInfos>();
    ManifestReader reader(*vi);
    // Strict mode also refuses text after the closing brace, so two manifests joined together do
    // not pass as the first one.
    const bool ok = json::sax_parse(text.begin(), text.end(), &reader, json::input_format_t::json, /*strict=*/true);
    if (!ok) {
        LogInfosError("转换失败!");
        return nullptr;
    }
    if (init) vi->Init();
    return vi;
}

std::shared_ptr<VersionInfos> VersionInfos::GetVersionInfos(const std::string& path, bool init) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        LogInfosError(engine::FormatV("{0} 文件不存在！", path));
        return nullptr;
    }
    std::string text;
    std::string error;
    if (!ReadWholeFile(path, text, error)) {
        LogInfosError(engine::FormatV("{0} {1}!", path, error));
        return nullptr;
    }
    auto vi = AnalysisVersionInfos(text, init);
    // AnalysisVersionInfos logs the cause without knowing the source; this second line adds the
    // path.
    if (!vi) LogInfosError("解析VersionInfos失败 " + path);
    return vi;
}

std::shared_ptr<VersionInfos> VersionInfos::GetVersionInfosFromStreamingAssets(bool init) {
    // The package's files are plain files of the streaming-assets folder in
    // this engine; its loader answers at once.
    const std::string path = PathHelper::Combine(PathHelper::StreamingPath(), core::SearchHelper::VersionInfosPath);
    std::string text;
    std::string error;
    if (!ReadWholeFile(path, text, error)) {
        LogInfosError("加载VersionInfos失败 " + error);
        return nullptr;
    }
    auto vi = AnalysisVersionInfos(text, init);
    if (!vi) LogInfosError("解析VersionInfos失败 " + path);
    return vi;
}

std::shared_ptr<VersionInfos> VersionInfos::GetVersionInfosFromPersistentData(bool init) {
    const std::string path = PathHelper::Combine(PathHelper::DataPath(), core::SearchHelper::VersionInfosPath);
    std::error_code ec;
    // Tested here because GetVersionInfos would log an error for an absent file.
    if (!std::filesystem::exists(path, ec)) return nullptr;
    return GetVersionInfos(path, init);
}

std::shared_ptr<VersionInfos> VersionInfos::GetHotfixVersionInfosFromPersistentData(bool init) {
    const std::string path = PathHelper::Combine(PathHelper::DataPath(), core::SearchHelper::HotfixVersionInfosPath);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    return GetVersionInfos(path, init);
}

// A record without kinds is filed under the empty string. One with several kinds is pushed once
// for each entry, repeats included, and RemoveFromKindMap drops it in the same way, so the two
// must stay symmetrical.
void VersionInfos::AddToKindMap(const ABRecordPtr& r) {
    if (r->m_AssetKinds.empty()) {
        KindMap[std::string()].push_back(r);
        return;
    }
    for (const std::string& k : r->m_AssetKinds) KindMap[k].push_back(r);
}

// Depends on the record's kinds being the same as when it was added. An emptied list stays in the
// map, so its kind still counts as known in GetMissingAssetsByKind.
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

// Rebuilds both maps from the array, so additions and deletions not yet carried back by
// OutputVersionInfos are lost from them. Of two records with one path, the first is indexed; the
// second stays in the array until a rebuild from PathMap drops it.
void VersionInfos::Init() {
    PathMap.Clear();
    KindMap.clear();
    for (const ABRecordPtr& r : m_ABRecords) {
        if (!r) continue;
        if (PathMap.Contains(r->m_ABPath)) {
            LogInfosError(engine::FormatV("存在相同路径的AB包！{0}", r->m_ABPath));
            continue;
        }
        PathMap.Insert(r);
        AddToKindMap(r);
    }
}

// Adds to the maps, not to the array. The maps must already hold the manifest's records: after a
// parse with init false, one addition would set m_Dirty, and the next output would write just the
// added records.
void VersionInfos::AddABRecord(const ABRecordPtr& record, bool force, bool mainAssetBundle) {
    if (!record) {
        LogInfosError("ABRecord 为空!");
        return;
    }
    if (!AcceptPath(*record)) return;
    // The main bundle is replaced whatever `force` says. ToJson reads it directly from its field,
    // so m_Dirty is not needed.
    if (mainAssetBundle) {
        m_MainAssetBundle = record;
        return;
    }
    if (ABRecordPtr old = PathMap.Find(record->m_ABPath)) {
        if (!force) {
            LogInfo("存在相同路径的AB包！");
            return;
        }
        // Erasing first frees the slot that Insert then takes, which keeps the record's place.
        // `old` keeps the replaced record alive, as its kinds are still needed to clear KindMap.
        PathMap.Erase(old->m_ABPath);
        RemoveFromKindMap(old);
    }
    PathMap.Insert(record);
    AddToKindMap(record);
    m_Dirty = true;
}

void VersionInfos::DeleteABRecord(std::string_view path) {
    // This pointer holds the record after its slot is emptied, so RemoveFromKindMap can still read
    // its kinds.
    ABRecordPtr old = PathMap.Find(path);
    if (!old) return;
    PathMap.Erase(path);
    RemoveFromKindMap(old);
    m_Dirty = true;
}

// Without a list, a record is left out only if "Static" is its single kind: ["Static"] fails while
// ["Static","Default"] passes. With a list, at least one kind must match, so an empty list lets
// nothing through.
bool VersionInfos::PassesKinds(const ABRecord& r, const KindList* kinds) {
    if (kinds) return HasKindIn(r, *kinds);
    return !(r.m_AssetKinds.size() == 1 && r.m_AssetKinds[0] == "Static");
}

// Takes over the version and main bundle whatever the kind filter says, then merges the records
// that pass it. The flags are set on the newer manifest's own record objects, which this manifest
// shares from then on.
void VersionInfos::UpdateVersionInfos(const VersionInfos* newer, const KindList* kinds) {
    if (!newer) return;
    m_Version = newer->m_Version;
    if (newer->m_MainAssetBundle) AddABRecord(newer->m_MainAssetBundle, false, true);
    for (const ABRecordPtr& r : newer->m_ABRecords) {
        if (!r || !PassesKinds(*r, kinds)) continue;
        // A size below 1 marks a removed bundle. Its record is still merged, carrying the Delete
        // flag, and is not taken out of the maps.
        const bool gone = r->m_BundleSize < 1;
        // The old flags are read before AddABRecord replaces the known record, and the new flag is
        // added to them, so what was recorded earlier about the bundle survives the merge.
        if (ABRecordPtr known = PathMap.Find(r->m_ABPath))
            r->m_InPackage = known->m_InPackage | (gone ? ABInPackageState::Delete : ABInPackageState::Change);
        else
            r->m_InPackage = gone ? ABInPackageState::Delete : ABInPackageState::Add;
        AddABRecord(r, true);
    }
}

// Unlike UpdateVersionInfos, this ignores the bundle size, so a known path gets Change and a new
// one Add, never Delete.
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

// Lists the newer records that differ from this manifest by path, hash or MD5, those marked as
// removed, and unchanged ones whose file is absent from the bundle folder. An empty list means no
// difference, while nullopt means there was nothing to compare with.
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
        // An unknown path is already listed, so `k` is not null here. Bundles flagged InPackage
        // are not looked up in the folder; for others, a failed file query counts as absent.
        if (!listed && !HasFlag(k->m_InPackage, ABInPackageState::InPackage)) {
            std::error_code ec;
            listed = !std::filesystem::exists(bundleDir + n->m_ABPath, ec);
        }
        if (listed) out.push_back(n);
    }
    return out;
}

// Narrower than HotCompare: it looks at neither the MD5 nor the disk, so a record whose MD5 alone
// changed is not listed.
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
// A record is obsolete when the current manifest lacks its path, has different content under it,
// or flags it with a bit of kShippedMask. With no current manifest, the first test makes any
// record obsolete.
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

// An empty input list gives nullopt here, whereas the manifest overload answers an empty list for
// a manifest without records.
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
        LogInfosError("资源种类为空！");
        return std::nullopt;
    }
    ABRecordList out;
    for (const ABRecordPtr& r : m_ABRecords) {
        if (!r || !HasKindIn(*r, *kinds)) continue;
        // An empty path from the lookup is what counts as missing.
        if (PathHelper::GetBundlePathByBundleName(r->m_ABPath, false).empty()) out.push_back(r);
    }
    // Finding nothing missing gives the same nullopt as a null kind list; the log entry is what
    // tells them apart.
    if (out.empty()) return std::nullopt;
    return out;
}

// Works from KindMap, so merged records count at once. The empty string asks for records that have
// no kinds.
std::optional<ABRecordList> VersionInfos::GetMissingAssetsByKind(std::string_view kind) const {
    auto it = KindMap.find(std::string(kind));
    if (it == KindMap.end()) {
        LogInfosError(engine::FormatV("未找到资源种类 {0}！", kind));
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
    // A size estimate that saves reallocations, not a limit: 3 records reserve 696 bytes, and
    // longer text still grows the string.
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
    // m_Dirty says that the array lags behind PathMap, not that the file is out of date. It can
    // therefore be cleared before writing: after a failed write, another call writes the same
    // rebuilt array.
    if (m_Dirty) {
        m_ABRecords = PathMap.Values();
        m_Dirty = false;
    }
    std::string error;
    if (!ReplaceFile(path, ToJson(), error)) {
        LogInfosError(engine::FormatV("输出版本信息文件{0}失败，{1}!", path, error));
        return false;
    }
    return true;
}

// Passes when the main bundle and each record in PathMap exist as regular files under bundlePath
// and, if asked, match their MD5. The first mismatch ends the check. It needs Init() to have run,
// since an empty PathMap leaves just the main bundle to check.
bool VersionInfos::VerifyBaseVersionAB(const std::string& /*versionPath*/, const std::string& bundlePath,
                                       bool verifyMD5) const {
    if (bundlePath.empty()) {
        LogInfosError("AB包路径为空");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(bundlePath, ec)) {
        LogInfosError(engine::FormatV("基础版本AB包目录 {0} 不存在，本次打包将会构建完整包！", bundlePath));
        return false;
    }
    auto check = [&](const ABRecord& r) {
        const std::string file = PathHelper::Combine(bundlePath, r.m_ABPath);
        std::error_code e;
        if (!std::filesystem::is_regular_file(file, e)) return false;
        if (!verifyMD5) return true;
        auto md5 = core::EncryptUtil::CalculateMD5(file);
        // A file whose MD5 could not be calculated fails the check like one with a different sum.
        return md5 && *md5 == r.m_MD5;
    };
    if (m_MainAssetBundle && !check(*m_MainAssetBundle)) return false;
    for (const ABRecordPtr& r : PathMap.Values())
        if (!check(*r)) return false;
    return true;
}

}  // namespace vaskor::content
