/*
 * Drives the sound system through its handles: banks are loaded from JSON text, events are looked
 * up by path, and instances are started, stopped and released. Time moves only when a test calls
 * update or runs an engine frame, so lengths and fades can be checked to a tenth of a second.
 * Callbacks go into a queue that a thread of the system empties, or the test itself does while
 * that thread is paused. The system is one shared object, so the fixtures reset it after each
 * test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/fmod/RuntimeUtils.h"
#include "engine/fmod/Studio.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine::fmod;

// The span only borrows the string's memory, so the string has to outlive it.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Three kinds of event in one bank: Hit ends by its short length and has no fade given, Swell is
// long and fades for 1 s, and Loop has no end of its own. The default of Weather, 0.25, differs
// from both ends of its range, so a default cannot be mistaken for a limit.
const std::string kSfx = R"({"bank": "SFX", "events": [
    {"path": "event:/SFX/Hit", "3d": true, "length": 0.5},
    {"path": "event:/SFX/Swell", "length": 10, "fade": 1.0},
    {"path": "event:/Music/Loop", "loop": true, "fade": 2.0}],
  "parameters": [{"name": "Weather", "min": 0, "max": 1, "default": 0.25}]})";

// Records every callback with the thread it ran on.
struct Recorder {
    struct Call {
        uint32_t type;
        uint64_t instance;
        std::thread::id thread;
    };
    // Guards calls, which the callback thread may append to while the test thread reads.
    std::mutex mutex;
    std::vector<Call> calls;
    // Handed over as a shared pointer, so one callback can serve several instances. It notes the
    // thread as well, which lets a test tell the system's thread from its own.
    std::shared_ptr<const EventCallback> callback = std::make_shared<const EventCallback>(
        [this](uint32_t type, EventInstance e, void*) {
            std::lock_guard lock(mutex);
            calls.push_back({type, e.handle, std::this_thread::get_id()});
            return Result::OK;
        });
    // Returns a copy made under the lock, so the caller can walk it while further callbacks
    // arrive.
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

class StudioTest : public ::testing::Test {
protected:
    // Banks left loaded would make the next Load of the same id fail with
    // ERR_EVENT_ALREADY_LOADED. Some tests also end with callbacks paused, while a later one
    // flushes without resuming first, so the reset has to lift the pause too.
    void TearDown() override { StudioSystem::Instance().Reset(); }
    static StudioSystem& S() { return StudioSystem::Instance(); }
    static Bank Load(const std::string& bytes) {
        Bank b;
        EXPECT_EQ(S().loadBankMemory(Bytes(bytes), LoadBankFlags::Normal, &b), Result::OK);
        return b;
    }
    // The callback is set before start, otherwise the Started call would be missed.
    static EventInstance Start(const std::string& path, Recorder* rec = nullptr) {
        EventInstance i;
        EXPECT_EQ(GetEventDescription(path).createInstance(&i), Result::OK) << path;
        if (rec) EXPECT_EQ(i.setCallback(rec->callback, CallbackType::All), Result::OK);
        EXPECT_EQ(i.start(), Result::OK);
        return i;
    }
    static PlaybackState State(EventInstance i) {
        PlaybackState s = PlaybackState::Playing;
        EXPECT_EQ(i.getPlaybackState(&s), Result::OK);
        return s;
    }
};

TEST_F(StudioTest, BanksLoadOnceByIdAndUnreadableBytesAreRefused) {
    Bank sfx = Load(kSfx);
    EXPECT_TRUE(sfx.isValid());
    Bank again;
    // The bank's id decides, here SFX: loading the same bytes again is an error, gives no usable
    // handle and leaves the count at one.
    EXPECT_EQ(S().loadBankMemory(Bytes(kSfx), LoadBankFlags::Normal, &again), Result::ERR_EVENT_ALREADY_LOADED);
    EXPECT_FALSE(again.isValid());
    EXPECT_EQ(S().LoadedBankCount(), 1u);

    // Each entry breaks a different rule, such as a missing id, a negative length, a path used
    // twice or a minimum above the maximum. The last one is well-formed JSON, but its padding
    // alone is kMaxBankBytes long, so the whole is over the limit.
    const std::string bad[] = {
        "",
        "not json",
        R"(["bank"])",
        R"({"events": []})",
        R"({"bank": ""})",
        R"({"bank": "B", "events": {}})",
        R"({"bank": "B", "events": [{"length": 1}]})",
        R"({"bank": "B", "events": [{"path": "event:/a", "length": -1}]})",
        R"({"bank": "B", "events": [{"path": "event:/a", "fade": "long"}]})",
        R"({"bank": "B", "events": [{"path": "event:/a"}, {"path": "event:/a"}]})",
        R"({"bank": "B", "parameters": [{"name": "p", "min": 2, "max": 1}]})",
        std::string(R"({"bank": "B", "pad": ")") + std::string(kMaxBankBytes, 'x') + "\"}",
    };
    for (const auto& b : bad) {
        // The handle starts out non-zero, and after a refusal it must not pass for a loaded bank.
        Bank out(12345);
        // The text is cut to 80 characters, so a failure on the oversized bank does not flood the
        // log.
        EXPECT_EQ(S().loadBankMemory(Bytes(b), LoadBankFlags::Normal, &out), Result::ERR_FORMAT) << b.substr(0, 80);
        EXPECT_FALSE(out.isValid());
    }
    // No refused bank may leave anything behind; only SFX is counted.
    EXPECT_EQ(S().LoadedBankCount(), 1u);
    EXPECT_STRNE(ErrorString(Result::ERR_FORMAT), ErrorString(Result::OK));
}

TEST_F(StudioTest, DescriptionsAreFoundByPathWhileTheirBankIsLoaded) {
    // Paths are known only while a bank that holds them is loaded, so the lookup fails before Load
    // and again after unload.
    EXPECT_FALSE(GetEventDescription("event:/SFX/Hit").isValid());
    Bank sfx = Load(kSfx);
    EventDescription hit = GetEventDescription("event:/SFX/Hit");
    ASSERT_TRUE(hit.isValid());
    bool is3D = false;
    std::string path;
    float length = 0;
    EXPECT_EQ(hit.is3D(&is3D), Result::OK);
    EXPECT_TRUE(is3D);
    EXPECT_EQ(hit.getPath(&path), Result::OK);
    EXPECT_EQ(path, "event:/SFX/Hit");
    EXPECT_EQ(hit.getLength(&length), Result::OK);
    EXPECT_FLOAT_EQ(length, 0.5f);
    EXPECT_FALSE(GetEventDescription("event:/SFX/None").isValid());

    EXPECT_EQ(sfx.unload(), Result::OK);
    // The description still holds its old handle, but validity is asked of the system, so
    // unloading the bank ends it.
    EXPECT_FALSE(hit.isValid());
    EXPECT_FALSE(GetEventDescription("event:/SFX/Hit").isValid());
    EventInstance i;
    EXPECT_EQ(hit.createInstance(&i), Result::ERR_INVALID_HANDLE);
    // A failed create leaves the handle at 0, the value that stands for no instance.
    EXPECT_EQ(i.handle, 0u);
    EXPECT_EQ(sfx.unload(), Result::ERR_INVALID_HANDLE);
}

// Because numbers only go up, an old handle kept by a caller can never come to mean a newer
// instance.
TEST_F(StudioTest, HandlesAreNeverReusedAndNoneIsInvalid) {
    Load(kSfx);
    EXPECT_FALSE(EventInstance().isValid());
    // A handle that was never filled in reports an error and does not crash.
    EXPECT_EQ(EventInstance().start(), Result::ERR_INVALID_HANDLE);
    EventInstance a = Start("event:/SFX/Hit");
    EXPECT_EQ(a.stop(StopMode::Immediate), Result::OK);
    EXPECT_EQ(a.release(), Result::OK);
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(a.release(), Result::ERR_INVALID_HANDLE);
    EventInstance b = Start("event:/SFX/Hit");
    EXPECT_GT(b.handle, a.handle);
    // The reset drops banks and instances but not the handle counter, so the bank has to be loaded
    // again before c can start.
    S().Reset();
    Load(kSfx);
    EventInstance c = Start("event:/SFX/Hit");
    EXPECT_GT(c.handle, b.handle) << "handles go on across a reset";
}

TEST_F(StudioTest, PlaybackRunsOutEndsByFadeOrAtOnceOnUpdate) {
    Load(kSfx);
    Recorder rec;
    // With the thread paused, calls pile up in the queue until RunCallbacksHere, which makes their
    // count and order exact.
    S().PauseCallbacks(true);
    EventInstance hit = Start("event:/SFX/Hit", &rec);
    EventInstance swell = Start("event:/SFX/Swell", &rec);
    EventInstance loop = Start("event:/Music/Loop", &rec);

    S().update(0.4f);
    EXPECT_EQ(State(hit), PlaybackState::Playing);
    // 0.4 s and 0.1 s add up to the 0.5 s length; reaching it is enough to stop.
    S().update(0.1f);
    EXPECT_EQ(State(hit), PlaybackState::Stopped) << "its 0.5 s ran out";

    EXPECT_EQ(swell.stop(StopMode::AllowFadeout), Result::OK);
    EXPECT_EQ(State(swell), PlaybackState::Stopping);
    // The fade is counted from the stop: 0.9 s is still inside the 1 s, and the next 0.2 s brings
    // it to 1.1 s.
    S().update(0.9f);
    EXPECT_EQ(State(swell), PlaybackState::Stopping);
    S().update(0.2f);
    EXPECT_EQ(State(swell), PlaybackState::Stopped) << "after its 1 s fade";

    S().update(1000.0f);
    EXPECT_EQ(State(loop), PlaybackState::Playing) << "a looping event plays on";
    // An immediate stop shows in the state straight away, with no update in between.
    EXPECT_EQ(loop.stop(StopMode::Immediate), Result::OK);
    EXPECT_EQ(State(loop), PlaybackState::Stopped);

    // Non-finite or negative time changes nothing.
    EXPECT_EQ(loop.start(), Result::OK);
    S().update(-1.0f);
    S().update(std::numeric_limits<float>::infinity());
    EXPECT_EQ(State(loop), PlaybackState::Playing);

    // Three starts, three stops and the second start of Loop make seven. Entering Stopping queues
    // nothing, so the Stopped of Swell comes only when its fade is over, after that of Hit.
    EXPECT_EQ(S().RunCallbacksHere(), 7u);
    std::vector<std::pair<uint32_t, uint64_t>> got;
    for (auto& c : rec.Calls()) got.emplace_back(c.type, c.instance);
    const std::vector<std::pair<uint32_t, uint64_t>> want{
        {CallbackType::Started, hit.handle},  {CallbackType::Started, swell.handle},
        {CallbackType::Started, loop.handle}, {CallbackType::Stopped, hit.handle},
        {CallbackType::Stopped, swell.handle}, {CallbackType::Stopped, loop.handle},
        {CallbackType::Started, loop.handle}};
    EXPECT_EQ(got, want);
}

TEST_F(StudioTest, TheMaskChoosesTheKindsAndVolumeAndAttributesAreKept) {
    Load(kSfx);
    Recorder rec;
    S().PauseCallbacks(true);
    EventInstance i;
    ASSERT_EQ(GetEventDescription("event:/SFX/Hit").createInstance(&i), Result::OK);
    // The mask asks for Stopped alone, so the start further down must not be queued for this
    // callback.
    EXPECT_EQ(i.setCallback(rec.callback, CallbackType::Stopped), Result::OK);
    EXPECT_EQ(i.setVolume(0.3f), Result::OK);
    // A refused volume leaves the earlier one in place, as the read below shows.
    EXPECT_EQ(i.setVolume(-1.0f), Result::ERR_INVALID_PARAM);
    float v = 0;
    EXPECT_EQ(i.getVolume(&v), Result::OK);
    EXPECT_FLOAT_EQ(v, 0.3f);
    Attributes3D a = To3DAttributes(engine::Vector3(1, 2, 3));
    EXPECT_EQ(i.set3DAttributes(a), Result::OK);
    // One NaN coordinate is enough to refuse the whole set; the attributes stored before stay,
    // with z still 3.
    a.position.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(i.set3DAttributes(a), Result::ERR_INVALID_PARAM);
    Attributes3D got;
    EXPECT_EQ(i.get3DAttributes(&got), Result::OK);
    EXPECT_FLOAT_EQ(got.position.z, 3.0f);

    EXPECT_EQ(i.start(), Result::OK);
    EXPECT_EQ(S().ForceStop(i), Result::OK);
    EXPECT_EQ(i.release(), Result::OK);
    EXPECT_EQ(S().RunCallbacksHere(), 1u) << "only Stopped was asked for";
    EXPECT_EQ(rec.Calls().at(0).type, CallbackType::Stopped);
}

TEST_F(StudioTest, CallbacksRunInOrderOnTheirOwnThreadAndMayRelease) {
    Load(kSfx);
    std::mutex m;
    std::vector<uint64_t> order;
    // Counted on the callback thread and read on this one, hence atomic.
    std::atomic<int> badThread{0};
    const auto main = std::this_thread::get_id();
    // Captures the locals by reference, so the queue must be emptied before this test returns; the
    // flush below sees to that.
    auto cb = std::make_shared<const EventCallback>([&](uint32_t type, EventInstance e, void*) {
        if (std::this_thread::get_id() == main) ++badThread;
        if (type == CallbackType::Stopped) {
            // The call goes back into the system from inside one of its callbacks. It must neither
            // block nor find the instance already gone.
            EXPECT_EQ(e.release(), Result::OK);
            std::lock_guard lock(m);
            order.push_back(e.handle);
        }
        return Result::OK;
    });
    std::vector<EventInstance> all;
    for (int n = 0; n < 20; ++n) {
        EventInstance i;
        ASSERT_EQ(GetEventDescription("event:/SFX/Hit").createInstance(&i), Result::OK);
        ASSERT_EQ(i.setCallback(cb, CallbackType::All), Result::OK);
        ASSERT_EQ(i.start(), Result::OK);
        all.push_back(i);
    }
    // The stops are issued in creation order, and the callbacks have to keep that order.
    for (auto& i : all) EXPECT_EQ(i.stop(StopMode::Immediate), Result::OK);
    // An assertion, because the checks below read order without the lock and rely on the callbacks
    // having finished.
    ASSERT_TRUE(S().FlushCallbacks());
    EXPECT_EQ(badThread.load(), 0);
    std::vector<uint64_t> want;
    for (auto& i : all) want.push_back(i.handle);
    EXPECT_EQ(order, want);
    EXPECT_EQ(S().LiveInstanceCount(), 0u) << "released from inside the callbacks";
}

TEST_F(StudioTest, APausedThreadHoldsItsQueueUntilRunHereOrResume) {
    Load(kSfx);
    Recorder rec;
    S().PauseCallbacks(true);
    EventInstance i = Start("event:/SFX/Hit", &rec);
    // A flush cannot finish while the thread is paused, so it returns false and does not wait for
    // ever.
    EXPECT_FALSE(S().FlushCallbacks()) << "paused with one queued";
    EXPECT_TRUE(rec.Calls().empty());
    // Pausing delays calls but does not lose them: the queued Started now runs on the system's own
    // thread.
    S().PauseCallbacks(false);
    ASSERT_TRUE(S().FlushCallbacks());
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_NE(rec.Calls()[0].thread, std::this_thread::get_id());

    S().PauseCallbacks(true);
    EXPECT_EQ(i.stop(StopMode::Immediate), Result::OK);
    // Works while the thread is paused and runs the queue on the calling thread.
    EXPECT_EQ(S().RunCallbacksHere(), 1u);
    ASSERT_EQ(rec.Calls().size(), 2u);
    EXPECT_EQ(rec.Calls()[1].thread, std::this_thread::get_id());
}

TEST_F(StudioTest, UnloadingABankStopsAndDestroysItsInstances) {
    Bank sfx = Load(kSfx);
    Recorder rec;
    S().PauseCallbacks(true);
    EventInstance loop = Start("event:/Music/Loop", &rec);
    EXPECT_EQ(sfx.unload(), Result::OK);
    EXPECT_FALSE(loop.isValid());
    // Started, Stopped and Destroyed, in that order. They are delivered although the instance is
    // no longer valid, so a callback may be handed a handle that is already dead.
    EXPECT_EQ(S().RunCallbacksHere(), 3u);
    auto calls = rec.Calls();
    EXPECT_EQ(calls[1].type, CallbackType::Stopped);
    EXPECT_EQ(calls[2].type, CallbackType::Destroyed);
}

TEST_F(StudioTest, GlobalParametersAreClampedToTheirRange) {
    float v = -1;
    // A parameter is declared by a bank, so before the load even Weather is unknown.
    EXPECT_EQ(S().setParameterByName("Weather", 0.5f), Result::ERR_EVENT_NOTFOUND);
    Load(kSfx);
    EXPECT_EQ(S().getParameterByName("Weather", &v), Result::OK);
    EXPECT_FLOAT_EQ(v, 0.25f);
    // A value outside the range is accepted and clamped, 3.0 to 1.0, whereas NaN has no nearest
    // limit and is refused.
    EXPECT_EQ(S().setParameterByName("Weather", 3.0f), Result::OK);
    EXPECT_EQ(S().getParameterByName("Weather", &v), Result::OK);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(S().setParameterByName("Weather", std::numeric_limits<float>::quiet_NaN()), Result::ERR_INVALID_PARAM);
    EXPECT_EQ(S().setParameterByName("Wind", 0.5f), Result::ERR_EVENT_NOTFOUND);
}

// The engine's frame moves sound time by the unscaled frame time; the
// engine's shutdown clears the system.
class StudioFrameTest : public vaskor::test::EngineTest {
protected:
    void TearDown() override {
        StudioSystem::Instance().Reset();
        EngineTest::TearDown();
    }
};

TEST_F(StudioFrameTest, TheFrameDriverUpdatesAndShutdownResets) {
    auto& s = StudioSystem::Instance();
    Bank b;
    ASSERT_EQ(s.loadBankMemory(Bytes(kSfx), LoadBankFlags::Normal, &b), Result::OK);
    EventInstance hit;
    ASSERT_EQ(GetEventDescription("event:/SFX/Hit").createInstance(&hit), Result::OK);
    ASSERT_EQ(hit.start(), Result::OK);
    // At a time scale of 0, scaled time stands still, so the event can only run out if sound
    // follows unscaled time: 0.3 s leaves it playing, 0.6 s is past its 0.5 s.
    engine::Time::set_timeScale(0.0f);  // sound time is real time
    Frame(0.3);
    PlaybackState st{};
    ASSERT_EQ(hit.getPlaybackState(&st), Result::OK);
    EXPECT_EQ(st, PlaybackState::Playing);
    Frame(0.3);
    ASSERT_EQ(hit.getPlaybackState(&st), Result::OK);
    EXPECT_EQ(st, PlaybackState::Stopped);

    auto* go = engine::GameObject::Create("Emitter");
    go->transform()->SetPosition({4, 5, 6});
    EXPECT_FLOAT_EQ(To3DAttributes(go).position.y, 5.0f);
    // The cast gives the null pointer a type, which picks the overload for objects. No object
    // yields a zero position.
    EXPECT_FLOAT_EQ(To3DAttributes(static_cast<const engine::GameObject*>(nullptr)).position.y, 0.0f);

    engine::Engine::Shutdown();
    EXPECT_EQ(s.LoadedBankCount(), 0u);
    EXPECT_FALSE(hit.isValid());
    // The engine is started again because the fixture's TearDown still has to run after the
    // shutdown.
    Boot();
}

}  // namespace
