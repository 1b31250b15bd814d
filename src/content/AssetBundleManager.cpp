#include "content/AssetBundleManager.h"

#include <vector>

#include "content/AssetPackManager.h"
#include "content/VersionInfos.h"
#include "core/BundleManifestView.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "core/SearchHelper.h"
#include "core/TypeUtil.h"
#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::content {

using core::Logman;
using core::PathHelper;

namespace {

bool StillOpen(const engine::AssetBundle* b) { return engine::AssetBundle::IsLoaded(b); }

// At most this many units and map entries wait to be taken again: enough for
// the assets of a scene, without holding on to a peak for ever.
constexpr size_t kMaxSpare = 4096;

}  // namespace

namespace detail {
// A bundle pointer is only used while the engine still has it open (the
// engine closes every bundle at shutdown, whoever holds the pointer).
bool BundleStillOpen(const engine::AssetBundle* b) { return StillOpen(b); }
}  // namespace detail

AssetBundleManager::AssetBundleManager() : mUnits(AssetUnitArena::Make()) {
    static uint64_t managers = 0;
    mId = ++managers;
    mAssetUnitMap.reserve(128);
}

// The arena goes once the units still held elsewhere have gone too.
AssetBundleManager::~AssetBundleManager() { mUnits->Release(); }

const std::unordered_map<std::string, AssetUnit::Ptr>& AssetBundleManager::AssetUnitMap() const {
    mAssetUnitMap.clear();
    for (size_t i = 0; i < mResolved.size(); ++i)
        if (const ResolvedPath& where = mResolved[i]; Live(where)) mAssetUnitMap.emplace(where.path, where.unit);
    return mAssetUnitMap;
}

AssetUnit::Ptr AssetBundleManager::NewAssetUnit() {
    while (!mSpareUnits.empty()) {
        AssetUnit::Ptr unit = std::move(mSpareUnits.back());
        mSpareUnits.pop_back();
        // Held elsewhere: that holder keeps it (and sees it as it left).
        if (unit.use_count() != 1 || !unit->LoadRequests.empty()) continue;
        unit->Status = EUnitStatus::None;  // as a new unit starts
        return unit;
    }
    return mUnits->MakeShared<AssetUnit>();
}

void AssetBundleManager::KeepForReuse(AssetUnit::Ptr unit) {
    if (mSpareUnits.size() < kMaxSpare) mSpareUnits.push_back(std::move(unit));
}

void AssetBundleManager::Forget(AssetUnit& unit, ResolvedPath& where) {
    if (unit.Status == EUnitStatus::Unload) --mResting;
    if (SlotOf(unit) != &where) return;
    // A unit resting with its path goes as a reset unit does.
    if (unit.Status == EUnitStatus::Unload) unit.Path.clear();
    unit.Resolved = nullptr;
    unit.ResolvedBy = 0;
}

std::string_view AssetBundleManager::InBundle(const AssetUnit& unit) {
    if (const ResolvedPath* slot = SlotOf(unit)) return slot->inBundle;
    return Resolve(unit.Path).inBundle;
}

std::string AssetBundleManager::PathInBundle(std::string_view assetPath) {
    if (assetPath.substr(0, 7) == "Assets/") return std::string(assetPath);
    return PathHelper::Combine(core::SearchHelper::AssetsRootPath, assetPath);
}

AssetBundleManager::ResolvedPath& AssetBundleManager::ResolveSlot(std::string_view assetPath) {
    if (ResolvedPath* r = mResolved.Find(assetPath)) return *r;
    std::string bundleName = PathHelper::GetBundleNameByAssetPath(assetPath, true);
    std::string inBundle = PathInBundle(assetPath);
    if (bundleName.empty()) {
        mRefusedInBundle = std::move(inBundle);
        mRefused = ResolvedPath{};
        mRefused.inBundle = mRefusedInBundle;
        return mRefused;
    }
    return mResolved.Add(assetPath, std::move(bundleName), inBundle);
}

void AssetBundleManager::Init() {
    const std::string path = PathHelper::GetBundlePathByBundleName(core::SearchHelper::MainAssetBundleName, true);
    if (path.empty()) {
        Logman::LogError("AssetBundleManager.Init->Main bundle url is empty!");
        return;
    }
    std::string mainPath = path;
    mMainAb = engine::AssetBundle::LoadFromFile(mainPath);
    auto* manifest = mMainAb ? mMainAb->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest") : nullptr;
    if (!mMainAb || (!manifest && mMainAb->damaged())) {
        // A damaged download gives way to the package's copy of the same bundle.
        const std::string packaged = AssetBundleUnit::DropDamagedPersistentBundle(mainPath);
        if (!packaged.empty()) {
            if (mMainAb) mMainAb->Unload(true);
            mainPath = packaged;
            mMainAb = engine::AssetBundle::LoadFromFile(mainPath);
            manifest = mMainAb ? mMainAb->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest") : nullptr;
        }
    }
    if (!mMainAb) {
        Logman::LogError("AssetBundleManager.Init->Load main assetbundle faild, url : " + mainPath);
        return;
    }
    if (!manifest) {
        Logman::LogError("AssetBundleManager.Init->Load assetBundleManifest faild, url : " + mainPath);
        return;
    }
    mABManifest = engine::Ref<engine::AssetBundleManifest>(manifest);
    mABUnitMap.reserve(manifest->records.size());
}

bool AssetBundleManager::FindBundleFile(const std::string& name, std::string& path, uint64_t& offset, bool& abort) {
    path = PathHelper::GetBundlePathByBundleName(name, false);
    offset = 0;
    if (!path.empty()) return true;

    auto current = core::CurrentManifest::Get();
    auto* manifest = dynamic_cast<const VersionInfos*>(current.get());
    ABRecordPtr record = manifest ? manifest->PathMap.Find(name) : nullptr;
    if (!record) {
        engine::Debug::LogError(engine::FormatV("ABRecord {0} is Null", name));
        return false;
    }
    std::shared_ptr<engine::PlayAssetPackRequest> request;
    if (HasFlag(record->m_InPackage, ABInPackageState::InstallTime)) {
        AssetPackManager* packs = AssetPackManager::Instance();
        if (!packs) {
            engine::Debug::LogError("AssetPackManager.Instance is NULL ");
            abort = true;
            return false;
        }
        auto it = packs->AssetPackRequestDic.find(core::SearchHelper::InstallTime);
        if (it != packs->AssetPackRequestDic.end()) request = it->second;
    } else if (!record->m_AssetKinds.empty() && HasFlag(record->m_InPackage, ABInPackageState::AssetPack)) {
        AssetPackManager* packs = AssetPackManager::Instance();
        for (const std::string& kind : record->m_AssetKinds) {
            if (kind.find(core::SearchHelper::OnDemand) == std::string::npos) continue;
            if (packs) {
                auto it = packs->AssetPackRequestDic.find(kind);
                if (it != packs->AssetPackRequestDic.end() && it->second) {
                    if (!request) request = it->second;
                    continue;
                }
            }
            engine::Debug::LogError("AssetPack not Downloaded :" + kind);
        }
    }
    std::optional<engine::AssetLocation> location;
    if (request) location = request->GetAssetLocation(PathHelper::Combine(core::SearchHelper::AssetBundleFolder, name));
    if (!location) {
        engine::Debug::LogError("AssetPack assetlocation is null :" + name);
        return false;
    }
    path = location->path;
    offset = location->offset;
    engine::Debug::Log(engine::FormatV("AssetPack assetlocation path : {0}, name : {1}", path, name));
    return !path.empty();
}

AssetBundleUnit::Ptr AssetBundleManager::GetABUnitByBundleName(const std::string& requestedName, bool init) {
    return GetABUnit(requestedName, init, nullptr);
}

AssetBundleUnit::Ptr AssetBundleManager::GetABUnit(const std::string& requestedName, bool init, ResolvedPath* where) {
    if (requestedName.empty()) {
        Logman::LogError("AssetBundleManager.GetABUnitByBundleName->BundleName is empty!!");
        return nullptr;
    }
    engine::AssetBundleManifest* manifest = mABManifest.get();
    if (!manifest) {
        Logman::LogError("AssetBundleManager.GetABUnitByBundleName->AssetBundleManifest is null!!");
        return nullptr;
    }
    std::string variant;
    if (FontVariantOf) variant = FontVariantOf(requestedName);
    const std::string& bundleName = variant.empty() ? requestedName : variant;
    // A variant's unit is looked up by its name each time: the variant
    // chosen may change.
    if (!variant.empty()) where = nullptr;
    AssetBundleUnit::Ptr unit;
    if (where && where->bundle && where->bundleEpoch == mABUnitEpoch) {
        unit = *where->bundle;
    } else if (auto it = mABUnitMap.find(bundleName); it != mABUnitMap.end()) {
        unit = it->second;
        if (where) {
            where->bundle = &it->second;
            where->bundleEpoch = mABUnitEpoch;
        }
    } else {
        std::string path;
        uint64_t offset = 0;
        bool abort = false;
        FindBundleFile(bundleName, path, offset, abort);
        if (abort) return nullptr;
        if (path.empty()) {
            if (MissResAction) MissResAction(path);
            engine::Debug::LogError("Bundle path is empty!!");
            return nullptr;
        }
        unit = core::CachePool::Instance().GetCache<AssetBundleUnit>();
        unit->Create(bundleName, path, offset);
        mABUnitMap[bundleName] = unit;
        // The unit is registered before its dependencies are resolved, so a
        // dependency cycle ends here.
        for (const std::string& dep : manifest->GetAllDependencies(bundleName)) {
            if (dep.empty()) {
                Logman::LogError(engine::FormatV(
                    "AssetBundleManager.GetABUnitByBundleName-> {0} Dependencies AssetBundle name is empty", bundleName));
                continue;
            }
            AssetBundleUnit::Ptr depUnit = GetABUnitByBundleName(dep, false);
            if (!depUnit) {
                Logman::LogError(engine::FormatV(
                    "AssetBundleManager.GetABUnitByBundleName-> {0} Dependencies assetBundleUnit is Null", bundleName));
                continue;
            }
            unit->Dependencies.push_back(std::move(depUnit));
        }
        // Noted once the dependencies are in: a callback on the way may
        // have cleared units.
        if (auto it = mABUnitMap.find(bundleName); where && it != mABUnitMap.end() && it->second == unit) {
            where->bundle = &it->second;
            where->bundleEpoch = mABUnitEpoch;
        }
    }
    if (init) unit->InitBundle(true);
    return unit;
}

AssetUnit::Ptr AssetBundleManager::GetAssetUnitByAssetPath(const std::string& assetPath, engine::Type type, bool) {
    if (assetPath.empty()) {
        Logman::LogError("AssetBundleManager.GetAssetUnitByAssetPath->Asset path is empty!!");
        return nullptr;
    }
    if (!mABManifest) {
        Logman::LogError("AssetBundleManager.GetAssetUnitByAssetPath->AssetBundleManifest is null!!");
        return nullptr;
    }
    // One lookup: the path's record holds its live unit (the one in the map).
    ResolvedPath& where = ResolveSlot(assetPath);
    if (Live(where)) {
        where.unit->Reference();
        return where.unit;
    }
    // The bundle unit the record knows, as GetABUnit would find it (no font
    // variants to consult): counted and loaded without the name's checks.
    AssetBundleUnit::Ptr bundle;
    if (!FontVariantOf && where.bundle && where.bundleEpoch == mABUnitEpoch) {
        bundle = *where.bundle;
        bundle->InitBundle(true);
    } else {
        bundle = GetABUnit(where.bundleName, true, &where);
    }
    if (!bundle) {
        Logman::LogError(engine::FormatV("AssetBundleManager.GetAssetUnitByAssetPath->Asset path : {0}, assetBundleUnit is null!!",
                                         assetPath));
        return nullptr;
    }
    const engine::Type asked = type.IsNone() ? core::TypeUtil::TypeObject : type;
    AssetUnit::Ptr unit;
    // The unit resting in the record, when nothing else holds it (a holder
    // keeps seeing the unit it had, as it left).
    if (AssetUnit::Ptr& resting = where.unit;
        resting && resting->Status == EUnitStatus::Unload && resting.use_count() == 1 && resting->LoadRequests.empty()) {
        unit = resting;
        --mResting;
        unit->Status = EUnitStatus::None;  // as a new unit starts
    } else {
        unit = NewAssetUnit();
    }
    if (SlotOf(*unit) == &where) {
        unit->InitKeepingPath(asked, std::move(bundle));
    } else {
        unit->Init(assetPath, asked, std::move(bundle));
        unit->Resolved = &where;
        unit->ResolvedBy = mId;
    }
    if (where.unit != unit) {
        // A unit of the path made meanwhile (by a callback), or one still
        // held elsewhere, gives way: it no longer finds the record.
        if (const AssetUnit::Ptr& old = where.unit) Forget(*old, where);
        where.unit = unit;
    }
    unit->Reference();
    return unit;
}

bool AssetBundleManager::checkAssetUnit(const AssetUnit::Ptr& unit, std::string_view from) {
    if (!unit) {
        Logman::LogError(engine::FormatV("AssetBundleManager.{0}->AssetUnit is null!!", from));
        return false;
    }
    if (!unit->BundleUnit) {
        Logman::LogError(engine::FormatV("AssetBundleManager.{0}->Asset path : {1}, BundleUnit is null!!", from, unit->Path));
        return false;
    }
    if (!unit->BundleUnit->Bundle || !StillOpen(unit->BundleUnit->Bundle)) {
        Logman::LogError(engine::FormatV("AssetBundleManager.{0}->Asset path : {1}, path : {2}, Bundle load faild!!", from,
                                         unit->Path, unit->BundleUnit->Path));
        return false;
    }
    return true;
}

bool AssetBundleManager::checkAssetUnit(std::string_view bundleName) const {
    auto it = mABUnitMap.find(std::string(bundleName));
    return it != mABUnitMap.end() && it->second->ReferenceCount > 0;
}

bool AssetBundleManager::LoadAssetSync(const AssetUnit::Ptr& unit) {
    if (!checkAssetUnit(unit, "LoadAssetSync")) return false;
    engine::Object* asset = unit->BundleUnit->Bundle->LoadAsset(InBundle(*unit), unit->ObjectType);
    unit->Asset = engine::Ref<engine::Object>(asset);
    if (asset) {
        unit->Status = EUnitStatus::Finish;
        return true;
    }
    Logman::LogError(engine::FormatV("AssetBundleManager.LoadAssetSync->Sync load asset faild : {0}", unit->Path));
    OnAssetLoadFailed(unit);
    return false;
}

void AssetBundleManager::OnAssetLoadFailed(const AssetUnit::Ptr& unit) {
    if (unit && unit->BundleUnit) unit->BundleUnit->DropIfDamaged();
}

std::shared_ptr<engine::AssetBundleRequest> AssetBundleManager::LoadAssetASync(const AssetUnit::Ptr& unit) {
    if (checkAssetUnit(unit, "LoadAssetASync")) {
        auto request = unit->BundleUnit->Bundle->LoadAssetAsync(InBundle(*unit), unit->ObjectType);
        if (request) {
            unit->Status = EUnitStatus::Loading;
            return request;
        }
    }
    Logman::LogError(engine::FormatV("AssetBundleManager.LoadAssetASync->Async load asset faild : {0}",
                                     unit ? unit->Path : std::string()));
    return nullptr;
}

void AssetBundleManager::ClearABUnit() {
    std::vector<std::string> names;
    names.reserve(mABUnitMap.size());
    for (auto& [name, unit] : mABUnitMap) names.push_back(name);
    for (const std::string& name : names) {
        auto it = mABUnitMap.find(name);
        if (it == mABUnitMap.end() || it->second->ReferenceCount >= 1) continue;
        AssetBundleUnit::Ptr unit = std::move(it->second);
        mABUnitMap.erase(it);
        ++mABUnitEpoch;
        core::CachePool::Instance().SetCache(unit);
    }
}

bool AssetBundleManager::UnloadAsset(const AssetUnit::Ptr& unit) {
    if (!unit) {
        Logman::LogError("AssetBundleManager.UnloadAsset->AssetUnit is Null");
        return false;
    }
    // A unit that already left (count 0, back to the pool) has nothing to
    // give back: counting it down again would release its bundle a second
    // time and could drop a newer unit of the same path from the map.
    if (unit->Status == EUnitStatus::Unload) {
        Logman::LogError("AssetBundleManager.UnloadAsset->AssetUnit already unload");
        return false;
    }
    if (!unit->Release(true)) return false;
    Leave(unit, 0);
    return true;
}

bool AssetBundleManager::GiveBack(AssetUnit::Ptr unit) {
    if (!unit || unit->Status == EUnitStatus::Unload) return UnloadAsset(unit);
    if (!unit->Release(true)) return false;
    Leave(unit, 2);
    return true;
}

void AssetBundleManager::Leave(const AssetUnit::Ptr& unit, long held) {
    AssetBundleUnit::Ptr bundle;
    // A unit that knows its record is the one the record holds (a unit
    // that gives way forgets it): no look at the record is needed.
    if (ResolvedPath* where = SlotOf(*unit)) {
        if (held == 2 && unit.use_count() == 2 && mResting < kMaxSpare) {
            // Once the caller lets go, no one but the record can see it.
            bundle = unit->TakeBundleAndRest();
            ++mResting;
        } else {
            bundle = unit->TakeBundleAndReset();  // back to the pool
            // The record keeps it for the path's next load unless others
            // still hold it (they keep seeing it as it left).
            if (unit.use_count() <= 2 && mResting < kMaxSpare) ++mResting;
            else where->unit.reset();  // the last use of `unit`
        }
    } else {
        bundle = unit->TakeBundleAndReset();  // back to the pool
        KeepForReuse(unit);
    }
    UnloadAssetBundle(bundle);
}

void AssetBundleManager::UnloadAssetBundle(const AssetBundleUnit::Ptr& abUnit) {
    if (!abUnit) {
        Logman::LogError("AssetBundleManager.UnloadAssetBundle->AssetBundleUnit is Null");
        return;
    }
    abUnit->Release(true);
}

void AssetBundleManager::Reset() {
    if (mMainAb && StillOpen(mMainAb)) mMainAb->Unload(true);
    mMainAb = nullptr;
    mABManifest.reset();

    std::vector<AssetUnit::Ptr> assets;
    for (size_t i = 0; i < mResolved.size(); ++i)
        if (Live(mResolved[i])) assets.push_back(mResolved[i].unit);
    for (auto& unit : assets) UnloadAsset(unit);
    for (size_t i = 0; i < mResolved.size(); ++i)
        if (AssetUnit::Ptr& unit = mResolved[i].unit) {
            Forget(*unit, mResolved[i]);
            unit.reset();
        }
    mResting = 0;
    mAssetUnitMap.clear();

    for (auto& [name, unit] : mABUnitMap) {
        // A bundle still held by a direct user (script bundles are never
        // given back) is closed without destroying its objects, which stay
        // in use; left open, the next run could not open that file again.
        if (unit->Bundle && StillOpen(unit->Bundle)) unit->Bundle->Unload(false);
        unit->Bundle = nullptr;
        core::CachePool::Instance().SetCache(unit);
    }
    mABUnitMap.clear();
    ++mABUnitEpoch;

    engine::Resources::UnloadUnusedAssets();
    engine::Resources::CollectGarbage();
}

}  // namespace vaskor::content
