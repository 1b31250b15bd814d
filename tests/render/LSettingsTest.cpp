/*
 * Checks when LSettings installs its lightmaps into the static LightmapSettings and when it
 * switches directional maps on through a shader global. A test picks a quality level through the
 * quality manager and sometimes a shader level through the device info, calls Init, and reads the
 * outcome back from the static state. That state outlives a single component, so the fixture drops
 * the manager before and after a test and resets the device info at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/ShaderGlobals.h"
#include "render/LSettings.h"
#include "render/QualityManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using engine::LightmapSettings;
using engine::ShaderGlobals;
using render::LSettings;

class LSettingsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A level switched by an earlier test would otherwise carry over, and the first test
        // expects to start at level 0.
        render::QualityManager::DestroyInstance();
    }
    void TearDown() override {
        EngineTest::TearDown();
        render::QualityManager::DestroyInstance();
        engine::SystemInfo::Reset();
    }
    // The render-quality level comes from the quality manager, the shader
    // level from the device.
    static void SetLevel(int level) {
        render::QualityManager::Instance().Feature(render::EQualityFeature::RenderQuality)->Switch(level);
    }
    static void SetShaderLevel(int level) {
        // Works on a copy of the current info so that the other device values stay as they were.
        engine::DeviceInfo info = engine::SystemInfo::Get();
        info.graphicsShaderLevel = level;
        engine::SystemInfo::Set(info);
    }
    static engine::Texture2D* NewTexture() {
        return static_cast<engine::Texture2D*>(engine::KeepAsset(std::make_shared<engine::Texture2D>()));
    }
    LSettings* WithTwoMaps() {
        auto* s = engine::GameObject::Create("Lights")->AddComponent<LSettings>();
        // The second entry has no directional texture, which lets a test see that an absent map
        // arrives as null and is not filled in.
        s->mLightingData = std::vector<render::LightmapMetadata>{{NewTexture(), NewTexture()}, {NewTexture(), {}}};
        return s;
    }
};

TEST_F(LSettingsTest, InstallsOncePerQualityLevelUnlessForced) {
    LSettings* s = WithTwoMaps();
    s->Init(false);
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(s->CurrentQualityLevel(), 0);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat(LSettings::EnableDirLightmap), 0.0f);  // level 0: no directional maps

    // Emptying the list by hand makes a skipped install visible: had the unforced call installed
    // again, the size would be 2.
    LightmapSettings::set_lightmaps({});
    s->Init(false);  // same level: nothing
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
    s->Init(true);
    EXPECT_EQ(LightmapSettings::lightmaps().size(), 2u);

    SetLevel(1);
    s->Init(false);
    EXPECT_EQ(s->CurrentQualityLevel(), 1);
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat(LSettings::EnableDirLightmap), 1.0f);
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapDir.get(), nullptr);
}

TEST_F(LSettingsTest, DirectionalMapsNeedQualityAboveZeroAndShaderLevel35) {
    struct Case { int level, shader; bool dir; } cases[] = {
        {0, 50, false}, {0, 35, false}, {1, 34, false}, {1, 35, true}, {2, 30, false}, {2, 50, true}};
    LSettings* s = WithTwoMaps();
    for (const Case& c : cases) {
        SetLevel(c.level);
        SetShaderLevel(c.shader);
        // Forced, because neighbouring cases share a level, such as {1, 34} and {1, 35}. An
        // unforced call would skip the second and leave the switch at 0.
        s->Init(true);
        EXPECT_EQ(s->CurrentQualityLevel(), c.level);
        EXPECT_EQ(LSettings::IsDirLightmapEnableByLevel(c.level), c.dir) << c.level << "/" << c.shader;
        EXPECT_EQ(ShaderGlobals::GetGlobalFloat(LSettings::EnableDirLightmap), c.dir ? 1.0f : 0.0f)
            << c.level << "/" << c.shader;
    }
}

TEST_F(LSettingsTest, WithoutDataKeepsTheEngineMapsAndDestroyClearsThem) {
    WithTwoMaps()->Init(true);
    auto* empty = engine::GameObject::Create("NoData")->AddComponent<LSettings>();
    empty->ApplyTemplateData(nlohmann::json::object());
    empty->Init(true);
    // Still -1, as no level was ever installed by this component; the two maps in the engine come
    // from the other one.
    EXPECT_EQ(empty->CurrentQualityLevel(), -1);
    EXPECT_EQ(LightmapSettings::lightmaps().size(), 2u);
    // Destruction clears the list even though this component installed nothing into it.
    engine::Object::DestroyImmediate(empty);
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
}

}  // namespace
