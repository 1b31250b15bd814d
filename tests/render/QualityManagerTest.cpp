#include <gtest/gtest.h>

#include "content/AssetContentFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "render/QualityManager.h"

namespace {

using namespace vaskor;
using render::EQualityFeature;
using render::EQualityPresetLevel;
using render::QualityManager;

class QualityManagerTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        QualityManager::DestroyInstance();
    }
    void TearDown() override {
        QualityManager::DestroyInstance();
        engine::SystemInfo::Reset();
        AssetContentTest::TearDown();
    }
    void WriteConfigs() {
        Write("DynLoad/Quality/QualityConfigs.asset.m3d",
              R"({"kind":"data","fields":{"$class":"Vaskor.Quality.Runtime.QualityConfigs","Configs":[)"
              R"({"Feature":"Shadow","Levels":3,"Preset":[0,1,2]},{"Feature":"AntiAnlising","Levels":4,"Preset":[1,2,3]},)"
              R"({"Feature":"FPS","Preset":[0,0,1]}]}})");
        ASSERT_TRUE(Build());
        AddLoader();
    }
    void Memory(int mb) {
        engine::DeviceInfo d = engine::SystemInfo::Get();
        d.systemMemorySize = mb;
        engine::SystemInfo::Set(d);
    }
};

TEST_F(QualityManagerTest, FirstStartStoresTheDefaultsAndAppliesTheHighColumn) {
    WriteConfigs();
    Memory(4096);
    QualityManager& q = QualityManager::Instance();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality_PresetLevelKey", -9), 3);
    EXPECT_EQ(q.RecommendLevel(), EQualityPresetLevel::High);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality_RecommendLevelKey", -9), 2);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 2);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::AntiAnlising), 3);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::FPS), 1);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Terrain), -1) << "no record: never switched";
}

TEST_F(QualityManagerTest, SmallDevicesGetLevelZeroForMemoryBoundFeatures) {
    WriteConfigs();
    Memory(512);
    EXPECT_EQ(QualityManager::Instance().GetFeatureQualityLevel(EQualityFeature::AntiAnlising), 0);
}

TEST_F(QualityManagerTest, CustomLevelsAreClampedAndStoredBackAndBadPresetsChangeNothing) {
    WriteConfigs();
    Memory(4096);
    engine::PlayerPrefs::SetInt("Quality_PresetLevelKey", 4);
    engine::PlayerPrefs::SetInt("QualityLevel_Shadow", 7);
    QualityManager& q = QualityManager::Instance();
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QualityLevel_Shadow"), 2);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::FPS), 0) << "nothing stored: level 0";
    console_->Clear();
    q.SwitchPresetLevel(EQualityPresetLevel::None);
    EXPECT_TRUE(console_->Contains("非法参数 : None 切换预设等级失败！"));
    EXPECT_EQ(q.PresetLevel(), EQualityPresetLevel::Custom);
}

TEST_F(QualityManagerTest, MissingConfigurationIsReported) {
    Write("a/x.txt", "x");
    ASSERT_TRUE(Build());
    AddLoader();
    console_->Clear();
    QualityManager& q = QualityManager::Instance();
    EXPECT_TRUE(console_->Contains("质量配置文件为空！"));
    EXPECT_FALSE(q.HasConfigs());
    EXPECT_EQ(q.PresetLevel(), EQualityPresetLevel::Recommend);
}

TEST_F(QualityManagerTest, ASecondReadHoldsOneReferenceAndResetHandsItBack) {
    WriteConfigs();
    QualityManager& q2 = QualityManager::Instance();
    q2.ReadConfig();  // a second read holds one reference, not two
    EXPECT_EQ(Count("dynload/quality.motor3d.bytes"), 1);
    q2.Reset();
    EXPECT_TRUE(console_->Contains("UnLoad Quality Config"));
    EXPECT_FALSE(q2.HasConfigs());
    EXPECT_EQ(q2.ConfigMap().size(), 3u) << "the records stay";
}

}  // namespace
