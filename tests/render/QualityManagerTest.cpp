/*
 * Runs the quality manager on small configuration assets and checks which levels it chooses,
 * stores in PlayerPrefs and hands on to the engine settings and registered units. A preset selects
 * a column of each feature's record, the column gives the feature's level, and the feature applies
 * it. The manager reads its configuration, the stored levels and the device data when Instance()
 * first creates it, so a test prepares all of these before that call. The fixture destroys the
 * singleton before and after each test; a test that writes no configuration can still switch
 * features directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/AssetContentFixture.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShaderGlobals.h"
#include "render/QualityFeatureUnitBase.h"
#include "render/QualityManager.h"
#include "render/QualityUnits.h"
#include "engine/render/PostProcessLayer.h"

namespace {

using namespace vaskor;
using engine::QualitySettings;
using render::EQualityFeature;
using render::EQualityPresetLevel;
using render::QualityManager;
using Size = std::pair<int, int>;

// A unit of any feature, for registration checks.
class ProbeUnit : public render::QualityFeatureUnitBase {
    ENGINE_CLASS("Test.ProbeUnit")
public:
    EQualityFeature feature = EQualityFeature::None;
    std::vector<int> levels;
    // Reads a plain field, so a test can let the unit wake as None and give it a feature before
    // registering it by hand.
    EQualityFeature Feature() const override { return feature; }
    // Keeps every level pushed, repeats included. QualityLevel() alone would show the last one and
    // hide an extra or absent push.
    void set_QualityLevel(int32_t l) override {
        QualityFeatureUnitBase::set_QualityLevel(l);
        levels.push_back(l);
    }
};

class QualityManagerTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        AssetContentTest::SetUp();
        // With the old instance gone, the next Instance() call builds the manager from this test's
        // own configuration.
        QualityManager::DestroyInstance();
    }
    void TearDown() override {
        QualityManager::DestroyInstance();
        // Tests change the device data through Memory or directly, and that is global, so it is
        // put back here.
        engine::SystemInfo::Reset();
        AssetContentTest::TearDown();
        engine::Screen::Reset();
    }
    // Preset lists the levels for Low, Middle and High in that order. In these default records
    // High gives Shadow 2, AntiAnlising 3 and FPS 1, so a wrong column shows up as a wrong level.
    void WriteConfigs(const std::string& records =
                          R"({"Feature":"Shadow","Levels":3,"Preset":[0,1,2]},{"Feature":"AntiAnlising","Levels":4,"Preset":[1,2,3]},)"
                          R"({"Feature":"FPS","Preset":[0,0,1]})") {
        Write("DynLoad/Quality/QualityConfigs.asset.m3d",
              R"({"kind":"data","fields":{"$class":"Vaskor.Quality.Runtime.QualityConfigs","Configs":[)" + records + "]}}");
        // A failed ASSERT leaves only this helper and not the calling test, so after a failed
        // build no loader is added and later checks in the test fail too.
        ASSERT_TRUE(Build());
        AddLoader();
    }
    // Every feature that changes engine settings, with distinct columns.
    void WriteEngineConfigs() {
        WriteConfigs(R"({"Feature":"Shadow","Levels":4,"Preset":[0,1,3]},{"Feature":"AntiAnlising","Levels":4,"Preset":[0,1,2]},)"
                     R"({"Feature":"RenderQuality","Levels":3,"Preset":[0,1,2]},{"Feature":"FPS","Preset":[0,0,1]},)"
                     R"({"Feature":"TextureQuality","Levels":4,"Preset":[0,1,3]},{"Feature":"PostProcessing","Preset":[0,1,1]},)"
                     R"({"Feature":"ResolutionQuality","Levels":4,"Preset":[0,1,2]})");
    }
    void Memory(int mb) {
        // Copies the current device, changes one field and sets it back, so the other capabilities
        // keep their values.
        engine::DeviceInfo d = engine::SystemInfo::Get();
        d.systemMemorySize = mb;
        engine::SystemInfo::Set(d);
    }
};

TEST_F(QualityManagerTest, FirstStartStoresTheDefaultsAndAppliesTheHighColumn) {
    WriteConfigs();
    Memory(4096);
    QualityManager& q = QualityManager::Instance();
    // Stored value 3 is Recommend and the recommended level 2 is High. The fallback -9 is no valid
    // level, so a key that was never written would be noticed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality_PresetLevelKey", -9), 3);
    EXPECT_EQ(q.RecommendLevel(), EQualityPresetLevel::High);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality_RecommendLevelKey", -9), 2);
    // Recommend resolves to High, the third column: 2 from [0,1,2], 3 from [1,2,3] and 1 from
    // [0,0,1].
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 2);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::AntiAnlising), 3);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::FPS), 1);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Terrain), -1) << "no record: never switched";
}

TEST_F(QualityManagerTest, FirstStartAppliesTheHighColumnToTheEngineSettings) {
    WriteEngineConfigs();
    Memory(4096);
    QualityManager& q = QualityManager::Instance();
    EXPECT_EQ(QualitySettings::shadows(), engine::ShadowQuality::All);  // Shadow 3
    EXPECT_EQ(QualitySettings::shadowResolution(), engine::ShadowResolution::High);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);  // level 2
    // The level behind this and _PBRQuality is RenderQuality 2.
    EXPECT_EQ(engine::ShaderGlobals::globalMaximumLOD(), 500);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalFloat("_PBRQuality"), 2.0f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 0);  // level 3
    // ResolutionQuality 2 picks the third preset, which on a 1920 x 1080 display is the full size.
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_TRUE(q.GetQualityConfigByFeatureType(EQualityFeature::PostProcessing)->IsSupported);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QualityLevel_Shadow", -9), 3);

    // The Low column is 0 for every feature here, so each setting drops to its lowest step, with
    // 30 frames per second and the 854 wide preset.
    q.SwitchPresetLevel(EQualityPresetLevel::Low);
    EXPECT_EQ(QualitySettings::shadows(), engine::ShadowQuality::Disable);
    EXPECT_EQ(QualitySettings::antiAliasing(), 1);
    EXPECT_EQ(engine::ShaderGlobals::globalMaximumLOD(), 200);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 3);
    EXPECT_EQ(engine::Screen::width(), 854);
    EXPECT_EQ(engine::Screen::currentResolution().width, 1920) << "the display keeps its size";
}

TEST_F(QualityManagerTest, SmallDevicesGetLevelZeroForMemoryBoundFeatures) {
    WriteEngineConfigs();
    Memory(512);
    auto* cam = engine::GameObject::Create("Cam");
    // The layer goes on first, because the control acts on it as soon as it wakes inside the next
    // AddComponent.
    auto* layer = cam->AddComponent<engine::PostProcessLayer>();
    cam->AddComponent<render::PostProcessingControl>();  // its wake makes the manager
    QualityManager& q = QualityManager::Instance();
    EXPECT_FALSE(layer->enabled());
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::AntiAnlising), 0);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::PostProcessing), 0);
    EXPECT_EQ(QualitySettings::antiAliasing(), 1);
    // A level of 0 could also come from a preset column. IsSupported being false is what shows
    // that the device ruled the feature out.
    EXPECT_FALSE(q.GetQualityConfigByFeatureType(EQualityFeature::AntiAnlising)->IsSupported);
    EXPECT_FALSE(q.GetQualityConfigByFeatureType(EQualityFeature::PostProcessing)->IsSupported);
    // Memory is ample again, so only the absence of image effects can hold a feature back.
    // ReadConfig checks support afresh, and this time just PostProcessing is refused.
    Memory(4096);
    engine::DeviceInfo d = engine::SystemInfo::Get();
    d.supportsImageEffects = false;
    engine::SystemInfo::Set(d);
    q.ReadConfig();
    EXPECT_TRUE(q.GetQualityConfigByFeatureType(EQualityFeature::AntiAnlising)->IsSupported);
    EXPECT_FALSE(q.GetQualityConfigByFeatureType(EQualityFeature::PostProcessing)->IsSupported) << "no image effects";
}

TEST_F(QualityManagerTest, CustomLevelsAreClampedAndStoredBackAndBadPresetsChangeNothing) {
    WriteConfigs();
    Memory(4096);
    // Value 4 is Custom, under which levels come from the stored per-feature keys and not from a
    // preset column. Both keys are written before Instance() because the manager reads them as it
    // is created.
    engine::PlayerPrefs::SetInt("Quality_PresetLevelKey", 4);
    engine::PlayerPrefs::SetInt("QualityLevel_Shadow", 7);
    QualityManager& q = QualityManager::Instance();
    // Shadow has 3 levels, so 2 is the highest. The stored 7 becomes 2, and the corrected value
    // replaces it in PlayerPrefs.
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QualityLevel_Shadow"), 2);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::FPS), 0) << "nothing stored: level 0";
    console_->Clear();
    // None is no preset to switch to: the call logs an error and the Custom preset stays.
    q.SwitchPresetLevel(EQualityPresetLevel::None);
    EXPECT_TRUE(console_->Contains("非法参数 : None 切换预设等级失败！"));
    EXPECT_EQ(q.PresetLevel(), EQualityPresetLevel::Custom);
}

TEST_F(QualityManagerTest, SwitchRecommendLevelReappliesOnlyUnderRecommend) {
    WriteConfigs();
    Memory(4096);
    QualityManager& q = QualityManager::Instance();
    q.SwitchPresetLevel(EQualityPresetLevel::High);
    // The new recommendation is stored at once, but the active preset is High, so the applied
    // levels do not change.
    q.SwitchRecommendLevel(EQualityPresetLevel::Middle);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality_RecommendLevelKey"), 1);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 2) << "High stays applied";

    q.SwitchPresetLevel(EQualityPresetLevel::Recommend);  // column 1
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 1);
    // With Recommend active, a new recommendation is applied immediately: the first column gives
    // Shadow 0 and AntiAnlising 1.
    q.SwitchRecommendLevel(EQualityPresetLevel::Low);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 0);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::AntiAnlising), 1);

    console_->Clear();
    // A recommendation must be a real column, so None and Custom are refused. So is 7, which has
    // no name and therefore appears in the log as a number.
    for (auto bad : {EQualityPresetLevel::None, EQualityPresetLevel::Custom, static_cast<EQualityPresetLevel>(7)})
        q.SwitchRecommendLevel(bad);
    EXPECT_TRUE(console_->Contains("非法参数 : None，切换推荐等级失败！"));
    EXPECT_TRUE(console_->Contains("非法参数 : Custom，切换推荐等级失败！"));
    EXPECT_TRUE(console_->Contains("非法参数 : 7，切换推荐等级失败！"));
    EXPECT_EQ(q.RecommendLevel(), EQualityPresetLevel::Low);
}

TEST_F(QualityManagerTest, FeatureLevelsMapOntoTheEngineSettings) {
    QualityManager& q = QualityManager::Instance();  // no configuration: features switched directly
    // Within 0 to 3 the samples double per level (1, 2, 4, 8) and the texture limit is 3 minus the
    // level. Levels -1 and 4 lie outside every feature's range and give the neutral values; for
    // the shader LOD that already happens at 3.
    struct Row { int level; engine::ShadowQuality shadows; engine::ShadowResolution res; int samples, lod, texture; } rows[] = {
        {-1, engine::ShadowQuality::Disable, engine::ShadowResolution::Low, 1, 0, 0},
        {0, engine::ShadowQuality::Disable, engine::ShadowResolution::Low, 1, 200, 3},
        {1, engine::ShadowQuality::HardOnly, engine::ShadowResolution::Low, 2, 300, 2},
        {2, engine::ShadowQuality::HardOnly, engine::ShadowResolution::Medium, 4, 500, 1},
        {3, engine::ShadowQuality::All, engine::ShadowResolution::High, 8, 0, 0},
        {4, engine::ShadowQuality::Disable, engine::ShadowResolution::Low, 1, 0, 0},
    };
    for (const Row& r : rows) {
        for (auto f : {EQualityFeature::Shadow, EQualityFeature::AntiAnlising, EQualityFeature::RenderQuality,
                       EQualityFeature::TextureQuality})
            q.Feature(f)->Switch(r.level);
        EXPECT_EQ(QualitySettings::shadows(), r.shadows) << r.level;
        EXPECT_EQ(QualitySettings::shadowResolution(), r.res) << r.level;
        EXPECT_EQ(QualitySettings::antiAliasing(), r.samples) << r.level;
        EXPECT_EQ(engine::ShaderGlobals::globalMaximumLOD(), r.lod) << r.level;
        // The shader global receives the level unchanged, even when it is out of range, such as -1
        // or 4.
        EXPECT_EQ(engine::ShaderGlobals::GetGlobalFloat("_PBRQuality"), static_cast<float>(r.level));
        EXPECT_EQ(QualitySettings::masterTextureLimit(), r.texture) << r.level;
    }
}

TEST_F(QualityManagerTest, ResolutionPresetsFollowTheDisplay) {
    // Presets wider than the display are left out, the others keep its aspect ratio, and the
    // display's own size comes last. At 2400 x 1080 a width of 854 gives 854 x 1080 / 2400 =
    // 384.3, cut to 384. A display of 1280 x 720 lists that size twice, once as a preset and once
    // as itself.
    struct Row { Size display; std::vector<Size> presets; } rows[] = {
        {{1920, 1080}, {{854, 480}, {1280, 720}, {1920, 1080}, {1920, 1080}}},
        {{1280, 720}, {{854, 480}, {1280, 720}, {1280, 720}}},
        {{2400, 1080}, {{854, 384}, {1280, 576}, {1920, 864}, {2400, 1080}}},
        // floor(801 x (480 / 801)) in floats is 479: the display keeps its own height
        {{801, 480}, {{801, 480}}},
        {{640, 360}, {{640, 360}}},
    };
    for (const Row& r : rows) {
        engine::Screen::SetResolution(r.display.first, r.display.second);
        // A new feature object is made after the resolution is set, so no presets from the
        // previous display can linger.
        render::QualityFeatureResolutionQuality f;
        EXPECT_EQ(f.PresetResolution(), r.presets) << r.display.first << "x" << r.display.second;
    }
}

TEST_F(QualityManagerTest, ResolutionLevelsPickAPresetAndLogTheChange) {
    engine::Screen::SetResolution(1280, 720);
    render::QualityFeatureResolutionQuality f;
    // This display has three presets, so level 5 lies past the end and takes the last one, 1280 x
    // 720.
    struct Row { int level; Size size; } rows[] = {{0, {854, 480}}, {1, {1280, 720}}, {5, {1280, 720}}};
    for (const Row& r : rows) {
        f.Switch(r.level);
        EXPECT_EQ(engine::Screen::width(), r.size.first) << r.level;
        EXPECT_EQ(engine::Screen::height(), r.size.second) << r.level;
    }
    // The first log line gives the size before and after the change. The next shows the current
    // screen size beside the display's own resolution, which stays 1280 x 720.
    EXPECT_TRUE(console_->Contains("分辨率由 : 1280 X 720 修改为 854 X 480"));
    EXPECT_TRUE(console_->Contains("======Screen======854==============480==========\n"
                                   "======resolution======1280==============720==========\n"));
    console_->Clear();
    // A negative level still logs the sizes, but no change line appears because nothing was
    // switched.
    f.Switch(-1);
    EXPECT_FALSE(console_->Contains("分辨率由"));
    EXPECT_TRUE(console_->Contains("======Screen======1280==============720=========="));
    EXPECT_EQ(engine::Screen::width(), 1280) << "a negative level changes nothing";
}

TEST_F(QualityManagerTest, UnitsRegisterWithTheirFeatureAndFollowEverySwitch) {
    WriteConfigs();
    Memory(4096);
    QualityManager& q = QualityManager::Instance();
    auto* go = engine::GameObject::Create("Cam");
    auto* a = go->AddComponent<ProbeUnit>();  // wakes as None: level 0, not listed
    EXPECT_EQ(a->levels, (std::vector<int>{0}));
    a->feature = EQualityFeature::Shadow;
    console_->Clear();
    q.Register(a);
    EXPECT_EQ(a->levels, (std::vector<int>{0, 2, 2})) << "record level, then the feature's";
    // Registering the same unit again is reported and the list still holds it once. Listed twice,
    // it would receive each switch twice.
    q.Register(a);
    EXPECT_TRUE(console_->Contains("Already contain unit Shadow Cam!!!"));
    EXPECT_EQ(q.Feature(EQualityFeature::Shadow)->QualityFeatureUnitBases().size(), 1u);
    q.Register(nullptr);
    EXPECT_TRUE(console_->Contains("功能单元为空！"));

    // A preset switch pushes even an unchanged level; a feature switch to the
    // same level does not.
    a->levels.clear();
    // High is already in effect, so this push repeats level 2. The feature switch after it asks
    // for the same 2 and adds nothing, which leaves a single entry.
    q.SwitchPresetLevel(EQualityPresetLevel::High);
    q.SwitchFeatureLevel(EQualityFeature::Shadow, 2);
    EXPECT_EQ(a->levels, (std::vector<int>{2}));
    q.SwitchFeatureLevel(EQualityFeature::Shadow, 1);
    EXPECT_EQ(a->levels, (std::vector<int>{2, 1}));
    // A direct feature switch is also written to PlayerPrefs.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QualityLevel_Shadow"), 1);

    // A unit of a feature never switched gets -1; removed units hear nothing.
    auto* t = engine::GameObject::Create("Terrain")->AddComponent<ProbeUnit>();
    t->feature = EQualityFeature::Terrain;
    q.Register(t);
    EXPECT_EQ(t->QualityLevel(), -1);
    // The list is cleared after the removal, so any entry afterwards could only come from the
    // preset switch, which takes Shadow from 1 to 0.
    q.Remove(a);
    a->levels.clear();
    q.SwitchPresetLevel(EQualityPresetLevel::Low);
    EXPECT_TRUE(a->levels.empty());
    // This unit was never removed by hand. It has to leave the list as it is destroyed, or the
    // feature would keep a pointer to a dead object.
    engine::Object::DestroyImmediate(t);
    EXPECT_TRUE(q.Feature(EQualityFeature::Terrain)->QualityFeatureUnitBases().empty()) << "destroyed units leave";
}

TEST_F(QualityManagerTest, RecordsAndPresetListForTheSettingsScreen) {
    // None is left out because it cannot be chosen, while Custom is offered as a choice.
    EXPECT_EQ(QualityManager::GetPresetLevels(),
              (std::vector<EQualityPresetLevel>{EQualityPresetLevel::Low, EQualityPresetLevel::Middle, EQualityPresetLevel::High,
                                                EQualityPresetLevel::Recommend, EQualityPresetLevel::Custom}));
    // The key contains the feature's name exactly as the enum spells it. Saved levels are found
    // under it, so another spelling would leave them behind.
    EXPECT_EQ(QualityManager::GetPrefsKey(EQualityFeature::AntiAnlising), "QualityLevel_AntiAnlising");
    WriteConfigs();
    QualityManager& q = QualityManager::Instance();
    auto shadow = q.GetQualityConfigByFeatureType(EQualityFeature::Shadow);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Levels, 3);
    EXPECT_EQ(shadow->CurrentLevel, 2);
    console_->Clear();
    EXPECT_EQ(q.GetQualityConfigByFeatureType(EQualityFeature::Terrain), nullptr);
    EXPECT_TRUE(console_->Contains("Terrain功能质量未找到！"));
    // A feature with neither a feature object nor a record reads as 0, with
    // the error while the application plays; one with either logs nothing.
    console_->Clear();
    // Terrain has a feature object but no record, so the answer is its untouched level of -1 and
    // no error is logged.
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Terrain), -1);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::Shadow), 2);
    EXPECT_EQ(console_->Texts(engine::LogType::Error).size(), 0u);
    EXPECT_EQ(q.GetFeatureQualityLevel(EQualityFeature::None), 0);
    // 42 is outside the enum, so its message carries the number in place of a name.
    EXPECT_EQ(q.GetFeatureQualityLevel(static_cast<EQualityFeature>(42)), 0);
    EXPECT_EQ(console_->Texts(engine::LogType::Error),
              (std::vector<std::string>{"None功能质量设置未找到！", "42功能质量设置未找到！"}));
    EXPECT_EQ(q.Records().size(), 3u);
    EXPECT_EQ(q.Records()[1]->Feature, EQualityFeature::AntiAnlising) << "the asset's order";
}

TEST_F(QualityManagerTest, MissingConfigurationIsReported) {
    // An unrelated file gives the build some content, so the loader works and only the quality
    // configuration is absent.
    Write("a/x.txt", "x");
    ASSERT_TRUE(Build());
    AddLoader();
    console_->Clear();
    QualityManager& q = QualityManager::Instance();
    EXPECT_TRUE(console_->Contains("质量配置文件为空！"));
    EXPECT_FALSE(q.HasConfigs());
    // The preset falls back to Recommend even without any records to apply it to.
    EXPECT_EQ(q.PresetLevel(), EQualityPresetLevel::Recommend);
    EXPECT_EQ(q.GetQualityConfigByFeatureType(EQualityFeature::Shadow), nullptr);
}

TEST_F(QualityManagerTest, ASecondReadHoldsOneReferenceAndResetHandsItBack) {
    WriteConfigs();
    QualityManager& q2 = QualityManager::Instance();
    // Instance() has already read the configuration once. The second read must give up or reuse
    // the first hold on the bundle, otherwise the count would be 2 and one Reset could not free
    // it.
    q2.ReadConfig();  // a second read holds one reference, not two
    EXPECT_EQ(Count("dynload/quality.motor3d.bytes"), 1);
    q2.Reset();
    EXPECT_TRUE(console_->Contains("UnLoad Quality Config"));
    EXPECT_FALSE(q2.HasConfigs());
    // Reset lets go of the loaded asset only. The three records built from it remain in the map
    // and can still be looked up.
    EXPECT_EQ(q2.ConfigMap().size(), 3u) << "the records stay";
}

}  // namespace
