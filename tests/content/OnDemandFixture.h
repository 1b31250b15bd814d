#pragma once
// The on-demand road over real bundles: the standard set built into the
// streaming folder, with the bundles a test names taken out of the package
// (flag None) and offered by the loopback content server instead. The
// virtual-file cache, the download centre (with a manual clock), the file
// sync and the asset loader run as the application root runs them; Step is
// one game frame in the root's order.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AssetContentFixture.h"
#include "DownloadTestSupport.h"
#include "content/ABDepReslover.h"
#include "content/AssetsLoaderManager.h"
#include "content/DownloadCenter.h"
#include "content/FileSync.h"
#include "content/VFileCache.h"
#include "core/PathHelper.h"
#include "core/StringHash32.h"
#include "support/LoopbackHttpServer.h"

namespace vaskor::test {

class OnDemandTest : public AssetContentTest {
protected:
    void TearDown() override {
        content::AssetsLoaderManager::Instance().ReleaseAll();
        content::AssetsLoaderManager::DestroyInstance();
        content::DownloadCenter::Instance().Destroy();
        content::DownloadCenter::DestroyInstance();
        content::FileSync::DestroyInstance();
        AssetContentTest::TearDown();
    }

    // Builds the sources with `remote` bundles out of the package, moves
    // those to the server and starts the content services. `kinds` gives
    // the bundles under each name prefix their content kinds (others keep
    // the project default).
    void StartContent(const std::set<std::string>& remote,
                      const std::map<std::string, std::vector<std::string>>& kinds = {}) {
        contentpack::ProjectSettings settings;
        for (auto& b : remote) {
            contentpack::ManifestRule rule;
            rule.bundlePrefix = b;
            rule.hasFlags = true;
            rule.flags = 1;
            for (auto& [prefix, k] : kinds)
                if (b.compare(0, prefix.size(), prefix) == 0) {
                    rule.hasKinds = true;
                    rule.kinds = k;
                }
            settings.rules.push_back(rule);
        }
        for (auto& [b, k] : kinds) {
            contentpack::ManifestRule rule;
            rule.bundlePrefix = b;
            rule.hasKinds = true;
            rule.kinds = k;
            settings.rules.push_back(rule);
        }
        ASSERT_TRUE(Build(settings));
        loader_ = AddLoader();
        resolver_ = std::make_shared<content::ABDepReslover>();
        content::VFileCache::Instance().Init(resolver_);
        for (auto& b : remote) {
            auto f = content::VFileCache::Instance().GetVFile(b);
            ASSERT_NE(f, nullptr) << b;
            const auto packaged = bundles() / b;
            server.Put("/" + f->DownloadPath(), ReadFile(packaged.string()));
            std::filesystem::remove(packaged);
        }
        auto& center = content::DownloadCenter::Instance();
        center.SetClock(clock);
        center.Init(core::PathHelper::DownloadTempPath(), std::vector<std::string>{server.Base()});
        content::FileSync::Instance().Init(resolver_);
    }
    void Step() {
        Frame();
        content::DownloadCenter::Instance().Update();
        content::FileSync::Instance().Update();
    }
    bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
        return WaitUntil(
            [&] {
                Step();
                return done();
            },
            seconds);
    }
    static std::shared_ptr<content::VFile> File(const std::string& bundle) {
        return content::VFileCache::Instance().GetVFile(bundle);
    }
    // Puts a finished download of `body` where the worker leaves it and
    // reports the file as InLocalTemp, as the download side does.
    static void ArriveInTemp(const std::shared_ptr<content::VFile>& f, const std::string& body) {
        const std::string temp = core::PathHelper::Combine(content::DownloadCenter::Instance().TempPath(),
                                                           core::StringHash32Text(f->DownloadPath()));
        std::filesystem::create_directories(std::filesystem::path(temp).parent_path());
        std::ofstream(temp, std::ios::binary) << body;
        f->SetFileState(content::VFile::State::InLocalTemp);
    }
    static std::string Local(const std::string& bundle) {
        return core::PathHelper::P_AssetBundlePath() + "/" + bundle;
    }

    LoopbackHttpServer server;
    std::shared_ptr<ManualDownloadClock> clock = std::make_shared<ManualDownloadClock>();
    std::shared_ptr<content::ABDepReslover> resolver_;
    content::MobileLoader* loader_ = nullptr;
};

}  // namespace vaskor::test
