// The sample content's GPU-skinned knight: its bone texture baked by the
// content-pack tool, its template loaded through a named loader, and the
// demonstration script playing it with end callbacks over engine frames.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "animation/AnimationPlayer.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/animation_module.h"
#include "animation/lua_animation.h"
#include "content/AssetContentFixture.h"
#include "content/lua_content.h"
#include "engine/lua/Lua.h"
#include "engine/render/Rendering.h"
#include "script/LuaBinder.h"
#include "support/SourceDir.h"

namespace {

using namespace vaskor;

class SampleUnitTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        animation::RegisterAnimationComponents();
        engine::RegisterRenderComponents();
    }
    void TearDown() override {
        state_.reset();
        AssetContentTest::TearDown();
        animation::AnimationPlayer::ResetSharedState();
        animation::GPUSkinnedAnimationManager::DestroyInstance();
        animation::GPUSkinnedAnimationManager::ResetInstancingDecision();
    }
    std::unique_ptr<engine::lua::LuaState> state_;
};

TEST_F(SampleUnitTest, TheDemoScriptRunsTheKnightThroughItsCallbacks) {
    ASSERT_TRUE(BuildSampleSet());
    AddLoader();

    script::LuaBinder::AddRegistrar(&content::RegisterContentArea);
    script::LuaBinder::AddRegistrar(&animation::RegisterAnimationArea);
    state_ = std::make_unique<engine::lua::LuaState>();
    state_->OpenLibs();
    script::LuaBinder::Bind(state_->L());
    std::ifstream in(test::SourceDir() / "content/sample/assets/Lua/AnimationDemo.lua.bytes");
    std::stringstream code;
    code << in.rdbuf();
    state_->DoString("AnimationDemo = (function() " + code.str() + " end)()");
    state_->DoString("AnimationDemo.Start()");
    EXPECT_TRUE(console_->Contains("[AnimationDemo] knight playing run, 8 frames"));
    for (int i = 0; i < 90; ++i) {
        Frame(1.0 / 30);
        state_->DoString("AnimationDemo.Update()");
    }
    EXPECT_TRUE(console_->Contains("[AnimationDemo] run frame 3"));
    EXPECT_EQ(console_->Count("ended"), 3u);
    EXPECT_TRUE(console_->Contains("[AnimationDemo] run loop 2 ended"));
    EXPECT_TRUE(console_->Contains("[AnimationDemo] die ended on frame 11"));
    // The bounds of the clip playing, from the bundle's bounds manifest.
    EXPECT_TRUE(console_->Contains("[AnimationDemo] die bounds Center: (0.0, 0.5, 0.5), Extents: (1.0, 0.8, 1.0)"));
    EXPECT_TRUE(console_->Texts(engine::LogType::Error).empty());
    EXPECT_FALSE(console_->Contains("[AnimationDemo] run loop 3 ended"));

    // The baked texture: 3 bones x 3 texels per frame, 8 + 12 frames.
    auto* texture = dynamic_cast<engine::Texture2D*>(
        engine::AssetBundle::LoadFromLoadedBundles("Assets/Units/Knight/Knight_bones.tex", {}));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 9);
    EXPECT_EQ(texture->height, 20);
    EXPECT_EQ(texture->data.size(), 9u * 20u * 16u);
    // The first frame of each clip's root bone is the identity (bind pose).
    float m00 = 0;
    std::memcpy(&m00, texture->data.data(), sizeof(float));
    EXPECT_EQ(m00, 1.0f);
}

}  // namespace
