// The player's clock, cross-fades, callbacks and failure handling, over a
// renderer that records what it is asked to show.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AnimationFixture.h"

namespace {

using namespace vaskor;
using animation::AnimationPlayer;
using test::Clip;

// Adds nothing to the base fixture, whose SetUp and TearDown reset the shared animation state
// around each test. Units from RecordingUnit are already awake and play their first clip from
// frame 0, with the calls of the wake-up cleared, so a Play of another clip normally starts a
// cross-fade. Time moves only through StepClock.
class AnimationPlayerTest : public test::AnimationTest {};

// Frame steps are powers of two so that the clock's sums are exact.
constexpr float kStep = 0.25f;

TEST_F(AnimationPlayerTest, ClockAdvancesWrapsAndClampsByDirection) {
    struct Case {
        const char* name;
        int frames;
        bool loop, reverse;
        float speed;
        int steps;
        std::vector<int> shown;  // frames shown by the steps, in order
        int callbacks;           // calls of a callback that never answers true
    };
    // One step of kStep moves speed frames. In the third case the frame goes 0, 3, then 6 % 4 = 2,
    // then 5 % 4 = 1; only landing on frame 3 calls back, the two wrapping steps do not. In the
    // last case the clip starts on frame 4, goes to 1, and is held at 0 instead of -2. Steps after
    // a non-looping end show nothing, so the lists are shorter than the step counts.
    const Case cases[] = {
        {"loop forward", 4, true, false, 1, 6, {1, 2, 3, 0, 1, 2}, 1},
        {"loop reverse", 4, true, true, 1, 6, {2, 1, 0, 3, 2, 1}, 1},
        {"loop forward, 3 frames a step, passes its end", 4, true, false, 3, 3, {3, 2, 1}, 1},
        {"non-loop forward clamps", 4, false, false, 1, 5, {1, 2, 3}, 1},
        {"non-loop reverse, 3 frames a step, stops at 0", 5, false, true, 3, 4, {1, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // RecordingRenderer stores its clips only when the base Init fails for the identity, so
        // each case takes an identity of its own to get its own frame count.
        auto [u, r] = RecordingUnit(std::string("clock-") + c.name, {Clip("idle", 8, kStep), Clip("act", c.frames, kStep)});
        int calls = 0;
        u.player->Play("act", c.loop, c.reverse, [&](std::vector<int32_t>) { ++calls; return false; }, 0.1f, {7});
        u.player->SetPlaySpeed(c.speed);
        // Drops what Play itself showed, so that Frames() holds just the frames of the steps.
        r->ClearCalls();
        for (int i = 0; i < c.steps; ++i) u.player->StepClock(kStep);
        EXPECT_EQ(r->Frames(), c.shown);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(u.player->CurrentFrame, c.shown.back());
        // A non-looping clip drops its callback at its end; a looping one keeps it.
        EXPECT_EQ(u.player->HasCallback(), c.loop);
        engine::Object::DestroyImmediate(u.root);
    }
}

// Covers two kinds of extreme speed: non-finite ones leave the earlier speed in place, while
// finite ones of any size are taken and must still give a frame from 0 to 4 in the 5-frame clip.
TEST_F(AnimationPlayerTest, NonFiniteSpeedsAreRefusedOnceLoggedAndHugeOnesStayInsideTheClip) {
    auto [u, r] = RecordingUnit("speed", {Clip("idle", 8, kStep), Clip("walk", 5, kStep)});
    u.player->Play("walk");
    u.player->SetPlaySpeed(2);
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        u.player->SetPlaySpeed(bad);
        EXPECT_EQ(u.player->mSpeed, 2) << bad;
    }
    // Three bad values were offered, but only one message is expected.
    EXPECT_EQ(console_->Count("play speed"), 1u) << "logged once";
    u.player->StepClock(kStep);
    EXPECT_EQ(u.player->CurrentFrame, 2) << "the kept speed still plays";

    struct Case {
        const char* name;
        bool loop, reverse;
        float speed;
    };
    // The frame step equals kStep, so the speed is also the number of frames per step. 3e9 is an
    // ordinary float but lies beyond the largest 32-bit int, 2147483647, so a plain conversion to
    // int could not hold the frame count.
    const Case cases[] = {
        {"loop forward", true, false, 1e30f},
        {"loop reverse", true, true, 1e30f},
        {"loop at the largest float", true, false, std::numeric_limits<float>::max()},
        {"loop past an int of frames", true, false, 3e9f},
        {"non-loop forward", false, false, 1e30f},
        {"non-loop reverse", false, true, std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        u.player->Play("walk", c.loop, c.reverse);
        u.player->SetPlaySpeed(c.speed);
        r->ClearCalls();
        for (int i = 0; i < 4; ++i) u.player->StepClock(kStep);
        for (int f : r->Frames()) {
            EXPECT_GE(f, 0);
            EXPECT_LT(f, 5);
        }
        EXPECT_GE(u.player->CurrentFrame, 0);
        EXPECT_LT(u.player->CurrentFrame, 5);
        // The timer keeps only the part of a frame that is left over, so even a huge step must
        // leave it below one frame step.
        EXPECT_GE(u.player->mTimer, 0);
        EXPECT_LT(u.player->mTimer, kStep);
        if (!c.loop) EXPECT_EQ(u.player->CurrentFrame, c.reverse ? 0 : 4) << "at the clip's end";
        if (c.loop) {
            // Back to a plain speed the clock goes on from where it stands.
            u.player->SetPlaySpeed(1);
            // One step at speed 1 has to move exactly one frame, with wrapping: forward from 4
            // gives 0, and reverse from 0 gives (0 + 4) % 5 = 4. Non-looping clips are left out
            // because they already stand at their end.
            const int at = u.player->CurrentFrame;
            u.player->StepClock(kStep);
            EXPECT_EQ(u.player->CurrentFrame, c.reverse ? (at + 4) % 5 : (at + 1) % 5);
        }
    }
}

// The lambda captures answer by reference, so changing the variable changes what the stored
// callback returns. In a 2-frame clip the last frame comes at every odd step: steps 1 and 3 answer
// false and the callback stays, step 5 answers true and removes it, and step 7 calls nothing. That
// makes 3 calls in 8 steps.
TEST_F(AnimationPlayerTest, CallbackAnswerDecidesWhetherALoopingClipCallsAgain) {
    auto [u, r] = RecordingUnit("cb", {Clip("run", 2, kStep)});
    std::vector<int32_t> seen;
    int calls = 0;
    bool answer = false;
    u.player->Play("run", true, false, [&](std::vector<int32_t> p) { seen = p; ++calls; return answer; }, 0.1f, {4, 5});
    for (int i = 0; i < 4; ++i) u.player->StepClock(kStep);  // ends at steps 1 and 3
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, (std::vector<int32_t>{4, 5}));
    answer = true;
    for (int i = 0; i < 4; ++i) u.player->StepClock(kStep);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(u.player->HasCallback());
}

TEST_F(AnimationPlayerTest, SkipCountAdvancesEveryThirdStepByThreeStepsOfTime) {
    auto [u, r] = RecordingUnit("skip", {Clip("run", 16, kStep)});
    // A static member, so it applies to every player and not just to this unit.
    AnimationPlayer::GPUSkipFrameNumber = 2;
    std::vector<int> frames;
    for (int i = 0; i < 7; ++i) {
        u.player->StepClock(kStep);
        frames.push_back(u.player->CurrentFrame);
    }
    // The first step advances at once by its own single frame. Steps 2 and 3 are skipped, and step
    // 4 makes up for them together with its own time, so the frame goes from 1 to 4; step 7 does
    // the same and reaches 7.
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 4, 4, 4, 7}));
}

// The fade takes the smallest of the blend time, the time left in the old clip and the length of
// the new one, counted in frames of the new clip. For the second case the old clip has 7 - 6 = 1
// frame left, 0.125 s, hence 1 fade frame. For the third the new clip lasts 3 * 0.125 = 0.375 s,
// hence 3. The last case gives 0.5 / 0.125 = 4, not 0.5 / 0.25 = 2.
TEST_F(AnimationPlayerTest, CrossFadeLengthFollowsTheFramesLeftInBothClips) {
    struct Case {
        const char* name;
        int preFrames;
        float preStep;
        int preAt;
        int curFrames;
        float curStep;
        int expected;
    };
    // Blend time 0.5 s.
    const Case cases[] = {
        {"both have room: t / C.FrameStep", 30, 0.125f, 5, 30, 0.125f, 4},
        {"faded-out clip short: its time left", 8, 0.125f, 6, 30, 0.125f, 1},
        {"new clip short: its time left", 30, 0.125f, 5, 3, 0.125f, 3},
        {"both short: the smaller time", 8, 0.125f, 6, 3, 0.125f, 1},
        {"different frame steps", 30, 0.25f, 0, 30, 0.125f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [u, r] = RecordingUnit(std::string("fade-") + c.name,
                                    {Clip("p", c.preFrames, c.preStep), Clip("c", c.curFrames, c.curStep)});
        // Places the old clip by hand, as the frames left in it are counted from here.
        u.player->CurrentFrame = c.preAt;
        r->ClearCalls();
        u.player->Play("c", true, false, {}, {}, 0.5f);
        // One fade step runs at once.
        EXPECT_EQ(u.player->blendFrameCount + 1, c.expected);
        EXPECT_EQ(r->calls.front(), "play c blend");
        engine::Object::DestroyImmediate(u.root);
    }
}

TEST_F(AnimationPlayerTest, FadeWeightsRiseToExactlyOneAndTheFadedClipMovesOn) {
    auto [u, r] = RecordingUnit("weights", {Clip("p", 30, kStep), Clip("c", 30, kStep / 2)});
    u.player->CurrentFrame = 4;
    r->ClearCalls();
    u.player->Play("c", true, false, {}, {}, 0.5f);  // n = floor(0.5 / 0.125) = 4
    for (int i = 0; i < 5; ++i) u.player->StepClock(kStep / 2);
    // Each shown frame first sets weight 1 and then, during a fade, the fade weight. Play itself
    // gives 1 and 0.25, the next three steps give the pairs up to 1.0, and the last two steps come
    // after the fade and add a single 1 each: 8 + 2 = 10 entries.
    EXPECT_EQ(r->weights, (std::vector<float>{1, 0.25f, 1, 0.5f, 1, 0.75f, 1, 1.0f, 1, 1}));
    EXPECT_EQ(r->weights[7], 1.0f);  // exactly, not a sum of quarters
    // The faded-out clip moves half a frame per new frame: 4.5, 5, 5.5, 6.
    std::vector<std::string> pre;
    for (auto& s : r->calls)
        if (s.rfind("pre ", 0) == 0) pre.push_back(s);
    // The position is cut down to a whole frame for showing, so 4.5 appears as 4 and 5.5 as 5.
    EXPECT_EQ(pre, (std::vector<std::string>{"pre 4", "pre 5", "pre 5", "pre 6"}));
    EXPECT_EQ(u.player->blendFrameCount, 0);
}

// Both clips have the same frame step, so the old one moves back a whole frame per fade frame:
// from 1 to 0, then -1, -2 and -3. Only the frame handed to the renderer is held at 0; PreFrame
// itself goes negative, which the last check confirms.
TEST_F(AnimationPlayerTest, ReverseFadeNeverShowsAFrameBelowZero) {
    auto [u, r] = RecordingUnit("revfade", {Clip("p", 30, kStep), Clip("c", 30, kStep)});
    u.player->Play("p", true, true);
    u.player->CurrentFrame = 1;
    r->ClearCalls();
    u.player->Play("c", true, false, {}, {}, 1.0f);  // 4 fade frames, the faded clip runs back from 1
    for (int i = 0; i < 4; ++i) u.player->StepClock(kStep);
    std::vector<std::string> pre;
    for (auto& s : r->calls)
        if (s.rfind("pre ", 0) == 0) pre.push_back(s);
    EXPECT_EQ(pre, (std::vector<std::string>{"pre 0", "pre 0", "pre 0", "pre 0"}));
    EXPECT_LT(u.player->PreFrame, 0.0f);
}

// A clip that stands on its last frame is normally followed without a fade, but once startBlend is
// set it stays set and the next Play fades anyway. The first unit shows the sticky case, the
// second the same situation with the flag cleared by hand.
TEST_F(AnimationPlayerTest, StartBlendIsStickyOnceAFadeHasStarted) {
    auto [u, r] = RecordingUnit("sticky", {Clip("idle", 4, kStep), Clip("hit", 2, kStep, false)});
    // The first alias played at wake-up from frame 0 of nothing: no fade.
    EXPECT_FALSE(u.player->startBlend);
    u.player->Play("hit", false);  // idle stands on frame 0 of 4: a fade starts
    EXPECT_TRUE(u.player->startBlend);
    u.player->StepClock(kStep);  // hit ends on frame 1
    r->ClearCalls();
    u.player->Play("idle");  // from a clip on its last frame, still a fade
    EXPECT_EQ(r->calls.front(), "play idle blend");

    auto [u2, r2] = RecordingUnit("sticky2", {Clip("hit", 2, kStep, false), Clip("idle", 4, kStep)});
    u2.player->Play("hit", false);  // wake-up played hit; it stands on frame 0: fade
    u2.player->startBlend = false;  // as if no fade had started yet
    u2.player->StepClock(kStep);    // last frame
    r2->ClearCalls();
    u2.player->Play("idle");
    EXPECT_EQ(r2->calls.front(), "play idle");
    EXPECT_FALSE(u2.player->startBlend);
}

// A 9-frame clip played in reverse starts on 8. The forward Play then starts on 0 and does not
// carry over the frame where the player stood.
TEST_F(AnimationPlayerTest, ReversePlayStartsOnTheLastFrameAndForwardOnTheFirst) {
    auto [u, r] = RecordingUnit("dir", {Clip("a", 6, kStep), Clip("b", 9, kStep)});
    u.player->Play("b", true, true);
    EXPECT_EQ(u.player->CurrentFrame, 8);
    u.player->Play("a", true, false);
    EXPECT_EQ(u.player->CurrentFrame, 0);
}

TEST_F(AnimationPlayerTest, WithoutActiveBlendTheWeightStaysOne) {
    auto [u, r] = RecordingUnit("noblend", {Clip("a", 8, kStep), Clip("b", 8, kStep)});
    u.player->activeBlend = false;
    // Frame 3 of 8 and a blend time of 0.5 s would otherwise be enough for a fade, so activeBlend
    // alone prevents it here.
    u.player->CurrentFrame = 3;
    r->ClearCalls();
    u.player->Play("b", true, false, {}, {}, 0.5f);
    for (int i = 0; i < 3; ++i) u.player->StepClock(kStep);
    // One weight from Play and one from each of the three steps, with no fade weight in between.
    EXPECT_EQ(r->weights, (std::vector<float>{1, 1, 1, 1}));
    for (auto& s : r->calls) EXPECT_NE(s.rfind("pre ", 0), 0u) << s;
}

// Play goes back to frame 0, so the step after it gives 1; resuming from the frozen frame would
// give 6.
TEST_F(AnimationPlayerTest, PlayFrameFreezesTheClockUntilTheNextPlay) {
    auto [u, r] = RecordingUnit("freeze", {Clip("run", 8, kStep)});
    u.player->PlayFrame("run", 5);
    EXPECT_EQ(r->Frames().back(), 5);
    for (int i = 0; i < 4; ++i) u.player->StepClock(kStep);
    EXPECT_EQ(u.player->CurrentFrame, 5);
    u.player->Play("run");
    u.player->StepClock(kStep);
    EXPECT_EQ(u.player->CurrentFrame, 1);
}

// Each blocking condition is lifted before the next is set, so every held step tests one cause
// alone. The final step reaches frame 1 and no further, which shows that the time of the held
// steps is not made up later.
TEST_F(AnimationPlayerTest, PausedTimelineAndNativeUnitsDoNotAdvance) {
    auto [u, r] = RecordingUnit("idle-clock", {Clip("run", 8, kStep)});
    u.player->Pause();
    u.player->StepClock(kStep);
    EXPECT_EQ(u.player->CurrentFrame, 0);
    u.player->Continue();
    u.player->timelineMode = true;
    u.player->StepClock(kStep);
    EXPECT_EQ(u.player->CurrentFrame, 0);
    u.player->timelineMode = false;
    u.player->AnimationType = animation::EAnimationType::NativeSkinnedAnimation;
    u.player->StepClock(kStep);
    EXPECT_EQ(u.player->CurrentFrame, 0);
    u.player->AnimationType = animation::EAnimationType::SkinnedAnimation;
    r->startCutomInstanced = false;  // not instanced and without renderers: invisible
    u.player->StepClock(kStep);
    EXPECT_EQ(u.player->CurrentFrame, 0);
    r->startCutomInstanced = true;
    u.player->StepClock(kStep);
    EXPECT_EQ(u.player->CurrentFrame, 1);
}

// Unlike an unknown alias, which keeps the current clip, an alias whose clip has no frames or no
// frame step leaves the player with no current clip at all.
TEST_F(AnimationPlayerTest, AClipWithoutFramesOrFrameStepIsNotPlayable) {
    auto [u, r] = RecordingUnit("zero", {Clip("run", 8, kStep), Clip("empty", 0, kStep), Clip("still", 5, 0.0f)});
    for (const char* alias : {"empty", "still"}) {
        console_->Clear();
        u.player->Play(alias);
        EXPECT_EQ(u.player->CurrentMetadata(), nullptr) << alias;
        EXPECT_TRUE(console_->Contains("cannot play")) << alias;
        u.player->StepClock(kStep);  // nothing to advance, no division by zero
        EXPECT_EQ(u.player->CurrentFrame, 0) << alias;
        EXPECT_EQ(u.player->CurrentMetadata(), nullptr) << alias;
    }
}

TEST_F(AnimationPlayerTest, AliasesShareOneMapPerIdentityAndResolveToClips) {
    std::vector<animation::Alias> aliases{{"walk", "Walk01"}, {"attack", "Attack02"}, {"walk", "Walk99"}};
    auto make = [&](const char* name) {
        Unit u = MakeUnit(name, "soldier", aliases);
        auto* r = u.model->AddComponent<test::RecordingRenderer>();
        // Clips, renderer and aliases must be in place before Wake, since the renderer hands over
        // its clips and the player reads its aliases during the wake-up.
        r->clips = {Clip("Walk01", 10, kStep), Clip("Attack02", 12, kStep)};
        u.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(r);
        Wake(u);
        return u;
    };
    Unit a = make("A"), b = make("B");
    // Three records with a repeated alias: the size differs, so each wake
    // rebuilds the map; the first record of a name wins.
    ASSERT_NE(a.player->AliasMap(), nullptr);
    EXPECT_EQ(a.player->AliasMap()->at("walk"), "Walk01");
    EXPECT_EQ(a.player->GetFrameCount("attack"), 12);
    EXPECT_EQ(a.player->GetFrameCount("missing"), -1);
    // The list comes from the records and not from the map, so the repeated alias appears twice.
    EXPECT_EQ(a.player->GetAllAnimationName(), (std::vector<std::string>{"walk", "attack", "walk"}));

    Unit c = MakeUnit("C", "archer", {{"walk", "W"}, {"shoot", "S"}});
    auto* r = c.model->AddComponent<test::RecordingRenderer>();
    c.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(r);
    Wake(c);
    Unit d = MakeUnit("D", "archer", {{"walk", "W"}, {"shoot", "S"}});
    d.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(d.model->AddComponent<test::RecordingRenderer>());
    Wake(d);
    // Two different aliases make the map as large as the record list, so the second wake-up reuses
    // the map. The comparison is of pointers: both units must hold the same object, not equal
    // copies.
    EXPECT_EQ(c.player->AliasMap(), d.player->AliasMap());
    EXPECT_EQ(AnimationPlayer::AnimationAliasMap.at("archer"), c.player->AliasMap());
}

TEST_F(AnimationPlayerTest, WakeUpFailuresAreLoggedAndLeaveThePlayerInert) {
    Unit noId = MakeUnit("NoId", "", {{"run", "run"}});
    Wake(noId);
    EXPECT_TRUE(console_->Contains("NoId 标识符为空, 如果是输出GPU动画操作，无视此错误!"));

    Unit noRenderer = MakeUnit("Bare", "bare", {{"run", "run"}});
    Wake(noRenderer);
    EXPECT_TRUE(console_->Contains("Bare 渲染器为空!"));
    console_->Clear();
    noRenderer.player->Play("run");
    EXPECT_EQ(noRenderer.player->GetFrameCount("run"), -1);
    // Play and GetFrameCount each log once. Their message ends in a full-width exclamation mark,
    // while the wake-up message above ends in the ASCII one, so the two texts must not be merged.
    EXPECT_EQ(console_->Count("Bare 渲染器为空！"), 2u);

    auto [u, r] = RecordingUnit("logs", {Clip("run", 8, kStep)});
    EXPECT_TRUE(console_->Contains("Unit AnimationBoundsManifest 为空!"));
    // The wake-up has already logged the missing bounds manifest. Without this Clear, the last
    // check would be met by that older message even if GetBounds logged nothing.
    console_->Clear();
    u.player->Play("fly");
    EXPECT_TRUE(console_->Contains("Unit alias fly 未找到！"));
    EXPECT_EQ(u.player->CurrentName, "run");
    // The current clip stays: the alias was not found before anything changed.
    EXPECT_NE(u.player->CurrentMetadata(), nullptr);
    EXPECT_EQ(u.player->GetBounds().size.x, 0.0f);
    EXPECT_TRUE(console_->Contains(" AnimationBoundsManifest 为空!"));
}

TEST_F(AnimationPlayerTest, BoundsComeFromTheManifestAndReachTheRenderer) {
    Unit u = MakeUnit("Unit", "bounded", {{"run", "Run"}, {"idle", "Idle"}});
    auto* r = u.model->AddComponent<test::RecordingRenderer>();
    r->clips = {Clip("Run", 8, kStep), Clip("Idle", 8, kStep)};
    u.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(r);
    auto bounds = std::make_shared<animation::AnimationBoundsManifest>();
    // Records are keyed by clip name, Run, and not by the alias run. Of the two records for Run
    // the first counts, which is why sizes 2, 3, 4 are expected and not 9.
    bounds->AnimationBoundsMetadatas = std::vector<animation::AnimationBoundsMetadata>{
        {"Run", {{0, 1, 0}, {2, 3, 4}}}, {"Run", {{9, 9, 9}, {9, 9, 9}}}};
    u.player->AnimationBoundsManifestAsset = bounds;
    Wake(u);
    EXPECT_EQ(u.player->GetBounds().size.z, 4.0f);  // first record of a name
    EXPECT_EQ(r->_currAnimBounds.size.y, 3.0f);
    u.player->Play("idle");
    // A clip without a record gives bounds of size zero to the caller, while the renderer keeps
    // those of the previous clip.
    EXPECT_EQ(u.player->GetBounds().size.x, 0.0f);
    EXPECT_TRUE(console_->Contains("Unit 动画 : Idle 边界信息未找到!"));
    EXPECT_EQ(r->_currAnimBounds.size.y, 3.0f);  // not updated without a record
    EXPECT_EQ(u.player->GetBounds("run").center.y, 1.0f);
}

TEST_F(AnimationPlayerTest, DestroyingThePlayerReleasesItsRendererAndCallback) {
    auto [u, r] = RecordingUnit("destroy", {Clip("run", 4, kStep)});
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    u.player->Play("run", true, false, [token](std::vector<int32_t>) { return false; }, 0.1f, {});
    // From here the callback's captured copy is the only owner of the token, so the weak pointer
    // expires exactly when the player lets go of the callback.
    token.reset();
    EXPECT_FALSE(watch.expired());
    // Destroys the player component alone. The renderer sits on the child object and stays alive,
    // so its release count can still be read.
    engine::Object::DestroyImmediate(u.player);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(r->released, 1);
}

}  // namespace
