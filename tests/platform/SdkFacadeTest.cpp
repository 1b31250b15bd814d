// The SDK facade over its three bridges: the forwarding table, the
// initialisation and login replies, the callbacks from the Android side back
// to scripts, the placeholders' answers and the failures.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "PlatformFixture.h"
#include "content/VersionControl.h"
#include "core/Config.h"
#include "engine/TextResources.h"
#include "engine/NativeMessages.h"
#include "engine/PlayerPrefs.h"
#include "platform/AndroidSDK.h"
#include "platform/IOSSDK.h"
#include "platform/SDKHelper.h"
#include "platform/WinSDK.h"

namespace {

using namespace vaskor;
using namespace std::chrono_literals;
using engine::JavaArg;
using engine::JavaResult;
using engine::NativeMessages;
using platform::SdkArg;
using platform::SDKHelper;
using test::Texts;

// Runs the SDK facade on a host object next to the hub and one platform bridge. A script calls the
// global sdk, the facade picks the bridge operation by its sdkType, and on Android the call ends
// in a recording activity. Replies are sent as native messages to the host by name, delivered by
// the next frame, and seen as recorder events, fields of the facade or the hub, and console lines.
class SdkFacadeTest : public test::PlatformTest {
protected:
    // The host object as a channel build of that platform has it: the
    // facade on `sdkType` and the platform's one SDK bridge (the Android
    // one for any other type); the hub's type follows the platform. Every
    // bridge on the object takes the common SDK answers, so a player carries
    // only its own.
    SDKHelper* MakeSdk(const std::string& sdkType, std::shared_ptr<engine::AndroidActivity> activity = nullptr) {
        // The two names differ on Windows: the facade's type is "Standalone_Win" while the hub's
        // is "win". Any other type, also an unknown one such as "mac", is given to the hub as it
        // is.
        hub_ = MakeHost(sdkType == "Standalone_Win" ? "win" : sdkType, std::move(activity));
        // A test may call this again after destroying the host. Without the reset, the pointers of
        // the earlier platform would still point to destroyed components.
        androidSdk_ = nullptr;
        iosSdk_ = nullptr;
        winSdk_ = nullptr;
        if (sdkType == "ios") iosSdk_ = host_->AddComponent<platform::IOSSDK>();
        else if (sdkType == "Standalone_Win") winSdk_ = host_->AddComponent<platform::WinSDK>();
        else androidSdk_ = host_->AddComponent<platform::AndroidSDK>();
        auto* sdk = host_->AddComponent<SDKHelper>();
        sdk->sdkType = sdkType;
        // Binds the global that the scripts use to the facade just made. It is done for each new
        // host, so that a script does not keep talking to a destroyed one.
        Do("sdk = require('Vaskor.SDKHelper').Instance");
        return sdk;
    }
    // An activity that answers every method the facade may reach.
    std::shared_ptr<engine::RecordingActivity> SdkActivity() {
        auto a = Recording();
        // These methods need an answer although nobody looks at it: an activity without one makes
        // the call fail, as the test of the missing OpenShopScore shows.
        for (const char* m : {"Android_InitSdk", "Login", "PlatformAccountCenter", "ClearAllNotification",
                              "requestExternalPermission", "requestAudioPermission", "SDKOpenForum",
                              "SDKOpenForumByParam", "PushAddLocalNotification", "RemoveLocalNotification",
                              "PlatformShareImage", "PlatformShareText", "OpenActivityDetails", "addGoogleRankScore",
                              "ShowOrderErrorTip", "SetSdkLanguage", "ShowVibrator", "RequestSDKGiftCode",
                              "RecordPointRepeat", "Pay"})
            a->Answer(m, JavaResult());
        // The checks answer true, which tells them apart from the false that the bridge gives when
        // there is no activity.
        for (const char* m : {"checkExternalPermission", "checkMicrophonePermission", "checkAudioPermission"})
            a->Answer(m, JavaResult::Flag(true));
        // Twenty characters with a distinct end, so that the test of the shortened log line can
        // expect len=20 and the last four, cdef.
        a->Answer("GetAndroidDeviceTokenId", JavaResult::Text("tok-0123456789abcdef"));
        return a;
    }
    // Sends from a thread of its own, as the native side does, then runs the
    // frame that delivers it.
    void FromNative(const std::string& method, const std::string& text) {
        // "VaskorSDK" is the object name to which the native side addresses its messages. The join
        // puts the message in the queue before the frame runs.
        std::thread([&] { NativeMessages::Send("VaskorSDK", method, text); }).join();
        Frame();
    }

    // These pointers do not own anything; the components belong to the host and are gone once it
    // is destroyed. Of the three bridge pointers one is set at a time.
    platform::PlatformHelper* hub_ = nullptr;
    platform::AndroidSDK* androidSdk_ = nullptr;
    platform::IOSSDK* iosSdk_ = nullptr;
    platform::WinSDK* winSdk_ = nullptr;
};

// Serves the failure messages: three arguments 7, T and C are shown as one list in brackets, and
// no arguments as ().
std::string Describe(const std::vector<JavaArg>& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : ", ") + a.Describe();
    return "(" + out + ")";
}

// A script call on Android -> the activity method and its typed arguments.
struct AndroidCase {
    // Lua source, run as it stands against the global sdk.
    const char* call;
    const char* method;
    // Typed, so that a number and its text form are different: JavaArg::Int(42) would not match
    // the JavaArg::Text("42") that the activity expects for removing a notification.
    std::vector<JavaArg> args;
};

TEST_F(SdkFacadeTest, AndroidRequestsBecomeActivityCallsWithTypedArguments) {
    // What the activity gets is often less than the script gave. Photo and audio requests keep the
    // number and drop both texts, and AddLocalNotification drops the extras and the flag. An empty
    // or absent forum parameter selects SDKOpenForum, and a given one SDKOpenForumByParam.
    // Removing a notification turns the number 42 into a text.
    const AndroidCase cases[] = {
        {"sdk:InitSDK()", "Android_InitSdk", {}},
        {"sdk:OpenUserCenter()", "PlatformAccountCenter", {}},
        {"sdk:QuickLogin(obj, rec('l'))", "Login", {}},
        {"sdk:ClearAllNotifications()", "ClearAllNotification", {}},
        {"sdk:CheckPhotoPermission()", "checkExternalPermission", {}},
        {"sdk:RequestPhotoPermission(3, 't', 'm')", "requestExternalPermission", {JavaArg::Int(3)}},
        {"sdk:RequestAudioPermission(4, 't', 'm')", "requestAudioPermission", {JavaArg::Int(4)}},
        {"sdk:CheckMicrophonePermission('t', 'm')", "checkMicrophonePermission", {JavaArg::Text("t"), JavaArg::Text("m")}},
        {"sdk:SDKOpenForum('')", "SDKOpenForum", {}},
        {"sdk:SDKOpenForum()", "SDKOpenForum", {}},
        {"sdk:SDKOpenForum('f=1')", "SDKOpenForumByParam", {JavaArg::Text("f=1")}},
        {"sdk:AddLocalNotification(7, 'T', 'C', 60, '{\"k\":1}', true)", "PushAddLocalNotification",
         {JavaArg::Int(7), JavaArg::Text("T"), JavaArg::Text("C"), JavaArg::Int(60)}},
        {"sdk:RemoveLocalNotification(42)", "RemoveLocalNotification", {JavaArg::Text("42")}},
        {"sdk:ShareImage('img', obj, rec('s'))", "PlatformShareImage", {JavaArg::Text("img")}},
        {"sdk:OpenActivityDetails('a', '1', '2')", "OpenActivityDetails",
         {JavaArg::Text("a"), JavaArg::Text("1"), JavaArg::Text("2")}},
        {"sdk:addGoogleRankScore('r', '9')", "addGoogleRankScore", {JavaArg::Text("r"), JavaArg::Text("9")}},
        {"sdk:PlatformShowPurchaseFailedTipView()", "ShowOrderErrorTip", {}},
        {"sdk:RecordPointRepeat('p')", "RecordPointRepeat", {JavaArg::Text("p")}},
    };
    auto activity = SdkActivity();
    MakeSdk("android", activity);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Cleared for each call, so that exactly one recorded call proves that the request caused
        // no others.
        activity->ClearCalls();
        Do(c.call);
        const auto calls = activity->Calls();
        // An assertion and not an expectation, because the next lines read the first element.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].args, c.args) << Describe(calls[0].args);
    }
    EXPECT_EQ(Eval("sdk:CheckPhotoPermission()"), "true");
    EXPECT_EQ(Eval("sdk:GetAndroidDeviceTokenId()"), "tok-0123456789abcdef");
    EXPECT_FALSE(console_->Contains("tok-0123456789abcdef")) << "the token is logged by its tail only";
    // The log may show the length and the last four characters, enough to compare two tokens
    // without writing one out.
    EXPECT_TRUE(console_->Contains("GetAndroidDeviceTokenId:len=20 ...cdef"));
}

// (operation, sdkType) -> the bridge operation and the arguments it gets.
struct RouteCase {
    const char* op;
    const char* type;
    // The arguments as the script gave them; out holds what is left of them for the bridge, in the
    // bridge's order.
    std::vector<SdkArg> in;
    const char* bridgeOp;  // nullptr: nothing happens; "" : the facade answers true
    std::vector<SdkArg> out;
};

TEST_F(SdkFacadeTest, EachPlatformGetsItsOwnOperationAndArguments) {
    // The last two entries are where the platforms part: iOS takes the flag and leaves out the
    // extras, while Android and Windows take the extras and leave out the flag.
    const std::vector<SdkArg> notice{7, std::string("T"), std::string("C"), 60, std::string("{}"), true};
    // iOS drops the leading number and keeps the two texts.
    const std::vector<SdkArg> perm{3, std::string("t"), std::string("m")};
    // Names differ between bridges for the same request: RecordPointRepeat becomes RecordPoint on
    // iOS and Windows, and ClearAllNotifications loses its last letter on Windows. The row with
    // "win" shows that the hub's name for Windows is not accepted as an SDK type, and the last row
    // that an empty type has no route, not even for a permission check.
    const RouteCase cases[] = {
        {"QuickLogin", "android", {}, "Login", {}},
        {"QuickLogin", "ios", {}, "QuickLogin", {}},
        {"QuickLogin", "Standalone_Win", {}, "Login", {}},
        {"OpenUserCenter", "ios", {}, "PlatformAccountCenter", {}},
        {"RecordPointRepeat", "ios", {std::string("p")}, "RecordPoint", {std::string("p")}},
        {"RecordPointRepeat", "Standalone_Win", {std::string("p")}, "RecordPoint", {std::string("p")}},
        {"ClearAllNotifications", "ios", {}, "ClearAllNotifications", {}},
        {"ClearAllNotifications", "Standalone_Win", {}, "ClearAllNotification", {}},
        {"AddLocalNotification", "android", notice, "AddLocalNotification", {7, std::string("T"), std::string("C"), 60, std::string("{}")}},
        {"AddLocalNotification", "ios", notice, "AddLocalNotification", {7, std::string("T"), std::string("C"), 60, true}},
        {"AddLocalNotification", "Standalone_Win", notice, "AddLocalNotification", {7, std::string("T"), std::string("C"), 60, std::string("{}")}},
        {"RequestAudioPermission", "ios", perm, "RequestAudioPermission", {std::string("t"), std::string("m")}},
        {"RequestAudioPermission", "Standalone_Win", perm, nullptr, {}},
        {"RequestPhotoPermission", "ios", perm, "RequestPhotoPermission", {std::string("t"), std::string("m")}},
        {"CheckPhotoPermission", "android", {}, "CheckExternalPermission", {}},
        {"CheckPhonePermission", "ios", {}, "", {}},
        {"CheckAudioPermission", "ios", {}, "CheckAudioPermission", {}},
        {"CheckAudioPermission", "Standalone_Win", {}, "", {}},
        {"CheckMicrophonePermission", "Standalone_Win", {std::string("t"), std::string("m")}, "", {}},
        {"PreLogin", "ios", {std::string("m"), std::string("x")}, "PreLogin", {std::string("m"), std::string("x")}},
        {"PreLogin", "android", {std::string("m"), std::string("x")}, nullptr, {}},
        {"SDKBind", "Standalone_Win", {std::string("b")}, nullptr, {}},
        {"unlockGoogleAchievements", "ios", {std::string("k")}, nullptr, {}},
        {"SDKOpenForum", "ios", {}, "SDKOpenForum", {}},
        {"SDKOpenForum", "ios", {std::string("x")}, "SDKOpenForumByParam", {std::string("x")}},
        {"SDKOpenForum", "Standalone_Win", {std::string("x")}, nullptr, {}},
        {"Pay", "win", {std::string("p")}, nullptr, {}},
        {"CheckAudioPermission", "", {}, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " on \"" + c.type + "\"");
        // Resolve is static and works on its arguments alone, so the table is checked without
        // building a host.
        auto r = SDKHelper::Resolve(c.op, c.type, c.in);
        // The null pointer is tested first, because the string_view made below must not be built
        // from one.
        if (!c.bridgeOp) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        if (std::string_view(c.bridgeOp).empty()) {
            // No bridge is asked in this case, so the operation name and the arguments are not
            // compared.
            EXPECT_TRUE(r->answeredByFacade);
            continue;
        }
        EXPECT_FALSE(r->answeredByFacade);
        EXPECT_EQ(r->bridgeOp, c.bridgeOp);
        EXPECT_EQ(r->args, c.out);
    }
}

TEST_F(SdkFacadeTest, AnotherSdkTypeCallsNoBridgeAndPermissionChecksAnswerTrue) {
    auto activity = SdkActivity();
    // The host does carry an Android bridge with a working activity, so the silence below comes
    // from the facade's choice and not from a missing receiver.
    MakeSdk("mac", activity);
    Do("sdk:InitSDK(); sdk:Login(obj, rec('l')); sdk:Pay('p')");
    EXPECT_EQ(Eval("sdk:CheckAudioPermission()"), "true");
    EXPECT_EQ(Eval("sdk:CheckMicrophonePermission('t', 'm')"), "true");
    EXPECT_EQ(Eval("sdk:CheckPhotoPermission()"), "true");
    // Has to stand before the token query at the end, which does reach the activity.
    EXPECT_TRUE(activity->Calls().empty());
    // Three requests and three checks went to a type without a bridge, and they share a single log
    // line.
    EXPECT_EQ(console_->Count("names no SDK bridge"), 1u) << "logged once";
    // The device token always comes from the Android bridge.
    EXPECT_EQ(Eval("sdk:GetAndroidDeviceTokenId()"), "tok-0123456789abcdef");
}

// The payload's "CDNPath" member (raw JSON, or absent) -> CDNPath and the error.
struct CdnCase {
    // The value of CDNPath is itself a JSON text inside a JSON string, so its inner quotes carry a
    // backslash. A null pointer leaves the member out of the payload.
    const char* member;
    const char* cdnPath;
    // A null pointer means that the host list must be read without an error from the SDK part.
    const char* error;
};

TEST_F(SdkFacadeTest, TheInitialisationReplyReadsTheHostListAndFlags) {
    // An array is joined with commas: ["a","b"] gives a,b. A text in place of the array is taken
    // as it is, but logged as an error. An empty array is no error, while a missing domainList, an
    // inner text that is not JSON and a missing CDNPath each have their own message and give an
    // empty path.
    const CdnCase cases[] = {
        {R"("{\"domainList\":[\"a\",\"b\"]}")", "a,b", nullptr},
        {R"("{\"domainList\":[\"a\"]}")", "a", nullptr},
        {R"("{\"domainList\":[]}")", "", nullptr},
        {R"("{\"domainList\":\"h1.example,h2.example\"}")", "h1.example,h2.example", "SDK domainList is not an array of hosts"},
        {R"("{\"other\":1}")", "", "SDK domainList Is Null"},
        {R"("not json")", "", "SDK cdnPathJson Is Null"},
        {nullptr, "", "SDK CDNNode Is Null"},
    };
    auto activity = SdkActivity();
    SDKHelper* sdk = MakeSdk("android", activity);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member ? c.member : "no CDNPath");
        console_->Clear();
        // A value from before, so that the cases expecting an empty path show that it was really
        // replaced and not just never set.
        sdk->CDNPath = "old";
        const std::string payload = c.member ? std::string(R"({"snid":"41","CDNPath":)") + c.member + "}" : R"({"snid":"41"})";
        FromNative("SDKInit", payload);
        EXPECT_EQ(sdk->CDNPath, c.cdnPath);
        // The resulting path is logged once in each case, also when it is empty.
        EXPECT_EQ(console_->Count("SDK CDNPath = " + std::string(c.cdnPath)), 1u);
        if (c.error) {
            EXPECT_TRUE(console_->Contains(c.error));
        } else {
            // Errors from other parts may occur here; those containing "SDK " may not.
            for (const auto& e : console_->Texts(engine::LogType::Error)) EXPECT_EQ(e.find("SDK "), std::string::npos) << e;
        }
    }
    // A bad host list does not spoil the initialisation: the last cases had errors, and the reply
    // still counts as a success.
    EXPECT_TRUE(sdk->Success);
    EXPECT_EQ(sdk->channelid(), "41");
    // The snid of the reply becomes the channel id of both the facade and the version control, so
    // the two must be kept equal.
    EXPECT_EQ(content::VersionControl::Instance()->ChannelId, "41");
    EXPECT_EQ(engine::PlayerPrefs::GetString("ForumEvent_cs"), "1");
    // Each reply pushes the SDK language: the table has no entry, so "English".
    const auto lang = activity->CallsOf("SetSdkLanguage");
    // One call for each of the seven replies, also for those with a bad host list.
    ASSERT_EQ(lang.size(), std::size(cases));
    EXPECT_EQ(lang.back().args, (std::vector<JavaArg>{JavaArg::Text("English")}));

    // The flags are only ever set.
    for (const char* v : {"1", "2", "1"}) {
        // The value "2" switches both features on. The "1" that follows must not switch them off
        // again, which the checks after the loop confirm.
        FromNative("SDKInit", std::string(R"({"switchAccountType":")") + v + R"(","userCenterType":")" + v + R"("})");
        EXPECT_EQ(sdk->SwitchAccountEnable, std::string(v) == "2" || sdk->SwitchAccountEnable) << v;
    }
    EXPECT_TRUE(sdk->SwitchAccountEnable);
    EXPECT_TRUE(sdk->UserCenterEnable);
    EXPECT_FALSE(sdk->LogoutEnable);
}

TEST_F(SdkFacadeTest, AReplyThatIsNotJsonChangesNothing) {
    SDKHelper* sdk = MakeSdk("android", SdkActivity());
    // Registers a login first, so that an answer fired by mistake would show up as an event.
    Do("sdk:Login(obj, rec('login'))");
    sdk->uid = "u0";
    // JSON is expected, so a web page in its place leaves Success unset.
    FromNative("SDKInit", "<html>");
    EXPECT_FALSE(sdk->Success);
    EXPECT_TRUE(console_->Contains("SDKInit: the reply is not a JSON object"));
    FromNative("PlatformLogin", "token=abc123secret");
    EXPECT_EQ(sdk->uid, "u0");
    EXPECT_TRUE(Events().empty());
    // The size is logged instead of the reply, since even a broken reply may contain a token:
    // token=abc123secret has 18 characters.
    EXPECT_TRUE(console_->Contains("PlatformLogin: the reply is not a JSON object (18 bytes)"));
    EXPECT_FALSE(console_->Contains("abc123secret"));
}

TEST_F(SdkFacadeTest, SdkInitFailRetriesOnThePlaceholdersOnly) {
    auto activity = SdkActivity();
    SDKHelper* sdk = MakeSdk("android", activity);
    // The failure message itself must not start a second Android_InitSdk call, whatever the reason
    // text says.
    FromNative("SDKInitFail", "timeout");
    EXPECT_TRUE(activity->CallsOf("Android_InitSdk").empty()) << "the launcher retries on Android";
    EXPECT_FALSE(sdk->Success);
    // The old host goes first, since the message is addressed by name and the new host has to be
    // the one that gets it.
    engine::Object::DestroyImmediate(host_);
    MakeSdk("Standalone_Win");
    FromNative("SDKInitFail", "timeout");
    // This line is written by the Windows bridge's initialisation, so a count of one stands for
    // one retry.
    EXPECT_EQ(console_->Count("初始化Win SDK"), 1u);
}

TEST_F(SdkFacadeTest, TheLoginReplyFillsTheAccountAndAnswersTheLoginOnce) {
    SDKHelper* sdk = MakeSdk("android", SdkActivity());
    // This pair stays registered for all logins, unlike the pair given to sdk:Login, which is good
    // for one reply.
    Do("PlatformHelper.Instance:SetLuaCallBackFuns(obj, rec('hub'))");
    // A first registration is replaced, and released.
    Do(R"(
        weak = setmetatable({}, {__mode = 'k'})
        do local f = rec('first'); weak[f] = true; sdk:Login(obj, f) end
        sdk:Login(obj, rec('login'))
        collectgarbage(); collectgarbage()
    )");
    // The table holds the function by a weak key, so its entry lasts as long as something else
    // refers to the function. An empty table after the collections means that the facade let go of
    // the first pair when the second Login replaced it.
    EXPECT_EQ(Eval("next(weak) == nil"), "true") << "the replaced pair is released";

    // The payload carries values that must not be taken over as they are: a game id that differs
    // from the configured one, and an address with spaces, colons and capitals.
    FromNative("PlatformLogin", R"({"uid":"u1","gameid":"999","token":"tk-secret-0001","deviceId":"d1",
        "macAddress":" AA:BB:CC:DD:EE:FF ","phoneModel":"P9","loginType":"google","phoneIDFA":"idfa-1"})");
    // The login's own pair is called before the hub's. It gets nil as its second argument and has
    // to read the account from the facade, which is filled by then.
    EXPECT_EQ(Events(), (Texts{"login|2|tbl|nil", "hub|1|tbl"}));
    EXPECT_EQ(sdk->uid, "u1");
    EXPECT_EQ(sdk->gameid, "2000008312") << "the configured game id, not the payload's";
    EXPECT_EQ(sdk->token, "tk-secret-0001");
    EXPECT_EQ(Eval("sdk.token"), "tk-secret-0001");
    // Spaces and colons are removed and the letters made small: " AA:BB:CC:DD:EE:FF " becomes
    // aabbccddeeff.
    EXPECT_EQ(sdk->macAdress, "aabbccddeeff");
    EXPECT_EQ(sdk->phoneModel, "P9");
    // The advertising id of the phone is stored in the hub and not in the facade.
    EXPECT_EQ(hub_->phoneIDFA, "idfa-1");

    ClearEvents();
    // The second reply leaves out most members to show that they are treated in two ways: deviceId
    // and loginType keep their earlier values, while macAdress and phoneModel become empty.
    FromNative("PlatformLogin", R"({"uid":"u2","token":"tk-secret-0002"})");
    EXPECT_EQ(Events(), (Texts{"hub|1|tbl"})) << "without a new Login only the hub's pair";
    EXPECT_EQ(sdk->uid, "u2");
    EXPECT_EQ(sdk->deviceId, "d1") << "kept: the reply has no deviceId";
    EXPECT_EQ(sdk->loginType, "google");
    EXPECT_EQ(sdk->macAdress, "");
    EXPECT_EQ(sdk->phoneModel, "") << "replaced by none";
    EXPECT_EQ(hub_->phoneIDFA, "idfa-1");
    // Both tokens begin with this text, so one check covers the two replies.
    EXPECT_FALSE(console_->Contains("tk-secret"));
}

TEST_F(SdkFacadeTest, TheGameIdIsASettingOfTheBuildConfiguration) {
    std::filesystem::create_directories(engine::TextResources::Folder());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the configuration is read.
    std::ofstream(engine::TextResources::Folder() + "/config.json") << R"({"SDKType":"channel","GameId":"31"})";
    // Throws away a configuration that may already be loaded, so that the next use reads the file
    // just written.
    core::Config::Destroy();
    SDKHelper* sdk = MakeSdk("android", SdkActivity());
    FromNative("PlatformLogin", R"({"uid":"u","gameid":"999"})");
    EXPECT_EQ(sdk->gameid, "31");
    // Drops the loaded settings again, or the game id 31 would stay for the tests that follow.
    core::Config::Destroy();
}

TEST_F(SdkFacadeTest, ShareResultsReachTheOneRegisteredFunction) {
    struct Case {
        const char* type;
        Texts events;
    };
    // The script gets the word success or fail and not the text of the message: the "x" sent with
    // the failure does not appear. One registration serves both replies, so it is not used up by
    // the first, as a login's would be.
    const Case cases[] = {
        {"android", {"share|2|tbl|success", "share|2|tbl|fail"}},
        {"ios", {"share|2|tbl|success", "share|2|tbl|fail"}},
        {"Standalone_Win", {}},  // the Windows bridge registers nothing for a share
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // From the second case on, the host of the previous platform is still there and has to go
        // before a new one is made. The first case has none.
        if (host_) engine::Object::DestroyImmediate(host_);
        ClearEvents();
        MakeSdk(c.type, SdkActivity());
        Do("sdk:ShareText('hello', obj, rec('share'))");
        FromNative("ShareSuccess", "");
        FromNative("ShareFail", "x");
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(SdkFacadeTest, QuickLoginOnWindowsRegistersLikeLogin) {
    MakeSdk("Standalone_Win");
    Do("sdk:QuickLogin(obj, rec('quick'))");
    FromNative("PlatformLogin", R"({"uid":"w"})");
    // On Windows QuickLogin is routed to the bridge's Login, so the ordinary login reply must find
    // the pair given here.
    EXPECT_EQ(Events(), (Texts{"quick|2|tbl|nil"}));
}

TEST_F(SdkFacadeTest, ThePlaceholdersAnswerNeutrallyAndLog) {
    MakeSdk("Standalone_Win");
    Do("sdk:InitSDK(); sdk:OpenUserCenter(); sdk:Pay('p')");
    EXPECT_EQ(console_->Count("初始化Win SDK"), 1u);
    EXPECT_EQ(console_->Count("Win PlatformAccountCenter"), 1u);
    // The placeholders grant each of these permissions, so a script can go on without a device.
    for (const char* check : {"sdk:CheckPhonePermission()", "sdk:CheckExternalPermission()", "sdk:CheckAudioPermission()",
                              "sdk:CheckPhotoPermission()", "sdk:CheckMicrophonePermission('t', 'm')",
                              "sdk:CheckReadAlbumPermission('t', 'm')"})
        EXPECT_EQ(Eval(check), "true") << check;
    EXPECT_EQ(winSdk_->GetPushTokenId(), "");

    engine::Object::DestroyImmediate(host_);
    MakeSdk("ios");
    EXPECT_EQ(Eval("sdk:CheckMicrophonePermission('t', 'm')"), "true");
    EXPECT_EQ(Eval("sdk:CheckReadAlbumPermission('t', 'm')"), "true");
    iosSdk_->SetApplicationBrightness(0.9f);
    // The placeholder does not keep what is set: after 0.9 it still reads 0.5.
    EXPECT_FLOAT_EQ(iosSdk_->GetApplicationBrightness(), 0.5f);
    EXPECT_EQ(iosSdk_->CurIOSLang(), "zh-Hans");
    // PreLogin registers its pair in the same way as a login, so the PlatformLogin reply answers
    // it, with nil as the second argument.
    Do("sdk:PreLogin('m', 'x', obj, rec('pre'))");
    FromNative("PlatformLogin", R"({"uid":"i"})");
    EXPECT_EQ(Events(), (Texts{"pre|2|tbl|nil"}));
}

// Stands in for the launcher's dialogs. A text is returned as its id in angle brackets, so the
// recorded "<NO_NET>|<RETRY>" shows which ids the bridge asked for, without depending on any
// language table.
struct RecordingDialogs : platform::LauncherDialogs {
    std::string LauncherText(std::string_view id) override { return "<" + std::string(id) + ">"; }
    void OpenOkPanel(const std::string& content, const std::string& ok, std::function<void()> cb) override {
        opened.push_back(content + "|" + ok);
        // The callback is kept and not called, so that the test itself decides when the button is
        // pressed.
        okCallBack = std::move(cb);
    }
    Texts opened;
    std::function<void()> okCallBack;
};

TEST_F(SdkFacadeTest, NoNetworkOnIosOpensTheOneButtonPanel) {
    MakeSdk("ios");
    auto dialogs = std::make_shared<RecordingDialogs>();
    iosSdk_->dialogs = dialogs;
    FromNative("NotReachable", "");
    EXPECT_EQ(dialogs->opened, (Texts{"<NO_NET>|<RETRY>"}));
    // Calling an empty std::function would throw, so the test stops here if no callback was given.
    ASSERT_TRUE(dialogs->okCallBack);
    // Clears the lines written while the panel was opened, so that the count below belongs to the
    // button.
    console_->Clear();
    dialogs->okCallBack();
    EXPECT_EQ(console_->Texts(engine::LogType::Log).size(), 1u) << "the button only logs";
}

TEST_F(SdkFacadeTest, SdkMessagesReachTheHub) {
    MakeSdk("android", SdkActivity());
    // The hub takes its callbacks in two ways, by a setter for each purpose and by key through
    // AddCall. The messages below reach both kinds.
    Do(R"(
        local hub = PlatformHelper.Instance
        hub:SetLogoutLuaCallBackFuns(obj, rec('logout'))
        hub:SetPayLuaCallBackFuns(obj, rec('pay'))
        hub:SetLoginFailLuaCallBackFuns(obj, rec('loginFail'))
        hub:SetVerificationFailLuaCallBackFuns(obj, rec('verifyFail'))
        hub:SetGetPayCurrencyCallBackFuns(obj, rec('currency'))
        hub:AddCall('CDKeyFailureCB', obj, rec('cdkFail'))
        hub:AddCall('CDKeySuccessCB', obj, rec('cdkOk'))
        hub:AddCall('OpenCloseForumCB', obj, rec('forum'))
        hub:AddCall('AchievementResult', obj, rec('achieve'))
    )");
    // The order of the sends matters, because the events are compared as one list. Fourteen
    // messages give ten events; the last four change fields of the hub and call nothing.
    FromNative("Logout", "");
    FromNative("PaySuccess", R"({"payType":"google","orderId":"o1"})");
    FromNative("PlatformLoginFail", "cancelled");
    FromNative("VerificationFail", "E7");
    FromNative("GetPayCurrencyCallback", "USD,EUR");
    FromNative("SDKGiftCodeFail", "1003");
    FromNative("SDKGiftCodeSuccess", "");
    FromNative("OpenForumCallBack", "");
    FromNative("CloseForumCallBack", "");
    FromNative("unlockGoogleCallBack", "ok");
    FromNative("SetBuildVersion", "77");
    FromNative("SetAdvertisingId", "ad-1");
    FromNative("OnOpenNotification", "");
    FromNative("SetPushToken", "push-secret-token-42");
    // Most texts are passed on as they came. The payment is parsed and its payType alone is handed
    // over, logout passes no value at all, and the forum reports 0 for opened and 1 for closed
    // under one key.
    EXPECT_EQ(Events(), (Texts{"logout|1|tbl", "pay|2|tbl|google", "loginFail|2|tbl|cancelled", "verifyFail|2|tbl|E7",
                               "currency|2|tbl|USD,EUR", "cdkFail|2|tbl|1003", "cdkOk|2|tbl|", "forum|2|tbl|0",
                               "forum|2|tbl|1", "achieve|2|tbl|ok"}));
    EXPECT_EQ(hub_->BuildVersion, "77");
    EXPECT_EQ(hub_->AdvertisingId, "ad-1");
    EXPECT_EQ(hub_->isPushOpenApp, 1);
    EXPECT_EQ(hub_->PushToken, "push-secret-token-42");
    // The token is stored whole in the hub, but must not be written to the console.
    EXPECT_FALSE(console_->Contains("push-secret-token-42"));
    EXPECT_EQ(console_->Count("cdkey 礼包兑换成功"), 1u);
}

TEST_F(SdkFacadeTest, TheHubExchangesAGiftCodeThroughTheAndroidBridge) {
    auto activity = SdkActivity();
    MakeSdk("android", activity);
    // This request starts at the hub and not at the facade, and still ends in the Android bridge's
    // activity call.
    Do("PlatformHelper.Instance:CDKeyExchange('GIFT-1')");
    const auto calls = activity->CallsOf("RequestSDKGiftCode");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<JavaArg>{JavaArg::Text("GIFT-1")}));
    androidSdk_->ShowVibrator("250");
    // The duration stays a text all the way to the activity. If the call is missing, at(0) throws
    // instead of reading past the end.
    EXPECT_EQ(activity->CallsOf("ShowVibrator").at(0).args, (std::vector<JavaArg>{JavaArg::Text("250")}));
}

TEST_F(SdkFacadeTest, WithoutAnActivityTheAndroidBridgeLogsOnceAndAnswersNeutrally) {
    MakeSdk("android");
    // False and not true: the type "android" does have a bridge, so the bridge's own neutral
    // answer counts. An SDK type without a bridge answers true to the same check.
    EXPECT_EQ(Eval("sdk:CheckAudioPermission()"), "false");
    EXPECT_EQ(Eval("sdk:GetAndroidDeviceTokenId()"), "");
    Do("sdk:Login(obj, rec('l')); sdk:Pay('p')");
    EXPECT_FLOAT_EQ(androidSdk_->GetApplicationBrightness(), 0.0f);
    androidSdk_->SetApplicationBrightness(0.4f);
    androidSdk_->ShowVibrator("250");
    // Seven calls ran into the missing activity, and the line is still written once.
    EXPECT_EQ(console_->Count("AndroidSDK: no Android activity"), 1u);
    // The registration is kept: a reply from elsewhere still reaches it.
    FromNative("PlatformLogin", R"({"uid":"x"})");
    EXPECT_EQ(Events(), (Texts{"l|2|tbl|nil"}));
}

TEST_F(SdkFacadeTest, AMethodTheActivityLacksFailsToTheCaller) {
    auto activity = Recording();  // answers none of the SDK's methods
    MakeSdk("android", activity);
    // The script's pcall has to catch the failure as an ordinary Lua error that names the missing
    // method, so the script can go on.
    Do("ok, err = pcall(function() sdk:OpenShopScore() end)");
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_NE(Eval("err").find("OpenShopScore"), std::string::npos) << Eval("err");
    // A caller in C++ gets the exception itself, not a log line.
    EXPECT_THROW(androidSdk_->ShowVibrator("100"), engine::AndroidJavaException);
    // The frame driver logs what a component's frame step lets through.
    auto* shaker = engine::GameObject::Create("Shaker");
    // A component that makes the failing call in its frame step, where there is no caller of its
    // own to catch the exception.
    struct Shake : engine::MonoBehaviour {
        void Update() override { platform::AndroidSDK::Instance()->ShowVibrator("100"); }
    };
    shaker->AddComponent<Shake>();
    // Both frames must return normally although Update throws in each of them.
    Frame();
    Frame();
    EXPECT_TRUE(console_->Contains("ShowVibrator"));
    // The driver may log this as an exception or as an error, so both kinds are added up, and at
    // least one is asked for.
    EXPECT_GE(console_->Texts(engine::LogType::Exception).size() + console_->Texts(engine::LogType::Error).size(), 1u);
}

TEST_F(SdkFacadeTest, ABrightnessReadRightAfterASetMayShowTheOldValue) {
    auto activity = SdkActivity();
    // The starting brightness of 0.8 differs from the 0.3 written later, so each read tells which
    // of the two is in force.
    activity->SetWindowAttributes({0.8f});
    MakeSdk("android", activity);
    // Hold the UI thread, so that the write waits behind a task.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // The task keeps the UI thread waiting until release is set. It refers to the test's local
    // variables, which must therefore live until the task has finished.
    activity->RunOnUiThread([&] {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
    });
    androidSdk_->SetApplicationBrightness(0.3f);
    // The write is queued for the UI thread, but the read does not wait for that thread, so it
    // still finds 0.8.
    EXPECT_FLOAT_EQ(androidSdk_->GetApplicationBrightness(), 0.8f) << "the UI thread has not run the write yet";
    {
        // The flag is changed under the lock, so the waiting task cannot miss it between testing
        // the condition and going to sleep.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    // Waits up to five seconds for both the held task and the write behind it; the read afterwards
    // depends on the write being done.
    ASSERT_TRUE(activity->WaitUiIdle(5s));
    EXPECT_FLOAT_EQ(androidSdk_->GetApplicationBrightness(), 0.3f);
}

}  // namespace
