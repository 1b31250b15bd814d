// LuaUtil's per-frame transform calls allocate nothing: a script loop of
// GetPosition (three out values) and SetLocalPosition over many objects.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "root/LuaUtil.h"
#include "script/ScriptFixture.h"
#include "support/CountingAllocator.h"

namespace vaskor::test {
namespace {

class LuaUtilAllocationTest : public ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&root::RegisterLuaUtil);
        ScriptTest::SetUp();
    }
};

TEST_F(LuaUtilAllocationTest, TransformReadsAndWritesFromScriptsAllocateNothing) {
    lua_State* L = state_->L();
    lua_newtable(L);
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
    AllocationCount counted;
    for (int frame = 0; frame < 10; ++frame) step.Call();
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_EQ(Eval("LuaUtil == nil and require('Vaskor.LuaUtil').GetPositionX(objs[1])"), "12");
}

}  // namespace
}  // namespace vaskor::test
