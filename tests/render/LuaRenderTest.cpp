/*
 * Drives the quality manager from Lua and checks the outcome in script globals, in the C++
 * singleton and in the engine's quality settings. The script builds its own configuration record,
 * installs it as the map, switches a preset and then edits the record, which shows that both sides
 * work on the same objects.
 */
#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"
#include "render/QualityManager.h"
#include "render/lua_render.h"
#include "script/ScriptFixture.h"

namespace {

using namespace vaskor;
using render::EQualityFeature;
using render::QualityManager;

class LuaRenderTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // Added before the base SetUp so that the quality classes are known to the script
        // environment it prepares.
        script::LuaBinder::AddRegistrar(&render::RegisterRenderArea);
        ScriptTest::SetUp();
        QualityManager::DestroyInstance();
    }
    void TearDown() override {
        // Script globals can still refer to the manager, so the script side is torn down before
        // the instance is dropped.
        ScriptTest::TearDown();
        QualityManager::DestroyInstance();
    }
};

TEST_F(LuaRenderTest, ScriptsReachTheManagerAndItsRecordsEagerly) {
    // No configuration asset here: scripts hand the manager records of their own.
    Do("Q = Vaskor.Quality.Runtime "
       "qm = Q.QualityManager.Instance "
       "same = tostring(rawequal(qm, Vaskor.Core.Runtime.Singleton_Vaskor_Quality_Runtime_QualityManager.Instance)) "
       "enums = Q.EQualityFeature.Shadow .. ',' .. Q.EQualityFeature.TextureQuality .. ',' .. "
       "        Q.EQualityPresetLevel.None .. ',' .. Q.EQualityPresetLevel.Custom "
       "presets = table.concat(Q.QualityManager.GetPresetLevels():ToTable(), ',') "
       "before = tostring(qm.ConfigMap) "
       "local c = Q.QualityConfig.New() "
       "c.Feature = Q.EQualityFeature.Shadow c.Levels = 4 c.Preset = {0, 1, 3} c.ShowName = 'Shadows' "
       "qm.ConfigMap = {[Q.EQualityFeature.Shadow] = c} "
       "qm:SwitchPresetLevel(Q.EQualityPresetLevel.High) "
       "level = tostring(qm:GetFeatureQualityLevel(Q.EQualityFeature.Shadow)) "
       "current = tostring(qm.ConfigMap[Q.EQualityFeature.Shadow].CurrentLevel) "
       "qm:GetQualityConfigByFeatureType(Q.EQualityFeature.Shadow).ShowName = 'Renamed' "
       "preset = tostring(qm.PresetLevel) key = qm.GetPrefsKey(Q.EQualityFeature.FPS)");
    // rawequal ignores any equality metamethod, so both routes to the singleton must yield the
    // very same Lua value.
    EXPECT_EQ(Global("same"), "true");
    EXPECT_EQ(Global("enums"), "2,10,-1,4");
    EXPECT_EQ(Global("presets"), "0,1,2,3,4");
    EXPECT_EQ(Global("before"), "nil");
    // High is preset 2, and index 2 of {0, 1, 3}, counted from zero, gives level 3. That is the
    // highest of the record's four levels.
    EXPECT_EQ(Global("level"), "3");
    EXPECT_EQ(Global("current"), "3");
    EXPECT_EQ(Global("preset"), "2");
    EXPECT_EQ(Global("key"), "QualityLevel_FPS");
    EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::All);
    EXPECT_EQ(QualityManager::Instance().GetQualityConfigByFeatureType(EQualityFeature::Shadow)->ShowName, "Renamed")
        << "records are shared with the manager";
}

TEST_F(LuaRenderTest, AMalformedConfigMapIsAScriptError) {
    // Neither the key nor the value fits: a string stands where a feature is expected and a number
    // where a record is. The assignment must fail as a whole and leave the manager without a map.
    EXPECT_ANY_THROW(Do("Vaskor.Quality.Runtime.QualityManager.Instance.ConfigMap = {shadow = 1}"));
    EXPECT_FALSE(QualityManager::Instance().HasConfigMap());
}

}  // namespace
