// A steady frame of both movers (an avoidance agent mid-path among another
// controller, a walker mid-leg) allocates nothing.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"
#include "worldmap/pathfinding/RVOComponent.h"
#include "worldmap/pathfinding/ZandorController.h"

namespace {

using engine::Vector3;

// Sets an avoidance agent and a corner walker going on one open mesh, lets them settle for a few
// frames, then counts allocations over further frames and expects zero. The start-up work, such as
// requesting and receiving the path, must be over before counting starts.
class MovementFrameAllocTest : public vaskor::test::EngineTest {};

TEST_F(MovementFrameAllocTest, ASteadyFrameOfBothMoversAllocatesNothing) {
    engine::NavMesh::SetData(
        engine::NavMeshData::FromGrid(Vector3{0, 0, 0}, 40, 40, 1.0f, [](int, int) { return 0; }));
    auto* a = engine::GameObject::Create("Agent");
    a->transform()->SetPosition({0.5f, 0, 0.5f});
    a->AddComponent<engine::Seeker>();
    a->AddComponent<engine::RVOController>();
    auto* agent = a->AddComponent<vaskor::worldmap::RVOComponent>();
    agent->maxSpeed = 1;
    agent->repathRate = 100;  // no re-plan inside the measured frames
    auto* other = engine::GameObject::Create("Other");
    other->transform()->SetPosition({3.5f, 0, 3.5f});
    // Its target is its own position with speed 0, so it stands still on the agent's diagonal and
    // gives avoidance a neighbour to consider.
    other->AddComponent<engine::RVOController>()->SetTarget({3.5f, 0, 3.5f}, 0, 0);

    auto* w = engine::GameObject::Create("Walker");
    w->transform()->SetPosition({20.5f, 0, 0.5f});
    auto* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(w->transform());
    body->AddComponent<engine::NavMeshAgent>()->speed = 1;
    auto* walker = w->AddComponent<vaskor::worldmap::ZandorController>();
    walker->Init({}, {});
    walker->ChangeTarget(20.5f, 0, 30.5f);

    agent->Goto(30.5f, 0, 30.5f);
    Frames(3, 0.125);  // the path comes; both move
    ASSERT_TRUE(agent->isMoving);
    ASSERT_EQ(walker->state, vaskor::worldmap::ZandorController::AnimState::Run);

    // Counting starts here, after both movers are confirmed under way, so path set-up is not
    // measured.
    vaskor::test::AllocationCount counted;
    // Eight frames are one second. At speed 1 the walker covers about 1 of its 30 units, so no
    // arrival falls inside the count.
    Frames(8, 0.125);
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_TRUE(agent->isMoving);
}

}  // namespace
