/*
 * Plays small timelines through a PlayableDirector and checks each call their clips receive, and
 * in what order. Each recording clip asset makes a behaviour that writes its callbacks as text
 * lines into the fixture's Journal, and a test takes the lines and compares them with the expected
 * list. Time moves either by whole frames of a tenth of a second or by setting it and calling
 * Evaluate. The journal must be set on RecordingAsset before a graph is built, since each
 * behaviour takes the pointer when it is made.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Writes down what the graph calls: "start a", "play a", "pause a", "stop a",
// "frame a <local time> <weight> <player data name>".
struct Journal {
    std::vector<std::string> lines;
    // Runs after each line, if set. It lets a test act on the director from inside one of the
    // graph's own callbacks.
    std::function<void(const std::string&)> onLine;
    void Add(std::string l) {
        // Stored before the hook runs, so lines the hook causes, such as those of a Stop, come
        // after the one that set it off.
        lines.push_back(l);
        if (onLine) onLine(l);
    }
    // Empties the journal as it returns it, so each comparison sees only what happened since the
    // last Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Turns each callback into one line. It doesn't own the journal, which must outlive it, and it
// holds its target by Ref.
class RecordingBehaviour final : public PlayableBehaviour {
public:
    RecordingBehaviour(std::string n, Journal* j, GameObject* target) : name_(std::move(n)), j_(j), target_(target) {}
    void OnGraphStart(Playable&) override { j_->Add("start " + name_); }
    void OnGraphStop(Playable&) override { j_->Add("stop " + name_); }
    void OnBehaviourPlay(Playable&, const FrameData&) override { j_->Add("play " + name_); }
    void OnBehaviourPause(Playable&, const FrameData&) override { j_->Add("pause " + name_); }
    void ProcessFrame(Playable& p, const FrameData& info, Object* data) override {
        // Local time comes from the playable and the weight from the frame data; a missing player
        // data object is written as "-".
        j_->Add(FormatV("frame {0} {1} {2} {3}", name_, Round(p.GetTime()), Round(info.effectiveWeight),
                        data ? data->name() : std::string("-")));
    }
    // Rounds to two decimals so that sums of 0.1 print cleanly: 0.30000000000000004 becomes 0.3.
    static std::string Round(double v) { return FormatV("{0}", std::round(v * 100) / 100); }
    Ref<GameObject> target() const { return target_; }

private:
    std::string name_;
    Journal* j_;
    Ref<GameObject> target_;
};

// A clip asset whose behaviour records; its target comes through an exposed
// reference.
class RecordingAsset final : public PlayableAsset {
public:
    static constexpr std::string_view kClassName = "Test.RecordingAsset";
    // Static because assets read from JSON are made by the factory, which leaves a test no chance
    // to pass in a journal.
    static inline Journal* journal = nullptr;
    std::string_view ClassName() const override { return kClassName; }
    std::string label;
    ExposedReference target;
    // The behaviour of the latest graph. It is replaced when the graph is rebuilt, so tests can
    // see what each build resolved.
    std::shared_ptr<RecordingBehaviour> made;
    // Resolves the target once, while the graph is being built. A reference changed later reaches
    // the behaviour only through a new build.
    std::shared_ptr<PlayableBehaviour> CreateBehaviour(PlayableGraph& graph, GameObject*) override {
        made = std::make_shared<RecordingBehaviour>(label, journal, target.ResolveAs<GameObject>(graph.GetResolver()));
        return made;
    }
    // The label and the target are both optional. Only a target that is present and can't be read
    // makes this fail, with the reason left in error.
    bool ApplyData(const nlohmann::json& d, const TemplateScope& scope, std::string& error) override {
        label = d.value("label", "");
        if (auto t = d.find("target"); t != d.end()) return target.Read(*t, scope, error);
        return true;
    }
    std::shared_ptr<PlayableAsset> Clone() const override { return std::make_shared<RecordingAsset>(*this); }
};

// The clip covers the time from start to start + duration and gets a new asset of its own, so
// clips don't share a label or a behaviour.
TimelineClip Clip(double start, double duration, const std::string& label) {
    TimelineClip c;
    c.start = start;
    c.duration = duration;
    auto a = std::make_shared<RecordingAsset>();
    a->label = label;
    c.asset = a;
    return c;
}

class PlayableDirectorTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RecordingAsset::journal = &journal_;
        RegisterTimelineComponents();
        // Registered under kClassName, which is how the "type" text in a JSON timeline finds this
        // class.
        PlayableAssetFactory::Register<RecordingAsset>();
        go_ = GameObject::Create("Cut");
        director_ = go_->AddComponent<PlayableDirector>();
    }
    void TearDown() override {
        // The engine goes down first: callbacks made on the way still find journal_, a member that
        // lives longer than this call.
        EngineTest::TearDown();
        RecordingAsset::journal = nullptr;
    }
    // One track "T" with clip "a" over [0, 1) at 10 frames a second.
    std::shared_ptr<TimelineAsset> OneClip() {
        auto t = std::make_shared<TimelineAsset>();
        t->AddTrack("T", "Playable", {Clip(0, 1, "a")});
        return t;
    }
    // Runs n frames of 0.1 seconds each, so ten of them cover the one-second clip.
    void Tenths(int n) { Frames(n, 0.1); }

    Journal journal_;
    GameObject* go_ = nullptr;
    PlayableDirector* director_ = nullptr;
};

// Play builds the graph and evaluates it at time 0 before it returns, so the first frame line
// needs no engine frame. The listener already finds a valid graph.
TEST_F(PlayableDirectorTest, PlayStartsTheGraphAtOnceAndAdvancesFromTheNextFrame) {
    director_->set_playableAsset(OneClip());
    int played = 0;
    director_->AddPlayedListener([&](PlayableDirector& d) {
        ++played;
        EXPECT_TRUE(d.playableGraph().IsValid());
    });
    director_->Play();
    EXPECT_EQ(played, 1);
    EXPECT_EQ(director_->state(), PlayState::Playing);
    EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"start a", "play a", "frame a 0 1 -"}));
    Tenths(3);
    EXPECT_NEAR(director_->time(), 0.3, 1e-6);
    EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"frame a 0.1 1 -", "frame a 0.2 1 -", "frame a 0.3 1 -"}));
    director_->Play();  // already playing: nothing
    EXPECT_EQ(played, 1);
}

// Starts at 0.9 of a one-second timeline and runs 12 tenths, well past the end. Hold stays at 1
// and goes on playing, Loop starts over, and None stops, drops its graph and returns to the
// initial time.
TEST_F(PlayableDirectorTest, WrapModesAtTheEnd) {
    struct Case {
        DirectorWrapMode mode;
        double timeAfter;
        PlayState state;
        bool graph;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {DirectorWrapMode::Hold, 1.0, PlayState::Playing, true, {"frame a 1 1 -"}},
        {DirectorWrapMode::Loop, 0.45, PlayState::Playing, true, {"frame a 0.45 1 -"}},
        {DirectorWrapMode::None, 0.25, PlayState::Paused, false, {"pause a", "stop a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        director_->set_playableAsset(OneClip());
        director_->set_extrapolationMode(c.mode);
        director_->set_initialTime(0.25);  // where a stopped director starts
        // Loop goes back to 0.25 once the time has passed 1, without the overshoot: 1.0 after
        // frame 1, 0.25 after frame 2, 0.95 after frame 9, 0.25 after frame 10 and 0.45 after
        // frame 12.
        director_->set_time(0.9);
        int stopped = 0;
        const uint64_t id = director_->AddStoppedListener([&](PlayableDirector&) { ++stopped; });
        director_->Play();
        Tenths(12);
        EXPECT_NEAR(director_->time(), c.timeAfter, 1e-6);
        EXPECT_EQ(director_->state(), c.state);
        EXPECT_EQ(director_->playableGraph().IsValid(), c.graph);
        EXPECT_EQ(stopped, c.graph ? 0 : 1);
        auto lines = journal_.Take();
        // Asserted first, because the next line steps back from the end by the length of the tail.
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()), c.tail);
        // The listener refers to a counter that ends with this pass of the loop, so it must go
        // before the next one.
        director_->RemoveListener(id);
        director_->set_playableAsset(nullptr);
        // Throws away whatever lines came from dropping the timeline, so the next case starts with
        // an empty journal.
        journal_.Take();
    }
}

// Clip a covers 0 to 2 and b covers 1 to 3, so they blend between 1 and 2. At 1.75 b is three
// quarters in: weight 0.75 for b and 0.25 for a. Past 2 only b is left, at full weight.
TEST_F(PlayableDirectorTest, OverlappingClipsCrossFadeAndTracksPassTheirBinding) {
    auto t = std::make_shared<TimelineAsset>();
    // b is given first on purpose: the expected lines still run in order of start time.
    TrackAsset* track = t->AddTrack("T", "Playable", {Clip(1, 2, "b"), Clip(0, 2, "a")});
    t->AddTrack("Muted", "Playable", {Clip(0, 3, "m")})->muted = true;
    director_->set_playableAsset(t);
    GameObject* hero = GameObject::Create("Hero");
    // The binding belongs to the track, and each clip on it receives Hero as its player data.
    director_->SetGenericBinding(track, hero);
    director_->set_time(1.5);
    director_->Evaluate();
    EXPECT_EQ(director_->state(), PlayState::Paused);  // evaluated, not played
    EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"start a", "start b", "play a", "frame a 1.5 0.5 Hero",
                                                         "play b", "frame b 0.5 0.5 Hero"}));
    director_->set_time(1.75);
    director_->Evaluate();
    EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"frame a 1.75 0.25 Hero", "frame b 0.75 0.75 Hero"}));
    director_->set_time(2.5);
    director_->Evaluate();
    EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"pause a", "frame b 1.5 1 Hero"}));
    EXPECT_EQ(director_->duration(), 3);
    // A muted track is still listed as an output, though none of its clip's callbacks appear in
    // the journal.
    ASSERT_EQ(t->outputs().size(), 2u);
    EXPECT_EQ(t->outputs()[1].streamName, "Muted");
}

// The root's speed multiplies whichever clock is chosen. Two frames at speed 2 give 0.1 * 2 * 2 =
// 0.4, and one unscaled frame adds 0.2 to reach 0.6. In Manual mode frames add nothing.
TEST_F(PlayableDirectorTest, RootSpeedAndTheUnscaledClock) {
    director_->set_playableAsset(OneClip());
    director_->Play();
    director_->playableGraph().GetRootPlayable(0)->SetSpeed(2);
    Tenths(2);
    EXPECT_NEAR(director_->time(), 0.4, 1e-6);

    Time::set_timeScale(0);
    Tenths(2);
    EXPECT_NEAR(director_->time(), 0.4, 1e-6);  // game time stands still
    director_->set_timeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
    Tenths(1);
    EXPECT_NEAR(director_->time(), 0.6, 1e-6);
    director_->set_timeUpdateMode(DirectorUpdateMode::Manual);
    Tenths(1);
    EXPECT_NEAR(director_->time(), 0.6, 1e-6);
    // Back to normal speed, so the stopped clock isn't left behind.
    Time::set_timeScale(1);
    EXPECT_EQ(director_->playableGraph().GetRootPlayable(1), nullptr);
}

// Pause keeps the graph and the time; Stop ends the graph and puts the time back to the initial
// 0.5.
TEST_F(PlayableDirectorTest, PauseResumeAndStopReachTheClips) {
    director_->set_playableAsset(OneClip());
    director_->set_initialTime(0.5);
    director_->Play();
    Tenths(1);
    journal_.Take();
    director_->Pause();
    Tenths(3);
    EXPECT_NEAR(director_->time(), 0.6, 1e-6);
    director_->Resume();
    Tenths(1);
    // There is no second "start a", since Resume carries on with the same graph, and the three
    // paused frames wrote nothing. The first frame line after it is 0.7, one tenth past the 0.6
    // where it paused.
    EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"pause a", "play a", "frame a 0.7 1 -"}));
    director_->Stop();
    EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"pause a", "stop a"}));
    EXPECT_FALSE(director_->playableGraph().IsValid());
    // Asking a graph that has ended for a root gives null.
    EXPECT_EQ(director_->playableGraph().GetRootPlayable(0), nullptr);
    EXPECT_EQ(director_->time(), 0.5);
}

// Stops the director while the graph is halfway through an evaluation. b gets no frame after its
// "play b", but it already counts as playing, so it is paused too. Both clips are paused before
// either is stopped.
TEST_F(PlayableDirectorTest, AClipThatStopsTheDirectorMidEvaluationEndsItCleanly) {
    auto t = std::make_shared<TimelineAsset>();
    t->AddTrack("T", "Playable", {Clip(0, 1, "a"), Clip(0.5, 1, "b")});
    director_->set_playableAsset(t);
    journal_.onLine = [&](const std::string& l) {
        if (l == "play b") director_->Stop();
    };
    director_->set_time(0.75);
    director_->Evaluate();
    EXPECT_EQ(journal_.Take(),
              (std::vector<std::string>{"start a", "start b", "play a", "frame a 0.75 0.5 -", "play b", "pause a",
                                        "pause b", "stop a", "stop b"}));
    EXPECT_FALSE(director_->playableGraph().IsValid());
    // Cleared before the director plays again, or a later "play b" would stop the new graph as
    // well.
    journal_.onLine = nullptr;
    director_->Play();  // a new graph
    EXPECT_TRUE(director_->playableGraph().IsValid());
}

// An exposed name is looked up on the director, with the default value as the fallback when
// nothing is set for it. The result is fixed for the life of the graph.
TEST_F(PlayableDirectorTest, ExposedReferencesResolveByNameWhenTheGraphIsBuilt) {
    auto t = std::make_shared<TimelineAsset>();
    TimelineClip c = Clip(0, 1, "a");
    // The clip is copied into the track, but the copy shares this asset, so the pointer shows what
    // the director's graph makes.
    auto* asset = static_cast<RecordingAsset*>(c.asset.get());
    GameObject* fallback = GameObject::Create("Fallback");
    asset->target.exposedName = "key";
    asset->target.defaultValue = Ref<Object>(fallback);
    t->AddTrack("T", "Playable", {c});
    director_->set_playableAsset(t);
    director_->Evaluate();
    EXPECT_EQ(asset->made->target().get(), fallback);

    GameObject* model = GameObject::Create("Model");
    director_->SetReferenceValue("key", model);
    director_->Evaluate();  // the built graph keeps what it resolved
    EXPECT_EQ(asset->made->target().get(), fallback);
    director_->RebuildGraph();
    EXPECT_EQ(asset->made->target().get(), model);
    bool valid = false;
    EXPECT_EQ(director_->GetReferenceValue("key", valid), model);
    EXPECT_TRUE(valid);
    director_->ClearReferenceValue("key");
    // valid tells a name without an entry from one that is set, which the null result alone could
    // not.
    EXPECT_EQ(director_->GetReferenceValue("key", valid), nullptr);
    EXPECT_FALSE(valid);
}

// Reads a whole director from data: tracks are bound by name, and "who" leads from the clip's
// target to the references table. Names of objects are looked up from root, which is why Hero is
// made its child.
TEST_F(PlayableDirectorTest, AuthoredDirectorTakesItsTimelineBindingsAndReferences) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetParent(root->transform(), false);
    auto* d = root->AddComponent<PlayableDirector>();
    const auto fields = nlohmann::json::parse(R"({
      "playOnAwake": false, "extrapolationMode": "Loop", "timeUpdateMode": 2, "initialTime": 0.5,
      "playableAsset": {"name": "Cut", "tracks": [
        {"name": "Hero Track", "clips": [{"start": 0, "duration": 2,
          "asset": {"type": "Test.RecordingAsset", "data": {"label": "h", "target": {"exposedName": "who"}}}}]}]},
      "bindings": {"Hero Track": {"$object": "Hero"}, "Nope": null},
      "references": {"who": {"$object": "Hero"}}})");
    // Cleared so that the message found below can only come from this call.
    console_->Clear();
    d->ApplyTemplateData(fields, TemplateScope(root));
    // A binding for an unknown track is reported and skipped; the rest of the data still takes
    // effect.
    EXPECT_TRUE(console_->Contains("no track named Nope to bind"));
    ASSERT_TRUE(d->playableAsset());
    EXPECT_EQ(d->playableAsset()->name(), "Cut");
    EXPECT_EQ(d->extrapolationMode(), DirectorWrapMode::Loop);
    EXPECT_EQ(d->timeUpdateMode(), DirectorUpdateMode::UnscaledGameTime);
    EXPECT_EQ(d->time(), 0.5);
    EXPECT_EQ(d->GetGenericBinding(d->playableAsset()->FindTrack("Hero Track")), hero);
    d->Evaluate();
    // The first evaluation is at 0.5, because the initial time also became the current time.
    EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"start h", "play h", "frame h 0.5 1 Hero"}));
}

// Each faulty timeline must give null and a reason that names the faulty part.
TEST_F(PlayableDirectorTest, MalformedTimelinesAreRefusedWithTheReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"tracks": [{"name": "A", "clips": [{"start": -1}]}]})", "track A: \"start\" is not a finite number"},
        {R"({"tracks": [{"name": "A", "clips": [{"asset": {"type": "No.Such"}}]}]})", "unknown clip asset class No.Such"},
        {R"({"tracks": [{"name": "A", "clips": [{"asset": {}}]}]})", "needs a \"type\" text"},
        {R"({"tracks": 3})", "\"tracks\" is a list"},
        {R"({"tracks": [{"name": "A", "muted": 1}]})", "\"muted\" is not a flag"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(TimelineAsset::FromJson(nlohmann::json::parse(c.json), TemplateScope(), error), nullptr) << c.json;
        // Looks for the reason inside the message, so the message may say more around it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The object is shown only while its clip plays, from 0.5 to 1. The checks fall at 0.4, 0.6 and
// 1.1, clear of both edges.
TEST_F(PlayableDirectorTest, ControlClipsShowTheirObjectWhileTheyPlay) {
    GameObject* model = GameObject::Create("Model");
    model->SetActive(false);
    auto control = std::make_shared<ControlPlayableAsset>();
    control->sourceGameObject.exposedName = "m";
    TimelineClip c;
    c.start = 0.5;
    c.duration = 0.5;
    c.asset = control;
    auto t = std::make_shared<TimelineAsset>();
    // Keeps the timeline running to 2, so at 1.1 it is the end of the clip that hides the model
    // and not the end of the timeline.
    t->fixedDuration = 2;
    t->AddTrack("Control Track (1)", "Control", {c});
    director_->set_playableAsset(t);
    // Set before Play, because the name is resolved when the graph is built.
    director_->SetReferenceValue("m", model);
    director_->Play();
    Tenths(4);
    EXPECT_FALSE(model->activeSelf());
    Tenths(2);
    EXPECT_TRUE(model->activeSelf());
    Tenths(5);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(director_->duration(), 2);
}

}  // namespace
