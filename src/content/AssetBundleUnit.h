#pragma once
// Reference-counted units of the asset-bundle manager: one per bundle
// (AssetBundleUnit) and one per asset path (AssetUnit, in AssetUnit.h).
//
// Counts: Reference() adds one (refused, with a log, once the unit went back
// to the pool); Release(recurse) takes one, holds the count at 0 with a log
// when it would fall below, and runs OnReleaseZero when the count is 0.
// A bundle unit at 0 unloads its bundle with every object loaded from it and
// goes back to None; it stays registered with the manager until ClearABUnit.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CachePool.h"

namespace engine {
class AssetBundle;
}

namespace vaskor::content {

enum class EUnitStatus : int32_t { None = 0, Loading = 1, LoadingDepend = 2, Finish = 3, Unload = 4 };

class UnitBase : public core::ICache {
public:
    // Bundle file path (bundle units) or asset path (asset units).
    std::string Path;
    // Byte offset of the bundle inside its file (asset packs); else 0.
    uint64_t Offest = 0;
    EUnitStatus Status = EUnitStatus::None;
    int32_t ReferenceCount = 0;

    void Reference();
    // True when the count is 0 afterwards.
    virtual bool Release(bool recurse);
    virtual void OnReleaseZero(bool recurse) {}
    void Reset() override;
};

class AssetBundleUnit final : public UnitBase {
public:
    using Ptr = std::shared_ptr<AssetBundleUnit>;

    // Every bundle this one depends on, directly or not (empty when none).
    std::vector<Ptr> Dependencies;
    // The open bundle, or nullptr. Owned by this unit while it is loaded:
    // only OnReleaseZero (and the manager's Reset, which leaves it open)
    // lets go of it.
    engine::AssetBundle* Bundle = nullptr;
    std::string BundleName;

    // Counts one reference; loads the bundle (and, with recurse, its
    // dependencies, counting one on each) when it is not loaded yet.
    void InitBundle(bool recurse);
    bool Release(bool recurse) override;
    void OnReleaseZero(bool recurse) override;
    void Reset() override;
    void Create(std::string bundleName, std::string path, uint64_t offset);
    void Init(std::vector<Ptr> dependencies) { Dependencies = std::move(dependencies); }

    // A bundle file of the persistent folder that failed to open or failed a
    // check is deleted (logged) and its virtual file goes back to None, so
    // that the road that needs it fetches it again. Answers the package copy
    // when the current manifest's record is the package's own (same MD5),
    // else "". A file outside the persistent folder is left alone ("").
    static std::string DropDamagedPersistentBundle(const std::string& file);
    // After a load from the open bundle gave less than asked: when an entry
    // failed its CRC-32 check, the file is dropped as above and the unit's
    // next open takes the package copy that stands in for it (if any).
    // True when the bundle was damaged.
    bool DropIfDamaged();
};

}  // namespace vaskor::content
