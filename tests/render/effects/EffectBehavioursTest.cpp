/*
 * Covers a set of small effect components: delayed showing and destroying, spinning, following,
 * billboarding, shadow plane placement and a generator that spawns copies. The tests step game
 * time frame by frame and note when a state changes, so their time tolerances come from the frame
 * length. Components that read their settings on waking are added to an inactive object, set up
 * and then activated. The generator tests build from JSON templates and recognise copies among the
 * scene roots by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "render/effects/EffectBehaviours.h"
#include "render/effects/EffectsFixture.h"
#include "render/effects/ReceiveShadowPlaneControl.h"
#include "render/effects/SMEffectGenerator.h"

namespace {

using namespace engine;
using namespace vaskor::render;

class EffectBehavioursTest : public vaskor::test::EffectsTest {
protected:
    // Frames of dt until `pred` holds; the game time then, or -1 after `limit` seconds.
    template <class P>
    double TimeWhen(P pred, double limit, double dt = 0.05) {
        // The predicate is checked after each frame, so the time returned can be late by up to one
        // dt. Callers that use the default 0.05 allow 0.051 for this reason.
        for (double t = 0; t < limit; t += dt) {
            Frame(dt);
            if (pred()) return Time::time();
        }
        return -1;
    }
    // Keeps the parsed template in prefab_ as well, so it lives as long as the fixture and not
    // just until this call returns.
    GameObject* BuildTemplate(const char* json) {
        auto prefab = std::make_shared<Prefab>();
        std::string error;
        EXPECT_TRUE(TemplateNode::Parse(nlohmann::json::parse(json), prefab->root, error)) << error;
        prefab_ = prefab;
        return prefab->Instantiate();
    }
    // The generator's copies at the scene root (the generator is "Gen(Clone)").
    static bool IsCopy(const GameObject& g) { return g.name().ends_with("(Clone)") && !g.name().starts_with("Gen"); }
    // Counts the copies alive now, not the total made so far: destroyed ones have left the scene
    // roots.
    static int CopiesMade() {
        int n = 0;
        for (GameObject* g : SceneManager::GetActiveScene()->GetRootGameObjects()) n += IsCopy(*g);
        return n;
    }
    std::shared_ptr<Prefab> prefab_;
};

TEST_F(EffectBehavioursTest, DelayHidesShowsAfterItsDelayAndDestroysAfterItsDuration) {
    // The second pass hides the object while its destroy is pending, which shows that the
    // countdown goes on for an inactive object.
    for (bool hiddenMeanwhile : {false, true}) {
        SCOPED_TRACE(hiddenMeanwhile);
        auto* go = GameObject::Create("Fx");
        Ref<GameObject> ref(go);
        auto* d = go->AddComponent<Delay>();
        d->delayTime = 0.5f;
        d->duration = 2;
        // The component hides its object in this frame, and the delay is measured from its end.
        Frame(0.05);
        const double started = Time::time();
        EXPECT_FALSE(go->activeSelf()) << "hidden before its first frame";

        const double shown = TimeWhen([&] { return go->activeSelf(); }, 3);
        EXPECT_NEAR(shown - started, 0.5, 0.051);
        if (hiddenMeanwhile) {
            RunFor(0.5, 0.05);
            go->SetActive(false);  // the pending destroy still comes
        }
        const double gone = TimeWhen([&] { return !ref; }, 4);
        // TimeWhen answers -1 when the limit runs out, so this stops the test before the
        // difference is worked out from a meaningless time.
        ASSERT_GT(gone, 0) << "destroyed after its duration";
        EXPECT_NEAR(gone - shown, 2.0, 0.051);
    }
}

TEST_F(EffectBehavioursTest, DelayFxWaitsForStartDelayAndReplaysWhenAsked) {
    auto* go = GameObject::Create("Pooled");
    auto* d = go->AddComponent<DelayFx>();
    d->delayTime = 0.3f;
    // Waits 1 s, well past the 0.3 s delay, so a countdown that began by itself would have hidden
    // the object or already run its course.
    RunFor(1);
    EXPECT_TRUE(go->activeSelf()) << "nothing happens before StartDelay";

    // The second round shows that StartDelay can be used again on a pooled object once the first
    // delay has run out.
    for (int replay = 0; replay < 2; ++replay) {
        d->StartDelay();
        EXPECT_FALSE(go->activeSelf());
        const double asked = Time::time();
        const double shown = TimeWhen([&] { return go->activeSelf(); }, 2);
        EXPECT_NEAR(shown - asked, 0.3, 0.051);
    }
    RunFor(1);
    EXPECT_TRUE(go->activeSelf()) << "a duration of 0 keeps the object";
}

TEST_F(EffectBehavioursTest, ETDelayEffectShowsItsObjectAfterTheDelay) {
    auto* go = GameObject::Create("Et");
    go->AddComponent<ETDelayEffect>()->Delay = 0.4f;
    Frame(0.05);
    const double started = Time::time();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(TimeWhen([&] { return go->activeSelf(); }, 2) - started, 0.4, 0.051);
}

TEST_F(EffectBehavioursTest, HitPlayEndRestoresTheStartScaleAndHidesWithAnOpaqueImage) {
    GameObject* hit = ui::CreateUIObject("Hit");
    hit->transform()->SetLocalScale({2, 2, 2});
    auto* image = hit->AddComponent<ui::Image>();
    image->set_color({0.2f, 0.4f, 0.6f, 0.1f});
    auto* h = hit->AddComponent<HitPlay>();
    // The start scale of 2 has to be remembered in this frame, before the animation changes it;
    // PlayEnd goes back to that and not to 1.
    Frame();
    hit->transform()->SetLocalScale({3, 1, 3});  // the animation grows it
    EXPECT_EQ(hit->SendMessage("PlayEnd"), 1) << "reachable from an animation event";
    EXPECT_EQ(hit->transform()->localScale(), (Vector3{2, 2, 2}));
    // Only the alpha goes from 0.1 to 1; the red, green and blue values must come through
    // unchanged.
    EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FALSE(hit->activeSelf());
    EXPECT_EQ(h->image.get(), image);
}

TEST_F(EffectBehavioursTest, HaloSpinsAboutItsOwnUpAxis) {
    auto* go = GameObject::Create("Halo");
    // Tilting the object separates its own up axis from the world's, so spinning about the wrong
    // one gives a different rotation.
    go->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));  // its up axis is the world's forward
    go->AddComponent<HaloAutoRotation>();
    RunFor(1, 0.1);  // 30 degrees in all
    // Multiplying the turn on the right applies it in the object's own space; on the left it would
    // be a turn about the world's up axis.
    const Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::AngleAxis(30, Vector3::up());
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), expected), 0.5f);
}

TEST_F(EffectBehavioursTest, LockRotationFollowsTheParentsMovesButNotItsTurns) {
    auto* world = GameObject::Create("World");
    auto* bone = GameObject::Create("Bone");
    bone->transform()->SetParent(world->transform());
    bone->transform()->SetPosition({1, 0, 0});
    auto* holder = GameObject::Create("Holder");
    holder->transform()->SetParent(bone->transform());
    auto* target = GameObject::Create("Target");
    target->transform()->SetParent(bone->transform());
    target->transform()->SetPosition({1, 0, 2});
    // The target is assigned while the holder is inactive, so the component already has it on
    // waking.
    holder->SetActive(false);
    holder->AddComponent<LockRotation>()->_targetTran = target->transform();
    holder->SetActive(true);
    Frame();
    EXPECT_EQ(target->transform()->parent(), world->transform()) << "moved under the bone's parent";

    bone->transform()->SetPosition({4, 1, 0});
    // The target starts 2 in front of the bone, at offset (0, 0, 2). Following the move alone
    // gives (4, 1, 2); had it followed the 90 degree turn too, it would be at (6, 1, 0).
    bone->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Frame();
    const Vector3 p = target->transform()->position();
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(p.z, 2, 1e-4);
    EXPECT_LT(Quaternion::Angle(target->transform()->rotation(), Quaternion::identity()), 0.01f);
}

TEST_F(EffectBehavioursTest, RandomPositionMovesByTheSquaredFrameTimeAtMost) {
    auto* go = GameObject::Create("Wobble");
    go->AddComponent<RandomPosition>();
    Frame();
    const double dt = 1.0 / 30.0;
    float moved = 0;
    for (int i = 0; i < 90; ++i) {
        const Vector3 before = go->transform()->position();
        Frame(dt);
        const Vector3 step = go->transform()->position() - before;
        // At 1/30 s the z bound is 3 / 900, about 0.0033. A step scaled by dt just once could
        // reach 0.1, so these limits tell the two apart. The limits differ for each axis: 3 for z,
        // 2 for y and 1 for x.
        EXPECT_LE(std::fabs(step.z), 3 * dt * dt + 1e-6);
        EXPECT_LE(std::fabs(step.y), 2 * dt * dt + 1e-6);
        EXPECT_LE(std::fabs(step.x), 1 * dt * dt + 1e-6);
        moved += std::fabs(step.z);
    }
    EXPECT_GT(moved, 0.01f) << "dt squared, not zero";
}

TEST_F(EffectBehavioursTest, BillboardTakesTheMainCamerasRotationWhenDrawn) {
    auto* camGo = GameObject::Create("Main");
    camGo->set_tag("MainCamera");
    camGo->AddComponent<Camera>();
    camGo->transform()->SetRotation(Quaternion::Euler(10, 0, 0));
    auto* board = GameObject::Create("Board");
    // The camera looks 10 degrees down from the origin, so at a depth of 5 its centre line is
    // about 0.88 below it. At -0.8 the board is close to that line and in view, which matters
    // because the rotation is taken when the board is drawn.
    board->transform()->SetPosition({0, -0.8f, 5});
    board->AddComponent<MeshRenderer>();
    board->AddComponent<Billboard>();
    Frame();
    EXPECT_LT(Quaternion::Angle(board->transform()->rotation(), Quaternion::Euler(10, 0, 0)), 0.01f);
}

TEST_F(EffectBehavioursTest, HolographicAsksForTheAnimationMaterialsOnce) {
    auto* go = GameObject::Create("Holo");
    go->AddComponent<FXHolographic>(&services_);
    // Three frames run so that a request repeated in every frame would show up as more than one
    // entry.
    Frames(3);
    ASSERT_EQ(services_.refreshed.size(), 1u);
    EXPECT_EQ(services_.refreshed[0], go);
}

TEST_F(EffectBehavioursTest, ShadowPlaneSitsAwayFromTheLightAtItsGroundDistance) {
    auto* light = GameObject::Create("Sun");
    light->set_tag("MainDirectLight");
    light->transform()->SetEulerAngles({50, 30, 0});
    auto* bone = GameObject::Create("Bip001 Spine");
    bone->transform()->SetPosition({1, 2, 1});
    auto* plane = GameObject::Create("Plane");
    plane->transform()->SetPosition({4, 0.1f, 5});  // 5 from the bone on the ground
    plane->SetActive(false);
    auto* c = plane->AddComponent<ReceiveShadowPlaneControl>();
    c->fellow_Target = bone->transform();
    plane->SetActive(true);
    // The distance is taken on activation, before a frame has run, and only on the ground: from
    // (1, 1) to (4, 5) is 3 by 4, which gives 5. The height difference is left out.
    EXPECT_NEAR(c->dis, 5, 1e-4);
    Frame();

    const float deg = 3.1415927f / 180;
    // The parts 0.5 and 0.643 * 0.866 = 0.557 have length 0.748, so the unit direction is about
    // (0.668, 0.744). Five units from the bone put the plane near x 4.34 and z 4.72.
    float hx = std::sin(30 * deg), hz = std::cos(50 * deg) * std::cos(30 * deg);
    const float len = std::sqrt(hx * hx + hz * hz);
    hx /= len;
    hz /= len;
    const Vector3 p = plane->transform()->position();
    EXPECT_NEAR(p.x, 1 + hx * 5, 1e-3);
    EXPECT_NEAR(p.y, 0.1f, 1e-5) << "keeps its own height";
    EXPECT_NEAR(p.z, 1 + hz * 5, 1e-3);
    const Vector3 f = plane->transform()->forward();
    EXPECT_NEAR(f.x, hx, 1e-3);
    EXPECT_NEAR(f.z, hz, 1e-3);
}

TEST_F(EffectBehavioursTest, ShadowPlaneWithoutBoneOrLightSaysSoAndStays) {
    auto* plane = GameObject::Create("Plane");
    plane->transform()->SetPosition({3, 0, 3});
    // The object is active, so the component wakes inside AddComponent with no target and logs at
    // once, before a frame runs.
    plane->AddComponent<ReceiveShadowPlaneControl>();
    EXPECT_TRUE(console_->Contains("fellow_Target loss!!! add Bip001 Spine."));

    auto* bone = GameObject::Create("Bone");
    auto* other = GameObject::Create("Plane2");
    other->transform()->SetPosition({3, 0, 3});
    other->SetActive(false);
    // This one has its bone, so the check for the target passes and the search for the tagged
    // light is what fails.
    other->AddComponent<ReceiveShadowPlaneControl>()->fellow_Target = bone->transform();
    other->SetActive(true);
    EXPECT_TRUE(console_->Contains("dont find light"));
    Frames(2);
    EXPECT_EQ(plane->transform()->position(), (Vector3{3, 0, 3}));
    EXPECT_EQ(other->transform()->position(), (Vector3{3, 0, 3}));
}

// The children are the patterns to copy and start inactive. thisManyTimes is not given here, so
// the generator keeps its default, which the four expected copies put at 3.
constexpr const char* kGenerator = R"({"name": "Gen", "components": [
    {"type": "SM_effectGenerator", "data": {"startDelay": 0}}],
  "children": [{"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C", "active": false}]})";

TEST_F(EffectBehavioursTest, GeneratorMakesOneCopyMoreThanAskedAboutEveryThirdOfASecond) {
    GameObject* gen = BuildTemplate(kGenerator);
    ASSERT_TRUE(gen);
    auto* g = gen->GetComponent<SMEffectGenerator>();
    ASSERT_TRUE(g);
    struct Copy {
        Ref<GameObject> obj;
        // A gone of -1 marks a copy that is still alive. If it never went away, the lifetime check
        // would come out negative and fail.
        double made = 0, gone = -1;
    };
    std::vector<Copy> copies;
    const double dt = 1.0 / 30.0;
    // Ninety frames are 3 s. The fourth copy appears after about 1.33 s and dies near 2.33 s, so
    // the loop sees every copy come and go.
    for (int i = 0; i < 90; ++i) {
        Frame(dt);
        EXPECT_LE(std::fabs(g->yRotCur), 180.0f + 1.0f) << "within +-180 degrees about Y";
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) {
            if (!IsCopy(*root)) continue;
            bool known = false;
            for (const Copy& c : copies) known |= c.obj.get() == root;
            // Stores the first frame in which a new root is seen, so a time can be off by one
            // frame; the interval and lifetime checks allow dt for it.
            if (!known) copies.push_back({Ref<GameObject>(root), Time::time()});
        }
        for (Copy& c : copies)
            if (!c.obj && c.gone < 0) c.gone = Time::time();
    }
    ASSERT_EQ(copies.size(), 4u) << "thisManyTimes + 1 copies";
    for (size_t i = 1; i < copies.size(); ++i) EXPECT_NEAR(copies[i].made - copies[i - 1].made, 1.0 / 3, dt + 1e-6);
    for (const Copy& c : copies) EXPECT_NEAR(c.gone - c.made, 1.0, dt + 1e-6) << "each copy lives one second";
    // The patterns themselves must stay inactive, as only their copies are meant to show.
    for (engine::Transform* child : gen->transform()->children()) EXPECT_FALSE(child->gameObject()->activeSelf());
}

TEST_F(EffectBehavioursTest, GeneratorSpendsItsStartDelayOnlyOnce) {
    GameObject* gen = BuildTemplate(R"({"name": "Gen", "components": [
        {"type": "SM_effectGenerator", "data": {"startDelay": 0.5}}],
      "children": [{"name": "A", "active": false}]})");
    // Gives up with -1 after 60 frames, or 2 s, which no expected time comes near.
    auto firstCopyAfter = [&] {
        const double from = Time::time();
        for (int i = 0; i < 60; ++i) {
            Frame(1.0 / 30.0);
            if (CopiesMade() > 0) return Time::time() - from;
        }
        return -1.0;
    };
    EXPECT_NEAR(firstCopyAfter(), 0.5 + 1.0 / 3, 0.07);
    gen->SetActive(false);
    // Copies live for one second, so 1.5 s with the generator off clears those of the first run.
    // Any still alive would make the second measurement stop at its first frame.
    RunFor(1.5);
    gen->SetActive(true);
    // Without the start delay only the spawn interval of a third of a second is left; a repeated
    // delay would give about 0.83. The tolerance of 0.07 is roughly two frames.
    EXPECT_NEAR(firstCopyAfter(), 1.0 / 3, 0.07) << "re-enabling does not wait again";
}

TEST_F(EffectBehavioursTest, GeneratorWithoutChildrenMakesNothing) {
    BuildTemplate(R"({"name": "Gen", "components": [{"type": "SM_effectGenerator", "data": {}}]})");
    // Two seconds are enough for several spawns at the usual rate. The generator is itself a clone
    // at the scene root, but IsCopy leaves out names that start with Gen.
    RunFor(2);
    EXPECT_EQ(CopiesMade(), 0);
}

}  // namespace
