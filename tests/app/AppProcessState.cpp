// Every client test starts from the state of a fresh process: the client's
// process-wide managers that outlive an engine run (the launcher panels, the
// version and configuration state, the current manifest, the message bus,
// the asset and download managers) are reset before each test, so a second client run in
// this process does not meet the first one's leftovers.

#include <gtest/gtest.h>

#include "content/AssetBundleManager.h"
#include "content/AssetsLoaderManager.h"
#include "content/DownloadCenter.h"
#include "content/FileSync.h"
#include "content/VFileCache.h"
#include "content/GameLanguage.h"
#include "core/AssemblyLinker.h"
#include "core/BundleManifestView.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "launcher/UiManager.h"

namespace vaskor::test {

void ForgetClientProcess() {
    vaskor::launcher::UiManager::Instance().Reset();
    vaskor::core::CommTools::Reset();
    vaskor::core::Config::Destroy();
    vaskor::core::CurrentManifest::Clear();
    vaskor::core::AssemblyLinker::RemoveAllListeners();
    vaskor::content::GameLanguage::DestroyInstance();
    if (vaskor::content::AssetBundleManager::HasInstance()) {
        vaskor::content::AssetBundleManager::Instance().Reset();
        vaskor::content::AssetBundleManager::DestroyInstance();
    }
    if (vaskor::content::DownloadCenter::HasInstance()) {
        vaskor::content::DownloadCenter::Instance().Destroy();
        vaskor::content::DownloadCenter::DestroyInstance();
    }
    vaskor::content::FileSync::DestroyInstance();
    vaskor::content::VFileCache::DestroyInstance();
    if (vaskor::content::AssetsLoaderManager::HasInstance()) {
        vaskor::content::AssetsLoaderManager::Instance().ReleaseAll();
        vaskor::content::AssetsLoaderManager::DestroyInstance();
    }
}

}  // namespace vaskor::test

namespace {

class FreshClientProcess final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { vaskor::test::ForgetClientProcess(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshClientProcess);
    return true;
}();

}  // namespace
