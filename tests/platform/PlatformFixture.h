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
#include "script/ScriptFixture.h"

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

class PlatformTest : public ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&platform::RegisterPlatformHubArea);
        ScriptTest::SetUp();
        Do(kPlatformRecorder);
    }
    void TearDown() override {
        engine::AndroidActivity::SetCurrent(nullptr);
        engine::ProcessExit::SetHook(nullptr);
        content::PrefabString::Instance().ScriptAction = nullptr;
        ScriptTest::TearDown();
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

    std::vector<std::string> Events() { return Strings("events"); }
    void ClearEvents() { Do("events = {}"); }

    engine::GameObject* host_ = nullptr;
    platform::AndroidPlatform* android_ = nullptr;
};

using Texts = std::vector<std::string>;

}  // namespace vaskor::test
