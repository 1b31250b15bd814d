// The animator stand-in: states played by name, their time advanced by the
// frames, clip events reaching the object's behaviours, parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/animator/Animator.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Receives the clip events "Hit" (with its text) and "Step" (without).
class EventLog : public MonoBehaviour {
public:
    std::vector<std::string> seen;
    EventLog() {
        // "Hit" is registered with a text parameter and "Step" without one, so the tests cover
        // both ways an event can call its method.
        RegisterMethod("Hit", std::function<void(const std::string&)>([this](const std::string& s) { seen.push_back("hit " + s); }));
        RegisterMethod("Step", std::function<void()>([this] { seen.push_back("step"); }));
    }
};

// Builds the controller used by the fixture: a looping clip of 1 s and a clip of 0.5 s that stops.
// "run" has two events at 0.5, and the tests expect "b" before "c", the order they are listed in.
// The "Hit" of "die" lies exactly at the clip's end, and "Nobody" names a method that EventLog
// does not register.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->animationClips.push_back({"run", 1.0f, true, {{0.5f, "Hit", "b"}, {0.0f, "Step", ""}, {0.5f, "Hit", "c"}}});
    c->animationClips.push_back({"die", 0.5f, false, {{0.5f, "Hit", "end"}, {0.25f, "Nobody", ""}}});
    c->parameters.push_back({"Base_FB", 0.25f});
    // The events of both clips are listed out of time order. Controllers assembled by hand need
    // this call, while decoded ones come out sorted.
    c->SortEvents();
    return c;
}

class AnimatorTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Knight");
        // The log sits on the same object as the Animator, which is where clip events look for
        // their methods.
        log_ = go->AddComponent<EventLog>();
        animator_ = go->AddComponent<Animator>();
        animator_->set_runtimeAnimatorController(Controller());
    }
    Animator* animator_ = nullptr;
    EventLog* log_ = nullptr;
};

TEST_F(AnimatorTest, PlayingAStateAdvancesItsTimeBySpeedEachFrame) {
    animator_->Play("run");
    EXPECT_EQ(animator_->currentStateName(), "run");
    animator_->set_speed(0.5f);
    // Three frames of 0.1 s at speed 0.5 give 0.15 s. The next four at speed 2 add 0.8 s for 0.95
    // s, and one more reaches 1.15 s, which wraps to 0.15 s in the 1 s clip.
    Frames(3, 0.1);
    EXPECT_NEAR(animator_->stateTime(), 0.15f, 1e-5f);
    animator_->set_speed(2);
    Frames(4, 0.1);
    EXPECT_NEAR(animator_->stateTime(), 0.95f, 1e-5f);
    Frame(0.1);
    EXPECT_NEAR(animator_->stateTime(), 0.15f, 1e-5f) << "a looping clip wraps";
    EXPECT_NEAR(animator_->normalizedTime(), 0.15f, 1e-5f);

    animator_->Play("die");
    // The five frames run well past the clip's 0.5 s. The time must hold at the end, since
    // wrapping would bring it back to 0.
    Frames(5, 0.2);
    EXPECT_FLOAT_EQ(animator_->stateTime(), 0.5f) << "a clip that does not loop stops at its end";

    console_->Clear();
    animator_->Play("fly");
    EXPECT_EQ(animator_->currentStateName(), "die") << "an unknown state keeps the one playing";
    EXPECT_TRUE(console_->Contains("state fly not found"));
    // Play() on the inactive object is followed by two frames, and the time still reads 0 instead
    // of 0.2.
    animator_->gameObject()->SetActive(false);
    animator_->Play("run");
    Frames(2, 0.1);
    EXPECT_EQ(animator_->stateTime(), 0) << "an inactive animator does not advance";
}

// A frame fires the events after its start time up to and including its end time. The first frame
// after Play() also includes the start time itself, which is how an event at 0 gets its turn.
TEST_F(AnimatorTest, PassedEventsCallTheirMethodsInTimeOrder) {
    animator_->Play("run");
    Frame(0.3);
    EXPECT_EQ(log_->seen, (std::vector<std::string>{"step"})) << "an event at 0 fires right after Play";
    // The frame runs from 0.3 to 0.5 and so ends exactly on the two "Hit" events. They fire now
    // and must not fire again in the next frame, which starts at 0.5.
    Frame(0.2);
    EXPECT_EQ(log_->seen, (std::vector<std::string>{"step", "hit b", "hit c"})) << "an event at the frame's end fires";
    log_->seen.clear();
    Frame(0.3);  // at 0.8: nothing passed
    EXPECT_TRUE(log_->seen.empty());
    Frame(0.3);  // wraps to 0.1: the next cycle's event at 0
    EXPECT_EQ(log_->seen, (std::vector<std::string>{"step"}));

    log_->seen.clear();
    console_->Clear();
    animator_->Play("die");
    Frame(0.3);
    EXPECT_TRUE(console_->Contains("AnimationEvent Nobody of clip die on Knight has no receiver"));
    // The first of these frames reaches the end at 0.5 and fires "end". The other two stay there,
    // and standing on the event's time does not repeat it.
    Frames(3, 0.3);
    EXPECT_EQ(log_->seen, (std::vector<std::string>{"hit end"})) << "the end of a clip that does not loop fires once";
}

TEST_F(AnimatorTest, PlayingFromANormalisedTimeAndUpdatingAtOnce) {
    // A looping clip keeps the fraction of the normalised time, so 1.25 becomes 0.25 and -0.25
    // becomes 0.75. A clip that does not loop is clamped instead: 2.0 becomes its end, 0.5 s, and
    // -1.0 its start.
    struct Case { const char* state; float normalized; float time; } cases[] = {
        {"run", 0.5f, 0.5f}, {"run", 1.25f, 0.25f}, {"run", -0.25f, 0.75f}, {"die", 2.0f, 0.5f}, {"die", -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " from " + std::to_string(c.normalized));
        animator_->Play(c.state, -1, c.normalized);
        EXPECT_EQ(animator_->currentStateName(), c.state);
        EXPECT_NEAR(animator_->stateTime(), c.time, 1e-5f);
    }
    // Update(0) evaluates at once: the events at the start time fire now,
    // and the frame's own step does not fire them again.
    animator_->Play("run", 0, 0.5f);
    log_->seen.clear();
    animator_->Update(0);
    EXPECT_EQ(log_->seen, (std::vector<std::string>{"hit b", "hit c"}));
    Frame(0.1);
    EXPECT_EQ(log_->seen, (std::vector<std::string>{"hit b", "hit c"}));
    EXPECT_NEAR(animator_->stateTime(), 0.6f, 1e-5f);

    console_->Clear();
    // Layers -1 and 0 were both accepted above. Layer 1 is refused with a message, and the state
    // already playing goes on.
    animator_->Play("die", 1, 0);
    EXPECT_EQ(animator_->currentStateName(), "run") << "the controller has one layer";
    EXPECT_TRUE(console_->Contains("no layer 1"));
}

TEST_F(AnimatorTest, AnEventThatStartsAnotherStateEndsTheAdvance) {
    auto* go = animator_->gameObject();
    auto* switcher = go->AddComponent<EventLog>();
    // The second behaviour on the same object starts "die" from inside the event call, while the
    // Animator is still working through the events of "run".
    switcher->RegisterMethod("Hit", std::function<void(const std::string&)>([this](const std::string& s) {
        if (s == "b") animator_->Play("die");
    }));
    animator_->Play("run");
    // One step of 0.6 s passes the events at 0 and both at 0.5. Once "b" has switched the state,
    // "c" is not called, and the 0.1 s left over is not carried into "die", which stays at 0.
    animator_->Advance(0.6f);
    EXPECT_EQ(animator_->currentStateName(), "die");
    EXPECT_EQ(animator_->stateTime(), 0);
    EXPECT_EQ(log_->seen, (std::vector<std::string>{"step", "hit b"})) << "the old clip's later events are dropped";
}

TEST_F(AnimatorTest, OnlyDeclaredParametersTakeValues) {
    EXPECT_FLOAT_EQ(animator_->GetFloat("Base_FB"), 0.25f) << "the controller's default";
    animator_->SetFloat("Base_FB", -1);
    EXPECT_FLOAT_EQ(animator_->GetFloat("Base_FB"), -1);
    // Setting an undeclared name logs a message and does not create the parameter.
    animator_->SetFloat("Speed", 3);
    EXPECT_FALSE(animator_->HasParameter("Speed"));
    EXPECT_TRUE(console_->Contains("parameter 'Speed' does not exist"));
    // The controller has the same contents but is a new object, so the -1 set earlier gives way to
    // the default 0.25.
    animator_->set_runtimeAnimatorController(Controller());
    EXPECT_FLOAT_EQ(animator_->GetFloat("Base_FB"), 0.25f) << "a new controller starts the parameters over";
}

}  // namespace

namespace {

TEST_F(AnimatorTest, TemplateDataCarriesAControllerInline) {
    auto* a = GameObject::Create("Authored")->AddComponent<Animator>();
    a->ApplyTemplateData(nlohmann::json::parse(R"({"speed": 0.5, "controller": {
        "clips": [{"name": "walk", "length": 2, "loop": false,
                   "events": [{"time": 1.5, "functionName": "Hit", "stringParameter": "late"},
                              {"time": 0.5, "functionName": "Hit", "stringParameter": "early"}]},
                  {"name": "broken", "length": -3}, 7, {"name": "typed", "loop": "yes"},
                  {"name": "evented", "events": [{"time": "soon"}]}],
        "parameters": [{"name": "Base_FB", "defaultFloat": 0.5}, "junk"]}})"));
    ASSERT_NE(a->runtimeAnimatorController(), nullptr);
    const auto& clips = a->runtimeAnimatorController()->animationClips;
    // Of the five entries, 7 is no object, "typed" has a text for its loop flag and "evented" has
    // an event with a bad time, which costs it the whole clip. "walk" and "broken" remain, since a
    // negative length is corrected rather than refused.
    ASSERT_EQ(clips.size(), 2u) << "records of the wrong shape are left out";
    EXPECT_EQ(console_->Count("a clip record is malformed and left out"), 3u);
    EXPECT_EQ(console_->Count("a parameter record is malformed and left out"), 1u);
    EXPECT_FALSE(clips[0].loop);
    EXPECT_EQ(clips[0].events.front().stringParameter, "early") << "events in time order";
    EXPECT_EQ(clips[1].length, 0) << "a negative length reads as 0";
    EXPECT_FLOAT_EQ(a->speed(), 0.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("Base_FB"), 0.5f);
}

}  // namespace
