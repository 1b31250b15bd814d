// LuaUtil's per-frame calls allocate nothing: a script loop of GetPosition
// (three out values) and SetLocalPosition over many objects, and the ground
// projection and height of each map touch.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "root/LuaUtil.h"
#include "script/ScriptFixture.h"
#include "support/CountingAllocator.h"

namespace vaskor::test {
namespace {

class LuaUtilAllocationTest : public ScriptTest {
protected:
    void SetUp() override {
        // Added before the base set-up, so that the scripts of these tests can require
        // Vaskor.LuaUtil.
        script::LuaBinder::AddRegistrar(&root::RegisterLuaUtil);
        ScriptTest::SetUp();
    }
};

TEST_F(LuaUtilAllocationTest, TransformReadsAndWritesFromScriptsAllocateNothing) {
    lua_State* L = state_->L();
    lua_newtable(L);
    // Lua arrays start at 1, which the loop in the script relies on. The table lies just below the
    // pushed object, hence index -2, and lua_rawseti pops the object again.
    for (int i = 1; i <= 100; ++i) {
        engine::lua::Stack<engine::GameObject*>::Push(L, engine::GameObject::Create("Unit"));
        lua_rawseti(L, -2, i);
    }
    lua_setglobal(L, "objs");
    Do(R"(
        local LuaUtil = require("Vaskor.LuaUtil")
        function step()
            for i = 1, #objs do
                local o = objs[i]
                local x, y, z = LuaUtil.GetPosition(o, nil, nil, nil)
                LuaUtil.SetLocalPosition(o, x + 1, y, z)
                LuaUtil.GetLocalPositionX(o)
            end
        end
        step()
    )");
    auto step = Fn("step");
    step.Call();  // warm: every path has run once
    // Counting starts only now, after the function has been looked up and called, so one-time
    // allocations are left out. Ten calls over 100 objects with three LuaUtil calls each make 3000
    // calls that may not allocate.
    AllocationCount counted;
    for (int frame = 0; frame < 10; ++frame) step.Call();
    EXPECT_EQ(counted.Stop(), 0);
    // Each step moves an object by 1 along x from 0: once in the script, once as warm-up and ten
    // times while counted, which gives 12. The first half of the expression confirms that the
    // module did not become a global.
    EXPECT_EQ(Eval("LuaUtil == nil and require('Vaskor.LuaUtil').GetPositionX(objs[1])"), "12");
}

TEST_F(LuaUtilAllocationTest, GroundProjectionsOfTouchesAllocateNothing) {
    engine::GameObject* camGo = engine::GameObject::Create("Cam");
    // From a height of 30 and pitched down by 50 degrees, the centre of the view meets height 0
    // about 25 ahead, near z = 5, well inside the ground box that reaches 50 to each side.
    camGo->transform()->SetPosition({0, 30, -20});
    camGo->transform()->SetEulerAngles({50, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    engine::lua::Stack<engine::Camera*>::Push(state_->L(), cam);
    lua_setglobal(state_->L(), "cam");
    Do(R"(
        local LuaUtil = require("Vaskor.LuaUtil")
        function touch()
            local sum = 0
            for i = 1, 50 do
                local x, y, z = LuaUtil.CalcScreenPositionToPlanePosition_xyz(cam, i * 10, 300, 0, nil, nil, nil)
                sum = sum + x + z + LuaUtil.GetHeight(x, z, -1)
            end
            return sum
        end
        touch()
    )");
    auto touch = Fn("touch");
    touch.Call();
    AllocationCount counted;
    for (int frame = 0; frame < 10; ++frame) touch.Call();
    EXPECT_EQ(counted.Stop(), 0);
    // The box is 1 high and centred on the origin, so its top lies at 0.5; the -1 passed in would
    // show that no ground was found.
    EXPECT_EQ(Eval("LuaUtil == nil and require('Vaskor.LuaUtil').GetHeight(0, 0, -1)"), "0.5");
}

}  // namespace
}  // namespace vaskor::test
