/*
 * Drives the shake and building effect components from Lua. Each test creates a component by class
 * name in C++, defines small Lua functions, calls them with the component as argument, and then
 * checks positions, sprite colours and recorded vibrations. The fake services are registered after
 * the base SetUp and before a component is made by name.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/EffectsFixture.h"
#include "render/effects/PositionShake.h"
#include "render/lua_render.h"
#include "script/ScriptFixture.h"

namespace {

using namespace engine;
using namespace vaskor::render;

class LuaEffectsTest : public vaskor::test::ScriptTest {
protected:
    void SetUp() override {
        tags_ = {"CityObjEffect"};
        vaskor::script::LuaBinder::AddRegistrar(&RegisterRenderArea);
        ScriptTest::SetUp();
        RegisterEffectComponents(&services_);
    }
    void TearDown() override {
        // services_ is a member of this fixture, so its address is withdrawn before the fixture
        // goes away.
        RegisterEffectComponents(nullptr);
        ScriptTest::TearDown();
    }
    vaskor::test::FakeEffectServices services_;
};

TEST_F(LuaEffectsTest, ScriptsPlayShakesAndBuildingEffects) {
    auto* rig = GameObject::Create("Rig");
    auto* shake = dynamic_cast<PositionShake*>(rig->AddComponent("FxEffect.PositionShake"));
    ASSERT_TRUE(shake) << "made by class name with the services";
    Do(R"(
        require "FxEffect.PositionShake"
        require "FxEffect.DeviceShake"
        function play(s) s:Play(1, 2, 0.2, 0, 0.5, true) s.WaitTime = 0.25 return s.type .. ',' .. s.WaitTime end
        function close(s) s:Close() end
        function missing(s) return select(2, pcall(function() s:Play(1, 2, 0.2) end)) end
    )");
    // type still reads 0 after Play(1, ...), so the argument does not overwrite that field, while
    // WaitTime shows a field write from Lua.
    EXPECT_EQ(Fn("play").Invoke<std::string>(shake), "0,0.25");
    // Two shakes of 0.2 s with no wait last 0.4 s, sent as 400; the later write to WaitTime does
    // not count.
    EXPECT_EQ(services_.vibrations, (std::vector<std::string>{"400"}));
    Frame(0.05);
    EXPECT_NEAR(rig->transform()->position().y, 0.5f, 1e-4);
    Fn("close").Call(shake);
    EXPECT_EQ(rig->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_NE(Fn("missing").Invoke<std::string>(shake).find("FxEffect.PositionShake.Play"), std::string::npos)
        << "all six arguments are required";

    auto* building = GameObject::Create("Building");
    auto* roof = GameObject::Create("Roof");
    roof->transform()->SetParent(building->transform());
    roof->set_tag("CityObjEffect");
    SpriteRenderer* sprite = roof->AddComponent<SpriteRenderer>();
    auto* effect = dynamic_cast<BuildEffect*>(building->AddComponent("Vaskor.BuildEffect"));
    ASSERT_TRUE(effect);
    Do(R"(
        require "Vaskor.BuildEffect"
        function select_(b) b:PlaySelectedEffect(1, 2, 1) end
        function reset(b) b:Reset() end
    )");
    Fn("select_").Call(effect);
    Frames(5, 0.1);
    // After 5 x 0.1 = 0.5 s the red channel is midway between the 1 and 2 passed in.
    EXPECT_NEAR(sprite->color().r, 1.5f, 1e-4);
    Fn("reset").Call(effect);
    EXPECT_EQ(sprite->color(), Color::white());
}

}  // namespace
