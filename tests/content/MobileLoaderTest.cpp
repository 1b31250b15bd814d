/*
 * Drives the asset loader through a small built set of bundles, stepping frames by hand so that
 * queued work completes at known points. Requests go in with a recording callback or come back at
 * once from the synchronous calls, and the tests then compare two sets of counts: the loader's
 * RefMap, keyed by object instance ID, and the bundle manager's unit map, keyed by path. The two
 * have to fall together, since a bundle file is expected to close when the last reference into it
 * goes back. Later tests cover failed loads, a damaged download, destroyed objects, calls made
 * from inside a callback, and a reset during a load.
 */
#include <gtest/gtest.h>

#include "AssetContentFixture.h"
#include "core/PathHelper.h"
#include "core/TypeUtil.h"
#include "engine/Assets.h"

namespace {

using namespace vaskor;
using content::EUnitStatus;

class MobileLoaderTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        WriteStandardSet();
        // Written before Build so that the tpl bundle exists by the time a test asks for it.
        WriteTemplate("tpl/Item.prefab", "Item");
        ASSERT_TRUE(Build());
        loader_ = AddLoader();
        // The newly added loader has to be the global instance too. If either assertion here
        // fails, SetUp returns early and gtest skips the test body.
        ASSERT_EQ(content::GameLoader::Instance(), loader_);
    }
    // Returns null when the path has no unit, so tests use it to check presence as well as state.
    // The returned pointer holds the unit, and a test that keeps it will still see that unit after
    // the map has dropped it.
    content::AssetUnit::Ptr Unit(const std::string& path) {
        auto& m = Abm().AssetUnitMap();
        auto it = m.find(path);
        return it == m.end() ? nullptr : it->second;
    }
    struct Answer {
        int order;
        engine::Ref<engine::Object> obj;
        // Taken while the callback runs. The Ref beside it reads empty once the object is
        // destroyed, so it could not tell a failed load from an object unloaded later.
        bool gotObject;
        int64_t param;
    };
    content::AssetLoadCallback Recorder() {
        // The parameter must arrive as an int64_t, because std::get throws for any other
        // alternative. The lambda captures the fixture and appends in call order, so an index into
        // answers_ is also the order of service.
        return [this](engine::Object* obj, const core::CallArg& p) {
            answers_.push_back({static_cast<int>(answers_.size()), engine::Ref<engine::Object>(obj), obj != nullptr,
                                std::get<int64_t>(p.value())});
        };
    }

    content::MobileLoader* loader_ = nullptr;
    std::vector<Answer> answers_;
};

TEST_F(MobileLoaderTest, CopiesAreServedFivePerFrameInRequestOrderAssetsAllAtOnce) {
    for (int i = 0; i < 10; ++i)
        loader_->LoadAssetASync("tpl/Item.prefab", core::TypeUtil::TypeGameObject, Recorder(), true, i);
    // Parameters 100 to 109 keep these answers apart from the copies' 0 to 9.
    for (int i = 0; i < 10; ++i)
        loader_->LoadAssetASync("common/a.txt", {}, Recorder(), false, 100 + i);
    EXPECT_TRUE(answers_.empty());
    // References are counted when the request is made, before anything has loaded.
    EXPECT_EQ(Unit("tpl/Item.prefab")->ReferenceCount, 10);

    Frame();  // the template's load completes; five copies are made
    ASSERT_EQ(answers_.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(answers_[i].param, i);
        auto* go = dynamic_cast<engine::GameObject*>(answers_[i].obj.get());
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), "Item(Clone)");
    }
    Frame();  // five more copies; the text's load completes
    ASSERT_EQ(answers_.size(), 10u);
    for (int i = 5; i < 10; ++i) EXPECT_EQ(answers_[i].param, i);
    Frame();  // all ten requests for the text itself in one frame
    ASSERT_EQ(answers_.size(), 20u);
    // Answer 10 carries 100 and answer 19 carries 109. All ten hold the same object, because no
    // copy was asked for.
    for (int i = 10; i < 20; ++i) {
        EXPECT_EQ(answers_[i].param, 100 + i - 10);
        EXPECT_EQ(answers_[i].obj.get(), answers_[10].obj.get());
    }
    EXPECT_EQ(loader_->RefMap().size(), 11u);  // ten copies and one asset
    // Sharing shows up as a count on one entry: ten hand-outs of the text give one RefMap entry
    // with 10.
    EXPECT_EQ(loader_->RefMap().at(answers_[10].obj->GetInstanceID()).ReferenceCount(), 10);

    // Twenty hand-backs: one for each copy, and ten for the one text object, whose entry goes only
    // with the tenth.
    for (auto& a : answers_) loader_->UnLoadGameObject(a.obj.get());
    EXPECT_TRUE(loader_->RefMap().empty());
    EXPECT_TRUE(Abm().AssetUnitMap().empty());
    EXPECT_FALSE(IsOpen("tpl.motor3d.bytes"));
    EXPECT_FALSE(IsOpen("common.motor3d.bytes"));
}

TEST_F(MobileLoaderTest, SyncLoadsShareTheAssetAndCountEachHandOut) {
    engine::Object* a = loader_->LoadAssetSync("common/a.txt");
    engine::Object* b = loader_->LoadAssetSync("common/a.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(loader_->RefMap().at(a->GetInstanceID()).ReferenceCount(), 2);
    EXPECT_EQ(Unit("common/a.txt")->ReferenceCount, 2);
    // Takes the count from 2 to 1, so the unit and its open bundle must survive. The second
    // hand-back releases both.
    loader_->UnLoadGameObject(a);
    ASSERT_TRUE(Unit("common/a.txt"));
    EXPECT_TRUE(IsOpen("common.motor3d.bytes"));
    loader_->UnLoadGameObject(b);
    EXPECT_FALSE(Unit("common/a.txt"));
    EXPECT_FALSE(IsOpen("common.motor3d.bytes"));
    EXPECT_TRUE(loader_->RefMap().empty());
    // Cleared so that the messages checked below come from the calls that follow.
    console_->Clear();
    // b is compared as a pointer value only, since its object has already been handed back. It is
    // not null, so fx/b.txt is loaded and returned at once.
    loader_->UnLoadGameObject(b == nullptr ? nullptr : loader_->LoadAssetSync("fx/b.txt"));
    loader_->UnLoadGameObject(nullptr);
    EXPECT_TRUE(console_->Contains("MobileLoader.UnLoadGameObject->Obj is Null"));
    // An object the loader never handed out has no RefMap entry under its instance ID, so it is
    // reported instead of being counted down.
    engine::TextAsset stray("x");
    loader_->UnLoadGameObject(&stray);
    EXPECT_TRUE(console_->Contains("MobileLoader.UnLoadGameObject->Can't found reference in RefMap"));
}

TEST_F(MobileLoaderTest, APathHandedBackAndLoadedAgainStartsAfreshAndAUnitHeldMeanwhileStaysAsItLeft) {
    // Gives "none" for a null object or one of another type, so a failed load shows as a text
    // mismatch and not as a null dereference.
    auto text = [](engine::Object* o) {
        auto* t = dynamic_cast<engine::TextAsset*>(o);
        return t ? t->text() : std::string("none");
    };
    // Handed back with no one else holding its unit, then loaded again:
    // twice over, and once more after the manager was reset.
    for (int round = 0; round < 3; ++round) {
        // Rounds 0 and 1 follow ordinary hand-backs. Round 2 also has to work on a manager that
        // was reset and initialised again.
        if (round == 2) {
            Abm().Reset();
            Abm().Init();
        }
        engine::Object* a = loader_->LoadAssetSync("common/a.txt");
        engine::Object* c = loader_->LoadAssetSync("common/c.txt");
        EXPECT_EQ(text(a), "alpha");
        EXPECT_EQ(text(c), "gamma");
        auto unit = Unit("common/a.txt");
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->Path, "common/a.txt");
        // A count left over from the previous round would show here as 2.
        EXPECT_EQ(unit->ReferenceCount, 1);
        EXPECT_EQ(unit->Status, EUnitStatus::Finish);
        EXPECT_EQ(Unit("common/c.txt")->Path, "common/c.txt");
        // Lets go of the test's own hold before the hand-back. Otherwise this would become the
        // held-unit case tested below.
        unit.reset();
        loader_->UnLoadGameObject(a);
        loader_->UnLoadGameObject(c);
        EXPECT_TRUE(Abm().AssetUnitMap().empty());
        EXPECT_FALSE(IsOpen("common.motor3d.bytes"));
    }
    // A unit held elsewhere across the hand-back is seen reset, and the
    // path's next load takes a unit of its own.
    engine::Object* a = loader_->LoadAssetSync("common/a.txt");
    auto held = Unit("common/a.txt");
    loader_->UnLoadGameObject(a);
    EXPECT_EQ(held->Status, EUnitStatus::Unload);
    EXPECT_EQ(held->Path, "");
    EXPECT_EQ(held->ReferenceCount, 0);
    EXPECT_FALSE(held->Asset);
    engine::Object* again = loader_->LoadAssetSync("common/a.txt");
    EXPECT_EQ(text(again), "alpha");
    ASSERT_TRUE(Unit("common/a.txt"));
    // Comparing addresses is meaningful because held keeps the old unit alive, so the new one
    // cannot reuse its memory.
    EXPECT_NE(Unit("common/a.txt"), held);
    EXPECT_EQ(Unit("common/a.txt")->Path, "common/a.txt");
    EXPECT_EQ(held->Path, "");
    loader_->UnLoadGameObject(again);
    EXPECT_TRUE(Abm().AssetUnitMap().empty());
    EXPECT_FALSE(IsOpen("common.motor3d.bytes"));
}

TEST_F(MobileLoaderTest, HandingBackACopyDestroysItTheAssetStays) {
    // The third argument asks for a copy. The copy is a GameObject, while the plain load below
    // returns the Prefab itself.
    auto* copy = dynamic_cast<engine::GameObject*>(loader_->LoadAssetSync("ui/Panel.prefab", {}, true));
    engine::Object* asset = loader_->LoadAssetSync("ui/Panel.prefab");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(dynamic_cast<engine::Prefab*>(asset), nullptr);
    // These must be taken before the hand-backs. A Ref turns false when its object is destroyed,
    // whereas the raw pointers would dangle.
    engine::Ref<engine::GameObject> copyRef(copy);
    engine::Ref<engine::Object> assetRef(asset);
    loader_->UnLoadGameObject(copy);
    // The copy is checked after a frame has passed, unlike the asset below, which must be gone as
    // soon as its hand-back returns.
    Frame();
    EXPECT_FALSE(copyRef);
    EXPECT_TRUE(assetRef);
    loader_->UnLoadGameObject(asset);
    EXPECT_FALSE(assetRef);  // the last hand-back unloads the bundle with its objects
}

TEST_F(MobileLoaderTest, EmptyPathsAndMissingAssetsAnswerNothingWithTheParameter) {
    struct Case {
        std::string path;
        const char* line;
    } cases[] = {
        {"", "MobileLoader.LoadAssetAsync->Empty path"},
        {"nowhere/x.txt", "assetBundleUnit is null!!"},
        {"common/none.txt", "MobileLoader.loadRequestCompleted->Cant load asset : common/none.txt"},
    };
    int64_t p = 0;
    for (auto& c : cases) {
        answers_.clear();
        console_->Clear();
        // The parameter is raised before use, so the three cases carry 1, 2 and 3, and an answer
        // left from an earlier case would not match.
        loader_->LoadAssetASync(c.path, {}, Recorder(), false, ++p);
        Frames(2);
        ASSERT_EQ(answers_.size(), 1u) << c.path;
        EXPECT_FALSE(answers_[0].gotObject) << c.path;
        EXPECT_EQ(answers_[0].param, p);
        EXPECT_TRUE(console_->Contains(c.line)) << c.path;
    }
    // Three requests for an asset that is not there: each one's reference goes back.
    answers_.clear();
    // All three requests share one unit, so its count is 3 while they wait. The failure has to
    // return all three, or the unit and the fx bundle would stay.
    for (int i = 0; i < 3; ++i) loader_->LoadAssetASync("fx/none.txt", {}, Recorder(), true, 50 + i);
    EXPECT_EQ(Unit("fx/none.txt")->ReferenceCount, 3);
    Frames(2);
    ASSERT_EQ(answers_.size(), 3u);
    for (auto& a : answers_) EXPECT_FALSE(a.gotObject);
    EXPECT_FALSE(Unit("fx/none.txt"));
    EXPECT_FALSE(IsOpen("fx.motor3d.bytes"));
    EXPECT_EQ(loader_->LoadAssetSync(""), nullptr);
    EXPECT_TRUE(console_->Contains("MobileLoader.LoadAssetSync->Empty path"));
    EXPECT_EQ(loader_->LoadAssetSync("common/none.txt"), nullptr);
    // Failed loads keep no reference.
    EXPECT_TRUE(Abm().AssetUnitMap().empty());
    EXPECT_FALSE(IsOpen("common.motor3d.bytes"));
}

TEST_F(MobileLoaderTest, AnAsynchronousLoadThatMeetsADamagedDownloadDropsItForThePackageCopy) {
    namespace fs = std::filesystem;
    const fs::path persistentDir = core::PathHelper::P_AssetBundlePath();
    fs::create_directories(persistentDir);
    std::string bytes = test::ReadFileBytes(bundles() / "common.motor3d.bytes");
    // Flips the lowest bit of the first letter, 0x61 to 0x60. The search relies on the text lying
    // uncompressed in the bundle.
    bytes[bytes.rfind("alpha")] ^= 0x01;  // same size, its CRC-32 fails
    std::ofstream(persistentDir / "common.motor3d.bytes", std::ios::binary) << bytes;
    loader_->LoadAssetASync("common/a.txt", {}, Recorder(), false, 1);
    Frames(2);
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_FALSE(answers_[0].gotObject);
    EXPECT_FALSE(fs::exists(persistentDir / "common.motor3d.bytes")) << "the damaged file is gone";
    // The next load opens the package's copy, the one the manifest names.
    Abm().ClearABUnit();
    loader_->LoadAssetASync("common/a.txt", {}, Recorder(), false, 2);
    Frames(2);
    ASSERT_EQ(answers_.size(), 2u);
    ASSERT_TRUE(answers_[1].gotObject);
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(answers_[1].obj.get())->text(), "alpha");
}

// Loads run one at a time: the second unit stays at None until the first finishes, and that
// completion starts it within the same frame. Waiting for the next frame instead would leave
// fx/b.txt unanswered after two frames.
TEST_F(MobileLoaderTest, RequestQueuedWhileAnotherLoadsStartsInTheFirstCompletion) {
    loader_->LoadAssetASync("common/a.txt", {}, Recorder(), false, 1);
    loader_->LoadAssetASync("fx/b.txt", {}, Recorder(), false, 2);
    EXPECT_EQ(Unit("common/a.txt")->Status, EUnitStatus::Loading);
    EXPECT_EQ(Unit("fx/b.txt")->Status, EUnitStatus::None);
    Frame();
    EXPECT_EQ(Unit("common/a.txt")->Status, EUnitStatus::Finish);
    EXPECT_EQ(Unit("fx/b.txt")->Status, EUnitStatus::Loading);
    EXPECT_TRUE(loader_->Loading());
    Frame();
    ASSERT_EQ(answers_.size(), 2u);
    EXPECT_EQ(answers_[0].param, 1);
    EXPECT_EQ(answers_[1].param, 2);
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(answers_[1].obj.get())->text(), "beta");
}

TEST_F(MobileLoaderTest, LevelChangeGivesBackReferencesOfDestroyedCopies) {
    auto* copy = loader_->LoadAssetSync("ui/Panel.prefab", {}, true);
    engine::Object* keep = loader_->LoadAssetSync("common/a.txt");
    ASSERT_NE(copy, nullptr);
    // Destroyed without a hand-back, so its RefMap entry and unit reference remain until the level
    // change sweeps them up.
    engine::Object::Destroy(copy);
    Frame();
    loader_->OnLevelChanged();
    // The entry left is the text, whose object is still alive.
    EXPECT_EQ(loader_->RefMap().size(), 1u);
    EXPECT_FALSE(Unit("ui/Panel.prefab"));
    EXPECT_FALSE(IsOpen("ui.motor3d.bytes"));
    EXPECT_TRUE(IsOpen("common.motor3d.bytes"));
    loader_->UnLoadGameObject(keep);
}

TEST_F(MobileLoaderTest, LevelChangeGivesBackEveryHandOutOfADestroyedAsset) {
    engine::Object* a = loader_->LoadAssetSync("common/a.txt");
    ASSERT_EQ(loader_->LoadAssetSync("common/a.txt"), a);
    // Two hand-outs of one object make a single RefMap entry with a count of 2. The sweep must
    // give back both, because returning one would leave the unit at 1 and the bundle open.
    ASSERT_EQ(Unit("common/a.txt")->ReferenceCount, 2);
    engine::Object::DestroyImmediate(a);
    loader_->OnLevelChanged();
    EXPECT_TRUE(loader_->RefMap().empty());
    EXPECT_FALSE(Unit("common/a.txt"));
    EXPECT_FALSE(IsOpen("common.motor3d.bytes"));
}

// Calls back into the loader while it is serving answers, then resets it with a load still under
// way.
TEST_F(MobileLoaderTest, CallbackHandingBackDuringServiceAndReset) {
    // A callback that hands its object straight back and asks for another.
    loader_->LoadAssetASync("common/a.txt", {}, [this](engine::Object* obj, const core::CallArg&) {
        loader_->UnLoadGameObject(obj);
        loader_->LoadAssetASync("fx/b.txt", {}, Recorder(), false, 7);
        // Called between two requests for the same path. It must not cancel the first one: both 7
        // and 8 are answered, in that order.
        loader_->UnLoadAssetUnit("fx/b.txt");
        loader_->LoadAssetASync("fx/b.txt", {}, Recorder(), false, 8);
    });
    Frames(4);
    ASSERT_EQ(answers_.size(), 2u);
    EXPECT_EQ(answers_[0].param, 7);
    EXPECT_EQ(answers_[1].param, 8);
    EXPECT_FALSE(Unit("common/a.txt"));

    loader_->LoadAssetASync("tpl/Item.prefab", {}, Recorder(), true, 9);
    // Both maps are empty as soon as Reset returns, although the load has not completed. The flag
    // stays set until Initialize.
    loader_->Reset();
    EXPECT_TRUE(loader_->ResetFlag());
    EXPECT_TRUE(loader_->RefMap().empty());
    EXPECT_TRUE(Abm().AssetUnitMap().empty());
    console_->Clear();
    Frames(2);  // the load dropped by Reset completes: it lands nowhere
    EXPECT_TRUE(console_->Contains("MobileLoader.loadRequestCompleted->Unknown error!!"));
    // Request 9 was dropped by the reset, so its callback is not run, not even with a null object.
    EXPECT_EQ(answers_.size(), 2u);
    loader_->Initialize();
    EXPECT_FALSE(loader_->ResetFlag());
    // Returns the text itself, not an object, so there is nothing to hand back and RefMap stays
    // empty.
    EXPECT_EQ(loader_->LoadTextSync("common/c.txt"), "gamma");
    EXPECT_TRUE(loader_->RefMap().empty());
}

}  // namespace
