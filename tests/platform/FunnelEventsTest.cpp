// Funnel events (the reporter's query, its SDK records and the repeat rule)
// and the hub's partner events: stop types, the inactivity check, the quit
// paths and the once-per-id player info.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlatformFixture.h"
#include "engine/Application.h"
#include "engine/FileTime.h"
#include "engine/NativeMessages.h"
#include "engine/PlayerPrefs.h"
#include "platform/AndroidSDK.h"
#include "platform/RecordPointManager.h"
#include "platform/SDKHelper.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace vaskor;
using platform::RecordPointManager;
using platform::RecordPointQuery;
using test::LoopbackHttpServer;
using test::Texts;

// The fixture swaps the reporter's sender and clock for hooks into itself: each report lands in
// `urls` and `sent` instead of on the network, and time is whatever `now` holds. The reporter is
// reached through Instance(), so its state outlives a single test and has to be reset on both
// sides of each one.
class FunnelEventsTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        auto& rp = RecordPointManager::Instance();
        // Leftovers of an earlier test would change the outcome here: the last message, a
        // switched-off reporter, or the memory of engine errors already sent and counted.
        rp.preMsg.clear();
        rp.isOpen = true;
        rp.ResetErrorLimit();
        // The hook reads `now` on each call, so a test moves time simply by assigning the member.
        rp.clock = [this] { return now; };
        rp.sender = [this](const std::string& url, const RecordPointQuery& q) {
            urls.push_back(url);
            sent.push_back(q);
        };
    }
    void TearDown() override {
        // Both hooks capture this fixture, which gtest destroys after TearDown. Left in place,
        // they would point at a dead object as soon as the next event is reported.
        RecordPointManager::Instance().sender = nullptr;
        RecordPointManager::Instance().clock = nullptr;
        RecordPointManager::Instance().ResetErrorLimit();
        RecordPointManager::Instance().preMsg.clear();
        PlatformTest::TearDown();
    }
    // A channel build's host object on Android: the facade's SDK records
    // reach the activity as "RecordPoint" calls.
    platform::SDKHelper* MakeFacade() {
        activity = Recording();
        // The activity gets a scripted, empty answer for the call, since the tests look only at
        // the arguments it was given.
        activity->Answer("RecordPoint", engine::JavaResult());
        hub = MakeHost("android", activity);
        host_->AddComponent<platform::AndroidSDK>();
        auto* sdk = host_->AddComponent<platform::SDKHelper>();
        sdk->sdkType = "android";
        // These two values come back in the query as machineId "dev-1" and sfrom "ch-9", which is
        // how a test tells that the facade was consulted. Without it the query carries "0" and
        // "1".
        sdk->deviceId = "dev-1";
        sdk->set_channelid("ch-9");
        return sdk;
    }
    // Collects the JSON text of each recorded SDK call, in call order. MakeFacade must have run
    // first, because `activity` is null until then.
    Texts SdkRecords() const {
        Texts out;
        for (const auto& c : activity->CallsOf("RecordPoint")) out.push_back(c.args.at(0).text());
        return out;
    }

    std::shared_ptr<engine::RecordingActivity> activity;
    platform::PlatformHelper* hub = nullptr;
    // One entry per event that got as far as the sender; events held back by the reporter leave no
    // trace here, so the size of the list is the count of reports sent.
    std::vector<RecordPointQuery> sent;
    Texts urls;
    double now = 1000;  // seconds on the reporter's clock
};

// The step is looked up by event name, and a name outside the table still goes out, with step 0.
// The extra text is joined to the name with "::" only when it isn't empty, so "Game_Start" with
// "x" becomes "Game_Start::x". The two error events carry the default ids "0" and "1" even though
// the facade is present.
TEST_F(FunnelEventsTest, EventsAreNumberedByTheTableAndTheErrorEventsSkipTheSdk) {
    MakeFacade();
    struct Case {
        const char* param;
        const char* extra;
        int step;
        const char* message;
        const char* sdkRecord;  // nullptr: none
        const char* machine;
        const char* channel;
        // In this table only the engine error has type 2; the socket error shares type 1 with the
        // ordinary events.
        int type;
    } cases[] = {
        {"Game_Start", "x", 6, "Game_Start::x", R"({"eventType":"Game_Start::x","extension":"x"})", "dev-1", "ch-9", 1},
        {"Game_Start", "", 6, "Game_Start", R"({"eventType":"Game_Start","extension":""})", "dev-1", "ch-9", 1},
        {"Not_In_Table", "", 0, "Not_In_Table", R"({"eventType":"Not_In_Table","extension":""})", "dev-1", "ch-9", 1},
        {"Game_SDKLaunch_over", "", 1, "Game_SDKLaunch_over", R"({"eventType":"Game_SDKLaunch_over","extension":""})",
         "dev-1", "ch-9", 1},
        {"Game_Socket_Error", "File:PacketReader Line:90 Error:e", 53, "Game_Socket_Error::File:PacketReader Line:90 Error:e",
         nullptr, "0", "1", 1},
        {"Game_Motor_Error", "Exception_log=boom", 52, "Game_Motor_Error::Exception_log=boom", nullptr, "0", "1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.param) + "/" + c.extra);
        // Both logs are emptied for each case, so that index 0 and the SDK list belong to the
        // event under test.
        sent.clear();
        activity->ClearCalls();
        RecordPointManager::Instance().RecordPoinWithLocal(c.param, c.extra);
        ASSERT_EQ(sent.size(), 1u) << "every event is sent";
        EXPECT_EQ(sent[0].step, c.step);
        EXPECT_EQ(sent[0].message, c.message);
        EXPECT_EQ(sent[0].machineId, c.machine);
        EXPECT_EQ(sent[0].sfrom, c.channel);
        EXPECT_EQ(sent[0].type, c.type);
        // A null sdkRecord expects an empty list, so an SDK call made for an error event fails the
        // case just as a missing one does for the others.
        EXPECT_EQ(SdkRecords(), c.sdkRecord ? Texts{c.sdkRecord} : Texts{});
        EXPECT_EQ(RecordPointManager::Instance().preMsg, c.message) << "every reported event sets it";
    }
}

// MakeFacade isn't called, so there is no device id or channel to read. The step still comes from
// the table, which shows that numbering doesn't depend on the facade.
TEST_F(FunnelEventsTest, WithoutTheFacadeEventsStillGoOutWithDefaultIds) {
    RecordPointManager::Instance().RecordPoinWithLocal("Game_Enter_City", "7");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].step, 29);
    EXPECT_EQ(sent[0].machineId, "0");
    EXPECT_EQ(sent[0].sfrom, "1");

    // The switch stays off when the test ends; SetUp turns it on again for the next one.
    RecordPointManager::Instance().isOpen = false;
    RecordPointManager::Instance().RecordPoinWithLocal("Game_Enter_City", "8");
    EXPECT_EQ(sent.size(), 1u) << "reporting switched off";
}

// Two rules are traced together: an engine error text goes out once, and the reports held back
// since the last engine error are counted and attached to the next one that is sent. Ordinary
// events neither carry nor reset that count.
TEST_F(FunnelEventsTest, AnEngineErrorIsSentOnceAndOtherEventsAlways) {
    auto& rp = RecordPointManager::Instance();
    rp.RecordPoinWithLocal("Game_Motor_Error", "e");
    rp.RecordPoinWithLocal("Game_Motor_Error", "e");
    EXPECT_EQ(sent.size(), 1u);
    rp.RecordPoinWithLocal("Game_Motor_Error", "f");
    ASSERT_EQ(sent.size(), 2u) << "another error text";
    EXPECT_EQ(sent[1].message, "Game_Motor_Error::f\r\ndropped_reports=1") << "the repeated e";
    // This is the third report sent. The repeats of f and e that follow add nothing, so the size
    // is still 3 after them.
    rp.RecordPoinWithLocal("Game_Start", "");
    rp.RecordPoinWithLocal("Game_Motor_Error", "f");
    // An hour is far beyond the one-minute limit window, so what holds e back here is the memory
    // of its text and not the rate limit.
    now += 3600;
    rp.RecordPoinWithLocal("Game_Motor_Error", "e");
    EXPECT_EQ(sent.size(), 3u) << "an error already sent is not sent again, whatever came in between";
    rp.RecordPoinWithLocal("Game_Start", "");
    rp.RecordPoinWithLocal("Game_Start", "");
    EXPECT_EQ(sent.size(), 5u) << "only engine errors are held back";
    rp.RecordPoinWithLocal("Game_Motor_Error", "g");
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent.back().message, "Game_Motor_Error::g\r\ndropped_reports=2") << "f and e, since f went out";
    // preMsg keeps the message without the dropped_reports line, although the text that was sent
    // has it.
    EXPECT_EQ(rp.preMsg, "Game_Motor_Error::g");
}

// A hook failing every frame with a new text each time (the frame number in
// its message): at most ten reports a minute, the count of the others in the
// next one that goes out.
TEST_F(FunnelEventsTest, EngineErrorsAreLimitedToTenAMinute) {
    auto& rp = RecordPointManager::Instance();
    // Reports `count` errors with consecutive frame numbers and moves the clock by a thirtieth of
    // a second after each. The texts all differ, so the repeat rule doesn't interfere and only the
    // rate limit is measured.
    auto errors = [&](int from, int count) {
        for (int frame = from; frame < from + count; ++frame) {
            rp.RecordPoinWithLocal("Game_Motor_Error", "Exception_log=failed in frame " + std::to_string(frame));
            now += 1.0 / 30;
        }
    };
    // The 90 errors span three seconds. Frames 1 to 10 go out between 1000 and 1000.3, which fills
    // the window, and frames 11 to 90 are held back, 80 in number.
    errors(1, 90);
    ASSERT_EQ(sent.size(), 10u);
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].message, "Game_Motor_Error::Exception_log=failed in frame " + std::to_string(i + 1));
    rp.RecordPoinWithLocal("Game_Start", "");
    EXPECT_EQ(sent.size(), 11u) << "other events go out all the same";

    // The window slides: a minute after the first report one more goes out,
    // carrying the 80 held back.
    now = 1000 + 59.9;
    errors(91, 1);
    EXPECT_EQ(sent.size(), 11u);
    // Exactly 60 seconds after the report at 1000, that one no longer counts, while the second,
    // sent a thirtieth of a second later, still does. One place is free, and frame 92 takes it
    // together with the count of 81.
    now = 1000 + 60;
    errors(92, 1);
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent.back().message, "Game_Motor_Error::Exception_log=failed in frame 92\r\ndropped_reports=81");
    // By now the other nine reports of the first burst, the last of them from 1000.3, have left
    // the window as well. Nothing was held back since frame 92, so there is no dropped_reports
    // line.
    now = 1000 + 61;
    errors(93, 1);
    ASSERT_EQ(sent.size(), 13u);
    EXPECT_EQ(sent.back().message, "Game_Motor_Error::Exception_log=failed in frame 93") << "the count was carried once";
}

TEST_F(FunnelEventsTest, TheQueryKeepsItsFieldOrderAndEveryValueSurvivesTheForm) {
    // The four preferences feed the query's user, accountId, sessionKey and ip. The space, plus,
    // slash and equals sign in them are characters a form body would change or misread if they
    // weren't escaped.
    engine::PlayerPrefs::SetString("ZandorUserId", "u 1");
    engine::PlayerPrefs::SetString("ZandorAccountId", "acc");
    engine::PlayerPrefs::SetString("ZandorSessionKey", "key+/=");
    engine::PlayerPrefs::SetString("ZandorClientip", "10.0.0.2");
    // The text carries what could break a form apart: an unescaped "&step=99" would add a second
    // step field, "+" would be decoded as a space, and the line break would end up raw in the
    // body.
    const std::string extra = "File:x Line:1 Error:a&step=99&user=other=1+2\r\nnext";
    // The log checks at the end are to see only what this one report writes.
    console_->Clear();
    RecordPointManager::Instance().RecordPoinWithLocal("Game_Socket_Error", extra);
    ASSERT_EQ(sent.size(), 1u);
    const std::string body = sent[0].ToString();
    const auto form = LoopbackHttpServer::DecodeForm(body);
    Texts names;
    for (const auto& [k, v] : form) names.push_back(k);
    // Comparing the whole list of names checks the order and also shows any extra field that the
    // message might have smuggled in.
    EXPECT_EQ(names, (Texts{"step", "machineId", "user", "message", "sfrom", "accountId", "level", "type", "version",
                            "sessionKey", "ip"}));
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "step"), "53");
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "message"), "Game_Socket_Error::" + extra);
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "user"), "u 1");
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "sessionKey"), "key+/=");
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "level"), "0");
    // rfind with position 0 matches only at the start, so this is a prefix test. It pins the
    // escaping itself: a space is written as %20, not "+", and a colon as %3A.
    EXPECT_EQ(body.rfind("step=53&machineId=0&user=u%201&message=Game_Socket_Error%3A%3AFile%3Ax", 0), 0u) << body;
    EXPECT_NE(body.find("&ip=10.0.0.2"), std::string::npos) << "alphanumeric values stay as they are";

    // The log line holds the message, not the form body, which is why the checks after it can
    // demand that neither the session key nor its field name appears.
    EXPECT_TRUE(console_->Contains("=========开始打点数据========Game_Socket_Error::"));
    EXPECT_FALSE(console_->Contains("key+/=")) << "the session key is never logged";
    EXPECT_FALSE(console_->Contains("sessionKey"));
}

// Nothing is written to the preferences here, so the test relies on starting with an empty store.
// The query then has "0" for each of the four, not an empty text.
TEST_F(FunnelEventsTest, UnsetPreferencesReadAsZero) {
    RecordPointManager::Instance().RecordPoinWithLocal("Game_Start", "");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].user, "0");
    EXPECT_EQ(sent[0].accountId, "0");
    EXPECT_EQ(sent[0].sessionKey, "0");
    EXPECT_EQ(sent[0].ip, "0");
}

TEST_F(FunnelEventsTest, UpdateRecordsGoToTheSdkOnlyAndOmitEmptyParams) {
    // `activity` is still null at this point, so SdkRecords can't be asked; the missing log line
    // stands in as proof that no SDK report was attempted.
    RecordPointManager::Instance().RecordUpdatePoinWithLocal("resource-update-start", "a", "", "c");
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(console_->Contains("热更打点向sdk上报")) << "without the facade nothing happens";

    MakeFacade();
    // With the second parameter empty, the record has param1 and param3: the keys keep the number
    // of their position and don't move up. With all three empty only eventType is left.
    RecordPointManager::Instance().RecordUpdatePoinWithLocal("resource-update-start", "a", "", "c");
    RecordPointManager::Instance().RecordUpdatePoinWithLocal("resource-update-fail", "", "", "");
    EXPECT_EQ(SdkRecords(), (Texts{R"({"eventType":"resource-update-start","param1":"a","param3":"c"})",
                                   R"({"eventType":"resource-update-fail"})"}));
    EXPECT_TRUE(sent.empty()) << "nothing goes to the funnel endpoint";
    EXPECT_TRUE(console_->Contains(R"(=========热更打点向sdk上报========{"eventType":"resource-update-fail"})"));
}

TEST_F(FunnelEventsTest, CheckNetAnswersByReachability) {
    using R = engine::NetworkReachability;
    // The cast value 9 is none of the three named states. It checks the fallback, which answers
    // false with an error line of its own, distinct from the one for no network.
    struct Case {
        R r;
        bool up;
        const char* line;
    } cases[] = {
        {R::ReachableViaLocalAreaNetwork, true, "当前网络环境为wifi环境!"},
        {R::ReachableViaCarrierDataNetwork, true, "当前网络环境为移动网络环境!"},
        {R::NotReachable, false, "Error:当前网络不可用!"},
        {static_cast<R>(9), false, "Error:网络信息错误!"},
    };
    for (const auto& c : cases) {
        console_->Clear();
        engine::Application::set_internetReachability(c.r);
        EXPECT_EQ(RecordPointManager::Instance().checkNet(), c.up);
        EXPECT_TRUE(console_->Contains(std::string("RecordPointManager.CheckNet >> ") + c.line)) << c.line;
    }
    // Reachability is static state of Application, so it is put back for the tests that run later.
    engine::Application::set_internetReachability(R::ReachableViaLocalAreaNetwork);
}

// ---- partner events

class PartnerEventsTest : public test::PlatformTest {
protected:
    // An iOS player carries no Android bridge.
    platform::PlatformHelper* Hub(const std::string& type = "android") {
        act = Recording();
        hub = MakeHost(type, act, type != "ios");
        // The hook receives the operation's name and the record as JSON text. Parsing into
        // ordered_json keeps the key order, so comparing dump() with a literal checks the order of
        // the fields as well as their values; text that isn't JSON throws and fails the test.
        hub->partnerRecords = [this](std::string_view op, const std::string& record) {
            records.emplace_back(std::string(op), nlohmann::ordered_json::parse(record));
        };
        return hub;
    }
    // Picks the stop records out of everything sent, in order. The result is a fresh copy on each
    // call, so it doesn't follow later events.
    std::vector<nlohmann::ordered_json> Stops() const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& [op, r] : records)
            if (op == "PemryVornSendMobileStop") out.push_back(r);
        return out;
    }
    platform::PlatformHelper* hub = nullptr;
    std::shared_ptr<engine::RecordingActivity> act;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> records;
};

TEST_F(PartnerEventsTest, StopTypesNameTheirCause) {
    Hub();
    // "x" is no known type and gives the same cause as "2", app_closed.
    for (auto [type, cause] : {std::pair{"1", "no_activity"}, {"2", "app_closed"}, {"3", "app_crashed"}, {"x", "app_closed"}}) {
        records.clear();
        // The stop is requested through the script binding with the type as a string, the form in
        // which scripts pass it.
        Do(std::string("PlatformHelper.Instance:PemryVornSendMobileStop('") + type + "')");
        ASSERT_EQ(Stops().size(), 1u) << type;
        EXPECT_EQ(Stops()[0]["stopCause"], cause) << type;
    }
}

TEST_F(PartnerEventsTest, MobileStartThenStopCarriesTheSessionAndPayFlag) {
    // The names cross over: the account id preference becomes the record's playerID, and the user
    // id preference becomes its accountID.
    engine::PlayerPrefs::SetString("ZandorAccountId", "acc-7");
    engine::PlayerPrefs::SetString("ZandorUserId", "user-3");
    Hub();
    hub->level = "12";
    // The flag is raised beforehand so that the start has something to reset.
    hub->isPay = 1;
    hub->PemryVornSendMobileStart();
    EXPECT_EQ(hub->isPay, 0) << "a start opens a new paying session";
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].second.dump(), R"({"abtesting":"","playerProgress":"12","playerID":"acc-7","accountID":"user-3"})");
    EXPECT_EQ(hub->PemryMobileStartTime, engine::FileTime::UtcNow());

    // The session lasts 90.5 seconds and the stop reports 90, in whole seconds.
    wallClock_->AdvanceSeconds(90.5);
    // The purchase sets isPay, which the later stop reports as isPayingSessions 1. In the record
    // orderId turns into storeTransactionID, productType into moneyCurrency, and the price text
    // "4.99" into a number; members the input lacks are filled with empty or zero values.
    hub->PemryVornSendPlayerIap(R"({"productId":"gem1","orderId":"o-1","productType":"USD","price":"4.99"})");
    EXPECT_EQ(hub->isPay, 1);
    EXPECT_EQ(records.back().second.dump(),
              R"({"storeTransactionID":"o-1","melbrinTransactionID":"","itemID":"gem1","promotionType":"",)"
              R"("playerProgress":"12","moneyCurrency":"USD","moneyIAP":4.99,"totalPurchases":0,"totalStoreVisits":0,)"
              R"("playerID":"acc-7"})");
    hub->PemryVornSendMobileStop("2");
    const auto stop = Stops().at(0);
    EXPECT_EQ(stop["isPayingSessions"], 1);
    EXPECT_EQ(stop["sessionPlaytime"], 90);
    // Only a lower bound is checked, because the total counts from an earlier moment than the
    // session and so can't be shorter than its 90 seconds.
    EXPECT_GE(stop["totalPlaytime"].get<int64_t>(), 90) << "the data folder was made before the start";
    EXPECT_EQ(stop["playerID"], "acc-7");
}

TEST_F(PartnerEventsTest, InactivityStopsOnceAtExactly301Seconds) {
    Hub();
    // A hundred frames contain exactly one check wherever the counter stands, and leave the
    // counter in the same phase as before.
    auto runCheck = [&] {
        for (int i = 0; i < 100; ++i) Frame(0);  // the check runs on every 100th frame
    };
    hub->PemryVornSendMobileStart();
    const int64_t now = engine::FileTime::UtcNow();
    // The last activity is placed one unit too late, so the idle time is the limit minus one. This
    // works only while the clock stands still between reading `now` and the check.
    hub->PemryOpenUITime = now - platform::PlatformHelper::kInactivityTicks + 1;
    runCheck();
    EXPECT_TRUE(Stops().empty()) << "one unit short";
    // The idle time now equals the limit exactly, which is enough for a stop.
    hub->PemryOpenUITime = now - platform::PlatformHelper::kInactivityTicks;
    // The previous run ended on a check, so 99 frames stop just short of the next one, and the
    // single frame after them triggers it.
    for (int i = 0; i < 99; ++i) Frame(0);
    EXPECT_TRUE(Stops().empty()) << "only every 100 frames";
    Frame(0);
    ASSERT_EQ(Stops().size(), 1u);
    EXPECT_EQ(Stops()[0]["stopCause"], "no_activity");
    // The stop clears the start time, and with no start on record the two further checks send
    // nothing, although the idle time is still at the limit.
    EXPECT_EQ(hub->PemryMobileStartTime, 0);
    runCheck();
    runCheck();
    EXPECT_EQ(Stops().size(), 1u) << "one inactivity stop per mobile start";
    // PemryOpenUITime is left as it was, and the start doesn't refresh it either: the very next
    // check finds the limit reached and stops the new session.
    hub->PemryVornSendMobileStart();
    runCheck();
    EXPECT_EQ(Stops().size(), 2u) << "a new start can stop again";
}

TEST_F(PartnerEventsTest, MotorQuitThenQuitSendsOneStopOfType2) {
    Hub();
    // MotorQuit marks the exit as wanted and asks the activity to exit. The engine's own quit
    // comes afterwards, and between the two exactly one stop may be sent.
    hub->MotorQuit();
    EXPECT_TRUE(hub->isMotorQuit);
    EXPECT_EQ(act->CallsOf("ExitGame").size(), 1u);
    engine::Engine::Quit();
    ASSERT_EQ(Stops().size(), 1u);
    EXPECT_EQ(Stops()[0]["stopCause"], "app_closed");
}

TEST_F(PartnerEventsTest, QuitAloneSendsTheCrashStopAndIosExitSendsType2WithoutMotorQuit) {
    Hub();
    // No MotorQuit came before, so the hub reads this quit as a crash. That is the difference from
    // the test above.
    engine::Engine::Quit();
    ASSERT_EQ(Stops().size(), 1u);
    EXPECT_EQ(Stops()[0]["stopCause"], "app_crashed");

    Restart();
    // The restart discards the script state, so the recorder that provides `obj` and `rec` has to
    // be loaded again. `records` belongs to the fixture and survives, hence the clearing.
    Do(test::kPlatformRecorder);
    records.clear();
    Hub("ios");
    host_->AddComponent<platform::IOSPlatform>();
    Do("PlatformHelper.Instance:AddCall('ExitCallMotor', obj, rec('exit'))");
    engine::NativeMessages::Send("VaskorSDK", "ExitCallMotor", "bye");
    // The native message reaches the hub during a frame, so one has to run before the checks.
    Frame();
    ASSERT_EQ(Stops().size(), 1u);
    EXPECT_EQ(Stops()[0]["stopCause"], "app_closed");
    // The iOS path sends its app_closed stop directly, without raising the flag that MotorQuit
    // sets.
    EXPECT_FALSE(hub->isMotorQuit);
    EXPECT_EQ(Events(), (Texts{"exit|2|tbl|bye"}));
}

TEST_F(PartnerEventsTest, PlayerInfoGoesOncePerAdvertisingIdAcrossRuns) {
    const std::string adId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    Hub();
    host_->AddComponent<platform::AndroidSDK>();
    hub->PemryVornSendPlayerInfo();
    EXPECT_TRUE(records.empty()) << "no id yet";
    // Both ids are filled in, so the record shows which one was chosen.
    hub->phoneIDFA = "ios-id";
    hub->AdvertisingId = adId;
    console_->Clear();
    // The second call is the repeat that must be dropped, which leaves one record.
    Do("PlatformHelper.Instance:PemryVornSendPlayerInfo()");
    Do("PlatformHelper.Instance:PemryVornSendPlayerInfo()");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].second.dump(), R"({"acq_marketing_id":")" + adId + R"("})") << "the Android bridge's id";
    EXPECT_FALSE(console_->Contains(adId)) << "the advertising id is masked in the log";
    // The log shows the id's last four characters only.
    EXPECT_TRUE(console_->Contains("...000d"));

    Restart();  // the preferences come back from the disk
    Do(test::kPlatformRecorder);
    records.clear();
    // The restart replaced the hub, so the helper and the bridge are set up anew. Only the
    // preferences link this run to the first one.
    Hub();
    host_->AddComponent<platform::AndroidSDK>();
    hub->AdvertisingId = adId;
    hub->PemryVornSendPlayerInfo();
    EXPECT_TRUE(records.empty()) << "already sent in an earlier run";
    // What was remembered is the id itself, not merely that something was sent, so another id goes
    // out.
    hub->AdvertisingId = "other-id-0001";
    hub->PemryVornSendPlayerInfo();
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(PartnerEventsTest, ScriptRecordsReadTheirMembersAndRefuseANonObject) {
    Hub();
    // The duration arrives as text and leaves as the number 95, while rank stays text. No account
    // id is set, so playerID is "0".
    hub->PemryVornSendPlayerMode(R"({"playingMode":"pvp","rank":"3","isSuccess":1,"duration":"95"})");
    // Members missing from the input, here promotionType and currency, appear as empty texts, and
    // the quantity "4" becomes a number.
    hub->PemryVornSendPlayerIapSecondaryStore(R"({"itemID":"i","itemQuantity":"4","moneyIAP":1.5,"totalPurchases":2})");
    // This call yields no record, which is why two are expected after three calls.
    hub->PemryVornSendPlayerMode("not json");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].second.dump(),
              R"({"playingMode":"pvp","rank":"3","isSuccess":1,"duration":95,"playerID":"0"})");
    EXPECT_EQ(records[1].second.dump(),
              R"({"itemID":"i","itemQuantity":4,"promotionType":"","currency":"","moneyIAP":1.5,)"
              R"("playerProgress":"1","totalPurchases":2,"playerID":"0"})");
}

TEST_F(PartnerEventsTest, NumbersTheMemberCannotHoldAreRefusedWithAWarning) {
    Hub();
    // The integer members hold 64-bit signed values: 9223372036854775807 is the largest that
    // passes, and 18446744073709551615 is refused although JSON can carry it. Digits given as text
    // obey the same limit. 1e300 is a valid double, so the money member's limit is tighter than
    // that of the JSON number. A refused value is replaced by zero and the record still goes out.
    const struct {
        const char* member;
        const char* given;  // JSON text of the member's value
        bool refused;
        const char* sent;   // JSON text of what the record carries
    } cases[] = {
        {"itemQuantity", "1e30", true, "0"},
        {"itemQuantity", "-1e19", true, "0"},
        {"itemQuantity", "18446744073709551615", true, "0"},
        {"itemQuantity", R"("99999999999999999999")", true, "0"},
        {"itemQuantity", "9223372036854775807", false, "9223372036854775807"},
        {"itemQuantity", "-9.2e18", false, "-9200000000000000000"},
        {"totalPurchases", "1e19", true, "0"},
        {"moneyIAP", "1e300", true, "0.0"},
        {"moneyIAP", "2.5", false, "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.given);
        records.clear();
        console_->Clear();
        // The value is pasted in as raw JSON text, so the parser sees it as an integer, a float or
        // a string exactly as the table writes it.
        hub->PemryVornSendPlayerIapSecondaryStore(std::string(R"({")") + c.member + R"(":)" + c.given + "}");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].second[c.member].dump(), c.sent);
        // The warning must name the member when its value is refused, and must be absent when it
        // is accepted.
        EXPECT_EQ(console_->Contains(std::string("partner record: \"") + c.member + "\""), c.refused);
    }
    // The play mode's counts follow the same rule.
    records.clear();
    // Refusing one member doesn't affect its neighbour: isSuccess falls to 0 while duration is
    // still read as 95.
    hub->PemryVornSendPlayerMode(R"({"isSuccess":1e40,"duration":"95"})");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].second["isSuccess"], 0);
    EXPECT_EQ(records[0].second["duration"], 95);
}

}  // namespace
