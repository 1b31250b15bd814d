#pragma once
// The bundle manifest: every bundle of one content version.
//
// Files (all in the same form):
//   <streaming assets>/VersionInfos.vis      content of the installed package (read only)
//   <persistent>/VersionInfos.vis            content the device has now
//   <persistent>/HotfixVersionInfos.vis      newest version last fetched from a server
// and the servers' <content base>android/<version>/VersionInfos.vis.
//
// File form: one JSON object, no whitespace anywhere, UTF-8 without BOM.
//   {"m_Version":"1.2.3","m_Platform":"","m_ABRecords":[<record>,...],"m_MainAssetBundle":<record>}
//   record = {"m_ABPath":"a/b.motor3d.bytes","m_Hash":"..","m_MD5":"..",
//             "m_AssetKinds":["Default",...],"m_BundleSize":123,"m_InPackage":2}
// Keys are written in exactly this order, every key always (absent text "",
// absent array []); an absent record is written as null. Text escaping: '"',
// '\\' and control characters (\b \f \n \r \t, else \u00XX); other UTF-8 is
// written as it stands. PathMap, KindMap and m_Dirty are never written.
// Reading: keys may come in any order; a missing key keeps the field's
// default; a key of the wrong JSON type makes the text "not a manifest".
//
// Record paths are outside input (a downloaded manifest names files that the
// update later writes and deletes): a record whose path is empty, absolute,
// has a drive prefix, a ".." element, a backslash or a NUL is refused with a
// console error when the text is parsed (and when added), and is not kept.
//
// Writing goes to "<path>.tmp" beside the file, which is then renamed over
// it, so a crash or a full disk never leaves a truncated manifest.
//
// Main thread only. Log lines go to the engine console.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/ABRecord.h"
#include "core/BundleManifestView.h"

namespace vaskor::content {

using KindList = std::vector<std::string>;

// Path -> record, enumerated in insertion order where a removed entry's slot
// is taken by the next insertion (most recently freed first), so a record
// replaced under its path keeps its place when the array is rebuilt.
class RecordPathMap {
public:
    ABRecordPtr Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return index_.find(path) != index_.end(); }
    // The path must not be present.
    void Insert(const ABRecordPtr& record);
    bool Erase(std::string_view path);
    size_t size() const { return index_.size(); }
    void Clear();
    // Records in enumeration order.
    ABRecordList Values() const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<ABRecordPtr> slots_;
    std::vector<size_t> free_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
};

class VersionInfos final : public core::IBundleManifest {
public:
    VersionInfos() = default;

    std::string m_Version = "1.0.0";
    std::string m_Platform;
    ABRecordList m_ABRecords;
    ABRecordPtr m_MainAssetBundle;

    RecordPathMap PathMap;
    std::unordered_map<std::string, ABRecordList> KindMap;
    bool m_Dirty = false;

    const std::string& Version() const override { return m_Version; }
    const std::string& Platform() const { return m_Platform; }
    const ABRecordList& ABRecords() const { return m_ABRecords; }
    const ABRecordPtr& MainAssetBundle() const { return m_MainAssetBundle; }

    // core::IBundleManifest
    bool IsMainBundlePath(std::string_view abPath) const override;
    std::optional<int32_t> RecordFlags(std::string_view abPath) const override;
    std::optional<std::string> RecordMD5(std::string_view abPath) const override;
    // True when the package manifest has a record of the path with the same
    // MD5 as this one's (the main bundle's too), or when none is set.
    bool PackageCopyIsNamed(std::string_view abPath) const override;

    // The installed package's own manifest (read only), against which
    // PackageCopyIsNamed tells whether the package's copy of a bundle is the
    // one this manifest names. Not written to the file.
    void SetPackageManifest(std::shared_ptr<const VersionInfos> packaged) { m_PackageManifest = std::move(packaged); }

    // ---- loading; every failure is null with a console error
    static std::shared_ptr<VersionInfos> GetVersionInfosFromStreamingAssets(bool init = true);
    // Null without a log when the file does not exist.
    static std::shared_ptr<VersionInfos> GetVersionInfosFromPersistentData(bool init = true);
    static std::shared_ptr<VersionInfos> GetHotfixVersionInfosFromPersistentData(bool init = true);
    static std::shared_ptr<VersionInfos> GetVersionInfos(const std::string& path, bool init = true);
    static std::shared_ptr<VersionInfos> AnalysisVersionInfos(std::string_view json, bool init = true);

    // Largest manifest file read (far above any real one: 50,000 records are
    // about 12 MB).
    static constexpr uint64_t kMaxFileBytes = 256ull << 20;

    // ---- changes
    void Init();
    void AddABRecord(const ABRecordPtr& record, bool force = false, bool mainAssetBundle = false);
    void DeleteABRecord(std::string_view path);
    // Hot-update merge of a newer manifest (kinds: nullptr = no list).
    void UpdateVersionInfos(const VersionInfos* versionInfos, const KindList* kinds);
    // Merge of downloaded records (no kind filter).
    void UpdateABRecords(const ABRecordList* ablist);

    // ---- comparisons; nullopt where the answer is "null"
    std::optional<ABRecordList> HotCompare(const VersionInfos* versionInfos, const KindList* kinds) const;
    std::optional<ABRecordList> Compare(const VersionInfos* versionInfos, const KindList* kinds) const;
    std::optional<ABRecordList> GetAddAssets(const VersionInfos* versionInfos) const;
    static std::optional<ABRecordList> ObsoleteAssetCompare(const VersionInfos* p_versionInfos,
                                                            const VersionInfos* s_versionInfos);
    static std::optional<ABRecordList> ObsoleteAssetCompare(const ABRecordList* vflist,
                                                            const VersionInfos* s_versionInfos);
    std::optional<ABRecordList> GetMissingAssetsByKinds(const KindList* kinds) const;
    std::optional<ABRecordList> GetMissingAssetsByKind(std::string_view kind) const;

    // ---- writing
    // Rebuilds the array from the path map when dirty, then replaces the file.
    // A failure is logged and answered false; the file stays as it was.
    bool OutputVersionInfos(const std::string& path);
    // The file form of the manifest as it stands (no rebuild).
    std::string ToJson() const;

    bool VerifyBaseVersionAB(const std::string& versionPath, const std::string& bundlePath, bool verifyMD5) const;

    // The kind filter of merges and comparisons.
    static bool PassesKinds(const ABRecord& record, const KindList* kinds);

private:
    ABRecordPtr FindWithMain(std::string_view abPath) const;
    std::shared_ptr<const VersionInfos> m_PackageManifest;
    void AddToKindMap(const ABRecordPtr& record);
    void RemoveFromKindMap(const ABRecordPtr& record);
};

}  // namespace vaskor::content
