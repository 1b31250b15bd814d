// Push notices: the push front's query numbers and answer matching, the
// hub's keyed callbacks, the Android push service's bridge calls and its
// local-notification rules, and the messages the service sends.
#include <gtest/gtest.h>

#include <thread>

#include "PlatformFixture.h"
#include "engine/AndroidJavaObject.h"
#include "engine/NativeMessages.h"
#include "platform/JPushAndroid.h"
#include "platform/JPushArgs.h"
#include "platform/JPushSDKImpl.h"

namespace {

using namespace vaskor;
using engine::JavaArg;
using engine::JavaCall;
using engine::JavaResult;
using platform::JPushAndroid;
using platform::JPushSDKImpl;
using test::Texts;

// The messages of this suite are addressed to this name. It must equal the name of the game object
// that JPushSDKImpl::Instance() makes, and the service hands the same text to initPush, so a
// change here or there breaks both directions.
constexpr const char* kPushObject = "(singleton) JPushSDKImpl";

// Every method the push front may call on the vendor's bridge.
std::shared_ptr<engine::RecordingJavaObject> RecordingBridge() {
    // The three answers set at the end differ from what the plain JPushPlatform returns (an empty
    // id, not stopped, connected). A test that sees "reg-1", stopped or not connected therefore
    // knows that the value came through the bridge.
    auto b = std::make_shared<engine::RecordingJavaObject>();
    for (const char* m : {"setDebug", "initPush", "requestPermission", "clearAllNotifications",
                          "setLatestNotificationNumber", "setTags", "addTags", "deleteTags", "cleanTags", "getAllTags",
                          "checkTagBindState", "setAlias", "deleteAlias", "getAlias", "addLocalNotification",
                          "addLocalNotificationByDate", "removeLocalNotification", "stopPush", "resumePush",
                          "setPushTime", "setSilenceTime", "initCrashHandler", "stopCrashHandler"})
        b->Answer(m, JavaResult());
    b->Answer("getRegistrationId", JavaResult::Text("reg-1"));
    b->Answer("isPushStopped", JavaResult::Flag(true));
    b->Answer("getConnectionState", JavaResult::Flag(false));
    return b;
}

// Writes a call as it would look in source, such as setAlias(1, "player-7"). Quotes inside a text
// argument are not escaped, so a tag list appears as setTags(4, "{"Items":["vip","cn"]}") and the
// expected strings must be written the same way.
std::string Describe(const JavaCall& c) {
    std::string out = c.method + "(";
    for (size_t i = 0; i < c.args.size(); ++i) out += (i ? ", " : "") + c.args[i].Describe();
    return out + ")";
}

// Keeps the order of the calls, so comparing with a whole list also checks their sequence and that
// no extra call was made.
Texts Describe(const std::vector<JavaCall>& calls) {
    Texts out;
    for (const auto& c : calls) out.push_back(Describe(c));
    return out;
}

// Puts a recording object where the vendor's Java class would be. Requests go from a script
// through the hub and the push front to bridge_, where they are read back with BridgeCalls.
// Answers go the other way: FromService sends JSON to the push object, the next frame delivers it,
// and the hub's keyed callbacks leave their marks in Events().
class PushTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        bridge_ = RecordingBridge();
        bridgeClass_ = std::make_shared<engine::RecordingJavaObject>();
        // Each getInstance call hands out this same object, so bridge_ sees the calls of whichever
        // service a test uses, the front's own or a JPushAndroid made by hand.
        bridgeClass_->Answer("getInstance", JavaResult::Object(bridge_));
        engine::AndroidJavaClass::Install(std::string(JPushAndroid::kBridgeClass), bridgeClass_);
    }
    // The class was installed through a static call and would outlive the test, so it is taken out
    // again before the base fixture winds down.
    void TearDown() override {
        engine::AndroidJavaClass::Uninstall(JPushAndroid::kBridgeClass);
        PlatformTest::TearDown();
    }
    // The hub (own keyed registry) with a recorder under every push key.
    platform::PlatformHelper* HubWithPushKeys() {
        // The hub runs as "win", yet its push requests still reach the recorded Android bridge: in
        // these tests the push service does not follow the hub's platform.
        auto* hub = MakeHost("win");
        // Four operations with two outcomes give eight keys, from JPushGetAliasSuccessCB to
        // JPushSetTagsFailureCB. A recorder writes its name, the number of arguments and then the
        // arguments, so "GetAliasSuccess|2|tbl|hero" means it was called with obj and the text
        // hero.
        Do(R"(
            for _, k in ipairs({'GetAlias', 'SetAlias', 'GetTags', 'SetTags'}) do
                PlatformHelper.Instance:AddCall('JPush' .. k .. 'SuccessCB', obj, rec(k .. 'Success'))
                PlatformHelper.Instance:AddCall('JPush' .. k .. 'FailureCB', obj, rec(k .. 'Failure'))
            end
        )");
        return hub;
    }
    // A message from the service, sent from a thread of its own, delivered by
    // the next frame.
    void FromService(const std::string& method, const std::string& json) {
        // The join makes sure that the message is queued before the frame runs, and that the
        // references captured by the lambda outlive the thread.
        std::thread([&] { engine::NativeMessages::Send(kPushObject, method, json); }).join();
        Frame();
    }
    // Builds an alias answer: Alias(1, 0, "hero") gives {"sequence":1,"code":0,"alias":"hero"}.
    // The alias is pasted in without escaping, so it must hold no quotes or backslashes. When it
    // is left out, the member is still there as an empty text.
    static std::string Alias(int seq, int code, const std::string& alias = "") {
        return R"({"sequence":)" + std::to_string(seq) + R"(,"code":)" + std::to_string(code) + R"(,"alias":")" +
               alias + R"("})";
    }
    // Here the last argument is the inside of a JSON array, quotes included: passing "vip","cn"
    // gives "tag":["vip","cn"], and the default gives an empty array, not a missing member.
    static std::string Tags(int seq, int code, const std::string& tags = "") {
        return R"({"sequence":)" + std::to_string(seq) + R"(,"code":)" + std::to_string(code) + R"(,"tag":[)" + tags +
               "]}";
    }
    // Returns the calls of one method since the bridge was made or last cleared. Calls pile up
    // over a test, so a second request is expected as a second entry.
    Texts BridgeCalls(std::string_view method) { return Describe(bridge_->CallsOf(method)); }

    std::shared_ptr<engine::RecordingJavaObject> bridge_;
    // Kept apart from bridge_ so that getInstance calls can be counted on their own, and held as a
    // member so that a test can uninstall the class and later put the same one back.
    std::shared_ptr<engine::RecordingJavaObject> bridgeClass_;
};

TEST_F(PushTest, TheLuaSetAliasAnswerFromAnotherThreadReachesTheKeyedCallbackOnTheNextFrame) {
    HubWithPushKeys();
    Do("PlatformHelper.Instance:JPushSetAlias('player-7')");
    EXPECT_EQ(BridgeCalls("setAlias"), (Texts{"setAlias(1, \"player-7\")"}));
    // Sends by hand instead of through FromService, because FromService runs the frame at once and
    // would hide the moment between sending and delivery.
    std::thread([] { engine::NativeMessages::Send(kPushObject, "OnJPushAliasOperateResult", Alias(1, 0, "player-7")); })
        .join();
    EXPECT_TRUE(Events().empty()) << "a native message waits for the next frame";
    Frame();
    // The success of a write passes nil as the value, even though this answer carries the alias
    // "player-7". Reads do pass the value.
    EXPECT_EQ(Events(), (Texts{"SetAliasSuccess|2|tbl|nil"}));
    EXPECT_TRUE(console_->Contains("OnJPushAliasOperateResult => " + Alias(1, 0, "player-7")));
}

// All four operations draw from one counter: get alias takes 1, set alias 2, get tags 3 and set
// tags 4. An answer is matched both by its message (alias or tag) and by its number, so a number
// alone is not enough to reach a callback.
TEST_F(PushTest, TheFirstQueryIsNumberedOneAndEachAnswerReachesOnlyItsOwnQuery) {
    HubWithPushKeys();
    Do("PlatformHelper.Instance:JPushGetAlias()");
    EXPECT_EQ(BridgeCalls("getAlias"), (Texts{"getAlias(1)"}));
    FromService("OnJPushAliasOperateResult", Alias(1, 0, "hero"));
    EXPECT_EQ(Events(), (Texts{"GetAliasSuccess|2|tbl|hero"}));

    Do("PlatformHelper.Instance:JPushSetAlias('hero2')");
    EXPECT_EQ(BridgeCalls("setAlias"), (Texts{"setAlias(2, \"hero2\")"}));
    Do("PlatformHelper.Instance:JPushGetTags()");
    Do("PlatformHelper.Instance:JPushSetTags({'vip', 'cn'})");
    EXPECT_EQ(BridgeCalls("getAllTags"), (Texts{"getAllTags(3)"}));
    EXPECT_EQ(BridgeCalls("setTags"), (Texts{R"(setTags(4, "{"Items":["vip","cn"]}"))"}));
    ClearEvents();

    struct Case {
        const char* what;
        const char* method;
        std::string json;
        // The events expected after the answer; an empty list means that the answer must be
        // dropped without a callback.
        Texts want;
    };
    // Code 0 selects the success key and any other code, also a negative one, the failure key with
    // the code as its value. Alias answer 3 is dropped because 3 belongs to the tag read, and 9
    // because no query has it. Answer 1 works again after its first use, since an answer does not
    // use up the number.
    const std::vector<Case> cases = {
        {"the write answer", "OnJPushAliasOperateResult", Alias(2, 0), {"SetAliasSuccess|2|tbl|nil"}},
        {"an alias answer with a tag query's number", "OnJPushAliasOperateResult", Alias(3, 0, "x"), {}},
        {"an alias answer with no query's number", "OnJPushAliasOperateResult", Alias(9, 0, "x"), {}},
        {"a repeated read answer fires again", "OnJPushAliasOperateResult", Alias(1, 0, "hero"),
         {"GetAliasSuccess|2|tbl|hero"}},
        {"a failed read", "OnJPushAliasOperateResult", Alias(1, 6002), {"GetAliasFailure|2|tbl|6002"}},
        {"a failed write", "OnJPushAliasOperateResult", Alias(2, -1), {"SetAliasFailure|2|tbl|-1"}},
        {"the tag read, joined", "OnJPushTagOperateResult", Tags(3, 0, R"("vip","cn")"), {"GetTagsSuccess|2|tbl|vip,cn"}},
        {"a tag read of no tags", "OnJPushTagOperateResult", Tags(3, 0), {"GetTagsSuccess|2|tbl|"}},
        {"the tag write", "OnJPushTagOperateResult", Tags(4, 0), {"SetTagsSuccess|2|tbl|nil"}},
        {"a failed tag write", "OnJPushTagOperateResult", Tags(4, 6008), {"SetTagsFailure|2|tbl|6008"}},
        {"a tag answer with an alias query's number", "OnJPushTagOperateResult", Tags(2, 0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must show its own events alone; without this a dropped answer would still find
        // those of the case before it.
        ClearEvents();
        FromService(c.method, c.json);
        EXPECT_EQ(Events(), c.want);
    }
}

TEST_F(PushTest, ANewerQueryReplacesTheOlderOneWhoseAnswerIsThenDropped) {
    HubWithPushKeys();
    Do("PlatformHelper.Instance:JPushGetAlias()");
    Do("PlatformHelper.Instance:JPushGetAlias()");
    // The second read takes a new number instead of sharing the pending one. The front remembers
    // one number for each kind of query, now 2, so the answer numbered 1 matches nothing and the
    // script gets one callback, not two.
    EXPECT_EQ(BridgeCalls("getAlias"), (Texts{"getAlias(1)", "getAlias(2)"}));
    FromService("OnJPushAliasOperateResult", Alias(1, 0, "old"));
    EXPECT_TRUE(Events().empty());
    FromService("OnJPushAliasOperateResult", Alias(2, 0, "new"));
    EXPECT_EQ(Events(), (Texts{"GetAliasSuccess|2|tbl|new"}));
}

TEST_F(PushTest, TheServiceIsMadeOnFirstUseAndToldTheObjectName) {
    auto* push = JPushSDKImpl::Instance();
    EXPECT_EQ(push->gameObject()->name(), kPushObject);
    // Instance() makes the game object but does not touch the bridge. The start sequence is run by
    // the first operation that needs the service.
    EXPECT_TRUE(bridge_->Calls().empty()) << "nothing before the first use";
    EXPECT_EQ(push->GetRegistrationId(), "reg-1");
    push->ClearAllNotifications();
    // The start comes before the asked call: initPush with the object's name, the permission, a
    // clear and the number 5. The later ClearAllNotifications adds a single entry, which shows
    // that the start is not run a second time.
    EXPECT_EQ(Describe(bridge_->Calls()),
              (Texts{"initPush(\"(singleton) JPushSDKImpl\")", "requestPermission()", "clearAllNotifications()",
                     "setLatestNotificationNumber(5)", "getRegistrationId()", "clearAllNotifications()"}))
        << "no debug switch outside a debug build";
    EXPECT_EQ(bridgeClass_->CallsOf("getInstance").size(), 1u) << "the bridge singleton is obtained once";
}

class DebugPushTest : public PushTest {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the flag is in place before
    // the fixture builds anything.
    DebugPushTest() { development_ = true; }
};

TEST_F(DebugPushTest, ADebugBuildTurnsTheDebugSwitchOnFirst) {
    JPushSDKImpl::Instance()->GetRegistrationId();
    // Stops the test when nothing was recorded, since the lines below index into the list.
    ASSERT_FALSE(bridge_->Calls().empty());
    // The debug switch has to come before initPush, so that it already holds while the push is
    // being initialised.
    EXPECT_EQ(Describe(bridge_->Calls()[0]), "setDebug(true)");
    EXPECT_EQ(Describe(bridge_->Calls()[1]), "initPush(\"(singleton) JPushSDKImpl\")");
}

TEST_F(PushTest, AMissingVendorBridgeFailsOnUseAndTheScriptSeesIt) {
    // Undoes what SetUp installed, before anything has used the service.
    engine::AndroidJavaClass::Uninstall(JPushAndroid::kBridgeClass);
    MakeHost("win");
    const std::string err = Error("PlatformHelper.Instance:JPushGetAlias()");
    // The Java exception must come out of the hub call as a script error that names both the
    // exception and the class that was looked for.
    EXPECT_NE(err.find("ClassNotFoundException"), std::string::npos) << err;
    EXPECT_NE(err.find(JPushAndroid::kBridgeClass), std::string::npos) << err;
    // Puts the class back within the same test, so the next request meets the very service object
    // whose start has just failed.
    engine::AndroidJavaClass::Install(std::string(JPushAndroid::kBridgeClass), bridgeClass_);
    Do("PlatformHelper.Instance:JPushGetAlias()");
    EXPECT_EQ(BridgeCalls("initPush"), (Texts{"initPush(\"(singleton) JPushSDKImpl\")"})) << "the failed start is retried";
    // The number is 2 because the failed request had already taken 1. A failed start does not give
    // its number back.
    EXPECT_EQ(BridgeCalls("getAlias"), (Texts{"getAlias(2)"})) << "the bridge is found once it is there";
}

TEST_F(PushTest, LocalNotificationsPassBuilderIdAndContentBeforeTitleAndOnlyWithAPositiveDelay) {
    MakeHost("win");
    // Delays of 0 and -30 seconds never reach the bridge, and 60 does. The three different ids
    // tell which of the requests came through.
    Do(R"(
        local hub = PlatformHelper.Instance
        hub:JPushAddLocalNotification(11, 'Title', 'Body', 0, '{}')
        hub:JPushAddLocalNotification(12, 'Title', 'Body', -30, '{}')
        hub:JPushAddLocalNotification(13, 'Title', 'Body', 60, '{"k":"v"}')
        hub:JPushRemoveLocalNotification(13)
        hub:JPushClearAllNotifications()
    )");
    // The bridge's order differs from the hub's: builder id 0 first, then the content, the title,
    // the id, the delay and the extras. Content and title are both texts, so swapping them would
    // go unnoticed by the compiler.
    EXPECT_EQ(BridgeCalls("addLocalNotification"),
              (Texts{R"(addLocalNotification(0, "Body", "Title", 13, 60, "{"k":"v"}"))"}));
    EXPECT_EQ(BridgeCalls("removeLocalNotification"), (Texts{"removeLocalNotification(13)"}));
    EXPECT_EQ(BridgeCalls("clearAllNotifications").size(), 2u) << "one from the service's start, one asked";
}

TEST_F(PushTest, ADatedNotificationIsScheduledOnlyAfterTheCurrentUtcSecond) {
    engine::DateTime now;
    // The clock stands on the last second of 2026, so that the next second changes every field of
    // the date. A comparison of fields one by one in the wrong order would fail on it.
    now.year = 2026, now.month = 12, now.day = 31, now.hour = 23, now.minute = 59, now.second = 59;
    // The service is made directly with a clock of its own instead of the system's, so the result
    // does not depend on when the test runs.
    JPushAndroid push([&] { return now; });
    struct Case {
        const char* what;
        int y, mon, d, h, min, s;
        bool scheduled;
    };
    // The time must be strictly later than now: an equal second is refused. 2027 is not a leap
    // year, so 29 February does not exist, and hour 24 is not read as midnight of the next day.
    // Both are refused although they would lie in the future.
    const Case cases[] = {
        {"one second later, over the year's end", 2027, 1, 1, 0, 0, 0, true},
        {"the current second", 2026, 12, 31, 23, 59, 59, false},
        {"a second earlier", 2026, 12, 31, 23, 59, 58, false},
        {"no such day", 2027, 2, 29, 0, 0, 0, false},
        {"no such hour", 2027, 1, 1, 24, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bridge keeps its calls from case to case, so they are cleared for the count to be 0
        // or 1.
        bridge_->ClearCalls();
        push.AddLocalNotificationByDate(5, "T", "C", c.y, c.mon, c.d, c.h, c.min, c.s, "{}");
        EXPECT_EQ(bridge_->CallsOf("addLocalNotificationByDate").size(), c.scheduled ? 1u : 0u);
    }
    // The refused date is logged with plain numbers, without leading zeros.
    EXPECT_TRUE(console_->Contains("no such date 2027-2-29 0:0:0"));
    bridge_->ClearCalls();
    push.AddLocalNotificationByDate(5, "T", "C", 2027, 1, 1, 0, 0, 0, "{}");
    // As with the delayed form, builder id 0 and the content come before the title; the six date
    // parts follow the id in the order year to second.
    EXPECT_EQ(BridgeCalls("addLocalNotificationByDate"),
              (Texts{R"(addLocalNotificationByDate(0, "C", "T", 5, 2027, 1, 1, 0, 0, 0, "{}"))"}));
}

TEST(JPushTimestamp, SecondsSinceTheEpochRoundHalvesToEven) {
    struct Case {
        int y, mon, d, h, min, s, us;
        int64_t want;
    };
    // The halves show the rule: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2 again, while one
    // microsecond more gives 3. For 2000 the sum is 30 * 365 + 7 leap days = 10957 days, times
    // 86400 = 946684800.
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 499999, 0},
        {1970, 1, 1, 0, 0, 0, 500000, 0},   // half: to the even 0
        {1970, 1, 1, 0, 0, 1, 500000, 2},   // half: to the even 2
        {1970, 1, 1, 0, 0, 2, 500000, 2},
        {1970, 1, 1, 0, 0, 2, 500001, 3},
        {2000, 1, 1, 0, 0, 0, 0, 946684800},
        {2024, 2, 29, 12, 30, 15, 0, 1709209815},
        {1969, 12, 31, 23, 59, 58, 500000, -2},  // -1.5 to the even -2
        {1969, 12, 31, 23, 59, 59, 500000, 0},   // -0.5 to the even 0
    };
    for (const auto& c : cases) {
        engine::DateTime t;
        t.year = c.y, t.month = c.mon, t.day = c.d, t.hour = c.h, t.minute = c.min, t.second = c.s, t.microsecond = c.us;
        EXPECT_EQ(platform::JPushPlatform::GetTimestamp(t), c.want) << t.ToString("yyyy-MM-dd HH:mm:ss.ffffff");
    }
}

TEST_F(PushTest, TheAndroidServiceMapsEveryOtherOperationToItsBridgeCall) {
    JPushAndroid push;
    push.Init("Receiver");
    // Drops the calls made by Init, so that the list below starts with SetDebug.
    bridge_->ClearCalls();
    push.SetDebug(false);
    push.AddTags(7, {"a"});
    push.DeleteTags(8, {});
    push.CleanTags(9);
    push.CheckTagBindState(10, "a");
    push.DeleteAlias(11);
    // The bridge answers stopPush with a default JavaResult, yet the service reports true, so this
    // tells that the request was made. IsPushStopped and GetConnectionState below pass on the
    // flags set in RecordingBridge.
    EXPECT_TRUE(push.StopPush());
    EXPECT_TRUE(push.ResumePush());
    EXPECT_TRUE(push.IsPushStopped());
    EXPECT_TRUE(push.SetPushTime("1,2,3", 8, 22));
    EXPECT_TRUE(push.SetSilenceTime(22, 30, 7, 0));
    EXPECT_TRUE(push.InitCrashHandler());
    EXPECT_TRUE(push.StopCrashHandler());
    EXPECT_FALSE(push.GetConnectionState());
    // Tag lists travel as one JSON text under "Items", and an empty list still gives "Items":[]
    // and not an empty text.
    EXPECT_EQ(Describe(bridge_->Calls()),
              (Texts{"setDebug(false)", R"(addTags(7, "{"Items":["a"]}"))", R"(deleteTags(8, "{"Items":[]}"))",
                     "cleanTags(9)", "checkTagBindState(10, \"a\")", "deleteAlias(11)", "stopPush()", "resumePush()",
                     "isPushStopped()", "setPushTime(\"1,2,3\", 8, 22)", "setSilenceTime(22, 30, 7, 0)",
                     "initCrashHandler()", "stopCrashHandler()", "getConnectionState()"}));
}

// Uses the base service without any bridge installed: requests do nothing and the operations that
// report success answer false. The connection state is the exception and reads as connected.
TEST(JPushPlatformDefaults, ThePlainServiceAnswersNeutrally) {
    platform::JPushPlatform none;
    none.Init("x");
    none.SetAlias(1, "a");
    none.AddLocalNotification(1, "t", "c", 5, "{}");
    EXPECT_EQ(none.GetRegistrationId(), "");
    EXPECT_FALSE(none.StopPush());
    EXPECT_FALSE(none.ResumePush());
    EXPECT_FALSE(none.IsPushStopped());
    EXPECT_FALSE(none.SetPushTime("1", 0, 23));
    EXPECT_FALSE(none.SetSilenceTime(0, 0, 1, 0));
    EXPECT_FALSE(none.InitCrashHandler());
    EXPECT_FALSE(none.StopCrashHandler());
    EXPECT_TRUE(none.GetConnectionState());
}

TEST_F(PushTest, AMessageThatDoesNotReadIsLoggedAndChangesNothing) {
    auto* hub = HubWithPushKeys();
    Do("PlatformHelper.Instance:JPushGetAlias()");
    auto* push = JPushSDKImpl::Instance();
    for (const char* method : {"OnJPushAliasOperateResult", "OnJPushTagOperateResult", "OnReceiveNotification",
                               "OnReceiveMessage", "OnOpenNotification"}) {
        // An object cut short, an array, an empty text and a bare number: the last two kinds of
        // value include valid JSON, but only an object is accepted. With five messages this makes
        // twenty sends.
        for (const char* bad : {"{\"sequence\":1,", "[1]", "", "1"}) {
            SCOPED_TRACE(std::string(method) + " " + bad);
            console_->Clear();
            FromService(method, bad);
            // One exception for each message, counted after a clear: the error is neither
            // swallowed nor logged twice.
            EXPECT_EQ(console_->Texts(engine::LogType::Exception).size(), 1u);
        }
    }
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(hub->isPushOpenApp, 0);
    EXPECT_EQ(push->getAliasSequence, 1);
    // The single read took number 1, so the counter stands at 2. The bad messages have neither
    // used up a number nor cleared the pending read, which the last send of this test relies on.
    EXPECT_EQ(push->sequence, 2);
    // Members of the wrong kind read as their defaults: a text sequence is 0,
    // which no query carries; a text code is 0 (success).
    FromService("OnJPushAliasOperateResult", R"({"sequence":"1","code":0,"alias":"x"})");
    EXPECT_TRUE(Events().empty());
    // The numeric sequence matches the pending read. The code is a text and reads as 0, so the
    // success key is chosen, and the alias 7 is not a text and arrives empty.
    FromService("OnJPushAliasOperateResult", R"({"sequence":1,"code":"6002","alias":7})");
    EXPECT_EQ(Events(), (Texts{"GetAliasSuccess|2|tbl|"}));
}

TEST(JPushArgs, MembersAreReadByKindAndExtrasOnlyFromAnObject) {
    // 4294967297 is 2^32 + 1. Cutting it to 32 bits would give 1, the number of a real query, so
    // an answer that belongs to nobody could reach a callback; 0 matches none.
    auto tags = platform::JPushTagArgs::FromJson(R"({"sequence":4294967297,"code":3,"tag":["a",1,"b"],"isBind":true})");
    EXPECT_EQ(tags.sequence, 0) << "beyond 32 bits reads as the default";
    EXPECT_EQ(tags.code, 3);
    // The number between the two texts is skipped, and the tags around it keep their order.
    EXPECT_EQ(tags.tag, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(tags.isBind);
    auto note = platform::JPushNotifyArgs::FromJson(R"({"title":"T","content":"C","extras":{"k":"v","n":1}})");
    EXPECT_EQ(note.title, "T");
    EXPECT_EQ(note.content, "C");
    // Extras keep their text members, so "n":1 is left out instead of being turned into "1".
    EXPECT_EQ(note.extras, (std::map<std::string, std::string>{{"k", "v"}}));
    // Extras that are a text holding JSON are not parsed a second time; they give an empty map and
    // no error.
    EXPECT_TRUE(platform::JPushMessageArgs::FromJson(R"({"message":"m","extras":"{\"k\":\"v\"}"})").extras.empty());
    // The text null is valid JSON but not an object, so it throws instead of giving arguments full
    // of defaults.
    EXPECT_THROW(platform::JPushAliasArgs::FromJson("null"), std::runtime_error);
}

TEST_F(PushTest, OpeningTheAppFromANoticeMarksTheHub) {
    // Makes the push object first, so that the message below has a receiver although there is no
    // hub.
    JPushSDKImpl::Instance();
    FromService("OnOpenNotification", R"({"title":"T","content":"C"})");  // no hub yet: nothing to mark
    auto* hub = MakeHost("android");
    FromService("OnReceiveNotification", R"({"title":"T","content":"C"})");
    FromService("OnReceiveMessage", R"({"message":"m"})");
    // Still 0 for two reasons: the opening that came before the hub is not remembered for it, and
    // receiving a notice or a message does not count as opening the app.
    EXPECT_EQ(hub->isPushOpenApp, 0);
    FromService("OnOpenNotification", R"({"title":"T","content":"C","extras":{"page":"mail"}})");
    EXPECT_EQ(hub->isPushOpenApp, 1);
    // The script reads the same field of the hub, not a copy taken when the hub was made.
    EXPECT_EQ(Eval("PlatformHelper.Instance.isPushOpenApp"), "1");
    EXPECT_TRUE(console_->Contains(R"(OnOpenNotification => {"title":"T","content":"C","extras":{"page":"mail"}})"));
}

}  // namespace
