/*
 * Checks from Lua the helpers that scripts use on effects: a function called once the particle
 * systems have stopped, the trail reset, the virtual camera utility and the base members of a
 * component. Tests define Lua functions with Do, call them through Fn with engine objects, advance
 * frames and read Lua globals back as text. Components that may be destroyed are held in a Ref,
 * which tests false once its object is gone.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "render/lua_render.h"
#include "engine/render/TrailRenderer.h"
#include "render/order/EffectStatusReset.h"
#include "render/order/ParticleAutoDestruction.h"
#include "render/order/ParticleScaler.h"
#include "script/ScriptFixture.h"

namespace {

using namespace engine;
using vaskor::render::EffectStatusReset;
using vaskor::render::ParticleAutoDestruction;

class LuaEffectHelpersTest : public vaskor::test::ScriptTest {
protected:
    void SetUp() override {
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::render::RegisterRenderArea);
        ScriptTest::SetUp();
        // arm adds 1 and armOther adds 100, so the total tells which functions ran: 1 is the first
        // alone, 101 would be both. select('#', ...) counts the arguments, nil ones included.
        Do("calls = 0 "
           "function arm(fx) fx:SetDestroyFunction(function(...) calls = calls + 1 nargs = select('#', ...) end) end "
           "function armOther(fx) fx:SetDestroyFunction(function() calls = calls + 100 end) end");
    }
    // The component in a scene object, before its first frame.
    ParticleAutoDestruction* Add(GameObject* go) { return go->AddComponent<ParticleAutoDestruction>(); }
};

TEST_F(LuaEffectHelpersTest, WithoutSystemsTheFunctionRunsOnceInTheFirstFrameAndTheComponentGoes) {
    GameObject* go = GameObject::Create("Fx");
    Ref<ParticleAutoDestruction> fx(Add(go));
    Fn("arm").Call(fx.get());
    EXPECT_TRUE(fx->HasCallback());
    Frame();
    EXPECT_EQ(Global("calls"), "1");
    EXPECT_EQ(Global("nargs"), "0") << "called without arguments";
    EXPECT_FALSE(fx) << "only the component is destroyed";
    EXPECT_TRUE(IsAlive(go));
    // Further frames would show a second call, which must not come.
    Frames(3);
    EXPECT_EQ(Global("calls"), "1");
}

TEST_F(LuaEffectHelpersTest, WaitsForEverySystemAndADestroyedSystemCountsAsStopped) {
    GameObject* go = GameObject::Create("Fx");
    auto* a = go->AddComponent<ParticleSystem>();
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(go->transform(), false);
    auto* b = child->AddComponent<ParticleSystem>();
    Ref<ParticleAutoDestruction> fx(Add(go));
    Fn("arm").Call(fx.get());
    Frames(2);
    EXPECT_EQ(Global("calls"), "0");
    a->Stop();
    Frame();
    EXPECT_EQ(Global("calls"), "0") << "the child system still plays";
    // The child system goes without ever being stopped; a wait that only looked for stopped
    // systems would never end.
    Object::Destroy(b);
    Frames(2);
    EXPECT_EQ(Global("calls"), "1");
    EXPECT_FALSE(fx);
}

TEST_F(LuaEffectHelpersTest, ASecondFunctionLogsAndTheFirstStays) {
    Ref<ParticleAutoDestruction> fx(Add(GameObject::Create("Fx")));
    Fn("arm").Call(fx.get());
    Fn("armOther").Call(fx.get());
    EXPECT_EQ(console_->Count("add ParticleAutoDestruction error callback != null"), 1u);
    Frame();
    // A total of 1 means that the refused second function neither replaced the first nor ran after
    // it.
    EXPECT_EQ(Global("calls"), "1");
}

TEST_F(LuaEffectHelpersTest, DestroyedOtherwiseItReleasesTheFunctionUncalled) {
    GameObject* go = GameObject::Create("Fx");
    // The playing system keeps the component waiting, so the function is still held and uncalled
    // when the component is destroyed.
    go->AddComponent<ParticleSystem>();
    Ref<ParticleAutoDestruction> fx(Add(go));
    // The table holds its values weakly and f is local, so once armWeak returns only the component
    // keeps the function alive. If weak[1] is nil after a collection, the component has let go of
    // it.
    Do("weak = setmetatable({}, {__mode = 'v'}) "
       "function armWeak(fx) local f = function() calls = calls + 1 end weak[1] = f fx:SetDestroyFunction(f) end");
    Fn("armWeak").Call(fx.get());
    Object::DestroyImmediate(fx.get());
    EXPECT_FALSE(fx);
    // Lua frees an object that has a finalizer only in the cycle after the one that finalizes it,
    // hence two passes.
    Do("collectgarbage() collectgarbage() released = tostring(weak[1] == nil)");
    EXPECT_EQ(Global("released"), "true");
    EXPECT_EQ(Global("calls"), "0");
}

TEST_F(LuaEffectHelpersTest, EffectStatusResetAndVirtualCameraUtilAreReachable) {
    GameObject* vcam = GameObject::Create("VCam");
    auto* vc = vcam->AddComponent<VirtualCamera>();
    GameObject* hero = GameObject::Create("Hero");
    GameObject* target = GameObject::Create("Target");
    GameObject* cam = GameObject::Create("Cam");
    Do("U = require('Vaskor.VirtualCameraUtil') "
       "function point(v, f, l) U.SetVirtualCamera(v, f, l) end "
       "function brain(o) U.AddVirtualCameraBrain(o) end "
       "made = tostring(U.New() ~= nil)");
    EXPECT_EQ(Global("made"), "true");
    Fn("point").Call(vcam, hero, target);
    EXPECT_EQ(vc->Follow(), hero->transform());
    EXPECT_EQ(vc->LookAt(), target->transform());
    // The null follow target leaves hero in place, while the look-at target given in the same call
    // still changes from target to hero.
    Fn("point").Call(vcam, static_cast<GameObject*>(nullptr), hero);  // an absent follow target stays
    EXPECT_EQ(vc->Follow(), hero->transform());
    EXPECT_EQ(vc->LookAt(), hero->transform());
    // A null camera object must be accepted without an error.
    Fn("point").Call(static_cast<GameObject*>(nullptr), hero, hero);
    Fn("point").Call(cam, hero, hero);  // no virtual camera on it: nothing
    Fn("brain").Call(cam);
    // The second call must find the brain already there and not add another.
    Fn("brain").Call(cam);
    EXPECT_EQ(cam->GetComponents<VirtualCameraBrain>().size(), 1u);
}

TEST_F(LuaEffectHelpersTest, ScriptsResetTheTrailsOfAnEffect) {
    GameObject* go = GameObject::Create("Fx");
    auto* trail = go->AddComponent<TrailRenderer>();
    auto* reset = go->AddComponent<EffectStatusReset>();
    // Each frame at a new position adds one point to the trail, three in all, so the reset has
    // something to clear.
    for (float x : {0.0f, 1.0f, 2.0f}) {
        go->transform()->SetPosition({x, 0, 0});
        Frame();
    }
    ASSERT_EQ(trail->positionCount(), 3);
    Do("function reset(fx) fx:Reset() end");
    Fn("reset").Call(reset);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(LuaEffectHelpersTest, AParticleScalerShowsScriptsItsBaseMembers) {
    GameObject* go = GameObject::Create("Fx");
    auto* scaler = go->AddComponent<vaskor::render::ParticleScaler>();
    scaler->set_name("scaler");
    // The probe fetches the component twice and compares the results, so the binding must make two
    // values for the same object equal in Lua. The first part of the answer is the type of what
    // require returns.
    Do("S = require('Vaskor.ParticleScaler') "
       "function probe(obj) local c = obj:GetComponent('Vaskor.ParticleScaler') "
       "  return type(S) .. ',' .. c.name .. ',' .. tostring(c:GetInstanceID()) .. ',' .. tostring(c == obj:GetComponent('Vaskor.ParticleScaler')) end");
    EXPECT_EQ(Fn("probe").Invoke<std::string>(go), "table,scaler," + std::to_string(scaler->GetInstanceID()) + ",true");
}

}  // namespace
