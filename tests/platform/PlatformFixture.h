#pragma once
// A booted engine with a Lua state bound with the platform area, a script
// recorder, and the SDK host object "VaskorSDK" built as a test needs it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/LanguageResources.h"
#include "engine/AndroidBridge.h"
#include "engine/GameObject.h"
#include "engine/ProcessExit.h"
#include "engine/RecordingActivity.h"
#include "engine/lua/Lua.h"
#include "platform/IOSPlatform.h"
#include "platform/PlatformHelper.h"
#include "platform/WinPlatform.h"
#include "platform/lua_platform.h"
#include "script/LuaBinder.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

// rec(tag) answers a function that appends "tag|argc|arg1|arg2..." to
// `events`; a table argument reads "tbl" when it is `obj`, "other" otherwise.
inline constexpr const char* kPlatformRecorder = R"(
PlatformHelper = require('Vaskor.PlatformHelper')
events = {}
obj = {}
local function desc(v)
    if type(v) == 'table' then return v == obj and 'tbl' or 'other' end
    return tostring(v)
end
function rec(tag)
    return function(...)
        local t = {tag, tostring(select('#', ...))}
        for i = 1, select('#', ...) do t[#t + 1] = desc((select(i, ...))) end
        events[#events + 1] = table.concat(t, '|')
    end
end
)";

class PlatformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        script::LuaBinder::AddRegistrar(&platform::RegisterPlatformHubArea);
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        script::LuaBinder::Bind(state_->L());
        Do(kPlatformRecorder);
    }
    void TearDown() override {
        engine::AndroidActivity::SetCurrent(nullptr);
        engine::ProcessExit::SetHook(nullptr);
        content::PrefabString::Instance().ScriptAction = nullptr;
        state_.reset();
        EngineTest::TearDown();
    }

    // The host object with the hub of that type and an Android bridge over
    // `activity` (none: outside an Android player); without the bridge when
    // `androidBridge` is false (an iOS or Windows player).
    platform::PlatformHelper* MakeHost(const std::string& type,
                                       std::shared_ptr<engine::AndroidActivity> activity = nullptr,
                                       bool androidBridge = true) {
        engine::AndroidActivity::SetCurrent(std::move(activity));
        host_ = engine::GameObject::Create("VaskorSDK");
        auto* hub = host_->AddComponent<platform::PlatformHelper>();
        android_ = androidBridge ? host_->AddComponent<platform::AndroidPlatform>() : nullptr;
        hub->type = type;
        return hub;
    }
    std::shared_ptr<engine::RecordingActivity> Recording() {
        auto a = std::make_shared<engine::RecordingActivity>();
        for (const char* m : {"copyTextToClipboard", "HideSplash", "ExitGame", "PlatformExitGame", "goAppDetailSetting"})
            a->Answer(m, engine::JavaResult());
        return a;
    }

    void Do(const std::string& code) { state_->DoString(code); }
    std::string Eval(const std::string& expr) {
        Do("r_ = tostring(" + expr + ")");
        lua_State* L = state_->L();
        lua_getglobal(L, "r_");
        std::string out = lua_tostring(L, -1);
        lua_pop(L, 1);
        return out;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        lua_State* L = state_->L();
        lua_getglobal(L, "events");
        for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
            lua_rawgeti(L, -1, i);
            out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return out;
    }
    void ClearEvents() { Do("events = {}"); }

    std::unique_ptr<engine::lua::LuaState> state_;
    engine::GameObject* host_ = nullptr;
    platform::AndroidPlatform* android_ = nullptr;
};

using Texts = std::vector<std::string>;

}  // namespace vaskor::test
