/*
 * Runs an on-demand load end to end: content is built into bundles, the remote ones are moved from
 * the streaming folder to a loopback HTTP server, and a Lua main script asks for a template that
 * needs them. The test then drives frames until the script's callback logs its answer or time runs
 * out. BuildContent has to run before Serve, because Serve publishes the bodies that BuildContent
 * collected. The services and the server's address have to be in place before the root is created
 * and initialised.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RootFixture.h"
#include "content/AssetBundleManager.h"
#include "content/AssetsLoaderManager.h"
#include "content/DownloadCenter.h"
#include "content/FileSync.h"
#include "content/MobileLoader.h"
#include "content/VFileCache.h"
#include "content/VersionInfos.h"
#include "contentpack/ContentPack.h"
#include "contentpack/ProjectContent.h"
#include "core/BundleManifestView.h"
#include "root/ContentServices.h"
#include "support/LoopbackHttpServer.h"

using namespace vaskor;
using root::RootServices;
namespace fs = std::filesystem;

namespace {

// The whole road under the application root: its main script asks a named
// loader for a template whose bundle and one dependency are on the content
// server only; the root's frames run the scripts, the download centre and
// the file sync.
class OnDemandRootTest : public test::RootTest {
protected:
    // Loads are released while the engine is still up, and the singletons go after it. They are
    // process-wide, as is the current manifest, so whatever stayed here would reach the next test.
    void TearDown() override {
        content::AssetsLoaderManager::Instance().ReleaseAll();
        engine::Engine::Shutdown();
        content::DownloadCenter::Instance().Destroy();
        content::DownloadCenter::DestroyInstance();
        content::FileSync::DestroyInstance();
        content::AssetsLoaderManager::DestroyInstance();
        content::AssetBundleManager::Instance().Reset();
        content::AssetBundleManager::DestroyInstance();
        core::CurrentManifest::Clear();
        RootTest::TearDown();
    }
    void WriteContent(const std::string& rel, const std::string& text) {
        auto p = dir_.path() / "content" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Builds everything under "content" and then makes the bundles named in remote unavailable
    // locally. Each name becomes a manifest rule with flags set to 1. After the build its bytes
    // are kept in remoteBodies_ and its file is deleted, so the server holds the only copy a load
    // can reach.
    void BuildContent(const std::vector<std::string>& remote) {
        contentpack::ProjectSettings settings;
        for (auto& b : remote) {
            contentpack::ManifestRule rule;
            rule.bundlePrefix = b;
            rule.hasFlags = true;
            rule.flags = 1;
            settings.rules.push_back(rule);
        }
        const fs::path bundles = fs::path(streaming()) / "AssetBundles";
        contentpack::BuildOptions o;
        o.sourceDir = (dir_.path() / "content").string();
        o.outputDir = bundles.string();
        o.namer = contentpack::ProjectNamer(settings);
        o.writeManifest = contentpack::VersionInfosWriter(settings, (fs::path(streaming()) / "VersionInfos.vis").string());
        auto r = contentpack::Build(o);
        ASSERT_TRUE(r.ok);
        auto vi = content::VersionInfos::GetVersionInfosFromStreamingAssets(true);
        ASSERT_TRUE(vi);
        core::CurrentManifest::Set(vi);
        for (auto& b : remote) {
            auto rec = vi->PathMap.Find(b);
            ASSERT_TRUE(rec) << b;
            std::ifstream in(bundles / b, std::ios::binary);
            remoteBodies_[b] = std::string(std::istreambuf_iterator<char>(in), {});
            // Closed before the removal, since Windows can refuse to delete a file that is still
            // open.
            in.close();
            fs::remove(bundles / b);
        }
    }
    // Serves each remote bundle where the cache will look for it.
    void Serve() {
        // The cache supplies the download path and its entry is dereferenced directly, so the
        // cache has to be initialised with the built manifest first.
        for (auto& [b, body] : remoteBodies_) server_.Put("/" + content::VFileCache::Instance().GetVFile(b)->DownloadPath(), body);
    }
    std::map<std::string, std::string> remoteBodies_;
    test::LoopbackHttpServer server_;
};

TEST_F(OnDemandRootTest, TheMainScriptsLoadRunsFromItsRequestToItsCallback) {
    // The template refers to two assets in different bundles. "common" is remote and "fx" is not
    // in the remote list, so one load covers a downloaded and a local dependency.
    WriteContent("ui/Panel.prefab.m3d",
                 R"({"kind":"template","name":"Panel","components":[{"type":"Fixture.None","data":{"r0":{"$asset":"common/a.txt"},"r1":{"$asset":"fx/b.txt"}}}]})");
    WriteContent("common/a.txt", "alpha");
    WriteContent("fx/b.txt", "beta");
    BuildContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    auto* loaderObject = engine::GameObject::Create("Launcher");
    loaderObject->AddComponent<content::MobileLoader>()->Initialize();

    WriteMain(R"(
local Mgr = Vaskor.Asset.Runtime.AssetsLoaderManager
local loader = Mgr.Instance:GetLoader("Main")
local id = loader:LoadAssetASync("ui/Panel.prefab", {}, function(self, obj, param, rid)
  Logman.Log("answer " .. (obj and obj.name or "nil") .. " " .. rid)
end, nil)
Logman.Log("asked " .. id)
)");
    auto& s = Services();
    root::OfferContentServices(s);
    // The address is copied into the lambda, which is kept in the services and called later.
    const std::string base = server_.Base();
    s.cdnList = [base] { return std::vector<std::string>{base}; };
    // The download paths are the cache's: read them once before the root
    // starts (its Init builds the same files again).
    content::VFileCache::Instance().Init(nullptr);
    Serve();
    auto* app = NewRoot();
    app->Init(Services());
    // No frame has run yet, so the main script and its request both ran inside Init. The same id,
    // 0, has to come back in the callback's answer.
    EXPECT_TRUE(console_->Contains("asked 0"));
    // The download takes real time, not simulated frame time. The 30 s limit turns a load that
    // never answers into a failed expectation below instead of an endless loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!console_->Contains("answer ") && std::chrono::steady_clock::now() < end) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(console_->Contains("answer Panel 0"));
    EXPECT_TRUE(content::VFileCache::Instance().IsInLocal("ui.motor3d.bytes"));
}

}  // namespace
