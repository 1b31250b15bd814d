#include <gtest/gtest.h>

#include "content/AssetPackManager.h"
#include "engine/AssetPackDelivery.h"
#include "launcher/CheckAndroidAssetPack.h"
#include "launcher/Launcher.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::launcher;
using Op = LauncherOperation;

class CheckAndroidAssetPackTest : public vaskor::test::EngineTest {
protected:
    void TearDown() override {
        engine::PlayAssetDelivery::RemoveAllPacks();
        EngineTest::TearDown();
    }
};

TEST_F(CheckAndroidAssetPackTest, WaitsForTheInstallTimePackAnswerOnceThenGoesOnAtOnce) {
    CheckAndroidAssetPack step;
    EXPECT_EQ(step.Init(true), Op::Stop);
    EXPECT_TRUE(console_->Contains("CheckAndroidAssetPack -->>Init()"));
    EXPECT_EQ(Launcher::Instance()->gameObject()->GetComponents<vaskor::content::AssetPackManager>().size(), 1u);
    // No such pack on this device: the manager answers at once (-1), which
    // counts as an answer.
    EXPECT_EQ(step.Update(1, 0.03f), Op::NextStep);
    // A later run of the launcher: no second manager, on at the first Update.
    EXPECT_EQ(step.Init(false), Op::Stop);
    EXPECT_EQ(Launcher::Instance()->gameObject()->GetComponents<vaskor::content::AssetPackManager>().size(), 1u);
    EXPECT_EQ(step.Update(2, 0.03f), Op::NextStep);
}

}  // namespace

namespace {

TEST_F(CheckAndroidAssetPackTest, AnInstalledPackAnswersInALaterFrame) {
    engine::PlayAssetDelivery::PackSetup setup;
    setup.file = persistent() + "/InstallTime.pack";  // the request completes whether or not the file opens
    engine::PlayAssetDelivery::SetPack("InstallTime", setup);
    CheckAndroidAssetPack step;
    EXPECT_EQ(step.Init(true), Op::Stop);
    EXPECT_FALSE(step.ready());
    EXPECT_EQ(step.Update(1, 0.03f), Op::Stop);
    for (int i = 0; i < 10 && !step.ready(); ++i) Frame();
    EXPECT_TRUE(step.ready());
    EXPECT_EQ(step.Update(2, 0.03f), Op::NextStep);
}

}  // namespace
