// The corner-by-corner walker on the engine's frames with a manual clock:
// leg timing straight ahead and round a turn, the states reported to its
// script function, unreachable targets, the trigger-exit arrival, and the
// scene objects it makes and takes away with it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "support/LuaRegistryRefs.h"
#include "worldmap/pathfinding/ZandorController.h"
#include "worldmap/pathfinding/lua_movement.h"

namespace {

using namespace vaskor;
using engine::Vector3;
using worldmap::ZandorController;
using State = ZandorController::AnimState;

// Walks a unit whose NavMeshAgent sits on a child object, and checks both the plan of each leg and
// its course over time. Init ties the controller to the agent and to a Lua function, and must come
// before ChangeTarget. ChangeTarget finds a path and sets the leg's turn and duration at once, so
// those are checked before a frame has run. Frames then carry the unit along, while the Lua
// function appends each reported state to the states table, where 3 is Run and 2 is Stand.
constexpr double kZandorDt = 0.125;

class ZandorControllerTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&worldmap::RegisterMovementArea);
        ScriptTest::SetUp();
        // 20 x 20 open cells round the origin.
        engine::NavMesh::SetData(
            engine::NavMeshData::FromGrid(Vector3{-10, 0, -10}, 20, 20, 1.0f, [](int, int) { return 0; }));
        unit_ = engine::GameObject::Create("Zandor");
        auto* body = engine::GameObject::Create("Body");
        body->transform()->SetParent(unit_->transform());
        agent_ = body->AddComponent<engine::NavMeshAgent>();
        agent_->speed = 2;
        zandor_ = unit_->AddComponent<ZandorController>();
        engine::lua::Stack<ZandorController*>::Push(state_->L(), zandor_);
        lua_setglobal(state_->L(), "zandor");
        // The table given to Init must come back as the function's first argument, which the
        // assert checks at each report.
        Do("states = {} unit = {} "
           "zandor:Init(unit, function(self, s) assert(self == unit) states[#states + 1] = s end)");
    }
    // Frames until the unit stands (at most n).
    int RunUntilStanding(int n = 200) {
        int frames = 0;
        // The limit turns a walker that never stands into a wrong result instead of an endless
        // loop. The default of 200 frames is 25 s.
        while (zandor_->state != State::Stand && frames < n) {
            Frame(kZandorDt);
            ++frames;
        }
        return frames;
    }
    // Objects already destroyed but still listed by the engine are left out.
    size_t Count(const char* name) const {
        size_t n = 0;
        for (engine::GameObject* go : engine::Engine::AllGameObjects())
            if (go->name() == name && !go->IsDestroyed()) ++n;
        return n;
    }

    engine::GameObject* unit_ = nullptr;
    engine::NavMeshAgent* agent_ = nullptr;
    ZandorController* zandor_ = nullptr;
};

TEST_F(ZandorControllerTest, InitTakesTheAgentsSpeedAndQuietsIt) {
    EXPECT_EQ(zandor_->navAgent.get(), agent_);
    EXPECT_EQ(zandor_->player, unit_->transform());
    // The speed is copied from the agent at Init, so a later change to the agent needs another
    // Init, as the test without speed does.
    EXPECT_FLOAT_EQ(zandor_->moveSpeed, 2);
    EXPECT_FALSE(agent_->autoRepath);
    EXPECT_EQ(agent_->obstacleAvoidanceType, engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    ASSERT_TRUE(zandor_->obstacleCube());
    EXPECT_TRUE(zandor_->obstacleCube()->GetComponent<engine::NavMeshObstacle>()->carving());
    // Before the first walk the state is 0, neither Run nor Stand, and nothing has been reported.
    EXPECT_EQ(static_cast<int>(zandor_->state), 0);
}

TEST_F(ZandorControllerTest, StraightAheadTheLegLastsDistanceOverSpeed) {
    // The carving cube would cut a hole into the mesh and bend the path, which would spoil the
    // exact leg times below.
    zandor_->obstacleCube()->GetComponent<engine::NavMeshObstacle>()->set_carving(false);  // not on our way
    zandor_->ChangeTarget(0, 0, 4);
    EXPECT_TRUE(console_->Contains("Now change zandor target to (0.0, 0.0, 4.0)"));
    EXPECT_EQ(zandor_->state, State::Run);
    EXPECT_FALSE(zandor_->rotating);
    // Four units at speed 2 take 2 s, and no turn is added.
    EXPECT_FLOAT_EQ(zandor_->moveTime, 2.0f);
    EXPECT_EQ(RunUntilStanding(), 17);  // 16 frames of walking, then the next (no) leg
    EXPECT_TRUE(engine::Approximately(unit_->transform()->position(), {0, 0, 4}, 1e-4f));
    EXPECT_TRUE(engine::Approximately(agent_->nextPosition(), {0, 0, 4}, 1e-4f));
    EXPECT_EQ(Strings("states"), (std::vector<std::string>{"3", "2"}));
    // On arrival no further corner is left, so all three positions in the message are the same.
    EXPECT_TRUE(console_->Contains("当前座标 (0.0, 0.0, 4.0), 下一座标 (0.0, 0.0, 4.0), 目标座标 (0.0, 0.0, 4.0)"));
}

TEST_F(ZandorControllerTest, ACornerToTheRightTurnsNinetyDegreesInAThirdOfASecond) {
    zandor_->obstacleCube()->GetComponent<engine::NavMeshObstacle>()->set_carving(false);
    zandor_->ChangeTarget(4, 0, 0);
    EXPECT_TRUE(zandor_->rotating);
    // The unit faces along z and the target lies along x, a quarter turn to the right, which is
    // positive.
    EXPECT_NEAR(zandor_->rotateOffsetAngle, 90, 1e-3f);
    EXPECT_NEAR(zandor_->rotateDuration, 1.0f / 3, 1e-6f);
    // The turn's time is added to the walking time: a third of a second plus 4 units at speed 2.
    EXPECT_NEAR(zandor_->moveTime, 1.0f / 3 + 2.0f, 1e-5f);
    Frame(kZandorDt);
    // The turn runs at 270 degrees a second, so one frame gives 33.75 degrees.
    EXPECT_NEAR(unit_->transform()->eulerAngles().y, 270 * kZandorDt, 1e-3f);
    Frame(kZandorDt);
    Frame(kZandorDt);  // 0.375 s: the turn is done
    EXPECT_NEAR(unit_->transform()->eulerAngles().y, 90, 1e-3f);
    // Having walked while turning, it aims again at the last corner.
    EXPECT_TRUE(zandor_->rotating);
    // Walking during the turn has carried the unit off the straight line, so a smaller correction
    // remains.
    EXPECT_GT(std::fabs(zandor_->rotateOffsetAngle), 2.0f);
    EXPECT_LT(std::fabs(zandor_->rotateOffsetAngle), 45.0f);
    RunUntilStanding();
    // The second turn belongs to the same walk, so Run is reported only once.
    EXPECT_EQ(Strings("states"), (std::vector<std::string>{"3", "2"}));

    // A corner to the left turns the other way.
    unit_->transform()->SetPosition({4, 0, 0});
    // Facing along x, the unit has the z direction on its left, hence the negative angle.
    unit_->transform()->SetEulerAngles({0, 90, 0});
    zandor_->ChangeTarget(4, 0, 4);
    EXPECT_NEAR(zandor_->rotateOffsetAngle, -90, 1e-3f);
}

TEST_F(ZandorControllerTest, UnreachableTargetsAndAMissingAgentChangeNothing) {
    // A one-corner path (to where it stands) is unreachable.
    zandor_->ChangeTarget(0, 0, 0);
    EXPECT_TRUE(console_->Contains("目标不可达！！！(0.0, 0.0, 0.0)"));
    // Off the mesh, from a start off the mesh.
    unit_->transform()->SetPosition({50, 0, 50});
    zandor_->ChangeTarget(0, 0, 4);
    EXPECT_TRUE(console_->Contains("目标不可达！！！(0.0, 0.0, 4.0)"));
    // A refused target leaves the state, the corner list and the script untouched.
    EXPECT_EQ(static_cast<int>(zandor_->state), 0);
    EXPECT_TRUE(zandor_->paths.empty());
    EXPECT_TRUE(Strings("states").empty());
    ASSERT_TRUE(zandor_->markerCube());  // the marker shows the last target all the same
    EXPECT_TRUE(engine::Approximately(zandor_->markerCube()->transform()->position(), {0, 0, 4}));

    // Without the agent ChangeTarget logs and gives up, again without a report to the script.
    engine::Object::DestroyImmediate(agent_);
    zandor_->ChangeTarget(1, 0, 1);
    EXPECT_TRUE(console_->Contains("Fuck, could not find navAgent!!!"));
    EXPECT_TRUE(Strings("states").empty());
}

TEST_F(ZandorControllerTest, ATriggerExitNearTheDestinationArrives) {
    zandor_->obstacleCube()->GetComponent<engine::NavMeshObstacle>()->set_carving(false);
    auto* own = unit_->AddComponent<engine::BoxCollider>();
    own->set_isTrigger(true);
    unit_->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // Trigger exits are judged with this collider, so it must be the unit's own.
    zandor_->playerCollider = own;
    auto* post = engine::GameObject::Create("Post");
    post->transform()->SetPosition({0, 0, 0.5f});
    post->AddComponent<engine::BoxCollider>();

    // The post is equally near in both cases, and only the distance to the target decides. Two
    // short frames move the unit by no more than 0.08, so 2.5 stays below 3 and 6 stays well above
    // it.
    struct Case {
        float targetZ;
        bool arrives;  // the unit's distance to the target below 2a + b = 3
    } cases[] = {{6, false}, {2.5f, true}};
    for (const Case& c : cases) {
        unit_->transform()->SetPosition({0, 0, 0});
        unit_->transform()->SetRotation({});
        // The record is emptied so that each case sees only its own reports.
        Do("states = {}");
        zandor_->ChangeTarget(0, 0, c.targetZ);
        Frame(0.02);  // enter
        post->transform()->SetPosition({0, 0, 1.6f});  // out of the trigger, 1.6 <= a + b away
        Frame(0.02);  // exit
        EXPECT_EQ(zandor_->state == State::Stand, c.arrives) << "target z " << c.targetZ;
        EXPECT_EQ(Strings("states"), c.arrives ? (std::vector<std::string>{"3", "2"})
                                               : (std::vector<std::string>{"3"}));
        // The post goes back into the trigger's reach, and the walk is finished, so that the next
        // case starts from a standing unit.
        post->transform()->SetPosition({0, 0, 0.5f});
        RunUntilStanding();
    }
}

TEST_F(ZandorControllerTest, NoSpeedStandsInsteadOfAnEndlessLeg) {
    agent_->speed = 0;
    // Init is run again because the controller took the old speed of 2 during set-up.
    Do("zandor:Init(unit, function(self, s) states[#states + 1] = s end)");
    zandor_->ChangeTarget(0, 0, 4);
    // Distance over a speed of 0 has no finite time, so the unit goes straight to Stand and Run is
    // never reported.
    EXPECT_EQ(zandor_->state, State::Stand);
    EXPECT_EQ(zandor_->moveTime, 0);
    EXPECT_EQ(Strings("states"), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(console_->Contains("the agent's speed is 0"));
}

TEST_F(ZandorControllerTest, ItsCubesAndHandlesGoWithIt) {
    zandor_->ChangeTarget(0, 0, 4);
    engine::GameObject* marker = zandor_->markerCube();
    zandor_->ChangeTarget(3, 0, 3);
    EXPECT_EQ(zandor_->markerCube(), marker);  // one marker, moved
    EXPECT_TRUE(engine::Approximately(marker->transform()->position(), {3, 0, 3}));
    EXPECT_TRUE(engine::Approximately(marker->transform()->localScale(), Vector3::one() * 0.1f));
    Do("zandor:Init(unit, function() end)");  // a second Init replaces its cube
    Frame(kZandorDt);
    // Both cubes carry the same name: one is the obstacle and the other the marker.
    EXPECT_EQ(Count("Cube(Clone)"), 2u);
    // Only one obstacle remains, so the first Init's cube is gone and the marker is not an
    // obstacle.
    EXPECT_EQ(engine::NavMesh::obstacles().size(), 1u);

    // Counted while Init's table and function are still held, so that their release shows as two
    // fewer.
    const size_t refs = test::LiveRegistryRefs(state_->L());
    engine::Object::Destroy(unit_);
    Frame(kZandorDt);  // the unit goes, and destroys its cubes
    Frame(kZandorDt);
    EXPECT_EQ(Count("Cube(Clone)"), 0u);
    EXPECT_TRUE(engine::NavMesh::obstacles().empty());
    EXPECT_EQ(test::LiveRegistryRefs(state_->L()), refs - 2);
}

}  // namespace
