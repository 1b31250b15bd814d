/*
 * Checks how the safe screen takes its insets from a table asset that lists device models. A test
 * writes the asset, builds it into a bundle, adds the loader and calls Init, in that order, since
 * Init loads the table through the loader. The reference count of the bundle shows whether the
 * table is held or was handed back.
 */
#include <gtest/gtest.h>

#include "content/AssetContentFixture.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/ui/RectTransform.h"
#include "ui/UISafeScreen.h"

namespace {

using namespace vaskor;
using ui::UISafeScreen;

class SafeAreaTableTest : public test::AssetContentTest {
protected:
    // The safe screen is reset before the base fixture goes down, because its reset gives the
    // table back to the loader.
    void TearDown() override {
        UISafeScreen::Reset();
        engine::SystemInfo::Reset();
        engine::Screen::Reset();
        AssetContentTest::TearDown();
    }
    // Changes the model alone and keeps the rest of the current device record.
    void Model(const std::string& m) {
        engine::DeviceInfo d = engine::SystemInfo::Get();
        d.deviceModel = m;
        engine::SystemInfo::Set(d);
    }
};

TEST_F(SafeAreaTableTest, AMatchingDeviceModelGivesEqualInsetsFromTheTable) {
    // The third entry equals the second apart from case and carries the inset 10. An inset of 80
    // therefore proves that the first match was taken.
    Write("DynLoad/SafeArea/SafeAreaConfig.asset.m3d",
          R"({"kind":"data","fields":{"$class":"Vaskor.SafeAreaConfig","Configs":[)"
          R"({"deviceModel":"Other"},{"deviceModel":"NotchPhone X"},{"deviceModel":"notchphone x","offestX":10}]}})");
    ASSERT_TRUE(Build());
    AddLoader();
    UISafeScreen::Init();
    ASSERT_TRUE(UISafeScreen::hasConfig());
    ASSERT_EQ(UISafeScreen::configs().size(), 3u);
    EXPECT_EQ(UISafeScreen::configs()[1].offestX, 80) << "defaults 80 and 0";

    Model("NOTCHPHONE X");  // compared lower-cased; the first equal entry wins
    engine::Screen::Set(2400, 1080);
    auto* go = engine::ui::CreateUIObject("Panel");
    auto* area = engine::ui::GetRectTransform(engine::ui::CreateUIObject("SafeArea", go->transform()));
    UISafeScreen::SetSafeScreen(go, area, nullptr);
    const auto& rt = UISafeScreen::runtimeSafeScreen();
    EXPECT_EQ(rt.safeRect.x, 80.0f);
    // The inset of 80 is taken off both sides: 2400 - 2 * 80 = 2240. The height is left whole.
    EXPECT_EQ(rt.safeRect.width, 2400.0f - 160.0f);
    EXPECT_EQ(rt.safeRect.height, 1080.0f);

    // Every launcher run calls Init; one reference is held at most.
    const int before = Count("dynload/safearea.motor3d.bytes");
    UISafeScreen::Init();
    EXPECT_EQ(Count("dynload/safearea.motor3d.bytes"), before);
    // Reset hands the table back and allows the next run to apply again.
    UISafeScreen::Reset();
    EXPECT_FALSE(UISafeScreen::hasConfig());
    EXPECT_LT(Count("dynload/safearea.motor3d.bytes"), before);
    EXPECT_FALSE(UISafeScreen::haveSet());
    // The record is back at width 1920 and no longer holds the 2400 of the screen set above.
    EXPECT_EQ(UISafeScreen::runtimeSafeScreen().width, 1920);
}

TEST_F(SafeAreaTableTest, AnAssetOfAnotherClassOrNoAssetLeavesNoTable) {
    // The asset loads and even has a Configs field, so its class name alone decides that it is
    // refused.
    Write("DynLoad/SafeArea/SafeAreaConfig.asset.m3d", R"({"kind":"data","fields":{"$class":"Vaskor.Other","Configs":[]}})");
    ASSERT_TRUE(Build());
    AddLoader();
    UISafeScreen::Init();
    EXPECT_FALSE(UISafeScreen::hasConfig());
    EXPECT_EQ(Count("dynload/safearea.motor3d.bytes"), 0) << "the foreign asset went back to the loader";
}

}  // namespace
