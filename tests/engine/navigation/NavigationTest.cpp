// The navigation mesh on small grid-built meshes (corners, partial and
// invalid paths, area masks, carving that closes and reopens), the seeker's
// answers a frame later, and two avoidance controllers passing each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "support/EngineFixture.h"

namespace {

using engine::NavMesh;
using engine::NavMeshData;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// 3 x 3 cells of 1 unit from the origin; `blocked` cells are not walkable,
// `slow` cells have area 1. (On wide open grids the corridor follows A*'s
// cell choice, so the tests keep the way one cell wide.)
std::shared_ptr<NavMeshData> Grid(std::vector<std::pair<int, int>> blocked = {},
                                  std::vector<std::pair<int, int>> slow = {}) {
    return NavMeshData::FromGrid(Vector3{0, 0, 0}, 3, 3, 1.0f, [&](int c, int r) {
        if (std::find(blocked.begin(), blocked.end(), std::make_pair(c, r)) != blocked.end()) return -1;
        if (std::find(slow.begin(), slow.end(), std::make_pair(c, r)) != slow.end()) return 1;
        return 0;
    });
}

// Column x = 1 walled from row 0 up: with 2 rows the way is round its top
// at z = 2, with 3 there is none.
std::vector<std::pair<int, int>> WallColumn(int rows) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < rows; ++r) cells.emplace_back(1, r);
    return cells;
}

void ExpectCorners(const NavMeshPath& p, const std::vector<Vector3>& want) {
    ASSERT_EQ(p.corners().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(engine::Approximately(p.corners()[i], want[i], 1e-4f))
            << "corner " << i << ": " << p.corners()[i].ToString() << " want " << want[i].ToString();
}

const Vector3 kStart{0.5f, 0, 0.5f}, kEnd{2.5f, 0, 0.5f};
const std::vector<Vector3> kAroundWall{kStart, {1, 0, 2}, {2, 0, 2}, kEnd};

class NavigationTest : public vaskor::test::EngineTest {};

TEST_F(NavigationTest, CornersAreTheStartTheBendsAndTheEnd) {
    NavMeshPath p;
    ASSERT_TRUE(Grid()->CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
    EXPECT_EQ(p.status(), NavMeshPathStatus::PathComplete);
    ExpectCorners(p, {kStart, kEnd});

    ASSERT_TRUE(Grid(WallColumn(2))->CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
    EXPECT_EQ(p.status(), NavMeshPathStatus::PathComplete);
    ExpectCorners(p, kAroundWall);

    // Along the cells' edges: the vertices on the line are no bends.
    ASSERT_TRUE(Grid()->CalculatePath({0, 0, 1}, {3, 0, 1}, NavMesh::AllAreas, p));
    ExpectCorners(p, {{0, 0, 1}, {3, 0, 1}});

    // A path to where it starts is that one point.
    ASSERT_TRUE(Grid()->CalculatePath(kStart, kStart, NavMesh::AllAreas, p));
    ExpectCorners(p, {kStart});

    // The same wall the other way round bends at the same corners.
    ASSERT_TRUE(Grid(WallColumn(2))->CalculatePath(kEnd, kStart, NavMesh::AllAreas, p));
    ExpectCorners(p, {kEnd, {2, 0, 2}, {1, 0, 2}, kStart});
}

TEST_F(NavigationTest, OnAnOpenGridThePathIsTheTautString) {
    // 5 x 5 cells, column 2 walled from row 0 to row 3: many corridors lead
    // round the wall's top; the corners are its two top corners only.
    auto mesh =
        NavMeshData::FromGrid(Vector3{0, 0, 0}, 5, 5, 1.0f, [](int c, int r) { return c == 2 && r < 4 ? -1 : 0; });
    const Vector3 from{0.5f, 0, 0.5f}, to{4.5f, 0, 0.5f};
    NavMeshPath p;
    ASSERT_TRUE(mesh->CalculatePath(from, to, NavMesh::AllAreas, p));
    ExpectCorners(p, {from, {2, 0, 4}, {3, 0, 4}, to});
    ASSERT_TRUE(mesh->CalculatePath(to, from, NavMesh::AllAreas, p));
    ExpectCorners(p, {to, {3, 0, 4}, {2, 0, 4}, from});
    // Diagonally over open cells: no corner between.
    ASSERT_TRUE(mesh->CalculatePath({3.5f, 0, 0.5f}, {4.5f, 0, 4.5f}, NavMesh::AllAreas, p));
    ExpectCorners(p, {{3.5f, 0, 0.5f}, {4.5f, 0, 4.5f}});
}

TEST_F(NavigationTest, UnreachableTargetsArePartialAndOffMeshStartsInvalid) {
    NavMeshPath p;
    // A full wall: the path ends at the wall, as near the target as it gets.
    ASSERT_TRUE(Grid(WallColumn(3))->CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
    EXPECT_EQ(p.status(), NavMeshPathStatus::PathPartial);
    ExpectCorners(p, {kStart, {1, 0, 0.5f}});

    // A start far off the mesh finds nothing.
    EXPECT_FALSE(Grid()->CalculatePath({40, 0, 40}, kEnd, NavMesh::AllAreas, p));
    EXPECT_EQ(p.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(p.corners().empty());

    // No active mesh: every query is invalid.
    NavMesh::SetData(nullptr);
    EXPECT_FALSE(NavMesh::CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
}

TEST_F(NavigationTest, TheAreaMaskDecidesWhichPolygonsCount) {
    auto mesh = Grid({}, WallColumn(3));  // column 2 is area 1
    struct Case {
        int mask;
        NavMeshPathStatus status;
    } cases[] = {{NavMesh::AllAreas, NavMeshPathStatus::PathComplete},
                 {1 << 0, NavMeshPathStatus::PathPartial},
                 {(1 << 0) | (1 << 1), NavMeshPathStatus::PathComplete}};
    for (const Case& c : cases) {
        NavMeshPath p;
        EXPECT_TRUE(mesh->CalculatePath(kStart, kEnd, c.mask, p));
        EXPECT_EQ(p.status(), c.status) << "mask " << c.mask;
    }
}

TEST_F(NavigationTest, ACarvingObstacleClosesItsPolygonsWhileItStands) {
    NavMesh::SetData(Grid());
    auto* go = engine::GameObject::Create("Rock");
    go->transform()->SetPosition({1.5f, 0, 1});
    auto* o = go->AddComponent<engine::NavMeshObstacle>();
    o->size = {1, 1, 2};  // covers column 1, rows 0 and 1; touches its neighbours only
    NavMeshPath p;

    ASSERT_TRUE(NavMesh::CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
    ExpectCorners(p, {kStart, kEnd});  // carving off: no effect

    o->set_carving(true);
    ASSERT_TRUE(NavMesh::CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
    ExpectCorners(p, kAroundWall);

    go->SetActive(false);
    ASSERT_TRUE(NavMesh::CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
    ExpectCorners(p, {kStart, kEnd});

    go->SetActive(true);
    ASSERT_TRUE(NavMesh::CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
    ExpectCorners(p, kAroundWall);

    engine::Object::Destroy(go);
    Frame();
    EXPECT_TRUE(NavMesh::obstacles().empty());
    ASSERT_TRUE(NavMesh::CalculatePath(kStart, kEnd, NavMesh::AllAreas, p));
    ExpectCorners(p, {kStart, kEnd});
}

TEST_F(NavigationTest, AnAgentQueriesFromItsObjectAndReportsItsNextPosition) {
    NavMesh::SetData(Grid(WallColumn(2)));
    auto* unit = engine::GameObject::Create("Unit");
    auto* child = engine::GameObject::Create("Body");
    child->transform()->SetParent(unit->transform());
    auto* agent = child->AddComponent<engine::NavMeshAgent>();
    unit->transform()->SetPosition(kStart);
    NavMeshPath p;
    ASSERT_TRUE(agent->CalculatePath(kEnd, p));
    ExpectCorners(p, kAroundWall);
    EXPECT_TRUE(engine::Approximately(agent->nextPosition(), kStart));
    agent->set_nextPosition({1, 0, 1});
    EXPECT_TRUE(engine::Approximately(agent->nextPosition(), {1, 0, 1}));
}

TEST_F(NavigationTest, AnAgentWithADestinationWalksItsCornersToItsStoppingDistance) {
    NavMesh::SetData(Grid(WallColumn(2)));
    auto* go = engine::GameObject::Create("Walker");
    go->transform()->SetPosition(kStart);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->speed = 4;
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination(kEnd));
    EXPECT_TRUE(agent->hasPath());
    ExpectCorners(agent->path(), kAroundWall);
    EXPECT_EQ(agent->destination(), kEnd);
    const float side = std::sqrt(0.5f * 0.5f + 1.5f * 1.5f);  // start to (1, 0, 2), and (2, 0, 2) to the end
    EXPECT_NEAR(agent->remainingDistance(), 2 * side + 1, 1e-4f);

    // One unit a frame, round the first bend.
    Frame(0.25);
    EXPECT_NEAR(agent->remainingDistance(), 2 * side, 1e-4f);
    // Held: it stays.
    agent->isStopped = true;
    const Vector3 held = go->transform()->position();
    Frame(0.25);
    EXPECT_EQ(go->transform()->position(), held);
    agent->isStopped = false;
    Frames(4, 0.25);
    // Stopped 0.5 short of the end, on the last leg; the corners stay.
    EXPECT_FALSE(agent->hasPath());
    const Vector3 lastLeg = (kEnd - Vector3{2, 0, 2}).Normalized();
    EXPECT_TRUE(engine::Approximately(go->transform()->position(), kEnd - lastLeg * 0.5f, 1e-4f));
    EXPECT_EQ(agent->path().corners().size(), kAroundWall.size());
    agent->ResetPath();
    EXPECT_TRUE(agent->path().corners().empty());

    // No mesh: no path and no walk.
    NavMesh::SetData(nullptr);
    EXPECT_FALSE(agent->SetDestination(kStart));
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavigationTest, TheSeekerAnswersInTheNextFrame) {
    NavMesh::SetData(Grid(WallColumn(2)));
    auto* go = engine::GameObject::Create("Seeker");
    auto* seeker = go->AddComponent<engine::Seeker>();
    std::vector<std::shared_ptr<engine::Path>> answers;
    auto sent = seeker->StartPath(kStart, kEnd, [&](const std::shared_ptr<engine::Path>& p) { answers.push_back(p); });
    EXPECT_EQ(seeker->pending(), 1);
    EXPECT_TRUE(answers.empty());
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], sent);
    EXPECT_FALSE(sent->error);
    EXPECT_EQ(sent->vectorPath, kAroundWall);
    EXPECT_EQ(sent->originalStartPoint, kStart);
    EXPECT_EQ(seeker->pending(), 0);

    // A start off the mesh comes back with the error flag; a seeker that is
    // gone drops its answer.
    seeker->StartPath({40, 0, 40}, kEnd, [&](const std::shared_ptr<engine::Path>& p) { answers.push_back(p); });
    Frame();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1]->error);
    EXPECT_TRUE(answers[1]->vectorPath.empty());
    seeker->StartPath(kStart, kEnd, [&](const std::shared_ptr<engine::Path>& p) { answers.push_back(p); });
    engine::Object::DestroyImmediate(go);
    Frame();
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(NavigationTest, PathClaimsAreCountedAndAStrayReleaseIsLogged) {
    engine::Path p;
    int a = 0, b = 0;
    p.Claim(&a);
    p.Claim(&b);
    p.Release(&a);
    EXPECT_EQ(p.claimCount(), 1);
    p.Release(&a);
    EXPECT_EQ(p.claimCount(), 1);
    EXPECT_TRUE(console_->Contains("not claimed"));
}

class AvoidanceTest : public vaskor::test::EngineTest {
protected:
    engine::RVOController* Agent(Vector3 at, Vector3 target, float speed) {
        auto* go = engine::GameObject::Create("Agent");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<engine::RVOController>();
        c->SetTarget(target, speed, speed);
        return c;
    }
    static void Step(engine::RVOController* c, float dt) {
        c->transform()->SetPosition(c->transform()->position() + c->CalculateMovementDelta(dt));
    }
};

TEST_F(AvoidanceTest, ALoneControllerHeadsStraightForItsTargetWithoutOvershooting) {
    auto* c = Agent({0, 0, 0}, {1, 0, 0}, 4);
    EXPECT_TRUE(engine::Approximately(c->CalculateMovementDelta(0.1f), {0.4f, 0, 0}, 1e-5f));
    EXPECT_TRUE(engine::Approximately(c->CalculateMovementDelta(0.5f), {1, 0, 0}, 1e-5f));  // 2 units capped at 1
    EXPECT_TRUE(engine::Approximately(c->CalculateMovementDelta(0), {}, 1e-6f));

    c->movementPlane = engine::MovementPlane::XY;
    EXPECT_EQ(c->To2D({1, 2, 3}), (engine::Vector2{1, 2}));
    EXPECT_EQ(c->To3D({1, 2}, 3), (Vector3{1, 2, 3}));
    c->movementPlane = engine::MovementPlane::XZ;
    EXPECT_EQ(c->To2D({1, 2, 3}), (engine::Vector2{1, 3}));
    EXPECT_EQ(c->To3D({1, 3}, 2), (Vector3{1, 2, 3}));
}

TEST_F(AvoidanceTest, TwoControllersHeadOnPassEachOther) {
    auto* a = Agent({-5, 0, 0}, {5, 0, 0}, 2);
    auto* b = Agent({5, 0, 0}, {-5, 0, 0}, 2);
    float closest = 100;
    for (int i = 0; i < 400; ++i) {
        Step(a, 0.05f);
        Step(b, 0.05f);
        closest = std::min(closest, Vector3::Distance(a->transform()->position(), b->transform()->position()));
    }
    EXPECT_GE(closest, a->radius + b->radius - 0.05f);
    EXPECT_LT(Vector3::Distance(a->transform()->position(), {5, 0, 0}), 0.05f);
    EXPECT_LT(Vector3::Distance(b->transform()->position(), {-5, 0, 0}), 0.05f);
}

}  // namespace
