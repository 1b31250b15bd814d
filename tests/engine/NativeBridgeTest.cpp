// The engine's Android side as the client reaches it: activity calls with
// boxed arguments and typed results, native messages to scene objects by
// name, and the process-exit hook.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/AndroidBridge.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/NativeMessages.h"
#include "engine/ProcessExit.h"
#include "engine/RecordingActivity.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

TEST(JavaValues, ArgumentsKeepTheirKindAndANullTextIsNotEmpty) {
    EXPECT_TRUE(JavaArg::NullText().isNull());
    EXPECT_FALSE(JavaArg::Text("").isNull());
    EXPECT_FALSE(JavaArg::NullText() == JavaArg::Text(""));
    // Equality compares the kind before the value: 1 and true, or 0 and 0.0f, are different
    // arguments although their numbers match.
    EXPECT_FALSE(JavaArg::Int(1) == JavaArg::Flag(true));
    EXPECT_FALSE(JavaArg::Int(0) == JavaArg::Float(0.0f));
    EXPECT_EQ(JavaArg::Text("x").Describe(), "\"x\"");
    EXPECT_EQ(JavaArg::NullText().Describe(), "null");
    EXPECT_EQ(JavaArg::Float(1.5f).Describe(), "1.5f");
    EXPECT_THROW(JavaArg::Int(3).text(), AndroidJavaException);

    EXPECT_TRUE(JavaResult::NullText().isNullText());
    EXPECT_FALSE(JavaResult::Text("").isNullText());
    // A null text reads as an empty one here, so a caller that must tell them apart has to ask
    // isNullText().
    EXPECT_EQ(JavaResult::NullText().AsText(), "");
    EXPECT_EQ(JavaResult().kind(), JavaResult::Kind::None);
    EXPECT_THROW(JavaResult::Int(2).AsFloat(), AndroidJavaException) << "a result is read as its own kind";
    EXPECT_THROW(JavaResult().AsText(), AndroidJavaException);
}

TEST(RecordingActivity, AnswersScriptedResultsRecordsTypedArgumentsAndFailsUnknownMethods) {
    RecordingActivity a;
    auto window = std::make_shared<RecordingJavaObject>();
    window->SetField("width", JavaResult::Int(1080));
    window->Answer("isActive", JavaResult::Flag(true));
    a.Answer("getText", JavaResult::Text("clip"));
    a.Answer("getWindow", JavaResult::Object(window));
    // An answer can be computed from the arguments. For 2 and 3.9f the cast cuts the fraction off,
    // giving 2 + 3 = 5.
    a.Answer("sum", [](std::span<const JavaArg> args) {
        return JavaResult::Int(args[0].intValue() + static_cast<int32_t>(args[1].floatValue()));
    });

    EXPECT_EQ(a.Call("getText").AsText(), "clip");
    EXPECT_EQ(a.Call("sum", {JavaArg::Int(2), JavaArg::Float(3.9f)}).AsInt(), 5);
    auto w = a.Call("getWindow").AsObject();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetField("width").AsInt(), 1080);
    EXPECT_TRUE(w->Call("isActive").AsFlag());
    EXPECT_THROW(w->GetField("height"), AndroidJavaException);

    // No answer was set for this name, so the call throws, but its arguments must still be
    // recorded for the checks below.
    EXPECT_THROW(a.Call("copy", {JavaArg::NullText(), JavaArg::Text(""), JavaArg::Flag(false)}), AndroidJavaException);
    auto calls = a.Calls();
    // The four are getText, sum, getWindow and copy. The isActive call went to the window object
    // and is not in the activity's list.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].method, "sum");
    EXPECT_EQ(calls[1].args, (std::vector<JavaArg>{JavaArg::Int(2), JavaArg::Float(3.9f)}));
    EXPECT_EQ(calls[3].method, "copy") << "an unknown method is recorded, then fails";
    ASSERT_EQ(calls[3].args.size(), 3u);
    EXPECT_TRUE(calls[3].args[0].isNull());
    EXPECT_FALSE(calls[3].args[1].isNull());
    EXPECT_EQ(calls[3].args[1].text(), "");
    EXPECT_EQ(a.CallsOf("getText").size(), 1u);
}

TEST(AndroidJavaClass, IsFoundByNameOnlyOnceInstalledAndRecordsItsStaticCalls) {
    // EXPECT_THROW checks only the type, so the inner catch compares the text and throws again to
    // let the outer check see it.
    EXPECT_THROW(
        {
            try {
                AndroidJavaClass missing("com.example.Missing");
            } catch (const AndroidJavaException& e) {
                EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: com.example.Missing");
                throw;
            }
        },
        AndroidJavaException);
    auto statics = std::make_shared<RecordingJavaObject>();
    auto instance = std::make_shared<RecordingJavaObject>();
    statics->Answer("getInstance", JavaResult::Object(instance));
    // Classes are registered by name for the whole process, so the test has to uninstall its own
    // again.
    AndroidJavaClass::Install("com.example.Bridge", statics);
    AndroidJavaClass cls("com.example.Bridge");
    EXPECT_EQ(cls.CallStatic("getInstance").AsObject(), instance);
    EXPECT_THROW(cls.CallStatic("other", {JavaArg::Int(1)}), AndroidJavaException);
    // Both calls count, the answered one and the one that threw.
    EXPECT_EQ(statics->Calls().size(), 2u);
    AndroidJavaClass::Uninstall("com.example.Bridge");
    EXPECT_THROW(AndroidJavaClass("com.example.Bridge"), AndroidJavaException);
    EXPECT_EQ(cls.CallStatic("getInstance").AsObject(), instance) << "a class already found keeps its statics";
}

TEST(DateTime, UtcFieldsOfATimePointAndTheCurrentSecond) {
    using namespace std::chrono;
    // 1700000000 seconds after the epoch is 22:13:20 UTC on 14 November 2023, and the 250 ms show
    // up as the fraction.
    const DateTime t = DateTime::UtcFromTimePoint(system_clock::time_point(seconds(1700000000) + milliseconds(250)));
    EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2023-11-14 22:13:20.250");
    // The clock moves during the test, so the result is held between a reading before and one
    // after. Both are cut to whole seconds, because UtcNow() drops the fraction and could
    // otherwise lie below the earlier reading.
    const auto before = floor<seconds>(system_clock::now());
    const DateTime now = DateTime::UtcNow();
    const auto after = system_clock::now();
    EXPECT_EQ(now.microsecond, 0);
    const DateTime lo = DateTime::UtcFromTimePoint(before), hi = DateTime::UtcFromTimePoint(floor<seconds>(after));
    // Fixed-width texts from year down to second sort in time order, so comparing them as strings
    // compares the times.
    EXPECT_GE(now.ToString("yyyyMMddHHmmss"), lo.ToString("yyyyMMddHHmmss"));
    EXPECT_LE(now.ToString("yyyyMMddHHmmss"), hi.ToString("yyyyMMddHHmmss"));
}

class NativeBridgeTest : public vaskor::test::EngineTest {
protected:
    void TearDown() override {
        // The current activity and the exit hook are global and may refer to locals of a test that
        // has already returned, so both are cleared before the engine goes down.
        AndroidActivity::SetCurrent(nullptr);
        ProcessExit::SetHook(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(NativeBridgeTest, TheHeadlessActivityServesItsOwnMethodsAndFailsOthers) {
    AndroidActivity a;
    a.Call("copyTextToClipboard", {JavaArg::Text("hello")});
    EXPECT_EQ(a.Call("getTextFromClipboard").AsText(), "hello");
    EXPECT_TRUE(a.splashVisible());
    a.Call("HideSplash");
    EXPECT_FALSE(a.splashVisible());
    EXPECT_GT(a.Call("GetTaskUsedMemeory").AsFloat(), 0.0f) << "the process's resident memory";
    a.Call("goAppDetailSetting");
    EXPECT_EQ(a.settingsPagesShown(), 1);
    EXPECT_THROW(a.Call("noSuchMethod"), AndroidJavaException);
    // A known method called with the wrong number of arguments fails in the same way as an unknown
    // one.
    EXPECT_THROW(a.Call("getTextFromClipboard", {JavaArg::Int(1)}), AndroidJavaException) << "wrong arity";
    EXPECT_FALSE(Application::quitRequested());
    // This only marks the activity as finishing and requests the quit. The process runs on, so the
    // checks below can follow.
    a.Call("ExitGame");
    EXPECT_TRUE(a.isFinishing());
    EXPECT_TRUE(Application::quitRequested());
}

// A component that answers one message method and records what it got.
class Listener : public MonoBehaviour, public NativeMessageReceiver {
    ENGINE_CLASS("Test.Listener")
public:
    Listener(std::vector<std::string>* log, std::string tag, std::string method) {
        // The tag is copied into the handler, but the log is kept as a raw pointer, so no message
        // may be delivered after the test's vector is gone.
        OnNativeMessage(std::move(method), [log, tag](const std::string& text) { log->push_back(tag + ":" + text); });
    }
};

TEST_F(NativeBridgeTest, AMessageReachesEveryHandlerOfObjectsOfThatNameAtTheNextFrame) {
    std::vector<std::string> log;
    auto* host = GameObject::Create("Host");
    host->AddComponent<Listener>(&log, "a", "Ping");
    host->AddComponent<Listener>(&log, "b", "Other");
    host->AddComponent<Listener>(&log, "c", "Ping");
    GameObject::Create("Host")->AddComponent<Listener>(&log, "d", "Ping");
    GameObject::Create("Host2")->AddComponent<Listener>(&log, "e", "Ping");
    // Has the right name and a handler for the method, but is switched off before the send, so "f"
    // must not appear in the log.
    auto* inactive = GameObject::Create("Host");
    inactive->AddComponent<Listener>(&log, "f", "Ping");
    inactive->SetActive(false);

    NativeMessages::Send("Host", "Ping", "1");
    NativeMessages::Send("Nobody", "Ping", "2");
    NativeMessages::Send("Host", "Unknown", "3");
    EXPECT_TRUE(log.empty()) << "nothing is delivered in the sending call";
    EXPECT_EQ(NativeMessages::DeliverPending(), 0u) << "a message of the current frame waits for the next one";
    Frame();
    // Handlers run in the order their components were added, object by object. "b" listens to
    // another method, and "e" sits on Host2, which shows that names must match whole.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "c:1", "d:1"}));
    // A message without a receiver is logged and dropped, not kept for an object that may appear
    // later.
    EXPECT_TRUE(console_->Contains("no object Nobody for Ping, dropped"));
    EXPECT_TRUE(console_->Contains("no handler of Unknown on Host, dropped"));
    EXPECT_EQ(NativeMessages::Pending(), 0u);
    Frame();
    EXPECT_EQ(log.size(), 3u) << "each message is delivered once";
}

TEST_F(NativeBridgeTest, AThrowingHandlerDoesNotStopTheOthersAndADestroyedOneIsSkipped) {
    std::vector<std::string> log;
    struct Thrower : MonoBehaviour, NativeMessageReceiver {
        Thrower() {
            OnNativeMessage("Ping", [this](const std::string&) {
                // Destroys a later receiver while the delivery is still under way, so the delivery
                // must check each receiver again before calling it.
                if (victim) Object::DestroyImmediate(victim);
                throw std::runtime_error("handler failed");
            });
        }
        Object* victim = nullptr;
    };
    auto* host = GameObject::Create("Host");
    auto* t = host->AddComponent<Thrower>();
    host->AddComponent<Listener>(&log, "a", "Ping");
    // Added last, so its turn comes after the thrower has destroyed it. The "a" listener between
    // them shows that the exception did not end the delivery.
    t->victim = host->AddComponent<Listener>(&log, "gone", "Ping");
    NativeMessages::Send("Host", "Ping", "x");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:x"}));
    EXPECT_TRUE(console_->Contains("handler failed"));
}

TEST_F(NativeBridgeTest, MessagesFromAnotherThreadWhileFramesRunArriveInOrder) {
    std::vector<std::string> log;
    GameObject::Create("Host")->AddComponent<Listener>(&log, "h", "Ping");
    constexpr int kCount = 200;
    std::atomic<bool> done{false};
    std::thread sender([&] {
        for (int i = 0; i < kCount; ++i) NativeMessages::Send("Host", "Ping", std::to_string(i));
        // Set after the last send, so the main thread keeps running frames for as long as messages
        // may come in.
        done = true;
    });
    while (!done) Frame();
    sender.join();
    // Messages sent during the last frame of the loop wait for the next one. After the join no
    // more can arrive, so one frame is enough to empty the queue.
    Frame();
    // Stops the test on a wrong size, since the loop below indexes the log up to kCount.
    ASSERT_EQ(log.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(log[i], "h:" + std::to_string(i));
}

TEST_F(NativeBridgeTest, UndeliveredMessagesDoNotOutliveTheRun) {
    std::vector<std::string> log;
    NativeMessages::Send("Host", "Ping", "stale");
    Restart();
    // The new object matches the name and method of the stale message, so the message would be
    // delivered if it had survived the restart.
    GameObject::Create("Host")->AddComponent<Listener>(&log, "h", "Ping");
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(NativeMessages::Pending(), 0u);
}

TEST_F(NativeBridgeTest, TheProcessExitGoesThroughTheInstalledHook) {
    std::vector<int> codes;
    ProcessExit::SetHook([&](int code) { codes.push_back(code); });
    // With a hook installed Exit() calls it and returns, which lets the test go on.
    ProcessExit::Exit(3);
    EXPECT_EQ(codes, std::vector<int>{3});
    // Setting a hook hands back the one it replaces, still callable, so code 4 reaches the same
    // list without going through Exit().
    auto previous = ProcessExit::SetHook(nullptr);
    ASSERT_TRUE(previous);
    previous(4);
    EXPECT_EQ(codes, (std::vector<int>{3, 4}));
    // The death test runs the statement in a child process, so the test program itself survives
    // the exit.
    EXPECT_EXIT(ProcessExit::Exit(7), ::testing::ExitedWithCode(7), "") << "without a hook the process ends";
}

}  // namespace
