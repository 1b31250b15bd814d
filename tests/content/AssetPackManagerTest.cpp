/*
 * Covers bundles delivered in asset packs: requesting a pack, following its download and loading
 * assets from inside the pack file. The fixture builds the bundles, gathers some into two packs
 * and removes the loose files, so those assets can come from nowhere but a pack. Each test
 * describes the simulated delivery with SetPack, sends requests to the manager and advances
 * frames, while callbacks collect the answers in order. An answer of 0 means ready; other values
 * are errors.
 */
#include <gtest/gtest.h>

#include "AssetContentFixture.h"
#include "engine/Assets.h"

namespace {

using namespace vaskor;
using engine::PlayAssetDelivery;

class AssetPackManagerTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        Write("packed/p.txt", "from the pack");
        Write("ondemand/o.txt", "on demand");
        Write("common/a.txt", "alpha");
        contentpack::ProjectSettings s;
        s.rules.push_back({"packed", false, {}, true, 64});
        s.rules.push_back({"ondemand", true, {"Default", "OndemandMap"}, true, 32});
        ASSERT_TRUE(Build(s));
        pack_ = (dir_.path() / "InstallTime.pak").string();
        std::string error;
        // common goes into this pack but also stays in the streaming folder, so the first test can
        // tell which of the two places is used.
        ASSERT_TRUE(contentpack::PackBundles(bundles().string(), {"common.motor3d.bytes", "packed.motor3d.bytes"}, pack_, &error))
            << error;
        ondemand_ = (dir_.path() / "OndemandMap.pak").string();
        ASSERT_TRUE(contentpack::PackBundles(bundles().string(), {"ondemand.motor3d.bytes"}, ondemand_, &error)) << error;
        // Has to come after both PackBundles calls, which read these files.
        std::filesystem::remove(bundles() / "packed.motor3d.bytes");
        std::filesystem::remove(bundles() / "ondemand.motor3d.bytes");
        // The component is created but not initialised, because Instance() stays null until Init
        // and two tests check the behaviour before that point.
        manager_ = engine::GameObject::Create("Launcher")->AddComponent<content::AssetPackManager>();
    }
    // The callback writes to this fixture's answers_, so a test clears the list before a new
    // scenario to see just the answers that follow.
    std::function<void(int)> Record() {
        return [this](int v) { answers_.push_back(v); };
    }
    std::string pack_, ondemand_;
    content::AssetPackManager* manager_ = nullptr;
    std::vector<int> answers_;
};

TEST_F(AssetPackManagerTest, InstallTimePackIsReadyAtOnceAndItsBundlesLoadAtTheirOffset) {
    EXPECT_EQ(content::AssetPackManager::Instance(), nullptr);
    manager_->Init();
    ASSERT_EQ(content::AssetPackManager::Instance(), manager_);
    PlayAssetDelivery::SetPack("InstallTime", {.file = pack_});
    manager_->SetAssetPackRequetReadyAsync("InstallTime", Record());
    ASSERT_EQ(answers_, std::vector<int>{0});  // completes in the frame it is made
    // Asking again for a ready pack answers at once as well, without a frame in between.
    manager_->SetAssetPackRequetReadyAsync("InstallTime", Record());
    EXPECT_EQ(answers_, (std::vector<int>{0, 0}));
    EXPECT_TRUE(manager_->CheckAssetPackRequetReady("InstallTime"));
    EXPECT_TRUE(console_->Contains("AssetPack Download Status assetpack:InstallTime status:Available error:NoError"));

    auto* loader = AddLoader();
    auto* text = dynamic_cast<engine::TextAsset*>(loader->LoadAssetSync("packed/p.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "from the pack");
    auto unit = Abm().ABUnitMap().at("packed.motor3d.bytes");
    // The unit's path is the pack file itself, and the offset tells where the bundle begins inside
    // it. An offset of 0 would mean reading from the start of the pack.
    EXPECT_EQ(unit->Path, pack_);
    EXPECT_GT(unit->Offest, 0u);
    // A bundle in the package is still read from the streaming folder.
    EXPECT_EQ(Abm().GetABUnitByBundleName("common.motor3d.bytes", false)->Offest, 0u);
    loader->UnLoadGameObject(text);
}

TEST_F(AssetPackManagerTest, PackBundlesWithoutAPackRequestHaveNoFile) {
    auto* loader = AddLoader();
    console_->Clear();
    // Without an initialised manager the pack location cannot be looked up, so the load gives null
    // and does not wait.
    EXPECT_EQ(loader->LoadAssetSync("packed/p.txt"), nullptr);  // no manager yet
    EXPECT_TRUE(console_->Contains("AssetPackManager.Instance is NULL "));
    manager_->Init();
    console_->Clear();
    // The manager exists now, but nobody has requested the pack. Loading an asset does not start a
    // download by itself.
    EXPECT_EQ(loader->LoadAssetSync("ondemand/o.txt"), nullptr);
    EXPECT_TRUE(console_->Contains("AssetPack not Downloaded :OndemandMap"));
    EXPECT_TRUE(console_->Contains("AssetPack assetlocation is null :ondemand.motor3d.bytes"));
    EXPECT_TRUE(console_->Contains("Bundle path is empty!!"));

    // Once the on-demand pack is delivered, its bundle loads from it.
    PlayAssetDelivery::SetPack("OndemandMap", {.file = ondemand_, .downloaded = false, .downloadFrames = 2});
    manager_->DownAssetPackAsync("OndemandMap", Record(), false);
    // Two frames of download and one more for the answer.
    Frames(3);
    ASSERT_EQ(answers_, std::vector<int>{0});
    auto* text = dynamic_cast<engine::TextAsset*>(loader->LoadAssetSync("ondemand/o.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "on demand");
    loader->UnLoadGameObject(text);
}

TEST_F(AssetPackManagerTest, DownloadProgressWifiWaitErrorsAndSize) {
    manager_->Init();
    // Not on the device: -1 at once, no request.
    manager_->SetAssetPackRequetReadyAsync("Nowhere", Record());
    // An unknown pack is answered straight away and leaves no request behind, so the state query
    // below returns null.
    EXPECT_EQ(answers_, std::vector<int>{-1});
    EXPECT_EQ(manager_->ChechAssetPackDownState("Nowhere"), nullptr);

    // A download over three frames that first waits for Wi-Fi.
    PlayAssetDelivery::SetPack("OndemandMap",
                               {.file = ondemand_, .downloaded = false, .downloadFrames = 3, .needsWifi = true});
    PlayAssetDelivery::SetConfirmationAnswer(engine::ConfirmationDialogResult::Denied);
    answers_.clear();
    manager_->DownAssetPackAsync("OndemandMap", Record(), false);
    // Without the force flag a second call is dropped together with its callback, which is why a
    // single 0 arrives at the end and not two.
    manager_->DownAssetPackAsync("OndemandMap", Record(), false);  // already requested: nothing
    // As many frames as the download needs, yet it does not finish: time spent waiting for Wi-Fi
    // does not count, and the refused dialog does not end the request.
    Frames(3);
    auto* st = manager_->ChechAssetPackDownState("OndemandMap");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->status, 6);
    EXPECT_FALSE(st->isDone);
    EXPECT_TRUE(console_->Contains("the user did not accept the confirmation"));
    EXPECT_TRUE(answers_.empty());
    PlayAssetDelivery::SetWifiConnected(true);
    Frame();
    st = manager_->ChechAssetPackDownState("OndemandMap");
    // One of three download frames has passed, so progress lies strictly between 0 and 1.
    EXPECT_GT(st->downloadProgress, 0.0f);
    EXPECT_LT(st->downloadProgress, 1.0f);
    Frames(5);
    EXPECT_EQ(answers_, std::vector<int>{0});
    EXPECT_TRUE(st->isDone == false);  // the shared record holds what the last query read
    // The manager refills one record on every query, so a caller must query again to see a change;
    // the earlier pointer does not follow the download.
    st = manager_->ChechAssetPackDownState("OndemandMap");
    EXPECT_TRUE(st->isDone);
    EXPECT_EQ(st->erroe, 0);

    // A failing download answers its error one frame after completing; the request stays.
    PlayAssetDelivery::SetPack("OndemandFaction", {.file = ondemand_, .downloaded = false, .downloadFrames = 1,
                                                   .failWith = engine::AssetDeliveryErrorCode::NetworkError});
    answers_.clear();
    manager_->DownAssetPackAsync("OndemandFaction", Record(), false);
    Frame();
    // The single download frame is over, but the answer is due in the next one.
    EXPECT_TRUE(answers_.empty());
    Frame();
    EXPECT_EQ(answers_, std::vector<int>{3});
    // Two queries in a row give one record with the second pack's state.
    auto* a = manager_->ChechAssetPackDownState("OndemandMap");
    auto* b = manager_->ChechAssetPackDownState("OndemandFaction");
    EXPECT_EQ(a, b);
    // Since a and b are the same record, a now shows the failed pack too. Values needed later have
    // to be copied before the next query.
    EXPECT_EQ(b->erroe, 3);
    EXPECT_EQ(b->status, static_cast<int>(engine::AssetDeliveryStatus::Failed));
    // A forced retry replaces the stored request.
    PlayAssetDelivery::SetPack("OndemandFaction", {.file = ondemand_, .downloaded = false, .downloadFrames = 1});
    answers_.clear();
    // The failed request is still stored, so a call without the force flag would be ignored like
    // the repeated one above. One download frame and one for the answer make two.
    manager_->DownAssetPackAsync("OndemandFaction", Record(), true);
    Frames(2);
    EXPECT_EQ(answers_, std::vector<int>{0});

    std::vector<int64_t> sizes;
    PlayAssetDelivery::SetPack("Sized", {.file = ondemand_, .downloadSize = 3 * 1024 * 1024});
    PlayAssetDelivery::SetPack("Broken", {.file = ondemand_, .sizeError = engine::AssetDeliveryErrorCode::NetworkError});
    manager_->GetAssetPackDownSizeAsync("Sized", [&](int64_t s) { sizes.push_back(s); });
    manager_->GetAssetPackDownSizeAsync("Broken", [&](int64_t s) { sizes.push_back(s); });
    Frames(2);
    // The size arrives in bytes, 3 * 1024 * 1024 = 3145728, which the log prints as 3.00 M. A
    // failed query answers -1, so callers must test for it before using the size.
    EXPECT_EQ(sizes, (std::vector<int64_t>{3 * 1024 * 1024, -1}));
    EXPECT_TRUE(console_->Contains("AssetPack DownSize is = 3.00 M"));
    EXPECT_TRUE(console_->Contains("AssetPack DownSize is Error= NetworkError"));
}

}  // namespace
