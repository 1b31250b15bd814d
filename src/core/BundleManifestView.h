#pragma once
// What the core needs to know of the current bundle manifest, without
// depending on the content library that owns it: the content version, the
// main bundle's path and a record's location flags.
//
// The hot update (which owns the current manifest) publishes it here with
// CurrentManifest::Set whenever it changes; PathHelper and CommTools read it.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vaskor::core {

class IBundleManifest {
public:
    virtual ~IBundleManifest() = default;
    // "m_Version" of the manifest.
    virtual const std::string& Version() const = 0;
    // True when `abPath` is the path of the manifest's main bundle record.
    virtual bool IsMainBundlePath(std::string_view abPath) const = 0;
    // The "m_InPackage" flags of the record of that path in the path map;
    // nullopt when the manifest has no such record.
    virtual std::optional<int32_t> RecordFlags(std::string_view abPath) const = 0;
    // The "m_MD5" of that record (the main bundle's too); nullopt without one.
    virtual std::optional<std::string> RecordMD5(std::string_view abPath) const = 0;
    // Whether the installed package's copy of the bundle is the one this
    // manifest names (same MD5 in the package's own manifest). After a hot
    // update the package may hold an older copy of a bundle whose newer one
    // was downloaded: that copy never stands in for the newer one. True
    // where nothing is known to tell them apart.
    virtual bool PackageCopyIsNamed(std::string_view abPath) const { return true; }
};

class CurrentManifest {
public:
    static std::shared_ptr<const IBundleManifest> Get();
    static void Set(std::shared_ptr<const IBundleManifest> manifest);
    static void Clear() { Set(nullptr); }
};

}  // namespace vaskor::core
