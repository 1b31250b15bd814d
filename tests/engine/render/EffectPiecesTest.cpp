/*
 * Checks small pieces of effect code by driving components frame by frame and reading back their
 * state. The trail test depends on fixed quarter-second steps, as points are dropped by age. The
 * particle test seeds the random source before emitting, and the last test feeds JSON to
 * components and then reads their properties.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class EffectPiecesTest : public vaskor::test::EngineTest {};

TEST_F(EffectPiecesTest, ATrailKeepsPointsOfMovementForItsTimeAndClearForgetsThem) {
    GameObject* go = GameObject::Create("Comet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->minVertexDistance = 0.5f;
    const float xs[] = {0, 0.2f, 0.6f, 1.2f};  // the second is too close to the first
    for (float x : xs) {
        go->transform()->SetPosition({x, 0, 0});
        Frame(0.25);
    }
    // Points are laid at x 0, 0.6 and 1.2; the step to 0.2 falls short of the 0.5 minimum.
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_FLOAT_EQ(trail->GetPosition(1).x, 0.6f);
    // An index past the end reads as the origin instead of failing.
    EXPECT_EQ(trail->GetPosition(7), Vector3::zero());
    Frames(2, 0.25);  // the oldest point passes its second
    EXPECT_EQ(trail->positionCount(), 2);
    EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 0.6f);

    trail->emitting = false;
    go->transform()->SetPosition({5, 0, 0});
    Frame(0.25);
    // The jump to x 5 adds no point while emitting is off, but ageing goes on. The point at 0.6
    // was laid four quarter-second frames ago, so reaching the full second is enough to drop it.
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectPiecesTest, TheCustomDataModuleDrawsEmissionValuesOnlyWhileEnabled) {
    GameObject* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->customData.SetRandomBetween(0, 0, 2, 3);
    // Equal bounds leave no room for chance, so the w component must be exactly 7.
    ps->customData.SetRandomBetween(1, 3, 7, 7);
    ps->customData.SetRandomBetween(2, 0, 1, 1);  // no such stream: ignored
    ps->customData.SetRandomBetween(0, 4, 1, 1);  // no such component: ignored
    ps->Emit(1);
    ps->customData.enabled = true;
    Random::InitState(7);
    ps->Emit(10);
    std::vector<Vector4> s0, s1;
    ps->GetCustomParticleData(s0, 0);
    ps->GetCustomParticleData(s1, 1);
    // The particle emitted before the module was enabled still takes entry 0, with zeros, so the
    // data stays in step with the particles.
    ASSERT_EQ(s0.size(), 11u);
    EXPECT_EQ(s0[0], Vector4()) << "emitted while disabled";
    bool varied = false;
    for (size_t i = 1; i < s0.size(); ++i) {
        EXPECT_GE(s0[i].x, 2);
        EXPECT_LE(s0[i].x, 3);
        EXPECT_EQ(s0[i].y, 0);
        EXPECT_EQ(s1[i].w, 7);
        // One value that differs from the first drawn one proves a draw per particle, not one for
        // the whole batch.
        varied |= s0[i].x != s0[1].x;
    }
    EXPECT_TRUE(varied);
}

TEST_F(EffectPiecesTest, SortingGroupAndVirtualCameraReadTheirTemplateData) {
    auto* g = GameObject::Create("Group")->AddComponent<SortingGroup>();
    g->ApplyTemplateData(nlohmann::json{{"sortingOrder", 12}, {"sortingLayerName", "Fx"}});
    EXPECT_EQ(g->sortingOrder(), 12);
    EXPECT_EQ(g->sortingLayerName(), "Fx");

    GameObject* vcamGo = GameObject::Create("VCam");
    auto* vcam = vcamGo->AddComponent<VirtualCamera>();
    vcam->ApplyTemplateData(nlohmann::json{{"priority", 30}});
    EXPECT_EQ(vcam->priority, 30);
    GameObject* target = GameObject::Create("Target");
    vcam->set_Follow(target->transform());
    // The camera must not keep handing out the transform of a destroyed object, so callers can
    // test Follow for null.
    Object::DestroyImmediate(target);
    EXPECT_EQ(vcam->Follow(), nullptr) << "a destroyed target reads as none";
}

}  // namespace
