// A steady frame of an animated, colliding unit allocates nothing: the
// animator's advance and its clip events, the physics step with its stay
// messages and force records, ray casts into a fixed buffer, the blend
// controller and the spring bones; and a steady frame of dynamic instancing
// (refresh, culling events, the copy of the visible members, one draw per
// group) over units walking in and out of view and march lines; and a
// looping timeline whose overlapping clips drive a unit's animation.
// Counted on
// the main thread with the counting allocator of the test support.
#include <gtest/gtest.h>

#include <array>

#include "AnimationFixture.h"
#include "InstancingFixture.h"
#include "animation/AnimatorEventDispatcher.h"
#include "animation/BlendAndIKController.h"
#include "animation/DynamicBatch.h"
#include "animation/GPUAnimationPlayableAsset.h"
#include "animation/GPUInstancedSceneManager.h"
#include "animation/GPUInstancingPlayer.h"
#include "animation/RigidbodyEventDispatcher.h"
#include "animation/SpringManager.h"
#include "animation/TrigerEventHandlers.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Rendering.h"
#include "engine/timeline/PlayableDirector.h"
#include "support/CountingAllocator.h"


namespace {

using namespace vaskor;

// Casts a ray into a fixed buffer each frame and pushes its body each step.
class Prober : public engine::MonoBehaviour {
public:
    // Sums the hits over the frames, so a value above zero proves the rays really struck something
    // during the run.
    int hits = 0;

protected:
    void Update() override {
        hits += engine::Physics::RaycastNonAlloc(engine::Ray({0, 5, 0}, {0, -1, 0}), buffer_);
    }
    // Looks the body up in each step on purpose, so the component lookup is part of what must not
    // allocate. The push also gives the step a force to record.
    void FixedUpdate() override {
        if (auto* rb = GetComponent<engine::Rigidbody>()) rb->AddRelativeForce({0, 0, 1});
    }

private:
    // The buffer is a member of fixed size, so the ray cast writes its results without any storage
    // of its own.
    std::array<engine::RaycastHit, 4> buffer_;
};

class SteadyFrameAllocationTest : public test::AnimationTest {};

// Puts the parts of a unit that run each frame on one object, lets them settle, then counts. The
// checks after the count prove the parts were active, because idle components would also allocate
// nothing.
TEST_F(SteadyFrameAllocationTest, AnAnimatedCollidingUnitAllocatesNothingPerFrame) {
    engine::GameObject* unit = engine::GameObject::Create("Hero");
    auto* animator = unit->AddComponent<engine::Animator>();
    auto c = std::make_shared<engine::AnimatorController>();
    // The clip is short and loops, so both events fire again and again while allocations are
    // counted. At 30 frames a second, 60 frames last 2 seconds, or ten passes of 0.2 seconds.
    c->animationClips.push_back({"run", 0.2f, true, {{0.05f, "OnEvent", "step"}, {0.1f, "OnCallBack", ""}}});
    for (const char* p : {"Base_FB", "Base_LR", "Base_Change"}) c->parameters.push_back({p, 0});
    animator->set_runtimeAnimatorController(c);
    unit->AddComponent<animation::AnimatorEventDispatcher>();
    unit->AddComponent<engine::CapsuleCollider>();
    unit->AddComponent<engine::Rigidbody>();
    unit->AddComponent<animation::RigidbodyEventDispatcher>();
    auto* prober = unit->AddComponent<Prober>();
    auto* blend = unit->AddComponent<animation::BlendAndIKController>();
    blend->SetMoveDirection(1, 0, 1);
    blend->SetAttackDirection(0, 0, 1);

    engine::GameObject* hair = engine::GameObject::Create("Hair");
    hair->transform()->SetParent(unit->transform(), false);
    auto* springs = hair->AddComponent<SpringManager>();
    engine::GameObject* tip = engine::GameObject::Create("Tip");
    tip->transform()->SetParent(hair->transform(), false);
    // The tip sits one unit above the bone's object, which gives the bone a length and a direction
    // to swing.
    tip->transform()->SetLocalPosition({0, 1, 0});
    auto* bone = hair->AddComponent<SpringBone>();
    bone->Child = engine::Ref<engine::Transform>(tip->transform());
    bone->SpringForce = {0, 0, 0.001f};
    springs->ListBone.emplace_back(bone);
    engine::GameObject* head = engine::GameObject::Create("Head");
    // Placed close to the tip at (0, 1, 0), so the spring has a collider near it to be tested
    // against.
    head->transform()->SetPosition({0.2f, 1, 0});
    springs->ListCollider.emplace_back(head->AddComponent<SpringCollider>());

    engine::GameObject* gate = engine::GameObject::Create("Gate");
    // The box stands around the unit's starting place, so the two overlap and the stay messages
    // have a pair to report.
    gate->AddComponent<engine::BoxCollider>()->size = {3, 3, 3};
    gate->AddComponent<animation::TrigerEventHandlers>();

    animator->Play("run");
    Frames(30);  // lists and caches grow to their size
    // Counting begins when this object is made and ends at Stop(). Keep set-up above it and other
    // checks below Stop(), since building strings or lists in between would be counted.
    test::AllocationCount counted;
    Frames(60);
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_GT(prober->hits, 0);
    EXPECT_EQ(animator->currentStateName(), "run");
    EXPECT_FALSE(unit->GetComponent<engine::Rigidbody>()->lastStepForces().empty());
}

class SteadyInstancingAllocationTest : public test::InstancingTest {};

TEST_F(SteadyInstancingAllocationTest, InstancingAllocatesNothingPerFrame) {
    std::vector<engine::GameObject*> units;
    std::vector<test::HandDrivenRenderer*> anims;
    for (int i = 0; i < 700; ++i) {  // two unit groups
        // Rows of 40 along x, from -20 to 19, with each row one unit deeper. Unit 0 stands at
        // (-20, 0, 30) and unit 699 at (-1, 0, 47), so the whole crowd begins on the positive z
        // side.
        auto u = Soldier({static_cast<float>(i % 40) - 20, 0, 30.0f + static_cast<float>(i / 40)});
        units.push_back(u.root);
        anims.push_back(u.anim);
    }
    std::vector<engine::GameObject*> lines;
    for (int i = 0; i < 20; ++i) lines.push_back(Line({static_cast<float>(i), 0, 20}).root);
    dyn->ADDInstancedItemToDic(units);
    dyn->ADDInstancedItemToDic(lines);
    // The 700 units fill two groups and the 20 lines one, so the frame covers a kind that is split
    // as well as one that is not.
    ASSERT_EQ(dyn->groupCount(), 3);

    // Every frame some units leave the view and others come back, and the
    // animation values change.
    int frame = 0;
    auto step = [&] {
        // The start moves on by one each frame and the stride is 7, so 100 of the 700 units change
        // side per frame. Unit 0 goes from z 30 to -30 in frame 0 and back in frame 7, which
        // causes both leaving and entering events.
        for (size_t i = static_cast<size_t>(frame % 7); i < units.size(); i += 7) {
            auto* t = units[i]->transform();
            engine::Vector3 p = t->position();
            p.z = p.z > 0 ? -p.z : -p.z;
            t->SetPosition(p);
        }
        // Gives the renderers a new value each frame, so the refresh has changed data to copy and
        // not just the same numbers again.
        for (auto* a : anims) a->_myInsatncedMatProp._currFrameIndex = frame;
        ++frame;
        Frame();
    };
    for (int i = 0; i < 30; ++i) step();  // lists and records grow to their size
    test::AllocationCount counted;
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(counted.Stop(), 0);

    auto unitDraws = DrawsOf(unitMat);
    ASSERT_EQ(unitDraws.size(), 2u);
    EXPECT_GT(unitDraws[0]->count, 0);
    EXPECT_LT(unitDraws[0]->count, 600) << "some units are out of view";
    ASSERT_EQ(DrawsOf(lineMat).size(), 1u);
    // The lines never move, so all 20 stay in view while the units come and go.
    EXPECT_EQ(DrawsOf(lineMat)[0]->count, 20);
    EXPECT_FALSE(console_->Contains("引用对象已被置空"));
}

TEST_F(SteadyInstancingAllocationTest, SceneryAndParticleBatchesAllocateNothingPerFrame) {
    // The prefab below names its particle component by type, so the render components are
    // registered before it is used.
    engine::RegisterRenderComponents();
    // A scenery group of 300 copies whose spheres leave and re-enter the view.
    std::vector<engine::Matrix4x4> m;
    std::vector<engine::Vector4> st;
    std::vector<engine::BoundingSphere> spheres;
    for (int i = 0; i < 300; ++i) {
        // Twenty copies to a row, x from -10 to 9 and z from 20 to 34, with a sphere at the same
        // point as the matrix.
        const engine::Vector3 p{static_cast<float>(i % 20) - 10, 0, 20.0f + static_cast<float>(i / 20)};
        m.push_back(engine::Matrix4x4::TRS(p, engine::Quaternion::identity(), engine::Vector3::one()));
        st.push_back({1, 1, static_cast<float>(i % 3), 0});
        spheres.push_back({p, 0.5f});
    }
    auto asset = std::make_shared<animation::GPUInstancedMetaDatas>();
    asset->_instancedMetaDataList = {{1, std::make_shared<animation::GPUInstancedMetaData>(
                                              unitMat, unitMesh, m, st, nullptr, nullptr, spheres, 300, true, 1)}};
    engine::KeepAsset(asset);
    auto* managerObject = engine::GameObject::Create("SceneManager");
    // Kept inactive until the asset and camera are set, so that the manager does not wake without
    // them.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<animation::GPUInstancedSceneManager>();
    manager->_metaDataObj = asset.get();
    manager->_frustumCullCamera = camera;
    managerObject->SetActive(true);
    auto* playerObject = engine::GameObject::Create("InstancedController-1");
    auto* player = playerObject->AddComponent<animation::GPUInstancingPlayer>();
    player->_assetID = 1;
    playerObject->AddComponent<animation::GPUinstancingAssistant>();

    // A particle batch of 500 objects moved and recoloured every frame.
    auto prefab = std::make_shared<engine::Prefab>();
    // A prefab built by hand, with a single particle component on its root, is enough for the
    // batch to create its system from.
    engine::TemplateNode::ComponentData ps;
    ps.type = "Engine.ParticleSystem";
    prefab->root.components.push_back(ps);
    engine::KeepAsset(prefab);
    auto* batch = animation::DynamicBatch::Instance();
    batch->InitParticleSystem(prefab.get(), 1);
    std::vector<int> ids;
    for (int i = 0; i < 500; ++i) ids.push_back(i);
    batch->AddParticleObjs(1, ids);

    int frame = 0;
    auto step = [&] {
        // Moves every fifth sphere, 60 of 300 per frame, across z = 0, so each copy changes side
        // once in five frames. Only the spheres move; the matrices stay as built.
        for (int i = frame % 5; i < 300; i += 5) player->_bunds[i].position.z = -player->_bunds[i].position.z;
        for (int i = 0; i < 500; ++i) {
            batch->SetPositionRotationScale(1, i, {static_cast<float>(frame), 0, 0}, {0, 0, 0}, 1);
            // Blue switches between 0 and 1, so the colour differs from the last frame in each
            // call.
            batch->SetColor(1, i, {0, 0, static_cast<float>(frame % 2), 1});
        }
        ++frame;
        Frame();
    };
    for (int i = 0; i < 20; ++i) step();
    test::AllocationCount counted;
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(counted.Stop(), 0);

    auto draws = DrawsOf(unitMat);
    // No units are made in this test, so the one draw with the unit material is the scenery
    // group's.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_GT(draws[0]->count, 0);
    EXPECT_LT(draws[0]->count, 300) << "some copies are out of view";
    EXPECT_EQ(batch->System(1)->m_ps->particleCount(), 500);
}

}  // namespace

namespace {

// Counts the timeline frames it is shown (a recorder would allocate).
class CountingTimelineRenderer : public test::RecordingRenderer {
public:
    int current = 0;
    int previous = 0;
    // Hands back the named metadata without noting the call. The overrides below do nothing or
    // only count, so an allocation found by the test is not the test renderer's own.
    animation::ClipRecord PlayAnimation(const std::string& name, bool) override {
        return GetAnimationMetadataByName(name);
    }
    void SetCurrentAnimtionWeight(float) override {}
    void PlayAnimationFrame_Timeline(int) override { ++current; }
    void PlayBlendAnimationFrame_Timeline(int) override { ++previous; }
    void SetPreAnimMetaData_Timeline(const animation::ClipRecord&) override {}
    void SetCurrAnimMetaData_Timeline(const animation::ClipRecord&) override {}
};

class SteadyTimelineAllocationTest : public test::AnimationTest {};

TEST_F(SteadyTimelineAllocationTest, ALoopingTimelineAllocatesNothingPerFrame) {
    std::vector<animation::ClipRecord> clips;
    for (const char* n : {"run", "walk"}) {
        auto c = std::make_shared<animation::GPUSkinnedAnimationMetadata>();
        c->AnimationName = n;
        // Twenty frames of 1/30 second last about 0.67 seconds, slightly longer than the 0.6
        // seconds each clip has on the timeline.
        c->TotalFrame = 20;
        c->FrameStep = 1.0f / 30;
        clips.push_back(c);
    }
    Unit u = MakeUnit("Unit", "steady_tl", {{"run", "run"}, {"walk", "walk"}});
    auto* r = u.model->AddComponent<CountingTimelineRenderer>();
    r->clips = clips;
    // The renderer has to be in place, with its clips, before Wake starts the unit.
    u.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(r);
    Wake(u);

    auto gpu = [](const char* alias, double start, double length) {
        auto a = std::make_shared<GPUAnimationPlayableAsset>();
        // This name is the key under which the director is given the unit below; if the two
        // differed, the clip would find no unit to drive.
        a->AnimationPlayer.exposedName = "unit";
        a->AnimationName = alias;
        a->IsLoop = true;
        engine::TimelineClip c;
        c.start = start;
        c.duration = length;
        c.asset = a;
        return c;
    };
    auto t = std::make_shared<engine::TimelineAsset>();
    t->fixedDuration = 1;
    // Run covers 0 to 0.6 and walk 0.4 to 1.0, so they overlap for 0.2 seconds in each one-second
    // loop and both a current and a previous clip are shown there.
    t->AddTrack("Unit", "Playable", {gpu("run", 0, 0.6), gpu("walk", 0.4, 0.6)});
    auto* d = engine::GameObject::Create("Cut")->AddComponent<engine::PlayableDirector>();
    d->set_playableAsset(t);
    d->set_extrapolationMode(engine::DirectorWrapMode::Loop);
    d->SetReferenceValue("unit", u.root);
    d->Play();

    Frames(45);  // a loop and a half: lists reach their size
    const int before = r->current + r->previous;
    test::AllocationCount counted;
    Frames(60);
    EXPECT_EQ(counted.Stop(), 0);
    // One call per frame would give exactly 60. The 60 frames make two loops, whose overlaps add
    // about 12 calls for the second clip, so the sum passes 60 only if the blend really ran.
    EXPECT_GT(r->current + r->previous, before + 60);
    EXPECT_TRUE(u.player->timelineMode);
}

}  // namespace
