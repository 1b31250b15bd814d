/*
 * Exercises the dynamic asset table and the life of its records, from parsing text to loading,
 * downloading, counting and releasing. The table test hands text straight to a manager, while the
 * content tests write files, leave one bundle on the test server and let the manager read its
 * table through the asset loader. A record's progress shows in State, its answers in the shared
 * got_ list, and its hold on a bundle in Count. Local bundles answer inside the call, so only
 * tests that wait for a download step frames before they look.
 */
#include <gtest/gtest.h>

#include "OnDemandFixture.h"
#include "content/DynAssetManager.h"
#include "content/DynPrefabObject.h"
#include "content/ProgressTracker.h"

namespace {

using namespace vaskor;
using content::DynAssetInfo;
using content::DynAssetManager;
using StateType = DynAssetInfo::StateType;

using Refs = std::optional<std::vector<std::string>>;

class DynAssetTable : public test::EngineTest {};

// An entry is a GUID line followed by a path line. After the *prefabs* marker a third line lists
// references as comma-separated indexes, counted from 0 over the whole table, so "0,,2" under g2
// gives g0 and g2 itself.
TEST_F(DynAssetTable, EntriesReferencesAndBadPieces) {
    struct Case {
        const char* name;
        const char* text;
        // nullopt means the record has no reference list: plain entries have none, and neither has
        // a prefab whose reference line is blank.
        std::vector<std::pair<std::string, Refs>> expect;  // guid -> references
        std::vector<std::string> errors;
    };
    // In the second case "1,x,9" keeps g1 alone: x is no number and is logged as index 0, and 9
    // lies past the last of the four entries, g3 at index 3.
    const Case cases[] = {
        {"empty piece skipped, self reference",
         "g0\nA/a.png\ng1\nB/b.png\n*prefabs*\ng2\nP/p.prefab\n0,,2\n",
         {{"g0", std::nullopt}, {"g1", std::nullopt}, {"g2", std::vector<std::string>{"g0", "g2"}}},
         {}},
        {"bad pieces logged and skipped",
         "g0\nA/a.png\ng1\nB/b.png\n*prefabs*\ng2\nP/p.prefab\n1,x,9\ng3\nP/q.prefab\n\n",
         {{"g2", std::vector<std::string>{"g1"}}, {"g3", std::nullopt}},
         {"[DynAsset] not found AssetIndex:0 Error:", "[DynAsset] not found AssetIndex:9 Error:"}},
        {"no marker: every entry plain, CR LF and CR line ends",
         "g0\r\nA/a.png\r\ng1\rB/b.png\r\ng2\nC/c.png",
         {{"g0", std::nullopt}, {"g1", std::nullopt}, {"g2", std::nullopt}},
         {}},
        {"blank reference line",
         "*prefabs*\ng0\nP/p.prefab\n  \ng1\nP/q.prefab\n0\n",
         {{"g0", std::nullopt}, {"g1", std::vector<std::string>{"g0"}}},
         {}},
    };
    for (const auto& c : cases) {
        auto& console = *console_;
        // Messages of the case before would otherwise break the check that a clean table logs
        // nothing.
        console.Clear();
        DynAssetManager m;
        m.ReadAssetInfo(c.text);
        for (const auto& [guid, refs] : c.expect) {
            DynAssetInfo* info = m.GetDynAsset(guid);
            ASSERT_NE(info, nullptr) << c.name << " " << guid;
            EXPECT_EQ(info->RefDynAssetGUID, refs) << c.name << " " << guid;
            // Both lookups must lead to the same record, not to two equal ones.
            EXPECT_EQ(m.GetDynAssetByPath(info->Path), info) << c.name;
        }
        for (const auto& e : c.errors) EXPECT_TRUE(console.Contains(e)) << c.name << ": " << e;
        if (c.errors.empty()) EXPECT_FALSE(console.Contains("[DynAsset]")) << c.name;
    }
    console_->Clear();
    DynAssetManager missing;
    missing.Init();  // no asset loader, no table
    EXPECT_TRUE(console_->Contains("Load DynLoad/RuntimeAssetInfo.txt Error"));
    EXPECT_EQ(missing.Count(), 0u);
    DynAssetManager m;
    m.ReadAssetInfo("g0\nA/a.png\ng1\nB/b.png\n");
    EXPECT_EQ(m.GetDynAssetByPath("B/b.png")->GUID, "g1");
    EXPECT_EQ(m.GetDynAsset("missing"), nullptr);
    // m came after missing, which is still alive, and is the current manager.
    EXPECT_EQ(DynAssetManager::Current(), &m);
}

// Gives the tests a table of three records over two bundles, one on the server and one in the
// package.
class DynAssetContentTest : public test::OnDemandTest {
protected:
    void SetUp() override {
        OnDemandTest::SetUp();
        Write("dyn/a.txt", "downloaded");
        Write("loc/b.txt", "packaged");
        WriteTemplate("dyn/Sub.prefab", "Sub");
        Write("DynLoad/RuntimeAssetInfo.txt", "ga\ndyn/a.txt\ngb\nloc/b.txt\n*prefabs*\ngs\ndyn/Sub.prefab\n0\n");
        // Only the dyn bundle is remote. The files must be written before this call, and the
        // manager comes after it because Init reads the table through the loader.
        StartContent({"dyn.motor3d.bytes"});
        manager_ = std::make_unique<DynAssetManager>();
        manager_->Init();  // the table through the asset loader
        ASSERT_EQ(manager_->Count(), 3u);
        // The table's text asset went back to the loader.
        ASSERT_TRUE(loader_->RefMap().empty());
    }
    void TearDown() override {
        // The manager goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        manager_.reset();
        OnDemandTest::TearDown();
    }
    // Notes who was answered and whether an object came, so {1, false} is a failed request of
    // caller 1. The object itself is not kept.
    DynAssetInfo::OnGetFn Recorder(int who) {
        return [this, who](engine::Object* obj) { got_.push_back({who, obj != nullptr}); };
    }
    std::unique_ptr<DynAssetManager> manager_;
    std::vector<std::pair<int, bool>> got_;
};

TEST_F(DynAssetContentTest, LocalBundleLoadsAtOnceAndReferencesHoldTheBundle) {
    DynAssetInfo* b = manager_->GetDynAsset("gb");
    EXPECT_TRUE(b->DownloadGetAsset({}, Recorder(1)));
    // No frame was stepped: the callback ran inside the call.
    ASSERT_EQ(got_, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(b->State, StateType::InMemory);
    EXPECT_EQ(Count("loc.motor3d.bytes"), 1);
    // In memory: answered before DownloadGetAsset returns.
    b->DownloadGetAsset({}, Recorder(2));
    EXPECT_EQ(got_.size(), 2u);
    // Two AddRef and one DeRef leave a count of 1, which keeps asset and bundle. The second DeRef
    // reaches 0 and gives both back at once.
    b->AddRef();
    b->AddRef();
    b->DeRef();
    EXPECT_EQ(Count("loc.motor3d.bytes"), 1);
    EXPECT_NE(b->Asset.get(), nullptr);
    b->DeRef();
    EXPECT_EQ(Count("loc.motor3d.bytes"), 0);
    EXPECT_EQ(b->State, StateType::None);
    EXPECT_EQ(b->Asset.get(), nullptr);
    EXPECT_EQ(b->RefCount(), 0);
    // A released record loads again.
    EXPECT_NE(b->GetAssetSync({}), nullptr);
    EXPECT_EQ(Count("loc.motor3d.bytes"), 1);
    // GetAssetSync adds no reference, so the count is still 0 and CheckRelease lets the asset go.
    b->CheckRelease();
    EXPECT_EQ(Count("loc.motor3d.bytes"), 0);
}

TEST_F(DynAssetContentTest, MissingBundleIsDownloadedAndWaitingCallbacksRunInOrder) {
    DynAssetInfo* a = manager_->GetDynAsset("ga");
    // Only the addresses matter: they tell the three owners apart for ClearCallback.
    int ownerA = 0, ownerB = 0, ownerC = 0;
    EXPECT_TRUE(a->DownloadGetAsset({}, Recorder(1), &ownerA));
    EXPECT_TRUE(a->DownloadGetAsset({}, Recorder(2), &ownerB));
    EXPECT_TRUE(a->DownloadGetAsset({}, Recorder(3), &ownerC));
    EXPECT_EQ(a->State, StateType::Downloading);
    a->ClearCallback(&ownerC);  // a user destroyed while the download runs
    EXPECT_TRUE(got_.empty());
    ASSERT_TRUE(StepUntil([&] { return !got_.empty(); }));
    // StepUntil stops at the first answer, so finding two here shows that both waiters were called
    // in the same step.
    EXPECT_EQ(got_, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
    EXPECT_EQ(a->State, StateType::InMemory);
    EXPECT_EQ(a->WaitingCallbacks(), 0u);
    // The tracker of the GUID sees its bundle local.
    auto t = content::ProgressTracker::FromGUIDList(std::vector<std::string>{"ga", "nope"});
    // The unknown GUID is logged and left out, so two names give a count of 1.
    EXPECT_EQ(t->Count(), 1u);
    EXPECT_TRUE(t->IsFinish());
    EXPECT_TRUE(console_->Contains("[Download] Create ProgressTracker GUID:nope is nil"));
}

TEST_F(DynAssetContentTest, AFailedDownloadGivesNoneAndTheRecordCanBeAskedAgain) {
    DynAssetInfo* a = manager_->GetDynAsset("ga");
    const std::string path = "/" + File("dyn.motor3d.bytes")->DownloadPath();
    // The fault has to be set before the request, or the download could succeed first.
    server.Fault(path, test::HttpFault::NotFound);
    a->DownloadGetAsset({}, Recorder(1));
    ASSERT_TRUE(StepUntil([&] { return !got_.empty(); }));
    EXPECT_EQ(got_, (std::vector<std::pair<int, bool>>{{1, false}}));
    // The state is back at None rather than left at Downloading, which lets the next request start
    // a new download.
    EXPECT_EQ(a->State, StateType::None);
    server.ClearFaults();
    a->DownloadGetAsset({}, Recorder(2));
    ASSERT_TRUE(StepUntil([&] { return got_.size() == 2; }));
    EXPECT_EQ(got_[1], (std::pair<int, bool>{2, true}));
}

TEST_F(DynAssetContentTest, APlacedSubTemplateHoldsOneReferenceUntilItsObjectGoes) {
    DynAssetInfo* s = manager_->GetDynAsset("gs");
    ASSERT_TRUE(s->RefDynAssetGUID);
    EXPECT_EQ(*s->RefDynAssetGUID, std::vector<std::string>{"ga"});
    auto* holder = engine::GameObject::Create("Holder");
    auto* dyn = holder->AddComponent<content::DynPrefabObject>();
    dyn->RefObjectGUID = "gs";
    // The template lies in the remote bundle, so the copy appears only after some frames.
    ASSERT_TRUE(StepUntil([&] { return dyn->LoadedObject() != nullptr; }));
    engine::GameObject* copy = dyn->LoadedObject();
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(s->RefCount(), 1);
    EXPECT_EQ(Count("dyn.motor3d.bytes"), 1);
    // A raw pointer cannot tell that its object is gone; this handle turns false when that
    // happens.
    engine::Ref<engine::GameObject> copyRef(copy);
    engine::Object::DestroyImmediate(holder);
    EXPECT_EQ(s->RefCount(), 0);
    EXPECT_EQ(s->State, StateType::None);
    EXPECT_EQ(Count("dyn.motor3d.bytes"), 0);
    // The reference is given back during DestroyImmediate, while the copy is looked at only after
    // one more frame.
    Step();
    EXPECT_FALSE(copyRef);
}

}  // namespace
