// Customer support: the facade's twelve operations, the customer-support
// object made on every SDK initialisation reply, the Android activity calls
// with their exact arguments, the placeholders' logs and the records' texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlatformFixture.h"
#include "platform/AndroidAIHelp.h"
#include "platform/AndroidSDK.h"
#include "platform/IOSSDK.h"
#include "platform/SDKHelper.h"
#include "platform/WinSDK.h"

namespace {

using namespace vaskor;
using engine::JavaArg;
using engine::JavaResult;
using platform::SDKHelper;
using test::Texts;

// Sends the same twelve Lua calls through SDKHelper on each platform and checks what comes out:
// recorded Java calls on Android, log lines on iOS and Windows. MakeSdk() builds the host object
// and sets the Lua global `sdk`, so it has to run before any script. SDKInit then creates the
// AIHelp object that carries out the operations; until then they have no effect. On Android,
// SupportCalls() turns the recorded calls into text, so a whole run compares as one list.
constexpr const char* kAIHelpMethods[] = {
    "ShowAIHelpConversationDefault", "ShowAIHelpConversation", "ShowAIHelpFAQDefault", "ShowAIHelpFAQ",
    "ShowAIHelpFAQTypeDefault",      "ShowAIHelpFAQType",      "ShowAIHelpFAQGivenDefault", "ShowAIHelpFAQGiven",
    "ShowAIHelpOperationDefault",    "ShowAIHelpOperation",    "AIHelpUpdateUserInfo",  "AIHelpResetUserInfo"};

// One call of each of the twelve operations.
constexpr const char* kTwelve = R"(
    sdk:AIHelpShowConversationDefault()
    sdk:AIHelpShowConversation(true, 2, 'hi')
    sdk:AIHelpShowAllFaqSectionsDefault()
    sdk:AIHelpShowAllFaqSections(false, 4, 1, 'w')
    sdk:AIHelpShowFaqSectionDefault('s1')
    sdk:AIHelpShowFaqSection('s2', true, 2, 2, 'w')
    sdk:AIHelpShowSingleFaqDefault('f1')
    sdk:AIHelpShowSingleFaq('f2', false, 1, 1, '')
    sdk:AIHelpShowOperationDefault()
    sdk:AIHelpShowOperation(0, true, 2, 'News', 'w')
    sdk:AIHelpUpdateUserInfo('{"userId":"r1","userName":"Ann","serverId":"s9"}', 'vip=1')
    sdk:AIHelpResetUserInfo()
)";

class CustomerSupportTest : public test::PlatformTest {
protected:
    // The host object of a channel build on `sdkType`, with its SDK bridge.
    SDKHelper* MakeSdk(const std::string& sdkType, std::shared_ptr<engine::AndroidActivity> activity = nullptr) {
        // The host knows the Windows build as "win", while SDKHelper below gets the full
        // "Standalone_Win". Any type other than that and "ios" gets the Android bridge.
        hub_ = MakeHost(sdkType == "Standalone_Win" ? "win" : sdkType, std::move(activity));
        if (sdkType == "ios") host_->AddComponent<platform::IOSSDK>();
        else if (sdkType == "Standalone_Win") host_->AddComponent<platform::WinSDK>();
        else host_->AddComponent<platform::AndroidSDK>();
        auto* sdk = host_->AddComponent<SDKHelper>();
        sdk->sdkType = sdkType;
        // kTwelve and the other scripts use this global. It is fetched after AddComponent, when
        // the helper exists.
        Do("sdk = require('Vaskor.SDKHelper').Instance");
        return sdk;
    }
    // Gives every support method an empty answer. SetSdkLanguage gets one too, though it is no
    // support call, and SupportCalls() leaves it out of its list.
    std::shared_ptr<engine::RecordingActivity> SupportActivity() {
        auto a = Recording();
        a->Answer("SetSdkLanguage", JavaResult());
        for (const char* m : kAIHelpMethods) a->Answer(m, JavaResult());
        return a;
    }

    // Null until MakeSdk() has run, so tests set tokens on it only after that call.
    platform::PlatformHelper* hub_ = nullptr;
};

// Writes a call as it would look in source: ShowAIHelpConversation with true, 2 and hi becomes
// ShowAIHelpConversation(true, 2, "hi"), and a call without arguments ends in empty brackets.
std::string DescribeCall(const engine::JavaCall& c) {
    std::string out = c.method + "(";
    for (size_t i = 0; i < c.args.size(); ++i) out += (i ? ", " : "") + c.args[i].Describe();
    return out + ")";
}

// Keeps the order of the calls, so comparing the result checks their sequence as well as their
// arguments.
Texts SupportCalls(const engine::RecordingActivity& a) {
    Texts out;
    for (const auto& c : a.Calls())
        if (c.method != "SetSdkLanguage") out.push_back(DescribeCall(c));
    return out;
}

TEST_F(CustomerSupportTest, BeforeTheInitReplyTheOperationsDoNothing) {
    auto activity = SupportActivity();
    auto* sdk = MakeSdk("android", activity);
    Do(kTwelve);
    // The facade has to cope with a null AIHelp, because scripts can call it before the SDK has
    // replied.
    EXPECT_EQ(sdk->AIHelp, nullptr);
    EXPECT_TRUE(activity->Calls().empty());
}

TEST_F(CustomerSupportTest, OnAndroidEachOperationCallsItsActivityMethodWithExactlyItsArguments) {
    auto activity = SupportActivity();
    auto* sdk = MakeSdk("android", activity);
    hub_->PushToken = "push-token-0123456789";
    sdk->SDKInit("{}");
    ASSERT_NE(dynamic_cast<platform::AndroidAIHelp*>(sdk->AIHelp.get()), nullptr);
    EXPECT_TRUE(console_->Contains("InitAIHelp AndroidAIHelp"));
    Do(kTwelve);
    // The argument order changes on the way. Lua passes the moment before the intent, so (false,
    // 4, 1, 'w') reaches the activity as false, 1, 4, "w". A section or FAQ id moves from first
    // place to behind the numbers, and the operation's index from first to third. The user data
    // has no userTag, which arrives as null and not as an empty string.
    EXPECT_EQ(SupportCalls(*activity),
              (Texts{
                  "ShowAIHelpConversationDefault()",
                  R"(ShowAIHelpConversation(true, 2, "hi"))",  // the record's moment is not passed
                  "ShowAIHelpFAQDefault()",
                  R"(ShowAIHelpFAQ(false, 1, 4, "w"))",
                  R"(ShowAIHelpFAQTypeDefault("s1"))",
                  R"(ShowAIHelpFAQType(true, 2, 2, "s2", "w"))",
                  R"(ShowAIHelpFAQGivenDefault("f1"))",
                  R"(ShowAIHelpFAQGiven(false, 1, 1, "f2", ""))",
                  "ShowAIHelpOperationDefault()",
                  R"(ShowAIHelpOperation(true, 2, 0, "News", "w"))",  // index 0 stays 0
                  R"(AIHelpUpdateUserInfo("r1", "Ann", "s9", null, "vip=1", true, "push-token-0123456789", 2))",
                  "AIHelpResetUserInfo()",
              }));
    // The script gives no moment here, so the logged ANSWER_PAGE is the record's default.
    EXPECT_TRUE(console_->Contains("ShowConversation openId:, human:True , intent:HUMAN_SUPPORT moment:ANSWER_PAGE, welcome:hi"));
    EXPECT_TRUE(console_->Contains("ShowOperation openId:0, human:True, title:News, intent:HUMAN_SUPPORT, moment:ANSWER_PAGE, welcome:w"));
    EXPECT_TRUE(console_->Contains("UpdateUserInfo roleId:r1, roleName:Ann, serverId:s9, userTags:, customData:vip=1"));
    EXPECT_FALSE(console_->Contains("push-token-0123456789")) << "the push token is passed, never logged";
}

TEST_F(CustomerSupportTest, UserDataIsReadByNameAndUnreadableDataSendsNothing) {
    auto activity = SupportActivity();
    auto* sdk = MakeSdk("android", activity);
    sdk->SDKInit("{}");
    // Covers each way a value can be absent or odd: the number 1042 becomes the text "1042", while
    // a JSON null, the missing serverId and Lua's nil all become null. The push token, never set
    // in this test, goes out as an empty string instead.
    Do(R"(sdk:AIHelpUpdateUserInfo('{"userId":1042,"userTag":"vip","userName":null}', nil))");
    auto calls = activity->CallsOf("AIHelpUpdateUserInfo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.size(), 8u);
    EXPECT_EQ(DescribeCall(calls[0]), R"(AIHelpUpdateUserInfo("1042", null, null, "vip", null, true, "", 2))");
    // Forgets the valid call above, so the empty checks below see only what the bad data causes.
    activity->ClearCalls();
    // The second text is valid JSON but an array, and it is refused just like text that does not
    // parse.
    for (const char* bad : {"not json", "[1]"}) {
        Do(std::string("sdk:AIHelpUpdateUserInfo('") + bad + "', 'c')");
        EXPECT_TRUE(activity->CallsOf("AIHelpUpdateUserInfo").empty()) << bad;
    }
    EXPECT_TRUE(console_->Contains("AIHelpUpdateUserInfo: the user data is not a JSON object"));
}

TEST_F(CustomerSupportTest, EveryInitReplyMakesANewObjectOfItsPlatformAndAnUnknownTypeKeepsIt) {
    auto* sdk = MakeSdk("android", SupportActivity());
    sdk->SDKInit("{}");
    // This copy keeps the first object alive, so the second cannot be created at the same address
    // and the comparison of pointers is reliable.
    auto first = sdk->AIHelp;
    sdk->SDKInit("{}");
    ASSERT_NE(sdk->AIHelp, nullptr);
    EXPECT_NE(sdk->AIHelp, first);
    struct Case {
        const char* type;
        std::string_view made;
    };
    // The rows share one helper, so each starts with the object the row before it left. "win"
    // expects the same IOSAIHelp as the "ios" row; it takes the full "Standalone_Win" to get
    // WinAIHelp.
    for (const Case& c : {Case{"ios", "IOSAIHelp"}, Case{"win", "IOSAIHelp"}, Case{"Standalone_Win", "WinAIHelp"}}) {
        SCOPED_TRACE(c.type);
        sdk->sdkType = c.type;
        // Called directly, so that the changed type takes effect without another initialisation
        // reply.
        sdk->InitAIHelp();
        ASSERT_NE(sdk->AIHelp, nullptr);
        EXPECT_EQ(sdk->AIHelp->ToString(), c.made);
    }
}

TEST_F(CustomerSupportTest, ThePlaceholdersOnlyLog) {
    auto* sdk = MakeSdk("ios");
    hub_->iosDeviceToken = "apns-device-token-abcd";
    sdk->SDKInit("{}");
    // Drops the lines logged during initialisation, so that the checks see only what the
    // operations write.
    console_->Clear();
    Do(kTwelve);
    Do("sdk:SDKOpenWebview('https://help.example/x')");
    const Texts lines = console_->Texts(engine::LogType::Log);
    // Asks for a line equal to the whole text, so anything extra before or after it fails the
    // check.
    auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
    EXPECT_TRUE(has("IOSAIHelp ShowConversation"));
    // From the script's (false, 4, 1, 'w'): 4 is logged as AFTER_MARKING and 1 as BOT_SUPPORT.
    EXPECT_TRUE(has("IOSAIHelp ShowAllFaqSections openId:, human:False , intent:BOT_SUPPORT moment:AFTER_MARKING, welcome:w"));
    EXPECT_TRUE(has("IOSAIHelp UpdateUserInfo roleId:r1, roleName:Ann, serverId:s9, userTags:, customData:vip=1"));
    // The device token has 22 characters, and the log shows only that length and the last four.
    EXPECT_TRUE(has("IOSAIHelp SetPushTokenAndPlatform len=22 ...abcd, APNS"));
    EXPECT_TRUE(has("IOSAIHelp ShowUrl")) << "the iOS web page goes to customer support";
    EXPECT_FALSE(console_->Contains("apns-device-token-abcd"));

    sdk->sdkType = "Standalone_Win";
    sdk->InitAIHelp();
    // Needed for the last check: the iOS half has already logged UpdateUserInfo lines.
    console_->Clear();
    Do(kTwelve);
    EXPECT_TRUE(console_->Contains("WinAIHelp ShowOperation openId:0, human:True, title:News"));
    EXPECT_FALSE(console_->Contains("UpdateUserInfo")) << "Windows does nothing with the user info";
}

TEST_F(CustomerSupportTest, AndroidWithoutAnActivityCallsNothingAndWarnsOnce) {
    auto* sdk = MakeSdk("android");
    sdk->SDKInit("{}");
    Do(kTwelve);
    // Twelve operations ran without an activity, yet the warning appears once and not once per
    // call.
    EXPECT_EQ(console_->Count("AndroidAIHelp: no Android activity"), 1u);
    // Uses a separate temporary object, with no helper behind it, to show that ShowUrl logs its
    // address without an activity.
    platform::AndroidAIHelp().ShowUrl("https://help.example/y");
    EXPECT_TRUE(console_->Contains("AIHelp ShowUrl:https://help.example/y"));
}

// Needs no engine fixture, as the records are built and printed on their own. The logs above
// contain these texts, so a change in spacing, such as the blank before the comma after
// human:True, also breaks the platform tests.
TEST(CustomerSupportRecords, TextFormsAndConstructionDefaults) {
    platform::FAQConfig faq(true);
    EXPECT_EQ(faq.ToString(), "openId:, human:True , intent:BOT_SUPPORT moment:ANSWER_PAGE, welcome:");
    faq.openId = "12";
    // A value without a name is printed as its number, so an intent unknown to this code still
    // shows up in the log.
    faq.intent = platform::Intent(7);
    faq.moment = platform::Moment::NEVER;
    faq.welcome = "Hello";
    EXPECT_EQ(faq.ToString(), "openId:12, human:True , intent:7 moment:NEVER, welcome:Hello");
    platform::OperationConfig op(false);
    // An operation starts with openId -1, not with an empty text as in an FAQ record. That keeps
    // "not set" apart from index 0, which a script may pass.
    EXPECT_EQ(op.ToString(), "openId:-1, human:False, title:, intent:BOT_SUPPORT, moment:ANSWER_PAGE, welcome:");
    platform::UserConfig user;
    user.roleId = "r";
    user.customData = "c";
    EXPECT_EQ(user.ToString(), "roleId:r, roleName:, serverId:, userTags:, customData:c");
}

}  // namespace
