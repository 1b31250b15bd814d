// Particle systems as data: emission with the system's and given values,
// aging and moving per step, death in order, the stop of a non-looping
// system, frozen particles, reading and writing the records, custom data.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class ParticleSystemTest : public vaskor::test::EngineTest {
protected:
    // The object stands at x = 1, so a particle emitted with the system's own position can be told
    // from one placed at the origin by hand.
    ParticleSystem* NewSystem() {
        auto* go = GameObject::Create("Fx");
        go->transform()->SetPosition({1, 0, 0});
        return go->AddComponent<ParticleSystem>();
    }
};

// The two lifetimes, 1.5 and 3 seconds, are crossed by steps of 0.5, 1 and 2 seconds: at 1.5 the
// first particle is gone, at 3.5 the second. The system stops only when its duration is over and
// no particle lives.
TEST_F(ParticleSystemTest, ParticlesAgeMoveAndDieInOrderAndANonLoopingSystemStops) {
    ParticleSystem* ps = NewSystem();
    EXPECT_TRUE(ps->isPlaying());  // play on wake
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startSpeed = 2;
    ps->main.startLifetime = 1.5f;
    // Emit(1) takes speed and lifetime from main, so these have to be set before the call.
    ps->Emit(1);
    ParticleSystem::EmitParams p;
    p.position = Vector3{0, 0, 0};
    p.velocity = Vector3{0, 1, 0};
    p.startLifetime = 3;
    p.startColor = Color32{1, 2, 3, 4};
    ps->Emit(p, 1);
    ASSERT_EQ(ps->particleCount(), 2);

    ps->Simulate(0.5f);
    // The buffer is larger than the live count; the return value says how many entries are filled.
    std::vector<Particle> out(4);
    ASSERT_EQ(ps->GetParticles(out), 2);
    EXPECT_EQ(out[0].position, Vector3(1, 0, 1));  // along the forward axis at the start speed
    EXPECT_FLOAT_EQ(out[0].remainingLifetime, 1.0f);
    // The given position is used as it is, not moved by the object's x = 1: 0 + 1 * 0.5 along y.
    EXPECT_EQ(out[1].position, Vector3(0, 0.5f, 0));
    EXPECT_EQ(out[1].startColor, (Color32{1, 2, 3, 4}));

    ps->Simulate(1.0f);  // the first dies; the duration is over but one lives
    ASSERT_EQ(ps->GetParticles(out), 1);
    // The survivor has moved up to index 0. Its startLifetime still reads 3 after 1.5 seconds,
    // since ageing lowers only remainingLifetime.
    EXPECT_FLOAT_EQ(out[0].startLifetime, 3.0f);
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(2.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

// Living particles keep a non-looping system playing, so particles whose lifetime does not run out
// hold it in that state.
TEST_F(ParticleSystemTest, ZeroSpeedWithTheLargestLifetimeKeepsParticlesFrozenThroughFrames) {
    ParticleSystem* ps = NewSystem();
    ps->main.loop = false;
    ps->main.duration = 0.1f;
    ps->main.startSpeed = 0;
    ps->main.startLifetime = ParticleSystem::kInfiniteLifetime;
    ps->Emit(2);
    Frames(20);
    std::vector<Particle> out(2);
    ASSERT_EQ(ps->GetParticles(out), 2);
    EXPECT_EQ(out[1].position, Vector3(1, 0, 0));
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RecordsAndCustomDataAreWrittenBackAndCappedByMaxParticles) {
    ParticleSystem* ps = NewSystem();
    ps->main.maxParticles = 3;
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 3);
    // Two values for three particles: the one without a value reads back as zero, and the result
    // has one entry for each particle.
    std::vector<Vector4> custom{{1, 0, 0, 0}, {2, 0, 0, 0}};
    ps->SetCustomParticleData(custom, 1);
    std::vector<Vector4> back;
    ps->GetCustomParticleData(back, 1);
    EXPECT_EQ(back, (std::vector<Vector4>{{1, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}}));
    // Nothing was stored under index 2, so the three entries left in the vector from the call
    // before are removed.
    ps->GetCustomParticleData(back, 2);
    EXPECT_TRUE(back.empty());

    std::vector<Particle> recs(4);
    // Each size equals its index, so a size read back tells which record it came from.
    for (int i = 0; i < 4; ++i) recs[i].startSize = static_cast<float>(i);
    // SetParticles replaces the particles instead of adding to them, and the custom data shrinks
    // from three entries to two with them.
    ps->SetParticles(std::span<const Particle>(recs).first(2));
    EXPECT_EQ(ps->particleCount(), 2);
    ps->GetCustomParticleData(back, 1);
    EXPECT_EQ(back.size(), 2u);
    ps->SetParticles(recs);  // beyond maxParticles: the first three
    EXPECT_EQ(ps->particleCount(), 3);
    std::vector<Particle> out(3);
    ps->GetParticles(out);
    EXPECT_EQ(out[2].startSize, 2.0f);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, RandomPointsLieInsideTheUnitSphere) {
    Random::InitState(3);
    bool outsideHalf = false;
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = Random::insideUnitSphere();
        const float d = p.x * p.x + p.y * p.y + p.z * p.z;
        EXPECT_LE(d, 1.0f);
        // The distance is squared, so 0.25 stands for half the radius. Without this check a
        // function that returned the centre each time would pass.
        outsideHalf = outsideHalf || d > 0.25f;
    }
    EXPECT_TRUE(outsideHalf);
}

}  // namespace

namespace {

class ParticleStepByHandTest : public vaskor::test::EngineTest {};

TEST_F(ParticleStepByHandTest, SteppedByHandTheFrameLeavesItAloneUntilPlay) {
    auto* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(go->transform());
    auto* inner = child->AddComponent<ParticleSystem>();
    ParticleSystem::EmitParams p;
    p.position = Vector3{};
    p.velocity = Vector3{1, 0, 0};
    // The lifetime is far longer than the steps taken here, so the empty system at the end is due
    // to the restart and not to ageing.
    p.startLifetime = 100;
    ps->Emit(p, 1);
    inner->Emit(p, 1);
    // The second argument passes the step on to the child's system; both particles move 1 * 0.5.
    ps->Simulate(0.5f, true, false, true);
    Particle out[1];
    ps->GetParticles(out);
    EXPECT_NEAR(out[0].position.x, 0.5f, 1e-4);
    inner->GetParticles(out);
    EXPECT_NEAR(out[0].position.x, 0.5f, 1e-4) << "with children";
    EXPECT_TRUE(ps->steppedByHand());
    Frame(1);
    ps->GetParticles(out);
    EXPECT_NEAR(out[0].position.x, 0.5f, 1e-4) << "the frame no longer steps it";
    ps->Simulate(0.25f, false, true, false);
    EXPECT_EQ(ps->particleCount(), 0) << "restart clears";
    // Play hands the stepping back to the frame.
    ps->Play();
    EXPECT_FALSE(ps->steppedByHand());
}

}  // namespace
