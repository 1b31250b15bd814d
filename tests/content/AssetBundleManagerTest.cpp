/*
 * Exercises the reference counting of the asset bundle manager on real bundle files, where ui
 * depends on common and fx. Bundle units count their holders, and an asset unit holds its bundle
 * unit from the first lookup of a path until its last release. The tests compare these counts with
 * the bundles the engine reports as open, then go on to failed lookups, damaged files and units
 * kept across a reset. They work on one singleton manager, which the base fixture resets and
 * destroys after each test, so a test may end with units still held.
 */
#include <gtest/gtest.h>

#include "AssetContentFixture.h"
#include "content/VFileCache.h"
#include "core/PathHelper.h"
#include "core/TypeUtil.h"
#include "engine/Assets.h"

namespace {

using namespace vaskor;
using content::EUnitStatus;

constexpr const char* kUi = "ui.motor3d.bytes";
constexpr const char* kCommon = "common.motor3d.bytes";
constexpr const char* kFx = "fx.motor3d.bytes";

class AssetBundleManagerTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        WriteStandardSet();
        ASSERT_TRUE(Build());
        // Init has to follow Build, which writes the bundles and publishes the manifest. Without a
        // manifest the manager refuses bundle lookups, as the reset test below shows.
        Abm().Init();
        ASSERT_NE(Abm().ABManifest(), nullptr);
    }
};

TEST_F(AssetBundleManagerTest, UnitWithoutLoadingCreatesDependencyUnitsAndCountsNothing) {
    auto ui = Abm().GetABUnitByBundleName(kUi, false);
    ASSERT_TRUE(ui);
    ASSERT_EQ(ui->Dependencies.size(), 2u);
    // Count gives -1 for a bundle with no registered unit, so 0 proves more than "not held": the
    // unit exists, dependencies included, and nobody has counted it.
    EXPECT_EQ(Count(kUi), 0);
    EXPECT_EQ(Count(kCommon), 0);
    EXPECT_EQ(Count(kFx), 0);
    EXPECT_FALSE(IsOpen(kUi));
    EXPECT_FALSE(IsOpen(kCommon));
    // With the three counts at 0 nothing keeps a unit in the map, so it ends up empty.
    Abm().ClearABUnit();
    EXPECT_TRUE(Abm().ABUnitMap().empty());
}

TEST_F(AssetBundleManagerTest, DependencyCountsFollowInitAndRelease) {
    auto ui = Abm().GetABUnitByBundleName(kUi, true);
    ASSERT_TRUE(ui);
    // One load of ui puts 1 on ui itself and passes 1 on to both dependencies.
    EXPECT_EQ(Count(kUi), 1);
    EXPECT_EQ(Count(kCommon), 1);
    EXPECT_EQ(Count(kFx), 1);
    EXPECT_TRUE(IsOpen(kUi) && IsOpen(kCommon) && IsOpen(kFx));
    // A second, direct user of the shared bundle.
    auto common = Abm().GetABUnitByBundleName(kCommon, true);
    // One count comes through ui and one from the direct request, so common must outlive ui.
    EXPECT_EQ(Count(kCommon), 2);
    EXPECT_TRUE(Abm().checkAssetUnit(kCommon));

    // Releasing ui also takes back what it passed on: ui 1 to 0, fx 1 to 0, common 2 to 1. The
    // bundles that reach 0 are closed, and common stays open for its direct holder.
    Abm().UnloadAssetBundle(ui);
    EXPECT_EQ(Count(kUi), 0);
    EXPECT_EQ(Count(kFx), 0);
    EXPECT_EQ(Count(kCommon), 1);
    EXPECT_FALSE(IsOpen(kUi));
    EXPECT_FALSE(IsOpen(kFx));
    EXPECT_TRUE(IsOpen(kCommon));
    EXPECT_EQ(ui->Status, EUnitStatus::None);
    EXPECT_FALSE(Abm().checkAssetUnit(kUi));

    // Units at 0 stay registered until ClearABUnit, which unloads nothing.
    EXPECT_EQ(Abm().ABUnitMap().size(), 3u);
    Abm().ClearABUnit();
    EXPECT_EQ(Abm().ABUnitMap().size(), 1u);
    EXPECT_EQ(Count(kCommon), 1);
    EXPECT_TRUE(IsOpen(kCommon));

    // Loading again after a release opens the file again.
    auto again = Abm().GetABUnitByBundleName(kUi, true);
    ASSERT_TRUE(again);
    EXPECT_TRUE(IsOpen(kUi));
    // The direct holder's 1 plus the 1 that the reloaded ui passes on.
    EXPECT_EQ(Count(kCommon), 2);
}

TEST_F(AssetBundleManagerTest, ASecondHolderOfALoadedBundleAlsoHoldsItsDependencies) {
    auto first = Abm().GetABUnitByBundleName(kUi, true);
    auto second = Abm().GetABUnitByBundleName(kUi, true);  // the bundle is already open
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first, second);
    // The second request returns the same unit but still counts the dependencies. If it raised ui
    // alone, the first release would bring common and fx to 0 and close them under a bundle that
    // is still in use.
    EXPECT_EQ(Count(kUi), 2);
    EXPECT_EQ(Count(kCommon), 2);
    EXPECT_EQ(Count(kFx), 2);

    Abm().UnloadAssetBundle(first);
    EXPECT_EQ(Count(kFx), 1);
    EXPECT_TRUE(IsOpen(kUi));
    EXPECT_TRUE(IsOpen(kCommon)) << "the second holder still uses the dependencies";
    EXPECT_TRUE(IsOpen(kFx));
    Abm().UnloadAssetBundle(second);
    EXPECT_FALSE(IsOpen(kUi) || IsOpen(kCommon) || IsOpen(kFx));
    // This line is logged when a count would fall below zero, so its absence shows that releases
    // and loads were balanced for the dependencies too.
    EXPECT_FALSE(console_->Contains("mReferenceCount less then zero"));
}

TEST_F(AssetBundleManagerTest, AssetUnitsOfOneFolderShareTheBundleUntilBothLeave) {
    auto panel = Abm().GetAssetUnitByAssetPath("ui/Panel.prefab", core::TypeUtil::TypeGameObject);
    auto other = Abm().GetAssetUnitByAssetPath("ui/Other.prefab");
    ASSERT_TRUE(panel && other);
    EXPECT_EQ(panel->BundleUnit, other->BundleUnit);
    EXPECT_EQ(Count(kUi), 2);  // the first unit of each path counts the bundle once
    // A repeated lookup raises the asset unit's own count to 2 and leaves the bundle's count
    // alone. That is why Other needs two releases below, while the bundle sees a single holder for
    // it.
    EXPECT_EQ(Abm().GetAssetUnitByAssetPath("ui/Other.prefab"), other);
    EXPECT_EQ(Count(kUi), 2);
    ASSERT_TRUE(Abm().LoadAssetSync(panel));
    EXPECT_NE(dynamic_cast<engine::Prefab*>(panel->Asset.get()), nullptr);

    // UnloadAsset answers true when the last reference goes. Panel had one, so its unit leaves the
    // map and ui drops from 2 to 1, which keeps the bundle open.
    EXPECT_TRUE(Abm().UnloadAsset(panel));
    EXPECT_EQ(panel->Status, EUnitStatus::Unload);
    EXPECT_EQ(Abm().AssetUnitMap().count("ui/Panel.prefab"), 0u);
    EXPECT_TRUE(IsOpen(kUi));
    // False means the unit is still referenced (2 to 1). The next call takes it to 0, releases the
    // bundle's last count and closes ui together with its dependencies.
    EXPECT_FALSE(Abm().UnloadAsset(other));
    EXPECT_TRUE(IsOpen(kUi));
    EXPECT_TRUE(Abm().UnloadAsset(other));
    EXPECT_FALSE(IsOpen(kUi));
    EXPECT_FALSE(IsOpen(kCommon));
    // 0 and not -1: the closed bundle's unit stays registered until ClearABUnit.
    EXPECT_EQ(Count(kUi), 0);
}

TEST_F(AssetBundleManagerTest, APathLoadedAgainAfterItsBundleUnitWasClearedTakesTheNewUnit) {
    auto first = Abm().GetAssetUnitByAssetPath("common/a.txt");
    ASSERT_TRUE(first);
    EXPECT_TRUE(Abm().UnloadAsset(first));
    Abm().ClearABUnit();  // the bundle's unit leaves the map
    ASSERT_EQ(Abm().ABUnitMap().count(kCommon), 0u);

    auto again = Abm().GetAssetUnitByAssetPath("common/a.txt");
    ASSERT_TRUE(again);
    ASSERT_EQ(Abm().ABUnitMap().count(kCommon), 1u);
    // The asset unit must point at the unit now in the map. Bound to the cleared one, it would
    // count and release an object that the manager no longer finds by name.
    EXPECT_EQ(again->BundleUnit, Abm().ABUnitMap().at(kCommon));
    EXPECT_EQ(Count(kCommon), 1);
    EXPECT_TRUE(IsOpen(kCommon));
    ASSERT_TRUE(Abm().LoadAssetSync(again));
    EXPECT_EQ(Abm().AssetUnitMap().at("common/a.txt"), again);
    EXPECT_TRUE(Abm().UnloadAsset(again));
    EXPECT_FALSE(IsOpen(kCommon));
    EXPECT_TRUE(Abm().AssetUnitMap().empty());
}

TEST_F(AssetBundleManagerTest, FirstLoadedTypeSticks) {
    auto first = Abm().GetAssetUnitByAssetPath("common/a.txt", engine::Type::Of<engine::TextAsset>());
    // The path already has a unit, so the sprite type asked for here is ignored and the call just
    // adds a reference. The load below therefore still yields a TextAsset.
    auto second = Abm().GetAssetUnitByAssetPath("common/a.txt", core::TypeUtil::TypeSprite);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->ObjectType.name, engine::TextAsset::kClassName);
    EXPECT_EQ(second->ReferenceCount, 2);
    ASSERT_TRUE(Abm().LoadAssetSync(second));
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(second->Asset.get())->text(), "alpha");
    // A path without a type is asked for as the generic object type.
    EXPECT_EQ(Abm().GetAssetUnitByAssetPath("common/c.txt")->ObjectType.name, engine::Object::kClassName);
}

TEST_F(AssetBundleManagerTest, ReleasingAUnitThatAlreadyLeftIsHarmless) {
    auto old = Abm().GetAssetUnitByAssetPath("common/a.txt");
    ASSERT_TRUE(Abm().UnloadAsset(old));
    auto fresh = Abm().GetAssetUnitByAssetPath("common/a.txt");
    ASSERT_TRUE(fresh);
    ASSERT_NE(old, fresh);
    console_->Clear();

    // The old unit shares its path with the fresh one. A release that went by path alone would
    // take the fresh unit's single reference and close common under it; instead the call answers
    // false and logs.
    EXPECT_FALSE(Abm().UnloadAsset(old));
    EXPECT_FALSE(Abm().UnloadAsset(old));
    EXPECT_TRUE(console_->Contains("AssetBundleManager.UnloadAsset->AssetUnit already unload"));
    ASSERT_EQ(Abm().AssetUnitMap().count("common/a.txt"), 1u);
    EXPECT_EQ(Abm().AssetUnitMap().at("common/a.txt"), fresh);
    EXPECT_EQ(fresh->ReferenceCount, 1);
    EXPECT_EQ(Count(kCommon), 1);
    EXPECT_TRUE(IsOpen(kCommon));
    EXPECT_TRUE(Abm().LoadAssetSync(fresh));
}

TEST_F(AssetBundleManagerTest, MissingBundlesAndAssetsAnswerNothingWithTheirLogLines) {
    // Each path fails at a different depth: the empty one at once, nowhere/x.txt when its bundle
    // has no file path, and the last two because no bundle name comes out of them. Every listed
    // line must appear in the log.
    struct Case {
        const char* path;
        std::vector<const char*> lines;
    } cases[] = {
        {"", {"AssetBundleManager.GetAssetUnitByAssetPath->Asset path is empty!!"}},
        {"nowhere/x.txt", {"Bundle path is empty!!", "AssetBundleManager.GetAssetUnitByAssetPath->Asset path : nowhere/x.txt, assetBundleUnit is null!!"}},
        {"top.txt", {"AssetBundleManager.GetABUnitByBundleName->BundleName is empty!!"}},
        {"../escape/x.txt", {"AssetBundleManager.GetABUnitByBundleName->BundleName is empty!!"}},
    };
    for (auto& c : cases) {
        console_->Clear();
        EXPECT_FALSE(Abm().GetAssetUnitByAssetPath(c.path)) << c.path;
        for (auto* line : c.lines) EXPECT_TRUE(console_->Contains(line)) << c.path << ": " << line;
    }
    // An asset its bundle does not hold: the unit exists, the load fails.
    console_->Clear();
    // The lookup does not check that the bundle contains the asset. The unit it returns holds
    // common like any other, so it has to be released even though its load fails.
    auto unit = Abm().GetAssetUnitByAssetPath("common/missing.txt");
    ASSERT_TRUE(unit);
    EXPECT_FALSE(Abm().LoadAssetSync(unit));
    EXPECT_TRUE(console_->Contains("AssetBundleManager.LoadAssetSync->Sync load asset faild : common/missing.txt"));
    EXPECT_TRUE(Abm().UnloadAsset(unit));
    EXPECT_FALSE(IsOpen(kCommon));
}

TEST_F(AssetBundleManagerTest, TruncatedBundleIsRejectedAndKeepsDependencyCountsBalanced) {
    // Another user holds the shared bundle while the broken one is tried.
    auto common = Abm().GetABUnitByBundleName(kCommon, true);
    ASSERT_EQ(Count(kCommon), 1);
    const auto file = bundles() / kUi;
    const auto size = std::filesystem::file_size(file);
    // Cutting the file in half leaves the manifest as it was, so the bundle is still found by name
    // and the failure comes from opening it.
    std::filesystem::resize_file(file, size / 2);
    console_->Clear();

    // A unit comes back even though its bundle could not be opened. The caller learns of the
    // failure from LoadAssetSync and still owes one UnloadAsset.
    auto unit = Abm().GetAssetUnitByAssetPath("ui/Panel.prefab");
    ASSERT_TRUE(unit);
    EXPECT_TRUE(console_->Contains("load failed!!"));
    EXPECT_FALSE(IsOpen(kUi));
    EXPECT_FALSE(IsOpen(kFx));  // dependencies of a bundle that failed are not loaded
    EXPECT_FALSE(Abm().LoadAssetSync(unit));
    EXPECT_TRUE(console_->Contains("Bundle load faild!!"));
    EXPECT_TRUE(Abm().UnloadAsset(unit));
    EXPECT_EQ(Count(kUi), 0);
    // Only the direct holder's count may remain. A release that took back dependency counts which
    // the failed load never added would leave 0 here and close common under its holder.
    EXPECT_EQ(Count(kCommon), 1);
    EXPECT_TRUE(IsOpen(kCommon));
    EXPECT_FALSE(console_->Contains("mReferenceCount less then zero"));
}

TEST_F(AssetBundleManagerTest, ADamagedPersistentBundleIsDroppedForThePackageCopyOfTheSameBundle) {
    namespace fs = std::filesystem;
    // A bundle file in this folder is preferred to the package copy, so a damaged one placed here
    // is tried first.
    const fs::path persistentDir = core::PathHelper::P_AssetBundlePath();
    fs::create_directories(persistentDir);
    struct Case {
        const char* name;
        bool truncate;  // else one payload byte flipped
    } cases[] = {{"fails to open", true}, {"fails its payload check", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = test::ReadFileBytes(bundles() / kCommon);
        // The two kinds of damage are noticed at different times. A halved file fails on opening.
        // Flipping the lowest bit of the first letter of "alpha" (0x61 to 0x60) keeps the length,
        // so the file opens and the fault appears when the entry is read.
        if (c.truncate)
            bytes.resize(bytes.size() / 2);
        else
            bytes[bytes.rfind("alpha")] ^= 0x01;
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the lookup.
        std::ofstream(persistentDir / kCommon, std::ios::binary) << bytes;
        console_->Clear();
        auto unit = Abm().GetAssetUnitByAssetPath("common/a.txt");
        ASSERT_TRUE(unit);
        bool loaded = Abm().LoadAssetSync(unit);
        if (!c.truncate) {
            // The damage shows when the entry is read: this load fails, the
            // next opening of the bundle takes the package copy.
            EXPECT_FALSE(loaded);
            // Releasing the last holder closes the bundle; otherwise the next lookup would share
            // the open, damaged one and not choose a file again.
            EXPECT_TRUE(Abm().UnloadAsset(unit));
            unit = Abm().GetAssetUnitByAssetPath("common/a.txt");
            ASSERT_TRUE(unit);
            loaded = Abm().LoadAssetSync(unit);
        }
        ASSERT_TRUE(loaded);
        EXPECT_EQ(dynamic_cast<engine::TextAsset*>(unit->Asset.get())->text(), "alpha");
        EXPECT_TRUE(console_->Contains("treated as missing"));
        EXPECT_FALSE(fs::exists(persistentDir / kCommon)) << "the damaged file is gone";
        EXPECT_EQ(unit->BundleUnit->Path, (bundles() / kCommon).string());
        EXPECT_TRUE(Abm().UnloadAsset(unit));
        // Removes the bundle unit left at 0, so the second case starts with a new one.
        Abm().ClearABUnit();
    }
}

TEST_F(AssetBundleManagerTest, ADamagedDownloadWithoutAPackageCopyIsDeletedAndItsVirtualFileIsMissing) {
    namespace fs = std::filesystem;
    // The bundle was downloaded, not installed with the package.
    manifest_->PathMap.Find(kFx)->m_InPackage = content::ABInPackageState::None;
    const fs::path persistentDir = core::PathHelper::P_AssetBundlePath();
    fs::create_directories(persistentDir);
    // Moving the file, not copying it, leaves no package copy to fall back on.
    fs::rename(bundles() / kFx, persistentDir / kFx);
    // The cache is set up while the file is intact, so it records the bundle as local. Damaging
    // the file first would leave no change from InLocal to None to observe.
    content::VFileCache::Instance().Init(nullptr);
    auto vfile = content::VFileCache::Instance().GetVFile(kFx);
    ASSERT_TRUE(vfile);
    EXPECT_EQ(vfile->FileState(), content::VFile::State::InLocal);
    fs::resize_file(persistentDir / kFx, 30);

    auto unit = Abm().GetAssetUnitByAssetPath("fx/b.txt");
    ASSERT_TRUE(unit);
    EXPECT_FALSE(Abm().LoadAssetSync(unit));
    EXPECT_TRUE(console_->Contains("treated as missing"));
    EXPECT_FALSE(fs::exists(persistentDir / kFx));
    EXPECT_EQ(vfile->FileState(), content::VFile::State::None) << "the download road fetches it again";
    EXPECT_FALSE(content::VFileCache::Instance().IsInLocal(kFx));
    EXPECT_TRUE(Abm().UnloadAsset(unit));
    // The base fixture's own teardown does not list this cache, so the test removes it itself.
    content::VFileCache::DestroyInstance();
}

TEST_F(AssetBundleManagerTest, ResetForgetsEverythingUntilInitRunsAgain) {
    auto direct = Abm().GetABUnitByBundleName(kCommon, true);  // never given back, like script bundles
    auto unit = Abm().GetAssetUnitByAssetPath("fx/b.txt");
    ASSERT_TRUE(Abm().LoadAssetSync(unit));
    // Keeps an asset of common alive after its unit is forgotten, to show that a held asset does
    // not stop the bundle from being opened again.
    engine::Ref<engine::Object> heldAsset;
    {
        auto a = Abm().GetAssetUnitByAssetPath("common/a.txt");
        ASSERT_TRUE(Abm().LoadAssetSync(a));
        heldAsset = a->Asset;
    }
    Abm().Reset();
    EXPECT_TRUE(Abm().ABUnitMap().empty());
    EXPECT_TRUE(Abm().AssetUnitMap().empty());
    EXPECT_EQ(unit->Status, EUnitStatus::Unload);
    console_->Clear();
    EXPECT_FALSE(Abm().GetABUnitByBundleName(kFx, true));
    EXPECT_TRUE(console_->Contains("AssetBundleManager.GetABUnitByBundleName->AssetBundleManifest is null!!"));
    // Reset closes common as well, although its direct holder never released it.
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());

    Abm().Init();
    // The bundle that was still held can be opened again.
    ASSERT_TRUE(Abm().GetABUnitByBundleName(kCommon, true));
    EXPECT_TRUE(IsOpen(kCommon));
}

TEST_F(AssetBundleManagerTest, APathHeldTwiceAcrossResetGetsAFreshUnitOnceInitRunsAgain) {
    // Two lookups of the path leave this unit at 2. Reset gives one back, so it ends at 1 and
    // never reaches a full release.
    auto held = Abm().GetAssetUnitByAssetPath("common/a.txt");
    ASSERT_EQ(Abm().GetAssetUnitByAssetPath("common/a.txt"), held);
    ASSERT_TRUE(Abm().LoadAssetSync(held));
    Abm().Reset();  // gives one of the two references back; the map forgets the unit
    Abm().Init();

    auto fresh = Abm().GetAssetUnitByAssetPath("common/a.txt");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, held);
    // A count of 1 shows that nothing carried over; reusing the held unit would have given 2.
    EXPECT_EQ(fresh->ReferenceCount, 1);
    EXPECT_EQ(fresh->Status, EUnitStatus::None);
    EXPECT_EQ(Abm().AssetUnitMap().at("common/a.txt"), fresh);
    EXPECT_EQ(Count(kCommon), 1);
    ASSERT_TRUE(Abm().LoadAssetSync(fresh));
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(fresh->Asset.get())->text(), "alpha");
    EXPECT_TRUE(Abm().UnloadAsset(fresh));
    EXPECT_FALSE(IsOpen(kCommon));
    EXPECT_EQ(held->ReferenceCount, 1) << "the unit held across the reset is left as it was";
}

TEST_F(AssetBundleManagerTest, UnitsHeldPastTheirManagerStayWhole) {
    // One unit still counted, one left: both held by the test as their
    // manager is reset and goes.
    auto live = Abm().GetAssetUnitByAssetPath("fx/b.txt");
    ASSERT_EQ(Abm().GetAssetUnitByAssetPath("fx/b.txt"), live);
    auto left = Abm().GetAssetUnitByAssetPath("common/c.txt");
    ASSERT_TRUE(live && left);
    ASSERT_TRUE(Abm().LoadAssetSync(live));
    ASSERT_TRUE(Abm().UnloadAsset(left));
    Abm().Reset();  // gives one of the live unit's two references back
    // The next Abm() call works on a new manager, so the two units held here outlast the one that
    // made them.
    content::AssetBundleManager::DestroyInstance();

    Abm().Init();
    auto fresh = Abm().GetAssetUnitByAssetPath("common/c.txt");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, left);
    ASSERT_TRUE(Abm().LoadAssetSync(fresh));
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(fresh->Asset.get())->text(), "gamma");
    EXPECT_EQ(live->Path, "fx/b.txt");
    EXPECT_EQ(live->ReferenceCount, 1);
    // A fully released unit has its path cleared and stays at Unload, while the live one, still at
    // 1, keeps its path.
    EXPECT_EQ(left->Path, "");
    EXPECT_EQ(left->Status, EUnitStatus::Unload);
    // Dropping the old manager's units must not disturb the new one, so the fresh unit is released
    // after them and the map is then checked to be empty.
    live.reset();
    left.reset();
    EXPECT_TRUE(Abm().UnloadAsset(fresh));
    EXPECT_TRUE(Abm().AssetUnitMap().empty());
}

}  // namespace
