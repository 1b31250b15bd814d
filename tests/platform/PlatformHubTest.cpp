// The platform hub as scripts use it: callback pairs, keyed callbacks routed
// by platform type, and device queries through the Android bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "PlatformFixture.h"
#include "platform/RecordPointManager.h"
#include "support/LuaRegistryRefs.h"

namespace {

using namespace vaskor;
using test::Texts;
using engine::JavaArg;
using engine::JavaResult;

// Registers Lua functions through the hub, fires them from the native side, and compares what the
// recorder wrote to `events`. Fixed pairs have a setter each, while keyed callbacks go to a
// registry chosen by the hub's `type`, which tests change on a live hub to switch platform. Device
// queries are checked against a recording activity that logs each Java call and returns prepared
// answers. The activity, the record point manager's sender and the template text hook are shared
// beyond one test, so teardown clears them.
class PlatformHubTest : public test::PlatformTest {
protected:
    void TearDown() override {
        platform::RecordPointManager::Instance().sender = nullptr;
        PlatformTest::TearDown();
    }
};

// Every script setter with the caller that fires its pair and what the
// function then gets after the table.
TEST_F(PlatformHubTest, EachPairIsCalledOnlyWithBothTableAndFunctionAndStaysStored) {
    using P = platform::PlatformHelper;
    // `fire` calls the native entry point that triggers the pair stored by `setter`. `args` is the
    // expected tail of the event, with one '|' before each argument after the table.
    struct Case {
        const char* setter;
        std::function<void(P&)> fire;
        const char* args;  // after "tag|argc|tbl"
    };
    const std::vector<Case> cases = {
        {"SetLuaCallBackFuns", [](P& p) { p.LoginLuaCallBack(); }, ""},
        {"SetLogoutLuaCallBackFuns", [](P& p) { p.LogoutLuaCallBack(); }, ""},
        {"SetPayLuaCallBackFuns", [](P& p) { p.PayLuaCallBack("google"); }, "|google"},
        {"SetVerificationSuccessLuaCallBackFuns", [](P& p) { p.PlatformVerificationSuccess(); }, ""},
        {"SetVerificationFailLuaCallBackFuns", [](P& p) { p.PlatformVerificationFail("17"); }, "|17"},
        {"SetOpenActivityDetailsCallBackFuns", [](P& p) { p.OpenActivityDetailsCallback("3"); }, "|3"},
        {"SetLoginFailLuaCallBackFuns", [](P& p) { p.LoginFailLuaCallBack("timeout"); }, "|timeout"},
        {"SetLoginBindLuaCallBackFuns", [](P& p) { p.LoginBindLuaCallBack("facebook"); }, "|facebook"},
        {"SetGetPayCurrencyCallBackFuns", [](P& p) { p.GetPayCurrencyCallback("USD"); }, "|USD"},
        {"SetSDKNoticeStartCallBackFuns", [](P& p) { p.GetSDKNoticeStartCallback("0"); }, "|0"},
        {"PlayAudioCallBack", [](P& p) { p.SendAudioStatus(42, true); }, "|42|true"},
    };
    P* hub = MakeHost("android");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setter);
        ClearEvents();
        const std::string s = c.setter;
        Do("PlatformHelper.Instance:" + s + "(nil, rec('" + s + "'))");
        c.fire(*hub);
        EXPECT_TRUE(Events().empty()) << "a function without a table is never called";
        Do("PlatformHelper.Instance:" + s + "(obj, rec('" + s + "'))");
        c.fire(*hub);
        c.fire(*hub);
        // The table counts as one argument and each '|' adds one. For "|42|true" that gives 3, so
        // the event is "PlayAudioCallBack|3|tbl|42|true"; an empty tail gives 1.
        const std::string argc = std::to_string(1 + std::count(c.args, c.args + std::strlen(c.args), '|'));
        const std::string want = s + "|" + argc + "|tbl" + c.args;
        EXPECT_EQ(Events(), (Texts{want, want})) << "the pair stays stored after a call";
        ClearEvents();
        Do("PlatformHelper.Instance:" + s + "(obj, rec('new'))");
        c.fire(*hub);
        ASSERT_EQ(Events().size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix test on the tag.
        // Together with the single event it shows that the old function no longer runs.
        EXPECT_EQ(Events()[0].rfind("new|", 0), 0u) << "a setter replaces the pair before it";
    }
    // The voice-data pair is stored by the recorder's start, not by a script setter.
    ClearEvents();
    // The function goes through a Lua global because GetFunction looks it up by name.
    Do("f_ = rec('voice')");
    hub->SetRecordAudioCallBack(state_->GetTable("obj"), state_->GetFunction("f_"));
    hub->SendAudioDataToLua("QUJD", 2.5);
    EXPECT_EQ(Events(), (Texts{"voice|3|tbl|QUJD|2.5"}));
}

TEST_F(PlatformHubTest, KeyedCallbacksRouteByTypeToTheirRegistry) {
    auto* hub = MakeHost("android");
    auto* ios = host_->AddComponent<platform::IOSPlatform>();
    struct Case {
        const char* type;
        std::function<const script::LuaObjectTool&()> registry;
    };
    // The explicit return type matters: without it a lambda returns by value, and the reference
    // handed out by std::function would point to a destroyed copy.
    const std::vector<Case> cases = {
        {"android", [&]() -> const script::LuaObjectTool& { return android_->luaOT; }},
        {"ios", [&]() -> const script::LuaObjectTool& { return ios->luaOT; }},
        {"win", [&]() -> const script::LuaObjectTool& { return hub->luaOT; }},
        {"Standalone_Win", [&]() -> const script::LuaObjectTool& { return hub->luaOT; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ClearEvents();
        Do(std::string("PlatformHelper.Instance.type = '") + c.type + "'");
        EXPECT_EQ(hub->type, c.type);
        Do("PlatformHelper.Instance:AddCall('CDKeyFailureCB', obj, rec('fail'))");
        EXPECT_EQ(c.registry().LuaDict.count("CDKeyFailureCB"), 1u);
        // Adds up the entries of all three registries. A total of 1 holds only because each case
        // removes its key before the next one starts.
        size_t holders = android_->luaOT.LuaDict.size() + ios->luaOT.LuaDict.size() + hub->luaOT.LuaDict.size();
        EXPECT_EQ(holders, 1u) << "only the registry of the type holds it";
        hub->Call("CDKeyFailureCB", "E102");
        hub->Call("CDKeyFailureCB", "");
        // An empty string reaches the script as empty text, while nullopt arrives as nil. Both
        // still count as an argument, so the recorder reports 2 each time.
        hub->Call("CDKeyFailureCB", std::nullopt);
        EXPECT_EQ(Events(), (Texts{"fail|2|tbl|E102", "fail|2|tbl|", "fail|2|tbl|nil"}));
        // Unlike the fixed pairs, which are skipped without a table, a keyed callback stored with
        // a nil table is still called.
        Do("PlatformHelper.Instance:AddCall('CDKeyFailureCB', nil, rec('nil-table'))");
        hub->Call("CDKeyFailureCB", "x");
        EXPECT_EQ(Events().back(), "nil-table|2|nil|x") << "a keyed callback gets nil for a missing table";
        Do("PlatformHelper.Instance:RemoveCall('CDKeyFailureCB')");
        EXPECT_EQ(c.registry().LuaDict.count("CDKeyFailureCB"), 0u);
        const size_t before = Events().size();
        // Calling a key that has been removed does nothing, so the number of events stays the
        // same.
        hub->Call("CDKeyFailureCB", "late");
        EXPECT_EQ(Events().size(), before);
    }
}

TEST_F(PlatformHubTest, ForumAchievementAndPermissionResultsArriveAsKeyedCallbacks) {
    auto* hub = MakeHost("win");
    Do(R"(
        local hub = PlatformHelper.Instance
        hub:AddCall('OpenCloseForumCB', obj, rec('forum'))
        hub:AddCall('AchievementResult', obj, rec('ach'))
        hub:AddCall('RequestPermissionDenied', obj, rec('perm'))
    )");
    hub->OpenCloseForumCallBack("1");
    // The entry point and its key differ in name: this one calls the pair stored under
    // "AchievementResult".
    hub->UnlockGoogleCallBack("ok");
    // Neither GDPR call produces an event, which is why five calls leave only three entries in the
    // expected list.
    hub->SetGDPRResult("1");
    hub->OpenGDPRCallBack();
    hub->RequestPermissionDenied("4");
    EXPECT_EQ(Events(), (Texts{"forum|2|tbl|1", "ach|2|tbl|ok", "perm|2|tbl|4"}));
    EXPECT_TRUE(console_->Contains("RequestPermissionDenied"));
}

TEST_F(PlatformHubTest, GetIosDeviceTokenOnAndroidAnswersOnceWithNil) {
    auto* hub = MakeHost("android");
    Do("PlatformHelper.Instance:GetIosDeviceToken(obj, rec('token'))");
    // The answer comes during the script's own call, with no frame in between. The count is 2
    // because the recorder uses select('#'), which includes a trailing nil.
    EXPECT_EQ(Events(), (Texts{"token|2|tbl|nil"}));
    EXPECT_EQ(hub->iosDeviceToken, "");
    EXPECT_EQ(hub->luaOT.LuaDict.count("GetIosDeviceToken"), 0u) << "released after its one answer";
    // The token is still stored when it arrives later, but the pair has been released, so no
    // second event follows.
    hub->SetIosDeviceToken("0123456789abcdef");
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(hub->iosDeviceToken, "0123456789abcdef");
    EXPECT_FALSE(console_->Contains("0123456789abcdef")) << "a device token is never logged in the clear";
    EXPECT_TRUE(console_->Contains("len=16 ...cdef"));
}

TEST_F(PlatformHubTest, AndroidQueriesGoToTheActivityAndOtherPlatformsAnswerNeutrally) {
    auto activity = Recording();
    // Recording() has no answers for the two methods that return a value, so they are set here.
    activity->Answer("getTextFromClipboard", JavaResult::Text("copied"));
    activity->Answer("GetTaskUsedMemeory", JavaResult::Float(811.9f));
    auto* hub = MakeHost("android", activity);
    Do(R"(
        local hub = PlatformHelper.Instance
        hub:CopyTextToClipboard('invite-code')
        clip = hub:GetTextFromClipboard()
        mem = hub:GetTaskUsedMemeory()
        hub:HideSplash()
        hub:GoAppDetailSetting()
        hub:PlatformExitGame()
    )");
    EXPECT_EQ(Eval("clip"), "copied");
    // The activity's 811.9 reaches the script as the whole number 811.
    EXPECT_EQ(Eval("mem"), "811");
    std::vector<std::string> methods;
    for (const auto& c : activity->Calls()) methods.push_back(c.method);
    // The list also fixes the order: one Java call for each script call, in the order the script
    // made them.
    EXPECT_EQ(methods, (std::vector<std::string>{"copyTextToClipboard", "getTextFromClipboard", "GetTaskUsedMemeory",
                                                 "HideSplash", "goAppDetailSetting", "PlatformExitGame"}));
    EXPECT_EQ(activity->Calls()[0].args, std::vector<JavaArg>{JavaArg::Text("invite-code")});
    EXPECT_TRUE(console_->Contains("CopyTextToClipboard:invite-code"));
    EXPECT_TRUE(console_->Contains("请求退出游戏"));

    for (const char* type : {"win", "ios"}) {
        SCOPED_TRACE(type);
        // The activity stays current and only its call log is emptied. An empty log at the end of
        // the round therefore comes from the hub's type, not from a missing activity.
        activity->ClearCalls();
        hub->type = type;
        Do(R"(
            local hub = PlatformHelper.Instance
            hub:CopyTextToClipboard('x')
            clip = hub:GetTextFromClipboard()
            mem = hub:GetTaskUsedMemeory()
            hub:HideSplash()
            hub:GoAppDetailSetting()
            hub:PlatformExitGame()
            hub:MotorQuit()
        )");
        EXPECT_EQ(Eval("clip"), "");
        EXPECT_EQ(Eval("mem"), "0");
        EXPECT_TRUE(activity->Calls().empty());
    }
    EXPECT_TRUE(engine::Application::quitRequested()) << "an iOS MotorQuit quits the application";
}

TEST_F(PlatformHubTest, UsedMemoryIsTruncatedTowardZero) {
    auto activity = Recording();
    MakeHost("android", activity);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // -2.5 gives -2, where rounding down would give -3. NaN gives 0, and figures beyond the
    // int32_t range stop at its limits; in C++ a plain cast of such values is undefined.
    const std::vector<std::pair<float, int32_t>> cases = {
        {0.0f, 0}, {99.99f, 99}, {100.0f, 100}, {-0.7f, 0}, {-2.5f, -2}, {nan, 0}, {1e12f, INT32_MAX}, {-1e12f, INT32_MIN}};
    for (auto [figure, want] : cases) {
        activity->Answer("GetTaskUsedMemeory", JavaResult::Float(figure));
        EXPECT_EQ(android_->GetTaskUsedMemeory(), want) << figure;
    }
    // Text is not parsed as a number: "12" gives 0 and a log line naming the method.
    activity->Answer("GetTaskUsedMemeory", JavaResult::Text("12"));
    EXPECT_EQ(android_->GetTaskUsedMemeory(), 0) << "a result of the wrong kind";
    EXPECT_TRUE(console_->Contains("AndroidPlatform.GetTaskUsedMemeory"));
}

TEST_F(PlatformHubTest, WithoutAnActivityTheBridgeLogsOnceAndAnswersEmpty) {
    auto* hub = MakeHost("android");
    EXPECT_EQ(hub->GetTextFromClipboard(), "");
    EXPECT_EQ(hub->GetTaskUsedMemeory(), 0);
    hub->HideSplash();
    hub->CopyTextToClipboard("x");
    // Four calls find no activity, but the message is logged once for all of them.
    EXPECT_EQ(console_->Count("AndroidPlatform: no Android activity"), 1u);
}

TEST_F(PlatformHubTest, AMissingActivityMethodIsLoggedAndAnsweredEmpty) {
    auto activity = std::make_shared<engine::RecordingActivity>();  // answers nothing
    auto* hub = MakeHost("android", activity);
    EXPECT_EQ(hub->GetTextFromClipboard(), "");
    EXPECT_TRUE(console_->Contains("AndroidPlatform.getTextFromClipboard failed: java.lang.NoSuchMethodError"));
    // The call is recorded even though it fails, and a count of 1 shows that it is not retried.
    EXPECT_EQ(activity->CallsOf("getTextFromClipboard").size(), 1u);
}

TEST_F(PlatformHubTest, TheScriptsPairBecomesTheTemplateTextHook) {
    auto* hub = MakeHost("android");
    Do("PlatformHelper.Instance:SetPrefabStringCallBackFuns(obj, function(self, go) seen = {self == obj, go.name} end)");
    EXPECT_TRUE(console_->Contains("================设置预设字符串替换"));
    auto& ps = content::PrefabString::Instance();
    ps.isLoad = true;  // no tables in this test
    auto* go = engine::GameObject::Create("tpl");
    // Runs the hook that the setter installed, which passes the object on to the script's function
    // after the registered table.
    ps.LoadStaticText("x", go);
    EXPECT_EQ(Eval("seen[1]"), "true");
    EXPECT_EQ(Eval("seen[2]"), "tpl");
    // Clears the first result, so that a call after the hub's destruction would become visible.
    // `go` is a separate object and outlives the host.
    Do("seen = nil");
    engine::Object::DestroyImmediate(host_);
    ps.LoadStaticText("x", go);
    EXPECT_EQ(Eval("seen"), "nil") << "a destroyed hub calls nothing";
    EXPECT_EQ(platform::PlatformHelper::instance(), nullptr);
    (void)hub;
}

TEST_F(PlatformHubTest, ADestroyedHubReleasesItsPairsAndKeyedCallbacks) {
    MakeHost("win");
    lua_State* L = state_->L();
    // Taken after the host is built and before any pair is stored, so the difference counts only
    // what the pairs hold.
    const size_t before = test::LiveRegistryRefs(L);
    Do(R"(
        local hub = PlatformHelper.Instance
        hub:AddCall('ViewChange', obj, rec('a'))
        hub:SetLuaCallBackFuns(obj, rec('b'))
        hub:PlayAudioCallBack(obj, rec('c'))
    )");
    // Three pairs hold two references each, one for the table and one for the function, which
    // makes 6. The shared table `obj` is counted once per pair.
    EXPECT_EQ(test::LiveRegistryRefs(L), before + 6);
    engine::Object::DestroyImmediate(host_);
    EXPECT_EQ(test::LiveRegistryRefs(L), before);
}

TEST_F(PlatformHubTest, ScriptsReadAndWriteTheHubsValues) {
    auto* hub = MakeHost("android");
    hub->PushToken = "tok";
    // The booleans pass through tostring because table.concat accepts only strings and numbers and
    // raises an error otherwise.
    Do(R"(
        local hub = PlatformHelper.Instance
        hub:OpenUIRemind('12')
        hub.isPay = 1
        hub.PemryOpenUITime = 133000000000000000
        hub.isUpdateAPPVersion = true
        values = table.concat({hub.type, tostring(hub.Channel), hub.level, hub.BuildVersion, hub.PushToken,
                               tostring(hub.isMotorQuit), tostring(hub.isPushOpenApp)}, ',')
    )");
    EXPECT_EQ(Eval("values"), "android,false,12,1,tok,false,0");
    // OpenUIRemind('12') is what set this: it stores its text in `level`.
    EXPECT_EQ(hub->level, "12");
    EXPECT_EQ(hub->isPay, 1);
    // The value is far beyond 32 bits, so it survives the trip from Lua only if the binding and
    // the field are both 64 bits wide.
    EXPECT_EQ(hub->PemryOpenUITime, 133000000000000000LL);
    EXPECT_TRUE(hub->isUpdateAPPVersion);
    // Reading a field that is not bound gives nil rather than a Lua error.
    EXPECT_EQ(Eval("PlatformHelper.Instance.updateNum"), "nil") << "the frame counter is not script-visible";
}

}  // namespace
