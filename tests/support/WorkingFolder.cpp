/*
 * Moves the whole process into a fresh temporary folder before the first test and, after the last
 * one, turns each entry left there into a test failure. Registration happens during static
 * initialisation, so linking the guard is enough to activate it.
 */
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "support/EngineFixture.h"

namespace vaskor::test {

namespace {

namespace fs = std::filesystem;

class WorkingFolder final : public ::testing::Environment {
public:
    void SetUp() override {
        original_ = fs::current_path();
        folder_ = std::make_unique<TempDir>();
        fs::current_path(folder_->path());
    }
    void TearDown() override {
        std::vector<std::string> left;
        std::error_code ec;
        for (fs::directory_iterator it(folder_->path(), ec), end; !ec && it != end; it.increment(ec))
            left.push_back(it->path().filename().string());
        // The names are already collected; step out before reset() so the process does not stand
        // in a folder that is going away.
        fs::current_path(original_, ec);
        folder_.reset();
        for (const auto& name : left)
            ADD_FAILURE() << "a test left \"" << name
                          << "\" in the working folder: tests write only into their own temporary folders";
    }

private:
    fs::path original_;
    std::unique_ptr<TempDir> folder_;
};

}  // namespace

// gtest takes ownership of the environment and deletes it; the comma expression runs the
// registration while the constant is initialised.
const bool kWorkingFolderGuard = (::testing::AddGlobalTestEnvironment(new WorkingFolder), true);

}  // namespace vaskor::test
