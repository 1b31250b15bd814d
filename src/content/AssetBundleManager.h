#pragma once
// Owner of every loaded asset bundle and every asset taken from one.
//
// The main bundle "AssetBundles" holds the manifest "AssetBundleManifest"
// (every bundle and all its dependencies). One AssetBundleUnit per bundle
// name, with the units of all bundles it depends on; one AssetUnit per asset
// path. A bundle file is found in the persistent bundle folder, in the
// installed package (PathHelper::GetBundlePathByBundleName), or inside a Play
// asset pack at a byte offset: the record of the current manifest
// (core::CurrentManifest, a VersionInfos) flagged InstallTime names the pack
// "InstallTime", one flagged AssetPack the first of its "Ondemand" kinds that
// has a stored pack request.
//
// Counts: a bundle unit gains one per InitBundle(true) (and so does each
// dependency), loses one per Release(true) (and so does each dependency); at
// 0 its bundle is unloaded with its objects and the unit stays registered,
// state None, until ClearABUnit. An asset unit gains one per
// GetAssetUnitByAssetPath and loses one per UnloadAsset; at 0 it leaves, and
// its bundle unit is released with its dependencies. The first unit of an
// asset path counts one on its bundle unit.
//
// An asset path "ui/a.png" is read from its bundle as "Assets/ui/a.png"; its
// bundle is the folder rule's ("ui.motor3d.bytes").
//
// Main thread only. Info and error logs go through Logman; the asset-pack
// lookup errors and bundle load failures go to the engine console.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/AssetBundleUnit.h"
#include "content/AssetPathIndex.h"
#include "content/AssetUnit.h"
#include "content/AssetUnitArena.h"
#include "core/Singleton.h"
#include "engine/AssetBundle.h"

namespace vaskor::content {

class AssetBundleManager : public core::Singleton<AssetBundleManager> {
public:
    AssetBundleManager();
    ~AssetBundleManager();
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    void Init();
    // Finds or creates the unit of a bundle; with init loads it with its
    // dependencies and counts one reference. nullptr when the name is empty,
    // there is no manifest, or no file is found for the bundle.
    AssetBundleUnit::Ptr GetABUnitByBundleName(const std::string& bundleName, bool init);
    // Finds or creates the unit of an asset path, counting one reference.
    // byFolder is not used: the folder rule always applies.
    AssetUnit::Ptr GetAssetUnitByAssetPath(const std::string& assetPath, engine::Type type = {}, bool byFolder = true);
    bool LoadAssetSync(const AssetUnit::Ptr& unit);
    // After an asset load that gave nothing: when an entry of the unit's
    // bundle failed its CRC-32 check, a file of the persistent folder is
    // deleted (the package copy takes its place when it is the one the
    // manifest names), so the next open does not meet it again.
    void OnAssetLoadFailed(const AssetUnit::Ptr& unit);
    std::shared_ptr<engine::AssetBundleRequest> LoadAssetASync(const AssetUnit::Ptr& unit);
    bool checkAssetUnit(const AssetUnit::Ptr& unit, std::string_view from);
    // A unit of that name with a count above 0.
    bool checkAssetUnit(std::string_view bundleName) const;
    // Forgets bundle units at count 0 (unloading nothing).
    void ClearABUnit();
    // Gives one reference of the asset unit back; true when it left.
    bool UnloadAsset(const AssetUnit::Ptr& unit);
    // UnloadAsset for a caller that lets go of its hold on the unit with
    // it (the asset loader's hand-back): a unit that leaves and is then
    // held by its path's record alone rests there as it is, path included,
    // for the path's next load.
    bool GiveBack(AssetUnit::Ptr unit);
    void UnloadAssetBundle(const AssetBundleUnit::Ptr& abUnit);
    void Reset();
    void Dump() {}

    // The asset's path inside its bundle ("Assets/" + path unless it has it).
    static std::string PathInBundle(std::string_view assetPath);

    // What an asset path resolves to: its bundle's name by the folder rule
    // (empty for a path the rule refuses) and its path inside the bundle.
    // Worked out on the path's first load and kept for the process (both
    // depend on the path's text alone); a refused path is worked out, and
    // logged, again each time.
    using ResolvedPath = ResolvedAssetPath;
    const ResolvedPath& Resolve(std::string_view assetPath) { return ResolveSlot(assetPath); }

    const std::unordered_map<std::string, AssetBundleUnit::Ptr>& ABUnitMap() const { return mABUnitMap; }
    // Every live asset unit by its path. The units live in their paths'
    // records, so that a load and a hand-back touch no map but that one;
    // this map is made afresh from the records on each call (tests, the
    // debug report).
    const std::unordered_map<std::string, AssetUnit::Ptr>& AssetUnitMap() const;
    engine::AssetBundleManifest* ABManifest() const { return mABManifest.get(); }

    // Called with the (empty) path when no file is found for a bundle.
    std::function<void(const std::string&)> MissResAction;
    // The font variants: the bundle name to load in place of a font-variant
    // bundle, or "" when the name is not one. Unset: no variants.
    std::function<std::string(std::string_view bundleName)> FontVariantOf;

private:
    using AssetUnitMapType = std::unordered_map<std::string, AssetUnit::Ptr>;

    // Where the bundle's file lies; false when nowhere (logged).
    bool FindBundleFile(const std::string& name, std::string& path, uint64_t& offset, bool& abort);
    // Asset units are taken again once they left, so that loading a path
    // again allocates nothing: a unit only when nothing else holds it any
    // more (a holder keeps seeing the unit it had, in its reset state).
    AssetUnit::Ptr NewAssetUnit();
    // GetABUnitByBundleName, finding the unit through the asset path's record
    // when it knows it (where: null for none).
    AssetBundleUnit::Ptr GetABUnit(const std::string& requestedName, bool init, ResolvedPath* where);
    void KeepForReuse(AssetUnit::Ptr unit);
    // What UnloadAsset does once the count fell to 0; `held` is the number
    // of holds the caller's own hold leaves when it goes (2 from GiveBack:
    // the record's and its own; 0: unknown).
    void Leave(const AssetUnit::Ptr& unit, long held);
    // The record lets go of its unit: the unit no longer knows the record,
    // and one resting with its path is left as a reset unit.
    void Forget(AssetUnit& unit, ResolvedPath& where);
    static bool Live(const ResolvedPath& where) { return where.unit && where.unit->Status != EUnitStatus::Unload; }
    std::string_view InBundle(const AssetUnit& unit);
    ResolvedPath& ResolveSlot(std::string_view assetPath);
    ResolvedPath* SlotOf(const AssetUnit& unit) const { return unit.ResolvedBy == mId ? unit.Resolved : nullptr; }

    std::unordered_map<std::string, AssetBundleUnit::Ptr> mABUnitMap;
    // Moves on whenever a unit leaves mABUnitMap: the entries that paths'
    // records point at are only good within one epoch.
    uint64_t mABUnitEpoch = 1;
    // What AssetUnitMap() last answered.
    mutable AssetUnitMapType mAssetUnitMap;
    // Where new asset units are made: in the order their paths are first
    // loaded; it outlives the manager while units in it are held.
    AssetUnitArena* mUnits;
    std::vector<AssetUnit::Ptr> mSpareUnits;
    // Units resting in their paths' records (at most kMaxSpare).
    size_t mResting = 0;
    // Looked up by view: a path seen before is resolved without a copy.
    AssetPathIndex mResolved;
    ResolvedPath mRefused;
    // The text mRefused views as its path inside the bundle.
    std::string mRefusedInBundle;
    // This manager's number, told apart from any earlier manager's: a unit
    // that outlived its manager never reaches a record of this one.
    uint64_t mId;
    engine::AssetBundle* mMainAb = nullptr;
    engine::Ref<engine::AssetBundleManifest> mABManifest;
};

}  // namespace vaskor::content
