/*
 * Builds bundles from small source trees and checks what the engine reads back, first from the
 * bundle files and then through asset packs. ManifestGraph writes sources whose references form a
 * known graph, and its tests query the manifest, resolve references between loaded bundles and
 * compare sizes and hashes. AssetPacks joins its built bundles into one pack file and registers it
 * with PlayAssetDelivery, whose registry is static and must be emptied after each test. Downloads,
 * dialogs and size queries advance with Frame, so the number and order of those calls is part of
 * what each test expects.
 */
#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "engine/AssetPackDelivery.h"
#include "engine/Assets.h"

namespace {

using namespace engine;
using vaskor::test::BundleTest;
using vaskor::test::ReadAll;

// a -> b -> c -> a (a cycle), d -> b and d -> a, e stands alone.
class ManifestGraph : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // The raw string ends with the opening quote of the path, and the tail supplies the
        // closing quote and the three braces for the reference, the properties and the document.
        auto mat = [](const char* tex) {
            return std::string(R"({"kind":"material","shader":"s","properties":{"_MainTex":{"$asset":")") + tex + "\"}}}";
        };
        // Each top folder becomes a bundle of its own, so a reference into another folder becomes
        // a dependency between bundles. This one makes a depend on b.
        Write("a/x.mat.m3d", mat("b/t.png"));
        Write("b/t.png.m3d", R"({"kind":"texture","width":1,"height":1})");
        Write("b/y.prefab.m3d", R"({"kind":"template","components":[{"type":"T","data":{"m":{"$asset":"c/z.mat"}}}]})");
        // Closes the cycle: b refers to c above, and c refers back to a here.
        Write("c/z.mat.m3d", mat("a/t.png"));
        Write("a/t.png.m3d", R"({"kind":"texture","width":1,"height":1})");
        // Refers to b before a, and writes one path with the "Assets/" prefix and one without.
        // Both forms have to lead to the right bundle.
        Write("d/s.scene.m3d", R"({"kind":"scene","roots":[{"components":[{"type":"T","data":{"p":{"$asset":"b/y.prefab"},
                                  "q":{"$asset":"Assets/a/x.mat"}}}]}]})");
        Write("e/readme.txt", "alone");
        // Kept so that a later build of the same sources can be compared with this first one.
        result_ = BuildOk();
    }
    vaskor::contentpack::BuildResult result_;
};

TEST_F(ManifestGraph, AllDependenciesInStableOrderThroughACycle) {
    AssetBundle* main = AssetBundle::LoadFromFile(bundleFile("AssetBundles"));
    ASSERT_NE(main, nullptr);
    auto* manifest = main->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_NE(manifest, nullptr);
    using V = std::vector<std::string>;
    // The main bundle that carries the manifest is not listed among the bundles.
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (V{"a.motor3d.bytes", "b.motor3d.bytes", "c.motor3d.bytes", "d.motor3d.bytes", "e.motor3d.bytes"}));
    // The scene names b first, yet a is expected first, so the result doesn't follow the order of
    // references in the source.
    EXPECT_EQ(manifest->GetDirectDependencies("d.motor3d.bytes"), (V{"a.motor3d.bytes", "b.motor3d.bytes"}));
    // b is reached directly and c through b. c leads back to a, but the bundle asked about must
    // not appear in its own list, and the walk has to end despite the cycle.
    EXPECT_EQ(manifest->GetAllDependencies("a.motor3d.bytes"), (V{"b.motor3d.bytes", "c.motor3d.bytes"}));
    EXPECT_EQ(manifest->GetAllDependencies("c.motor3d.bytes"), (V{"a.motor3d.bytes", "b.motor3d.bytes"}));
    EXPECT_EQ(manifest->GetAllDependencies("d.motor3d.bytes"), (V{"a.motor3d.bytes", "b.motor3d.bytes", "c.motor3d.bytes"}));
    EXPECT_EQ(manifest->GetAllDependencies("e.motor3d.bytes"), V{});
    // An unknown name gives an empty list, the same answer as for a bundle without dependencies.
    EXPECT_EQ(manifest->GetAllDependencies("unknown"), V{});
    // Asking twice answers the same order.
    EXPECT_EQ(manifest->GetAllDependencies("d.motor3d.bytes"), manifest->GetAllDependencies("d.motor3d.bytes"));
}

// Covers the same material with its dependency loaded and then without it, which is why both
// bundles are unloaded halfway through.
TEST_F(ManifestGraph, ReferencesResolveAcrossLoadedBundles) {
    AssetBundle* b = AssetBundle::LoadFromFile(bundleFile("b.motor3d.bytes"));
    AssetBundle* a = AssetBundle::LoadFromFile(bundleFile("a.motor3d.bytes"));
    ASSERT_TRUE(a && b);
    auto* mat = a->LoadAsset<Material>("Assets/a/x.mat");
    ASSERT_NE(mat, nullptr);
    ASSERT_NE(mat->GetTexture("_MainTex"), nullptr);
    // Compares pointers: the material must hold the very texture object that b hands out, not a
    // second copy.
    EXPECT_EQ(mat->GetTexture("_MainTex"), b->LoadAsset<Texture2D>("Assets/b/t.png"));
    // Written in the "Assets/" form whatever the source said.
    EXPECT_NE(AssetBundle::LoadFromLoadedBundles("Assets/b/t.png"), nullptr);
    // Without the dependency loaded the reference stays unresolved, path kept.
    b->Unload(true);
    // a has to go as well, because its material was already resolved. Opening a again makes the
    // material load anew while b is absent.
    a->Unload(true);
    a = AssetBundle::LoadFromFile(bundleFile("a.motor3d.bytes"));
    mat = a->LoadAsset<Material>("Assets/a/x.mat");
    EXPECT_EQ(mat->GetTexture("_MainTex"), nullptr);
    // The source wrote b/t.png, so this shows the normalised path surviving even though no texture
    // was found for it.
    EXPECT_EQ(mat->TexturePaths().front().second, "Assets/b/t.png");
}

TEST_F(ManifestGraph, ManifestHookGetsSizeAndMd5OfEveryFile) {
    std::vector<vaskor::contentpack::BundleFileInfo> seen;
    vaskor::contentpack::BuildOptions o;
    // The hook copies the list out so that it can be examined after the build, and returning true
    // lets the build succeed.
    o.writeManifest = [&](const std::vector<vaskor::contentpack::BundleFileInfo>& b, std::string*) {
        seen = b;
        return true;
    };
    auto r = BuildOk(o);
    // Five folder bundles and the main one. The assertion also protects the calls to back() that
    // follow.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen.back().isMain);
    EXPECT_EQ(seen.back().name, "AssetBundles");
    for (auto& b : seen) {
        // The bytes are read back from disk, so the reported size and hash must describe the file
        // as written.
        std::string bytes = ReadAll(bundleFile(b.name));
        EXPECT_EQ(b.size, bytes.size()) << b.name;
        EXPECT_EQ(b.md5, vaskor::contentpack::Md5Hex(bytes)) << b.name;
        // Building the same sources again gives the same bytes.
        auto again = std::find_if(result_.bundles.begin(), result_.bundles.end(), [&](auto& x) { return x.name == b.name; });
        // Asserted before the iterator is used, since a name absent from the first build would
        // leave it at the end.
        ASSERT_NE(again, result_.bundles.end());
        EXPECT_EQ(again->md5, b.md5) << b.name;
    }
    // A published MD5 test value. The loop above compares Md5Hex with itself, so a fixed answer is
    // needed to show that the hash is right.
    EXPECT_EQ(vaskor::contentpack::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");

    o.writeManifest = [](const auto&, std::string* why) {
        *why = "disk full";
        return false;
    };
    // A hook that returns false must fail the whole build, with its text carried into the last
    // error. The text is searched for, not compared whole, so wording around it may change.
    auto failed = BuildAll(o);
    EXPECT_FALSE(failed.ok);
    ASSERT_FALSE(failed.errors.empty());
    EXPECT_NE(failed.errors.back().find("disk full"), std::string::npos);
}

class AssetPacks : public BundleTest {
protected:
    // The sources give a ui and a maps bundle, which are then packed into one file. A fatal
    // failure here keeps gtest from running the test body.
    void SetUp() override {
        BundleTest::SetUp();
        Write("ui/hello.txt", "from the pack");
        Write("maps/m.txt", "map");
        BuildOk();
        pack_ = (dir_.path() / "InstallTime.pack").string();
        std::string error;
        ASSERT_TRUE(vaskor::contentpack::PackBundles(out().string(), {}, pack_, &error)) << error;
    }
    // The registry outlives the fixture object, so a pack left in it would still be known to the
    // next test. One test relies on OndemandMap being unregistered, while others register it.
    void TearDown() override {
        PlayAssetDelivery::RemoveAllPacks();
        BundleTest::TearDown();
    }
    std::string pack_;
};

TEST_F(AssetPacks, InstalledPackAnswersAtOnceAndItsBundleLoadsAtTheOffset) {
    // Just the file is given. The remaining fields keep their defaults, which describe a pack that
    // is already downloaded.
    PlayAssetDelivery::SetPack("InstallTime", {.file = pack_});
    EXPECT_TRUE(PlayAssetDelivery::IsAssetPackDownloaded("InstallTime"));
    EXPECT_FALSE(PlayAssetDelivery::IsAssetPackDownloaded("OndemandMap"));
    auto req = PlayAssetDelivery::RetrieveAssetPackAsync("InstallTime");
    // No Frame has run yet: a request for an installed pack is complete as soon as it is returned.
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), AssetDeliveryErrorCode::NoError);
    EXPECT_EQ(req->status(), AssetDeliveryStatus::Available);
    auto loc = req->GetAssetLocation("AssetBundles/ui.motor3d.bytes");
    ASSERT_TRUE(loc.has_value());
    // The location names the pack file itself with an offset and size inside it, so nothing is
    // unpacked. The offset is above zero because the bundle doesn't begin at the start of the
    // pack.
    EXPECT_EQ(loc->path, pack_);
    EXPECT_GT(loc->offset, 0u);
    EXPECT_EQ(loc->size, ReadAll(bundleFile("ui.motor3d.bytes")).size());
    EXPECT_FALSE(req->GetAssetLocation("AssetBundles/none.motor3d.bytes").has_value());

    AssetBundle* b = AssetBundle::LoadFromFile(loc->path, loc->offset);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->LoadAsset<TextAsset>("Assets/ui/hello.txt")->text(), "from the pack");
    // Another bundle of the same pack file opens beside it.
    auto mloc = req->GetAssetLocation("AssetBundles/maps.motor3d.bytes");
    ASSERT_TRUE(mloc.has_value());
    // The first bundle is still open here, so two bundles are read from the same file at different
    // offsets.
    AssetBundle* m = AssetBundle::LoadFromFile(mloc->path, mloc->offset);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->LoadAsset<TextAsset>("Assets/maps/m.txt")->text(), "map");
    // The main bundle is in the pack too.
    EXPECT_TRUE(req->GetAssetLocation("AssetBundles/AssetBundles").has_value());
}

TEST_F(AssetPacks, OnDemandPackDownloadsOverFramesWithProgress) {
    // With four download frames each Frame adds a quarter. Quarters are exact in binary, so the
    // floats below can be compared for equality.
    PlayAssetDelivery::SetPack("OndemandMap", {.file = pack_, .downloaded = false, .downloadFrames = 4});
    auto req = PlayAssetDelivery::RetrieveAssetPackAsync("OndemandMap");
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(req->status(), AssetDeliveryStatus::Pending);
    // Until the download has finished, even a bundle that exists in the pack has no location.
    EXPECT_FALSE(req->GetAssetLocation("AssetBundles/ui.motor3d.bytes").has_value());
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        Frame();
        progress.push_back(req->downloadProgress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->status(), AssetDeliveryStatus::Available);
    EXPECT_TRUE(PlayAssetDelivery::IsAssetPackDownloaded("OndemandMap"));
    EXPECT_TRUE(req->GetAssetLocation("AssetBundles/ui.motor3d.bytes").has_value());
}

TEST_F(AssetPacks, FailedDownloadAndUnknownPackReportTheirError) {
    PlayAssetDelivery::SetPack("OndemandFaction",
                               {.file = pack_, .downloaded = false, .downloadFrames = 2, .failWith = AssetDeliveryErrorCode::NetworkError});
    auto req = PlayAssetDelivery::RetrieveAssetPackAsync("OndemandFaction");
    // The failure arrives after the two download frames, not at the moment of the request.
    Frames(2);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->status(), AssetDeliveryStatus::Failed);
    EXPECT_EQ(req->error(), AssetDeliveryErrorCode::NetworkError);
    EXPECT_FALSE(req->GetAssetLocation("AssetBundles/ui.motor3d.bytes").has_value());
    EXPECT_FALSE(PlayAssetDelivery::IsAssetPackDownloaded("OndemandFaction"));

    auto unknown = PlayAssetDelivery::RetrieveAssetPackAsync("Nope");
    // A name that was never registered fails at once, without a frame.
    EXPECT_TRUE(unknown->isDone());
    EXPECT_EQ(unknown->error(), AssetDeliveryErrorCode::BundleUnavailable);

    // A pack whose file is damaged fails instead of answering locations.
    std::string broken = (dir_.path() / "broken.pack").string();
    // A header claiming 65535 entries with no table behind it.
    std::ofstream(broken, std::ios::binary) << std::string("VPAK\x01\0\0\0\xff\xff\0\0\0\0\0\0", 16);
    PlayAssetDelivery::SetPack("Broken", {.file = broken});
    auto b = PlayAssetDelivery::RetrieveAssetPackAsync("Broken");
    // The file exists, so the pack counts as known, but its contents can't be read. That gives
    // InternalError, unlike the BundleUnavailable of an unknown name.
    EXPECT_EQ(b->error(), AssetDeliveryErrorCode::InternalError);
}

TEST_F(AssetPacks, WaitingForWifiUntilTheConfirmationIsAccepted) {
    PlayAssetDelivery::SetPack("OndemandMap", {.file = pack_, .downloaded = false, .downloadFrames = 1, .needsWifi = true});
    auto req = PlayAssetDelivery::RetrieveAssetPackAsync("OndemandMap");
    // The download needs a single frame, so three frames without completion show that waiting
    // doesn't count as progress.
    Frames(3);
    EXPECT_FALSE(req->isDone());
    // Compared as a number, so renumbering the enum fails here even if its names stay the same.
    EXPECT_EQ(static_cast<int>(req->status()), 6);

    // The answer is set before the dialog is shown and is delivered on the following frame.
    PlayAssetDelivery::SetConfirmationAnswer(ConfirmationDialogResult::Denied);
    auto denied = PlayAssetDelivery::ShowCellularDataConfirmation();
    EXPECT_FALSE(denied->isDone());
    Frame();
    ASSERT_TRUE(denied->isDone());
    EXPECT_EQ(denied->result(), ConfirmationDialogResult::Denied);
    Frames(2);
    // Refusal leaves the request waiting instead of failing it, so the same request can still
    // complete after a later acceptance.
    EXPECT_EQ(req->status(), AssetDeliveryStatus::WaitingForWifi);

    PlayAssetDelivery::SetConfirmationAnswer(ConfirmationDialogResult::Accepted);
    auto accepted = PlayAssetDelivery::ShowCellularDataConfirmation();
    Frame();  // the answer arrives; the download goes on from the next frame
    EXPECT_EQ(static_cast<int>(accepted->result()), 1);
    Frame();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->error(), AssetDeliveryErrorCode::NoError);
}

TEST_F(AssetPacks, WifiComingUpEndsTheWait) {
    PlayAssetDelivery::SetPack("OndemandMap", {.file = pack_, .downloaded = false, .downloadFrames = 1, .needsWifi = true});
    auto req = PlayAssetDelivery::RetrieveAssetPackAsync("OndemandMap");
    Frame();
    EXPECT_EQ(req->status(), AssetDeliveryStatus::WaitingForWifi);
    // The connection alone releases the waiting request, without a dialog, and its one download
    // frame then completes it.
    PlayAssetDelivery::SetWifiConnected(true);
    Frame();
    EXPECT_TRUE(req->isDone());
}

TEST_F(AssetPacks, DownloadSizeAnswersNextFrame) {
    // A gives no size, so the size of its file is expected; B states one, which overrides the
    // file's; C is set to fail; D is not registered at all.
    PlayAssetDelivery::SetPack("A", {.file = pack_});
    PlayAssetDelivery::SetPack("B", {.file = pack_, .downloadSize = 12345});
    PlayAssetDelivery::SetPack("C", {.file = pack_, .sizeError = AssetDeliveryErrorCode::NetworkError});
    auto a = PlayAssetDelivery::GetDownloadSize("A");
    auto b = PlayAssetDelivery::GetDownloadSize("B");
    auto c = PlayAssetDelivery::GetDownloadSize("C");
    auto d = PlayAssetDelivery::GetDownloadSize("D");
    EXPECT_FALSE(a->isDone());
    Frame();
    EXPECT_EQ(a->downloadSize(), static_cast<int64_t>(ReadAll(pack_).size()));
    EXPECT_EQ(b->downloadSize(), 12345);
    EXPECT_EQ(c->error(), AssetDeliveryErrorCode::NetworkError);
    EXPECT_EQ(d->error(), AssetDeliveryErrorCode::BundleUnavailable);
    EXPECT_EQ(ToString(AssetDeliveryStatus::WaitingForWifi), "WaitingForWifi");
    EXPECT_EQ(ToString(AssetDeliveryErrorCode::NoError), "NoError");
}

}  // namespace
