/*
 * Steps timelines by hand and checks what they do to a unit's renderer, to a director's clock, to
 * an object's active flag and to track bindings. The GPU clip tests build a unit with a recording
 * renderer, put one clip on a director of its own and evaluate chosen times, so the control path
 * runs from director to clip behaviour to player to renderer, where strings are logged. The rewind
 * and camera tests advance whole engine frames instead. The frame skip numbers and the time scale
 * are static state shared by the tests, so whoever changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/GPUAnimationPlayableAsset.h"
#include "animation/GPUSkipFrameController.h"
#include "animation/MyActivationPlayableAsset.h"
#include "animation/TimeLineInvertedControl.h"
#include "animation/XTimeline.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"

namespace {

using namespace vaskor;
using animation::AnimationPlayer;
using engine::DirectorWrapMode;
using engine::PlayableDirector;
using engine::TimelineAsset;
using engine::TimelineClip;

// Builds a GPU-skinned record at 30 frames a second, so 30 frames last one second and a time t
// falls on frame floor(t * 30). The tests pick times such as 0.11 or 0.31, a little past a frame
// boundary, so that rounding can't move them to the neighbouring frame.
std::shared_ptr<animation::GPUSkinnedAnimationMetadata> GpuClip(const std::string& name, int frames, bool loop) {
    auto c = std::make_shared<animation::GPUSkinnedAnimationMetadata>();
    c->AnimationName = name;
    c->TotalFrame = frames;
    c->FrameStep = 1.0f / 30;
    c->Loop = loop;
    return c;
}

// Records the timeline forms too: "tl frame N", "tl pre N", "tl cur <clip>",
// "tl prev <clip>" ("none" for a cleared slot).
class TimelineRenderer : public test::RecordingRenderer {
public:
    // The forms without an override here stay with the base recorder. The "tl " prefix is what
    // sets the timeline entries apart in the shared call list, so a new override needs it too.
    void PlayAnimationFrame_Timeline(int f) override { calls.push_back("tl frame " + std::to_string(f)); }
    void PlayBlendAnimationFrame_Timeline(int f) override { calls.push_back("tl pre " + std::to_string(f)); }
    void SetPreAnimMetaData_Timeline(const animation::ClipRecord& r) override {
        calls.push_back("tl prev " + (r ? r->AnimationName : std::string("none")));
    }
    void SetCurrAnimMetaData_Timeline(const animation::ClipRecord& r) override {
        calls.push_back("tl cur " + (r ? r->AnimationName : std::string("none")));
    }
    // Keeps the order of the calls but drops those without the "tl " prefix, so a test can compare
    // the whole result and also notice an extra timeline call.
    std::vector<std::string> Timeline() const {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.rfind("tl ", 0) == 0) out.push_back(c);
        return out;
    }
};

class TimelineGlueTest : public test::AnimationTest {
protected:
    // The skip number is static and outlives the fixture. Left at 2, it would make the next test's
    // evaluations drop out without a trace.
    void TearDown() override {
        GPUAnimationBehaviour::GPUSkipFrameNumber = 0;
        AnimationTest::TearDown();
    }

    // Only a view for the test: the renderer pointer is the component added to the unit's model,
    // not an object to delete.
    struct GpuUnit {
        Unit unit;
        TimelineRenderer* renderer = nullptr;
    };
    // Makes an awake unit whose aliases equal the clip names, so a timeline clip can name a record
    // directly. The aliases are read from the clips before these are moved into the renderer, and
    // the renderer is attached before waking. Calls logged while waking are cleared, which leaves
    // the log to the timeline alone.
    static GpuUnit MakeGpuUnit(std::vector<animation::ClipRecord> clips) {
        std::vector<animation::Alias> aliases;
        for (auto& c : clips) aliases.push_back({c->AnimationName, c->AnimationName});
        GpuUnit g;
        static int serial = 0;  // renderers share manifests by identity
        g.unit = MakeUnit("Unit", "tl" + std::to_string(++serial), aliases);
        g.renderer = g.unit.model->AddComponent<TimelineRenderer>();
        g.renderer->clips = std::move(clips);
        g.unit.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(g.renderer);
        Wake(g.unit);
        g.renderer->ClearCalls();
        return g;
    }

    // A director on a new object with one GPU clip over [start, start + length)
    // that names the player through the exposed reference "unit".
    static PlayableDirector* GpuDirector(AnimationPlayer* player, const std::string& alias, bool loop,
                                         int freeFrame = 0, int startFrame = 0, double start = 0, double length = 2) {
        // The clip does not hold the player itself. It holds the name "unit", which the director
        // resolves, so the name here and the one given to SetReferenceValue below must match or
        // the clip finds no player.
        auto asset = std::make_shared<GPUAnimationPlayableAsset>();
        asset->AnimationPlayer.exposedName = "unit";
        asset->AnimationName = alias;
        asset->IsLoop = loop;
        asset->freeFrame = freeFrame;
        asset->startFrame = startFrame;
        TimelineClip c;
        c.start = start;
        c.duration = length;
        c.asset = asset;
        auto t = std::make_shared<TimelineAsset>();
        t->AddTrack("GPU", "Playable", {c});
        auto* d = engine::GameObject::Create("Director")->AddComponent<PlayableDirector>();
        d->set_playableAsset(t);
        // The reference is to the player's game object, not to the player component.
        d->SetReferenceValue("unit", player->gameObject());
        return d;
    }
    // Samples one moment without playing: the time is set first because Evaluate works on the
    // director's current time. No engine frame passes, so a test can jump to any time in any
    // order.
    static void At(PlayableDirector* d, double t) {
        d->set_time(t);
        d->Evaluate();
    }

    // A director over a fixed-length timeline without clips.
    static PlayableDirector* PlainDirector(engine::GameObject* go, double duration) {
        // With no clips to derive a length from, the fixed duration is what gives the rewind an
        // end to start from.
        auto t = std::make_shared<TimelineAsset>();
        t->fixedDuration = duration;
        auto* d = go->AddComponent<PlayableDirector>();
        d->set_playableAsset(t);
        return d;
    }
};

// --- rewinding

TEST_F(TimelineGlueTest, RewindFromTheEndDownToTheTarget) {
    auto* go = engine::GameObject::Create("Cut");
    PlayableDirector* d = PlainDirector(go, 1);
    auto* rewind = go->AddComponent<animation::TimeLineInvertedControl>();
    rewind->Init(d, 0, 0.5);
    EXPECT_DOUBLE_EQ(d->time(), 1);  // time 0: the end
    EXPECT_TRUE(d->playableGraph().IsValid());
    EXPECT_TRUE(rewind->IsRewinding());
    // Two frames of 0.1 s take the time from 1 to 0.8. The ten that follow would lead to -0.2, so
    // they prove that the rewind stops at 0.5 instead of running through it.
    Frames(2, 0.1);
    EXPECT_NEAR(d->time(), 0.8, 1e-5);
    Frames(10, 0.1);
    EXPECT_DOUBLE_EQ(d->time(), 0.5);  // lands on the target exactly
    EXPECT_FALSE(rewind->IsRewinding());
    EXPECT_EQ(d->state(), engine::PlayState::Paused);
}

TEST_F(TimelineGlueTest, RewindStartConditions) {
    // The first number is counted back from the end: with a duration of 2, a time of 0.5 starts at
    // 1.5. The target is an ordinary time on the timeline and is kept within 0 and the duration,
    // so 5 becomes 2 and -3 becomes 0. A kept target of 2 already lies above the start of 1.5,
    // which leaves nothing to rewind.
    struct Case {
        const char* what;
        double time, target;
        bool active, loop;
        double timeAtInit, targetKept;
        bool rewinding;
    };
    const Case cases[] = {
        {"target above the duration ends at once", 0.5, 5, true, false, 1.5, 2, false},
        {"an inactive director's object gets its time only", 0.5, 0, false, false, 1.5, 0, false},
        {"a negative target is clamped to 0", 0, -3, true, false, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = engine::GameObject::Create("Cut");
        PlayableDirector* d = PlainDirector(go, 2);
        auto* rewind = go->AddComponent<animation::TimeLineInvertedControl>();
        // Has to come before Init, since whether the object is active at that call decides if a
        // rewind begins.
        go->SetActive(c.active);
        rewind->Init(d, c.time, c.target);
        EXPECT_DOUBLE_EQ(d->time(), c.timeAtInit);
        EXPECT_FLOAT_EQ(rewind->_targetTime, c.targetKept);
        EXPECT_EQ(rewind->IsRewinding(), c.rewinding);
        Frames(3, 0.1);
        // A rewind that did not begin must also leave the time alone in later frames, not just
        // report that it isn't running.
        if (!c.rewinding) EXPECT_DOUBLE_EQ(d->time(), c.timeAtInit);
    }
}

TEST_F(TimelineGlueTest, ALoopingRewindJumpsToTheEndPastTheTargetAndGoesOn) {
    auto* go = engine::GameObject::Create("Cut");
    PlayableDirector* d = PlainDirector(go, 1);
    // The wrap mode of the director is what selects looping. The same step past the target would
    // otherwise end the rewind on the target.
    d->set_extrapolationMode(DirectorWrapMode::Loop);
    auto* rewind = go->AddComponent<animation::TimeLineInvertedControl>();
    rewind->Init(d, 0.2, 0.45);  // from 0.8
    Frames(3, 0.1);               // 0.7, 0.6, 0.5
    EXPECT_NEAR(d->time(), 0.5, 1e-5);
    Frames(1, 0.1);  // 0.4 is past the target: back to the end
    EXPECT_DOUBLE_EQ(d->time(), 1);
    // Counting goes on from the end itself, 1 to 0.9 to 0.8, and not from the 0.8 that Init
    // started at, so the offset applies to the first round only.
    Frames(2, 0.1);
    EXPECT_NEAR(d->time(), 0.8, 1e-5);
    EXPECT_TRUE(rewind->IsRewinding());
}

TEST_F(TimelineGlueTest, OneRewindAtATime) {
    auto* go = engine::GameObject::Create("Cut");
    PlayableDirector* d = PlainDirector(go, 2);
    auto* rewind = go->AddComponent<animation::TimeLineInvertedControl>();
    rewind->Init(d, 0, 0);
    rewind->Init(d, 0, 0);  // the first rewind stops: one frame's time a frame
    // Four frames of 0.1 s take 0.4 off the 2 seconds. Two rewinds running side by side would take
    // off 0.8 and leave 1.2.
    Frames(4, 0.1);
    EXPECT_NEAR(d->time(), 1.6, 1e-5);
    rewind->set_enabled(false);  // switched off: the rewind stops
    EXPECT_FALSE(rewind->IsRewinding());
    Frames(3, 0.1);
    EXPECT_NEAR(d->time(), 1.6, 1e-5);
    // Enabled again so that the null director is the only reason left for not rewinding.
    rewind->set_enabled(true);
    rewind->Init(nullptr, 0, 0);  // no director: nothing to rewind
    EXPECT_FALSE(rewind->IsRewinding());
}

TEST_F(TimelineGlueTest, ADirectorOnUnscaledTimeRewindsInRealTime) {
    auto* go = engine::GameObject::Create("Cut");
    PlayableDirector* d = PlainDirector(go, 1);
    d->set_timeUpdateMode(engine::DirectorUpdateMode::UnscaledGameTime);
    auto* rewind = go->AddComponent<animation::TimeLineInvertedControl>();
    // At half speed two frames of 0.1 s are only 0.1 s of game time, which would leave the
    // director at 0.9. The expected 0.8 shows that the full 0.2 s was used.
    engine::Time::set_timeScale(0.5f);
    rewind->Init(d, 0, 0);
    Frames(2, 0.1);
    EXPECT_NEAR(d->time(), 0.8, 1e-5);
    // The time scale is global, so it goes back to 1 for the tests that follow.
    engine::Time::set_timeScale(1);
}

// --- GPU animation clips

TEST_F(TimelineGlueTest, FreeFramesDelayTheAnimationAndTheEndHoldsOrWraps) {
    // The shown frame is the clip's frame less the free frames. At 0.33 that is 9 - 10, still
    // waiting; at 0.51 it is 15 - 10 = 5; at 1.31 it is 39 - 10 = 29, the last of 30. At 1.41 the
    // result 32 is out of range: a non-looping clip sends nothing and a looping one takes 32
    // modulo 30.
    struct Case {
        bool loop;
        double t;
        std::vector<std::string> shown;
    };
    // freeFrame 10 at 1/30 s: nothing for the first third of a second.
    const Case cases[] = {
        {false, 0.0, {}},           {false, 0.2, {}},           {false, 0.33, {}},
        {false, 0.34, {"tl frame 0"}}, {false, 0.51, {"tl frame 5"}}, {false, 1.31, {"tl frame 29"}},
        {false, 1.41, {}},  // past the animation: the last frame stays
        {true, 1.41, {"tl frame 2"}},  // looping: wraps (42 - 10 = 32 -> 2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " t " << c.t);
        // A new unit and director for each case, so no case sees a frame or a stopped behaviour
        // left by the one before.
        GpuUnit g = MakeGpuUnit({GpuClip("run", 30, c.loop)});
        PlayableDirector* d = GpuDirector(g.unit.player, "run", c.loop, 10);
        At(d, c.t);
        // Only the placed frames matter here, so entries about metadata slots or the previous clip
        // are left out of the comparison.
        std::vector<std::string> shown;
        for (auto& s : g.renderer->Timeline())
            if (s.rfind("tl frame", 0) == 0) shown.push_back(s);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(g.unit.player->timelineMode);
        // Stopping must undo both things the clip did to the player: switch it out of timeline
        // mode and take the behaviour off its list. Otherwise the unit would stay under the
        // control of a timeline that has ended.
        d->Stop();
        EXPECT_FALSE(g.unit.player->timelineMode);
        EXPECT_TRUE(g.unit.player->animBehaviour.empty());
    }
}

TEST_F(TimelineGlueTest, StartFrameOffsetsAndANonLoopingClipStopsPlacingFrames) {
    GpuUnit g = MakeGpuUnit({GpuClip("run", 30, false)});
    PlayableDirector* d = GpuDirector(g.unit.player, "run", false, 0, 25);
    At(d, 0.11);  // frame 3 + 25
    At(d, 0.21);  // 31: past the end
    // One entry for two evaluations: the second computes 6 + 25 = 31, beyond the 30 frames, and
    // places nothing, so the renderer keeps frame 28.
    EXPECT_EQ(g.renderer->Timeline(), (std::vector<std::string>{"tl frame 28"}));
    auto& b = *g.unit.player->animBehaviour.front();
    EXPECT_FALSE(b.execute);
    // The behaviour's own frame is counted before the start offset is added, so it reads 6 and not
    // 31.
    EXPECT_EQ(b.frame, 6);
    EXPECT_EQ(g.unit.player->CurrentName, "run");
}

TEST_F(TimelineGlueTest, ClipsInARowBlendFromTheFirstIntoTheSecondAndAThirdPushesTheOldestOut) {
    GpuUnit g = MakeGpuUnit({GpuClip("run", 30, true), GpuClip("walk", 30, true), GpuClip("die", 30, false)});
    AnimationPlayer* p = g.unit.player;
    // Each clip gets a director of its own on the same player, so the test decides the order in
    // which clips enter and can move their times independently.
    PlayableDirector* first = GpuDirector(p, "run", true);
    PlayableDirector* second = GpuDirector(p, "walk", true);
    PlayableDirector* third = GpuDirector(p, "die", false);
    At(first, 0.11);
    At(second, 0.21);
    ASSERT_EQ(p->animBehaviour.size(), 2u);
    // Held apart from the list because the entries shift: the checks below follow the same two
    // behaviours after the third clip has entered.
    auto a = p->animBehaviour[0];
    auto b = p->animBehaviour[1];
    // The pass tells a behaviour which slot it feeds: 1 is the clip blended from, 0 the current
    // one. The older entry stands first in the list.
    EXPECT_EQ(a->pass, 1);
    EXPECT_EQ(b->pass, 0);
    EXPECT_EQ(p->PreMetadata()->AnimationName, "run");
    EXPECT_EQ(p->CurrentMetadata()->AnimationName, "walk");
    g.renderer->ClearCalls();
    // Frames go to the slot of the behaviour's pass: 0.31 s is frame 9 for the previous clip and
    // 0.41 s is frame 12 for the current one. The order of the log is the order of the two
    // evaluations.
    At(first, 0.31);
    At(second, 0.41);
    EXPECT_EQ(g.renderer->Timeline(), (std::vector<std::string>{"tl pre 9", "tl frame 12"}));
    EXPECT_EQ(g.renderer->weights, (std::vector<float>{1.0f}));  // only the current clip sets the weight

    // The list holds two behaviours at most here. With "die" entering, "run" loses its data and
    // leaves, and "walk" moves from current to previous, changing its pass from 0 to 1.
    At(third, 0);
    ASSERT_EQ(p->animBehaviour.size(), 2u);
    EXPECT_EQ(a->data, nullptr);  // pushed out
    EXPECT_EQ(p->animBehaviour[0], b);
    EXPECT_EQ(b->pass, 1);
    EXPECT_EQ(p->animBehaviour[1]->pass, 0);
    EXPECT_EQ(p->PreMetadata()->AnimationName, "walk");
    EXPECT_EQ(p->CurrentMetadata()->AnimationName, "die");

    // Leaving a clip clears its slot: the previous one here.
    g.renderer->ClearCalls();
    // This is the "walk" behaviour, now with pass 1, so the previous slot is emptied while "die"
    // remains in the current one.
    second->Stop();
    EXPECT_EQ(g.renderer->Timeline(), (std::vector<std::string>{"tl prev none"}));
    EXPECT_EQ(p->animBehaviour.size(), 1u);
    // The first of two timelines on the unit to stop clears its timeline mode.
    EXPECT_FALSE(p->timelineMode);
}

TEST_F(TimelineGlueTest, SkipNumberLetsOneEvaluationInNPlusOneWork) {
    GpuUnit g = MakeGpuUnit({GpuClip("run", 30, true)});
    PlayableDirector* d = GpuDirector(g.unit.player, "run", true);
    GPUAnimationBehaviour::GPUSkipFrameNumber = 2;
    // The times are 0.01, 0.11 up to 0.51. With a skip number of 2 the first and the fourth
    // evaluation work, at 0.01 s (frame 0) and 0.31 s (frame 9); the other four send nothing.
    for (int i = 0; i < 6; ++i) At(d, 0.01 + 0.1 * i);
    EXPECT_EQ(g.renderer->Timeline(), (std::vector<std::string>{"tl frame 0", "tl frame 9"}));
}

TEST_F(TimelineGlueTest, WithoutAPlayerOrAGpuClipTheClipDoesNothing) {
    GpuUnit g = MakeGpuUnit({test::Clip("baked", 30, 1.0f / 30)});  // not a GPU-skinned record
    PlayableDirector* d = GpuDirector(g.unit.player, "baked", true);
    At(d, 0.5);
    // The behaviour still joins the player's list, but its data stays null because the record is
    // not of the GPU kind. Code that walks the list has to expect such entries.
    EXPECT_EQ(g.unit.player->animBehaviour.front()->data, nullptr);
    EXPECT_TRUE(g.renderer->Timeline().empty());
    d->ClearReferenceValue("unit");
    // The clip looks up its reference when the graph is built, so clearing the name takes effect
    // with this rebuild. Without a player there is no list to join, and the old entry is gone.
    d->RebuildGraph();
    At(d, 0.6);
    EXPECT_EQ(g.unit.player->animBehaviour.size(), 0u);

    // A GPU record without frames (or without a frame step) shows nothing
    // instead of dividing by zero.
    for (auto [frames, step] : {std::pair{0, 1.0f / 30}, std::pair{30, 0.0f}}) {
        auto empty = GpuClip("empty", frames, true);
        empty->FrameStep = step;
        GpuUnit e = MakeGpuUnit({empty});
        PlayableDirector* ed = GpuDirector(e.unit.player, "empty", true);
        At(ed, 0.5);
        // The record itself is accepted, unlike the baked one above, so it is the frame
        // computation that has to cope with a zero count or a zero step.
        EXPECT_NE(e.unit.player->animBehaviour.front()->data, nullptr);
        EXPECT_TRUE(e.renderer->Timeline().empty());
    }
}

TEST_F(TimelineGlueTest, ActivationClipHidesItsObjectWhilePlaying) {
    for (bool isActive : {true, false}) {
        auto* target = engine::GameObject::Create("Target");
        auto asset = std::make_shared<animation::MyActivationPlayableAsset>();
        // No exposed name is set and nothing is bound on the director, so the target comes from
        // the default value.
        asset->target.defaultValue = engine::Ref<engine::Object>(target);
        asset->isActive = isActive;
        TimelineClip c;
        c.start = 0.5;
        c.duration = 0.5;
        c.asset = asset;
        auto t = std::make_shared<TimelineAsset>();
        // The clip covers 0.5 to 1. A longer fixed duration leaves room at 1.5 to look at the
        // state after the clip.
        t->fixedDuration = 2;
        t->AddTrack("A", "Playable", {c});
        auto* d = engine::GameObject::Create("Director")->AddComponent<PlayableDirector>();
        d->set_playableAsset(t);
        At(d, 0.2);
        EXPECT_TRUE(target->activeSelf());
        At(d, 0.7);
        EXPECT_FALSE(target->activeSelf());
        At(d, 1.5);
        // The flag does not affect the time inside the clip, where the object is hidden in both
        // runs. It decides only the state that the clip leaves behind.
        EXPECT_EQ(target->activeSelf(), isActive);
    }
}

// --- frame skipping by zoom

TEST_F(TimelineGlueTest, SkipControllerFollowsTheOrthographicSize) {
    auto* go = engine::GameObject::Create("Camera");
    // Inactive while it is put together, so the controller wakes with both sizes already set.
    go->SetActive(false);
    auto* cam = go->AddComponent<engine::Camera>();
    auto* ctrl = go->AddComponent<GPUSkipFrameController>();
    ctrl->mStartSize = 10;
    ctrl->mEndSize = 30;
    go->SetActive(true);
    struct Step {
        float size;
        int skip;
    };
    // The skip number is the size, held between 10 and 30, less the start size: 20 gives 10, 40
    // counts as 30 and gives 20, and 10 gives 0.
    const Step steps[] = {{20, 10}, {40, 20}, {25, 15}, {10, 0}};
    for (const Step& s : steps) {
        cam->set_orthographicSize(s.size);
        Frame();
        // The player and the timeline behaviour each have a static number of their own, and the
        // controller must keep the two equal.
        EXPECT_EQ(AnimationPlayer::GPUSkipFrameNumber, s.skip) << s.size;
        EXPECT_EQ(GPUAnimationBehaviour::GPUSkipFrameNumber, s.skip) << s.size;
    }
    EXPECT_EQ(ctrl->camera.get(), cam);
    // Reset once: a number set by someone else stays while zoomed in.
    AnimationPlayer::GPUSkipFrameNumber = 3;
    // The size is still at or below the start size, as in the last step, so the controller has no
    // reset left to do and the 3 survives. Zooming out again overwrites it with 20 - 10.
    cam->set_orthographicSize(5);
    Frame();
    EXPECT_EQ(AnimationPlayer::GPUSkipFrameNumber, 3);
    cam->set_orthographicSize(20);
    Frame();
    EXPECT_EQ(AnimationPlayer::GPUSkipFrameNumber, 10);
    engine::Object::Destroy(go);
    // Destroy takes effect during the frame, not at the call, so one more frame runs before the
    // numbers are read. Both must be 0 by then, or animations would go on skipping with no
    // controller left to change it.
    Frame();
    EXPECT_EQ(AnimationPlayer::GPUSkipFrameNumber, 0);
    EXPECT_EQ(GPUAnimationBehaviour::GPUSkipFrameNumber, 0);
}

// --- scripts' timeline component

TEST_F(TimelineGlueTest, XTimelineBindsTracksByName) {
    auto t = std::make_shared<TimelineAsset>();
    t->AddTrack("Hero", "Animation", {});
    t->AddTrack("Hero", "Animation", {});  // a repeated stream name: the first stays
    t->AddTrack("Cam", "Animation", {});
    auto* root = engine::GameObject::Create("Cut");
    // Kept inactive until the director has its asset, since XTimeline collects the track names
    // when it wakes. The director sits on a child, so the lookup must reach below the component's
    // own object.
    root->SetActive(false);
    auto* child = engine::GameObject::Create("Director");
    child->transform()->SetParent(root->transform(), false);
    auto* d = child->AddComponent<PlayableDirector>();
    // Without this the director could start by itself, and the state checks after Play would prove
    // nothing.
    d->playOnAwake = false;
    d->set_playableAsset(t);
    auto* xt = root->AddComponent<animation::XTimeline>();
    root->SetActive(true);
    EXPECT_EQ(xt->Director(), d);
    EXPECT_EQ(xt->Asset(), t);
    // Three tracks but two names. The second "Hero" is reported on the console and left out, so
    // binding by name reaches the first one only.
    EXPECT_EQ(xt->trackNamesMap.size(), 2u);
    EXPECT_TRUE(console_->Contains("XTimeline.Awake add trackName to trackNamesMap is repeat!Hero"));

    auto* hero = engine::GameObject::Create("HeroModel");
    xt->SetBinding("Hero", hero);
    xt->SetBinding("Nobody", hero);  // nothing
    EXPECT_EQ(xt->GetBinding("Hero"), hero);
    EXPECT_EQ(d->GetGenericBinding(t->tracks[0].get()), hero);
    EXPECT_EQ(d->GetGenericBinding(t->tracks[1].get()), nullptr);
    // An unknown name is ignored when binding and gives null when asked for, so a script may use
    // names that a timeline lacks.
    EXPECT_EQ(xt->GetBinding("Nobody"), nullptr);
    xt->SetBinding("Cam", engine::GameObject::Create("CamObj")->AddComponent<engine::Camera>());  // not a scene object
    EXPECT_EQ(xt->GetBinding("Cam"), nullptr);

    xt->Play();
    EXPECT_EQ(d->state(), engine::PlayState::Playing);
    xt->Pause();
    EXPECT_EQ(d->state(), engine::PlayState::Paused);
    xt->Resume();
    EXPECT_EQ(d->state(), engine::PlayState::Playing);
    xt->Stop();
    // Pause kept the graph for Resume to continue; Stop destroys it.
    EXPECT_FALSE(d->playableGraph().IsValid());
}

}  // namespace
