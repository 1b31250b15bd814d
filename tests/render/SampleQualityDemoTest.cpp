/*
 * Runs the sample Lua script end to end: it builds the sample bundles, binds the render and
 * content areas to a Lua state, lets the script step through the quality presets, and checks both
 * the console lines and the scene objects left behind. Unlike direct feature switches, this covers
 * the path from a preset to the level of each feature and on to its units. The scene checks depend
 * on the last preset the script applied.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "content/AssetContentFixture.h"
#include "content/AssetsLoaderManager.h"
#include "content/lua_content.h"
#include "engine/render/LayerMask.h"
#include "engine/lua/Lua.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Rendering.h"
#include "render/CaptureScreen.h"
#include "render/Distortion.h"
#include "render/EffectDetail.h"
#include "render/QualityManager.h"
#include "render/QualityUnits.h"
#include "render/lua_render.h"
#include "render/render_module.h"
#include "script/LuaBinder.h"
#include "support/SourceDir.h"

namespace {

using namespace vaskor;
using namespace vaskor::render;

// The sample set's quality demonstration script over the sample bundles.
class SampleQualityDemoTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        // Registrars must be added before Bind below, which exposes their areas to the new Lua
        // state.
        script::LuaBinder::AddRegistrar(&RegisterRenderArea);
        script::LuaBinder::AddRegistrar(&content::RegisterContentArea);
        AssetContentTest::SetUp();
        engine::RegisterRenderComponents();
        Module().registerComponents();
        QualityManager::DestroyInstance();
        CaptureScreen::DestroyInstance();
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        script::LuaBinder::Bind(state_->L());
    }
    void TearDown() override {
        // The Lua state closes first, while the engine objects and managers its script used still
        // exist.
        state_.reset();
        AssetContentTest::TearDown();
        QualityManager::DestroyInstance();
        CaptureScreen::DestroyInstance();
        content::AssetsLoaderManager::DestroyInstance();
    }
    // A file that cannot be opened gives an empty string instead of an error, so the caller has to
    // check for that.
    static std::string ReadSample(const std::string& rel) {
        std::ifstream in(test::SourceDir() / "content" / "sample" / "assets" / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::unique_ptr<engine::lua::LuaState> state_;
};

TEST_F(SampleQualityDemoTest, PresetsReachTheUnitsOfTheDemoScene) {
    ASSERT_TRUE(BuildSampleSet());
    AddLoader();
    const std::string script = ReadSample("Lua/QualityDemo.lua.bytes");
    ASSERT_FALSE(script.empty());
    // The script becomes a function body, so the table it returns lands in the global QualityDemo.
    // The newline before "end" keeps a line comment at the script's end from swallowing it.
    state_->DoString("QualityDemo = (function() " + script + "\nend)()");
    state_->DoString("scene = QualityDemo.Run()");
    EXPECT_TRUE(console_->Contains("[Quality] preset Low: Shadow 0, PostProcessing 0, EffectDetail 0, RenderQuality 0, "
                                   "Distortion 0, TextureQuality 1, FPS 0"));
    EXPECT_TRUE(console_->Contains("[Quality] preset Middle: Shadow 1, PostProcessing 1, EffectDetail 1, RenderQuality 1"));
    // A preset gives each feature its own level: High asks for Shadow 3 but PostProcessing 1.
    EXPECT_TRUE(console_->Contains("[Quality] preset High: Shadow 3, PostProcessing 1, EffectDetail 2, RenderQuality 2"));
    EXPECT_TRUE(console_->Contains("[Quality] back to preset 3: Shadow 3"));

    // The units of the scene follow the last switch (Recommend: the High column).
    auto* cam = engine::Engine::FindObjectOfType<ShadowQualityCamera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->QualityLevel(), 3);
    // Shadow level 3 is above 0, so the camera no longer draws the Shadow layer.
    EXPECT_FALSE(engine::LayerMask(cam->m_Camera->cullingMask()).Contains(engine::LayerMask::NameToLayer("Shadow")));
    auto* post = engine::Engine::FindObjectOfType<PostProcessingControl>();
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->gameObject()->GetComponent<engine::PostProcessLayer>()->enabled());
    auto* fx = engine::Engine::FindObjectOfType<QualityFeatureEffectDetail>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->QualityLevel(), 2);
    // Lets pending destruction finish and gives the distortion a frame in which to register its
    // camera.
    Frame();
    // The list keeps its size after a child is destroyed: entry 1 stays as a null reference, so
    // code that walks it must check each entry.
    EXPECT_EQ(fx->m_High.size(), 2u);
    EXPECT_EQ(fx->m_High[1].get(), nullptr) << "the deleted child went at Low and stays gone";
    EXPECT_TRUE(fx->m_High[0]->gameObject()->activeSelf());
    auto* wave = engine::Engine::FindObjectOfType<Distortion>();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->CameraCount(), 1u) << "the demo camera took its capture";
}

}  // namespace
