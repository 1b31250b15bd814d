/*
 * Opens a bundle when its unit is first counted and unloads it when the last count goes, keeping
 * the units it depends on counted in step. InitBundle and Release with recurse are a matching
 * pair: each touches the unit once and every listed dependency once, going no deeper, because the
 * list already holds the indirect ones. A file that fails to open, or is found damaged later, goes
 * through one shared step that deletes it from the persistent folder and may offer a package copy.
 * Reset lets go of the bundle without unloading it.
 */
#include "content/AssetBundleUnit.h"

#include <filesystem>

#include "content/VFileCache.h"
#include "core/LogWrites.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "engine/AssetBundle.h"
#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::content {

namespace detail {
bool BundleStillOpen(const engine::AssetBundle* b);
}

using core::Logman;

void UnitBase::Reference() {
    if (Status == EUnitStatus::Unload) {
        Logman::LogError("unit already unload");
        return;
    }
    ++ReferenceCount;
}

bool UnitBase::Release(bool recurse) {
    --ReferenceCount;
    // One release too many takes the count from 0 to -1 and back to 0, so OnReleaseZero runs
    // again; a bundle unit with nothing open does nothing there.
    if (ReferenceCount < 0) {
        ReferenceCount = 0;
        Logman::LogError("mReferenceCount less then zero");
    }
    if (ReferenceCount == 0) {
        OnReleaseZero(recurse);
        return true;
    }
    return false;
}

void UnitBase::Reset() {
    Status = EUnitStatus::Unload;
    ReferenceCount = 0;
    Path.clear();
    Offest = 0;
}

void AssetBundleUnit::InitBundle(bool recurse) {
    Reference();
    if (Status != EUnitStatus::Finish && !Bundle) {
        if (core::AssetLogWrites()) Logman::Log("[AB] Load AssetBundle start " + Path);
        Bundle = engine::AssetBundle::LoadFromFile(Path, Offest);
        // The second try is for a file opened at offset 0; any other offset means the bundle lies
        // inside an asset pack's file.
        if (!Bundle && Offest == 0) {
            const std::string packaged = DropDamagedPersistentBundle(Path);
            if (!packaged.empty()) {
                Path = packaged;
                Bundle = engine::AssetBundle::LoadFromFile(Path, Offest);
            }
        }
        if (core::AssetLogWrites()) Logman::Log("[AB] Load AssetBundle end " + Path);
        if (!Bundle) {
            engine::Debug::LogError(engine::FormatV("Bundle path : {0}, load failed!!", Path));
            // The dependencies are counted (not loaded) all the same: every
            // Release(true) takes one from each, and a count taken from a
            // dependency that was never given one would unload it under
            // another bundle that still uses it.
            if (recurse)
                for (auto& d : Dependencies)
                    if (d) d->Reference();
            return;
        }
        if (recurse)
            for (auto& d : Dependencies)
                if (d) d->InitBundle(false);
        Status = EUnitStatus::Finish;
        return;
    }
    // Already open: with one dependency, two InitBundle(true) calls from 0 leave both units at 2,
    // and two Release(true) calls bring both back to 0.
    if (recurse)
        for (auto& d : Dependencies)
            if (d) d->Reference();
}

bool AssetBundleUnit::Release(bool recurse) {
    const bool zero = UnitBase::Release(recurse);
    if (recurse)
        for (auto& d : Dependencies)
            if (d) d->Release(false);
    return zero;
}

void AssetBundleUnit::OnReleaseZero(bool recurse) {
    if (Status == EUnitStatus::Finish && Bundle) {
        if (detail::BundleStillOpen(Bundle)) Bundle->Unload(true);
        Bundle = nullptr;
        // With the pointer null, None lets the next InitBundle open the file again; a status left
        // at Finish would make it skip the load.
        Status = EUnitStatus::None;
    }
}

void AssetBundleUnit::Reset() {
    Dependencies.clear();
    Bundle = nullptr;
    BundleName.clear();
    UnitBase::Reset();
}

std::string AssetBundleUnit::DropDamagedPersistentBundle(const std::string& file) {
    namespace fs = std::filesystem;
    // The trailing slash keeps a sibling folder whose name merely starts the same from matching,
    // and leaves the bare bundle name after the cut.
    const std::string folder = core::PathHelper::P_AssetBundlePath() + "/";
    if (file.compare(0, folder.size(), folder) != 0) return {};
    const std::string path = file.substr(folder.size());
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    Logman::LogError("[AB] damaged bundle " + path + " in the persistent folder: deleted, treated as missing");
    if (!fs::remove(file, ec)) {
        Logman::LogError("[AB] cannot delete " + file + ": " + ec.message());
        return {};
    }
    // The package copy stands in only when it is the bundle the manifest
    // names: after a hot update it may be an older one.
    std::string packaged = core::PathHelper::GetBundlePathByBundleName(path, false);
    if (!packaged.empty() && fs::is_regular_file(packaged, ec)) {
        Logman::Log("[AB] using the package copy of " + path);
        return packaged;
    }
    if (VFileCache::HasInstance())
        if (auto v = VFileCache::Instance().GetVFile(path)) v->SetFileState(VFile::State::None);
    return {};
}

bool AssetBundleUnit::DropIfDamaged() {
    if (!Bundle || !detail::BundleStillOpen(Bundle) || !Bundle->damaged()) return false;
    std::string packaged = DropDamagedPersistentBundle(Path);
    // The open bundle stays in use; the new path takes effect at the next open, after the count
    // has fallen to 0.
    if (!packaged.empty()) Path = std::move(packaged);
    return true;
}

void AssetBundleUnit::Create(std::string bundleName, std::string path, uint64_t offset) {
    BundleName = std::move(bundleName);
    Path = std::move(path);
    Offest = offset;
}

}  // namespace vaskor::content
