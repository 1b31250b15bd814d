// LuaUtil's animator and legacy animation queries, timelines and their
// rewind component, and trails.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "animation/TimeLineInvertedControl.h"
#include "engine/animator/Animation.h"
#include "engine/animator/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "root/LuaUtilFixture.h"

namespace vaskor::test {
namespace {

using engine::GameObject;
using engine::PlayableDirector;
using ::testing::HasSubstr;

// Only the name and the length are filled in, as the queries under test read nothing else of a
// clip.
engine::AnimationClip Clip(const char* name, float length) {
    engine::AnimationClip c;
    c.name = name;
    c.length = length;
    return c;
}

class LuaUtilAnimationTest : public LuaUtilTest {
protected:
    static PlayableDirector* Director(GameObject* go, double duration) {
        auto t = std::make_shared<engine::TimelineAsset>();
        // A fixed duration gives the timeline a length although it has no tracks.
        t->fixedDuration = duration;
        auto* d = go->AddComponent<PlayableDirector>();
        d->set_playableAsset(t);
        return d;
    }
};

TEST_F(LuaUtilAnimationTest, AnimatorQueriesAnswerNilAndOutOfRangeWithZero) {
    auto* animator = GameObject::Create("Unit")->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->animationClips = {Clip("idle", 1.5f), Clip("run", 0.75f)};
    Set("animator", animator);
    // An animator without a controller counts as having no clips, so count and length are 0.
    // Asking for the playing clip's name has no such fallback and raises a script error, unlike a
    // nil animator, which gives an empty name below.
    EXPECT_EQ(Eval("LuaUtil.GetAnimatorClipCount(animator)"), "0") << "no controller";
    EXPECT_EQ(Eval("LuaUtil.GetAnimationClipLength(animator, 0)"), "0");
    EXPECT_THAT(Error("LuaUtil.GetAnimName(animator)"), HasSubstr("plays no clip on its base layer"));

    animator->set_runtimeAnimatorController(controller);
    animator->Play("run");
    // Clip indices start at 0, so with two clips 0 and 1 are valid, while -1 and 2 fall just
    // outside and give 0. A state name matches with or without its layer prefix.
    struct Case {
        const char* expr;
        const char* value;
    } cases[] = {
        {"LuaUtil.GetAnimatorClipCount(animator)", "2"},
        {"LuaUtil.GetAnimationClipLength(animator, 0)", "1.5"},
        {"LuaUtil.GetAnimationClipLength(animator, 1)", "0.75"},
        {"LuaUtil.GetAnimationClipLength(animator, -1)", "0"},
        {"LuaUtil.GetAnimationClipLength(animator, 2)", "0"},
        {"LuaUtil.GetAnimName(animator)", "run"},
        {"LuaUtil.IsCurrentAnimatorStateName(animator, 'run')", "true"},
        {"LuaUtil.IsCurrentAnimatorStateName(animator, 'Base Layer.run')", "true"},
        {"LuaUtil.IsCurrentAnimatorStateName(animator, 'idle')", "false"},
        {"LuaUtil.IsCurrentAnimatorStateName(nil, 'run')", "false"},
        {"LuaUtil.GetAnimName(nil)", ""},
        {"LuaUtil.GetAnimatorClipCount(nil)", "0"},
        {"LuaUtil.GetAnimationClipLength(nil, 0)", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.value) << c.expr;
}

TEST_F(LuaUtilAnimationTest, PlayAnimationCountsTheLegacyStatesFromOne) {
    GameObject* root = GameObject::Create("Hero");
    // The inactive child comes first on purpose: a search that included inactive objects would
    // pick its animation and play "hidden" instead of the clips on Body.
    GameObject* off = Child("Off", root);
    off->SetActive(false);
    off->AddComponent<engine::Animation>()->AddClip(Clip("hidden", 1), "hidden");
    GameObject* body = Child("Body", root);
    auto* anim = body->AddComponent<engine::Animation>();
    // Automatic play is off, so that the checks below see only what PlayAnimation started.
    anim->playAutomatically = false;
    anim->AddClip(Clip("idle", 2), "idle");
    anim->AddClip(Clip("attack", 0.5f), "attack");
    Set("root", root);
    Set("anim", anim);

    // States are numbered from 1 in the order they were added: 1 is idle and 2 is attack. Index 0,
    // 3 and -1 name no state and must start nothing.
    for (int index : {0, 3, -1}) {
        Do("LuaUtil.PlayAnimation(root, " + std::to_string(index) + ")");
        EXPECT_FALSE(anim->isPlaying()) << index;
    }
    Do("LuaUtil.PlayAnimation(root, 2)");
    EXPECT_EQ(anim->playingName(), "attack");
    // Playing by index also makes the chosen clip the component's current clip.
    ASSERT_NE(anim->clip(), nullptr);
    EXPECT_EQ(anim->clip()->name, "attack");
    Do("LuaUtil.PlayAnimation(root, 1)");
    EXPECT_EQ(anim->playingName(), "idle") << "the active animation, not the inactive one before it";

    // On a legacy animation the length is asked for by clip name rather than by index, and an
    // unknown name gives 0.
    EXPECT_EQ(Eval("LuaUtil.GetAnimationClipLength(anim, 'attack')"), "0.5");
    EXPECT_EQ(Eval("LuaUtil.GetAnimationClipLength(anim, 'jump')"), "0");
}

TEST_F(LuaUtilAnimationTest, TimelinesPlayStopAndRewindThroughTheirRewindComponent) {
    GameObject* root = GameObject::Create("Cutscene");
    // The director sits on a child, so the calls that are given the root have to find it further
    // down.
    GameObject* stage = Child("Stage", root);
    PlayableDirector* d = Director(stage, 5);
    Set("root", root);
    EXPECT_EQ(Eval("LuaUtil.GetTimelineDuration(root)"), "5");
    GameObject* bare = GameObject::Create("Bare");
    Set("bare", bare);
    EXPECT_EQ(Eval("LuaUtil.GetTimelineDuration(bare)"), "0");
    // Without a director these calls do nothing: no script error is raised, and even playing in
    // reverse adds no rewind component.
    Do("LuaUtil.PlayTimeline(bare, true) LuaUtil.StopTimeline(bare) LuaUtil.SetTimelineCurTime(bare, 1)");
    EXPECT_EQ(bare->GetComponent<animation::TimeLineInvertedControl>(), nullptr);

    // Played forwards: no rewind component is made.
    Do("LuaUtil.PlayTimeline(root, false)");
    EXPECT_EQ(d->state(), engine::PlayState::Playing);
    EXPECT_EQ(stage->GetComponent<animation::TimeLineInvertedControl>(), nullptr);
    EXPECT_TRUE(console_->Contains("Stage (Engine.Playables.PlayableDirector)"));

    // From the end down to 2: rewound from duration - 3.
    Do("LuaUtil.SetTimelineCurTime(root, 2)");
    // Setting the time is what creates the component, on the director's own object rather than on
    // the root passed in. With a duration of 5, going back 3 from the end lands on the target time
    // 2.
    auto* rewind = stage->GetComponent<animation::TimeLineInvertedControl>();
    ASSERT_NE(rewind, nullptr);
    EXPECT_DOUBLE_EQ(d->time(), 2);
    EXPECT_FLOAT_EQ(rewind->_targetTime, 2);

    // Playing forwards disables the rewind component but leaves it in place, so that it no longer
    // pulls the time back while the director runs.
    Do("LuaUtil.PlayTimeline(root, false)");
    EXPECT_FALSE(rewind->enabled());
    EXPECT_FALSE(rewind->IsRewinding());
    Do("LuaUtil.PlayTimeline(root, true)");
    EXPECT_TRUE(rewind->enabled());
    // Playing in reverse enables the existing component instead of adding another, and starts from
    // the end, at time 5.
    EXPECT_EQ(stage->GetComponents<animation::TimeLineInvertedControl>().size(), 1u);
    EXPECT_DOUBLE_EQ(d->time(), 5);
    EXPECT_TRUE(rewind->IsRewinding());

    // With false as the last argument the start time is stored and the rewind component is
    // switched off again.
    Do("LuaUtil.SetTimelineInitialTime(root, 1.5, false)");
    EXPECT_DOUBLE_EQ(d->initialTime(), 1.5);
    EXPECT_FALSE(rewind->enabled());
    Do("LuaUtil.StopTimeline(root)");
    // A stopped timeline reports Paused, so this state alone does not tell a stop from a pause.
    EXPECT_EQ(d->state(), engine::PlayState::Paused);
}

TEST_F(LuaUtilAnimationTest, TrailsOfActiveObjectsAreCleared) {
    GameObject* root = GameObject::Create("Arrow");
    auto* trail = root->AddComponent<engine::TrailRenderer>();
    GameObject* off = Child("Off", root);
    auto* hidden = off->AddComponent<engine::TrailRenderer>();
    // A trail gains points only as its object moves, so the root is shifted on each frame; the
    // child moves with it and builds a trail of its own.
    for (int i = 0; i < 3; ++i) {
        root->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    ASSERT_GT(trail->positionCount(), 0);
    const int hiddenCount = hidden->positionCount();
    ASSERT_GT(hiddenCount, 0);
    // The child is switched off only after its points are counted, so an unchanged count shows
    // that the clear skipped the inactive object and not that its trail was empty.
    off->SetActive(false);
    Set("root", root);
    Do("LuaUtil.TrailRendererClear(root)");
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_EQ(hidden->positionCount(), hiddenCount);
}

}  // namespace
}  // namespace vaskor::test
