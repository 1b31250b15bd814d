// Every launcher test starts from the process state of a fresh start: the
// process-wide pieces that the launcher's steps read and write (the version
// and cover-install state, the build configuration, the current manifest, the
// message bus and the language) are reset before each test, whichever fixture
// it uses, so that one test's leftovers never decide another's outcome.

#include <gtest/gtest.h>

#include "content/GameLanguage.h"
#include "core/AssemblyLinker.h"
#include "core/BundleManifestView.h"
#include "core/CommTools.h"
#include "core/Config.h"

namespace {

class FreshLauncherProcess final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        vaskor::core::CommTools::Reset();
        vaskor::core::Config::Destroy();
        vaskor::core::CurrentManifest::Clear();
        vaskor::core::AssemblyLinker::RemoveAllListeners();
        vaskor::content::GameLanguage::DestroyInstance();
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshLauncherProcess);
    return true;
}();

}  // namespace
