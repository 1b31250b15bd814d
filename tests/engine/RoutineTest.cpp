/*
 * Checks coroutines, delayed calls by name, posts from a worker thread, saved preferences and text
 * formatting. Apart from the formatting table, the tests drive a running engine frame by frame
 * through the fixture. The small coroutines report through pointers to locals of the test, so
 * those locals must outlive the last resume. Errors raised inside the engine are looked up in the
 * fixture's console.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Dispatcher.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class Host : public MonoBehaviour {
    ENGINE_CLASS("Test.Host")
};

// Starting it runs up to the first co_await, so counter is 1 before a frame passes. The next frame
// makes it 2, and the end of that same frame sets endFrames to 1; the second end-of-frame wait
// holds until the end of the frame after.
Routine CountFrames(int* counter, int* endFrames) {
    ++*counter;
    co_await NextFrame{};
    ++*counter;
    co_await WaitForEndOfFrame{};
    ++*endFrames;
    co_await WaitForEndOfFrame{};
    ++*endFrames;
}

Routine WaitSeconds(float s, bool* done) {
    co_await WaitForSeconds{s};
    *done = true;
}

Routine WaitReal(float s, bool* done) {
    co_await WaitForSecondsRealtime{s};
    *done = true;
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

using RoutineTest = vaskor::test::EngineTest;

TEST_F(RoutineTest, RunsToFirstWaitThenResumesPerFrame) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int n = 0, ends = 0;
    h->StartCoroutine(CountFrames(&n, &ends));
    EXPECT_EQ(n, 1);
    Frame();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(ends, 1) << "end-of-frame wait taken in the same frame";
    Frame();
    EXPECT_EQ(ends, 2);
}

TEST_F(RoutineTest, ScaledWaitStallsAtTimeScaleZeroRealtimeDoesNot) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    bool scaled = false, real = false;
    Time::set_timeScale(0);
    h->StartCoroutine(WaitSeconds(0.5f, &scaled));
    h->StartCoroutine(WaitReal(0.5f, &real));
    // Thirty frames of 0.1 make 3 seconds of real time, well past the 0.5 wait, while scaled time
    // adds up to 0.
    Frames(30, 0.1);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::set_timeScale(1);
    Frames(10, 0.1);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, StopAndDeactivateEndRoutines) {
    auto* go = GameObject::Create("h");
    auto* h = go->AddComponent<Host>();
    bool a = false, b = false;
    Coroutine ca = h->StartCoroutine(WaitSeconds(0.1f, &a));
    h->StartCoroutine(WaitSeconds(0.1f, &b));
    h->StopCoroutine(ca);
    Frames(3, 0.1);
    EXPECT_FALSE(a) << "the stopped routine never resumes";
    EXPECT_TRUE(b) << "stopping one routine leaves the other running";

    bool c = false, d = false;
    h->StartCoroutine(WaitSeconds(0.1f, &c));
    h->StartCoroutine(WaitSeconds(0.1f, &d));
    // No frame runs between the two calls, so a routine that was merely paused would carry on
    // afterwards and set its flag within the next second.
    go->SetActive(false);
    go->SetActive(true);
    Frames(10, 0.1);
    EXPECT_FALSE(c) << "deactivating the object ends every routine it runs";
    EXPECT_FALSE(d);
}

TEST_F(RoutineTest, ExceptionInRoutineIsLogged) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartCoroutine(Throws());
    Frames(2);
    EXPECT_TRUE(console_->Contains("routine failed"));
}

TEST_F(RoutineTest, NamedDelayedCallsRunOnScaledTime) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int calls = 0;
    h->RegisterMethod("DelayFunc", [&] { ++calls; });
    h->Invoke("DelayFunc", 1.0f);
    EXPECT_TRUE(h->IsInvoking("DelayFunc"));
    Frames(5, 0.1);
    EXPECT_EQ(calls, 0);
    // Only 0.5 seconds have passed so far; six more steps make 1.1, clear of the 1.0 delay without
    // relying on an exact float sum.
    Frames(6, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h->IsInvoking("DelayFunc"));
    h->Invoke("Missing", 0);
    Frame();
    EXPECT_TRUE(console_->Contains("Missing couldn't be called"));
}

TEST_F(RoutineTest, WorkerPostsRunNextFrameInOrder) {
    std::vector<int> order;
    std::thread worker([&] {
        // The index is copied because the loop is over by the time the posted call runs; order is
        // shared by reference and is filled on the main thread, during Frame.
        for (int i = 0; i < 3; ++i) MainThread::Post([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    int now = 0;
    MainThread::Post([&] { now = 1; });
    EXPECT_EQ(now, 1) << "main-thread posts run at once";
    Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(RoutineTest, PreferencesSurviveRestart) {
    PlayerPrefs::SetString("FIRST_LAUNCH_KEY", "NO");
    PlayerPrefs::SetInt("n", 7);
    PlayerPrefs::SetFloat("f", 0.5f);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Set after Save, so it can reach the restarted engine only if shutdown writes the preferences
    // as well.
    PlayerPrefs::SetString("unsaved", "x");
    engine::Engine::Shutdown();  // quit saves too
    Boot();
    EXPECT_EQ(PlayerPrefs::GetString("FIRST_LAUNCH_KEY"), "NO");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_TRUE(PlayerPrefs::HasKey("unsaved"));
    PlayerPrefs::DeleteKey("n");
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    EXPECT_EQ(PlayerPrefs::GetInt("n", 3), 3);
}

TEST(FormatTest, CompositeFormattingIsTolerant) {
    struct Case {
        const char* fmt;
        std::string expected;
    } cases[] = {
        {"{0} and {1}", "a and 2"},
        {"{1}{0}", "2a"},
        {"{4}", "{4}"},
        {"{x}", "{x}"},
        {"{{0}}", "{0}"},
        {"{0", "{0"},
        {"%s %d", "%s %d"},
        {"{1:F2}|{1,4}|{1:D3}|{1:X}", "2.00|   2|002|2"},
        {"{3:F2} {3:N1}", "1234.56 1,234.6"},
    };
    // The arguments are numbered 0 to 3, so {4} has no match and stays as written. {1,4} pads 2 to
    // four characters, and {3:N1} rounds 1234.5612 to 1,234.6 with a group separator.
    for (auto& c : cases) {
        EXPECT_EQ(FormatV(c.fmt, "a", 2, true, 1234.5612), c.expected) << c.fmt;
    }
}

}  // namespace
