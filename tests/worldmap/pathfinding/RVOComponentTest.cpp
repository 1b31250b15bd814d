// The avoidance agent on the engine's frames with a manual clock and an
// injected random factor: paths answered a frame later, arrival, re-plan
// timing, the catch-up over the way made while a path was computed, error
// paths, the ground ray, and the script handles it holds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/physics/Collider.h"
#include "engine/render/LayerMask.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "support/LuaRegistryRefs.h"
#include "worldmap/pathfinding/RVOComponent.h"
#include "worldmap/pathfinding/lua_movement.h"

namespace {

using namespace vaskor;
using engine::Vector2;
using engine::Vector3;
using worldmap::RVOComponent;

// Steps RVOComponent through the engine's frames beside a real seeker and controller on an open
// mesh. Goto sends a request, the seeker answers it after that frame's Update, and the agent first
// moves in the frame after, so many tests step once for the path and once more for its effect.
// Where exact corners matter, a test skips the seeker and hands MadePath's result to
// OnPathComplete. The re-plan interval depends on random_, which a test may change at any time.
constexpr double kDt = 0.125;  // exact in binary, so times add up exactly

class RVOComponentTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&worldmap::RegisterMovementArea);
        ScriptTest::SetUp();
        // 10 x 10 open cells of 1 unit from the origin.
        engine::NavMesh::SetData(
            engine::NavMeshData::FromGrid(Vector3{0, 0, 0}, 10, 10, 1.0f, [](int, int) { return 0; }));
        unit_ = engine::GameObject::Create("Agent");
        unit_->transform()->SetPosition({0.5f, 0, 0.5f});
        seeker_ = unit_->AddComponent<engine::Seeker>();
        controller_ = unit_->AddComponent<engine::RVOController>();
        agent_ = unit_->AddComponent<RVOComponent>();
        agent_->maxSpeed = 2;
        // The lambda reads random_ at each call, so changing the field later changes the next
        // interval without setting the function again.
        agent_->set_random([this] { return random_; });
    }

    // A path as the seeker would answer it.
    static std::shared_ptr<engine::Path> MadePath(Vector3 start, std::vector<Vector3> corners, bool error = false) {
        auto p = std::make_shared<engine::Path>();
        // The start is given apart from the corners, so a test can make the two differ, as the
        // catch-up test does with a height of 3.
        p->originalStartPoint = start;
        p->vectorPath = std::move(corners);
        p->error = error;
        return p;
    }

    // These pointers do not own anything. Some tests destroy the unit or the seeker, after which
    // the matching pointer must not be used.
    engine::GameObject* unit_ = nullptr;
    engine::Seeker* seeker_ = nullptr;
    engine::RVOController* controller_ = nullptr;
    RVOComponent* agent_ = nullptr;
    // The middle value makes the interval exactly one repathRate.
    float random_ = 0.5f;
};

TEST_F(RVOComponentTest, GotoFindsTheComponentsAndStartsWhenThePathComes) {
    agent_->Goto(5.5f, 0, 0.5f);
    EXPECT_EQ(agent_->seeker(), seeker_);
    EXPECT_EQ(agent_->controller(), controller_);
    EXPECT_EQ(agent_->groundMask, engine::LayerMask::GetMask("Terrain"));
    EXPECT_TRUE(agent_->isFinding);
    EXPECT_FALSE(agent_->isMoving);
    // While a request is pending no second one may go out, and the answer opens the way again.
    EXPECT_FALSE(agent_->canSearchAgain());
    EXPECT_EQ(seeker_->pending(), 1);

    Frame(kDt);  // the answer comes after this frame's Update
    EXPECT_TRUE(agent_->isMoving);
    EXPECT_FALSE(agent_->isFinding);
    EXPECT_TRUE(agent_->canSearchAgain());
    ASSERT_TRUE(agent_->path());
    // The agent holds exactly one claim on the path it follows. It must give that up when another
    // path replaces it.
    EXPECT_EQ(agent_->path()->claimCount(), 1);
    // Nothing stands in the way on the open mesh, so the path is just its start and its end.
    EXPECT_EQ(agent_->vectorPath().size(), 2u);

    Frame(kDt);
    const Vector3 p = unit_->transform()->position();
    EXPECT_NEAR(p.x, 0.5f + 2 * kDt, 1e-4f);  // full speed along the path
    EXPECT_NEAR(p.z, 0.5f, 1e-4f);
    EXPECT_GT(unit_->transform()->forward().x, 0.0f);  // turning towards its way
}

TEST_F(RVOComponentTest, StartPathAsksForAWayThereLeavingTheDestinationFlagsAndReplanTimeAlone) {
    agent_->Goto(9.5f, 0, 9.5f);
    Frame(kDt);
    ASSERT_TRUE(agent_->isMoving);
    const double replan = agent_->nextRepath();
    const int made = seeker_->requests();
    // The script call goes to the same agent, so its effects can be read from C++ straight away.
    Push("agent", agent_);
    Do("agent:StartPath(Engine.Vector3.New(3.5, 0, 0.5))");
    EXPECT_EQ(seeker_->requests(), made + 1);
    EXPECT_EQ(agent_->targetPos, Vector3(9.5f, 0, 9.5f));
    EXPECT_TRUE(agent_->isMoving);
    EXPECT_FALSE(agent_->isFinding);
    EXPECT_TRUE(agent_->canSearchAgain()) << "no re-plan is held back for it";
    EXPECT_EQ(agent_->nextRepath(), replan);

    // Asking again after Stop shows that StartPath leaves cleared flags cleared, just as it left
    // set flags set above.
    agent_->Stop();
    Do("agent:StartPath(Engine.Vector3.New(3.5, 0, 0.5))");
    EXPECT_FALSE(agent_->isMoving);
    EXPECT_FALSE(agent_->isFinding) << "asking starts no search of its own";
    Frame(kDt);  // the answers arrive as any path does
    ASSERT_TRUE(agent_->path());
    // The end point tells whose answer this is: the path leads to StartPath's point while
    // targetPos still holds Goto's.
    EXPECT_EQ(agent_->path()->originalEndPoint, Vector3(3.5f, 0, 0.5f));
    EXPECT_EQ(agent_->targetPos, Vector3(9.5f, 0, 9.5f));
}

TEST_F(RVOComponentTest, ADestinationWithinTheRadiusStopsInTheFirstFrameAfterThePath) {
    agent_->Goto(0.7f, 0, 0.5f);
    Frame(kDt);
    ASSERT_TRUE(agent_->isMoving);
    // The first frame only brought the path. This one measures the 0.2 units from 0.5 to 0.7,
    // finds them within the radius and stops.
    Frame(kDt);
    EXPECT_FALSE(agent_->isMoving);
    EXPECT_FALSE(agent_->isFinding);
    EXPECT_NEAR(agent_->distance, 0.2f, 1e-4f);
}

TEST_F(RVOComponentTest, StopRightAfterGotoIsUndoneByThePathsArrival) {
    agent_->Goto(5.5f, 0, 0.5f);
    // Stop clears the flags but does not withdraw the request, so the answer still arrives and
    // sets the agent moving.
    agent_->Stop();
    EXPECT_FALSE(agent_->isFinding);
    Frame(kDt);
    EXPECT_TRUE(agent_->isMoving);
}

TEST_F(RVOComponentTest, ReplansBetweenHalfAndOneAndAHalfRepathRatesApartNeverWhilePending) {
    // The interval is repathRate times random plus one half: with a rate of 1, random 0 gives 0.5
    // s and random 1 gives 1.5 s.
    struct Case {
        float random;
        double interval;
    } cases[] = {{0.0f, 0.5}, {0.5f, 1.0}, {1.0f, 1.5}};
    for (const Case& c : cases) {
        random_ = c.random;
        const int before = seeker_->requests();
        const double t0 = engine::Time::time();
        agent_->Goto(9.5f, 0, 9.5f);
        EXPECT_DOUBLE_EQ(agent_->nextRepath(), t0 + c.interval);
        std::vector<double> at{t0};
        // Twenty frames last 2.5 s, enough for at least one re-plan even at the longest interval
        // of 1.5 s.
        for (int i = 0; i < 20; ++i) {
            const int made = seeker_->requests();
            Frame(kDt);
            EXPECT_LE(seeker_->pending(), 1);
            if (seeker_->requests() != made) at.push_back(engine::Time::time());
        }
        ASSERT_GE(at.size(), 2u) << "random " << c.random;
        // Exact comparison works because each interval is a whole number of frames: 4, 8 or 12.
        for (size_t i = 1; i < at.size(); ++i) EXPECT_DOUBLE_EQ(at[i] - at[i - 1], c.interval) << "random " << c.random;
        EXPECT_EQ(seeker_->requests() - before, static_cast<int>(at.size()));
        // Each case walks up to 5 units of a way of about 12.7. Without going back, the agent
        // would arrive during the third case and stop re-planning.
        unit_->transform()->SetPosition({0.5f, 0, 0.5f});
        Frame(kDt);  // answers what is pending before the next case
    }

    // A re-plan time that has passed waits for the pending answer.
    agent_->repathRate = 0.01f;
    agent_->Goto(9.5f, 0, 9.5f);
    for (int i = 0; i < 6; ++i) {
        const int made = seeker_->requests();
        Frame(kDt);
        EXPECT_LE(seeker_->requests() - made, 1);
        EXPECT_LE(seeker_->pending(), 1);
    }
}

TEST_F(RVOComponentTest, TheCatchUpMovesTheWaypointOnAlongTheWayMade) {
    // No Goto runs here, so Init has to find the components before a path is handed in.
    agent_->Init();
    const std::vector<Vector3> corners{{0.5f, 0, 0.5f}, {1.5f, 0, 0.5f}, {2.5f, 0, 0.5f}, {3.5f, 0, 0.5f},
                                       {4.5f, 0, 0.5f}, {5.5f, 0, 0.5f}, {9.5f, 0, 0.5f}};
    // At x = 1.4 the corner at 1.5 is near enough to count as reached, so the agent heads for
    // corner 2. At 2.5 it stands on corner 2 and heads for 3.
    struct Case {
        float x;  // where the agent is when the answer comes
        int wp;
    } cases[] = {{0.5f, 1}, {1.4f, 2}, {2.5f, 3}};
    for (const Case& c : cases) {
        unit_->transform()->SetPosition({c.x, 0, 0.5f});
        agent_->OnPathComplete(MadePath({0.5f, 3, 0.5f}, corners));  // the start's height is not the agent's
        EXPECT_EQ(agent_->wp(), c.wp) << "at x = " << c.x;
        EXPECT_TRUE(agent_->isMoving);
    }
    // Each answer released the one before.
    EXPECT_EQ(agent_->path()->claimCount(), 1);
}

TEST_F(RVOComponentTest, AnErrorPathOrOneCornerStopsTheAgentAtItsNextFrame) {
    // The two bad answers differ: one is flagged as an error and has no corners, the other is no
    // error but has a single corner, which gives no way to walk.
    for (auto bad : {MadePath({0.5f, 0, 0.5f}, {}, true), MadePath({0.5f, 0, 0.5f}, {{0.5f, 0, 0.5f}})}) {
        agent_->Goto(5.5f, 0, 0.5f);
        Frame(kDt);
        ASSERT_TRUE(agent_->isMoving);
        // The good path is kept so that its claim can be checked after the bad one has replaced
        // it.
        auto good = agent_->path();
        agent_->OnPathComplete(bad);
        EXPECT_EQ(good->claimCount(), 0);
        EXPECT_EQ(agent_->wp(), 0);
        // Only the error path leaves the agent without a corner list.
        EXPECT_EQ(agent_->hasVectorPath(), !bad->error);
        // The callback itself does not stop the agent. The next frame does, on finding too few
        // corners.
        Frame(kDt);
        EXPECT_FALSE(agent_->isMoving);
        EXPECT_FALSE(agent_->isFinding);
    }
}

TEST_F(RVOComponentTest, TheGroundRayGivesTheAgentItsHeight) {
    auto* ground = engine::GameObject::Create("Ground");
    ground->set_layer(engine::LayerMask::NameToLayer("Terrain"));
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {20, 0.5f, 20};  // its top at y = 0.25
    agent_->Goto(5.5f, 0, 0.5f);
    Frame(kDt);
    // The first frame brings the path, and the second moves the agent and casts the ray that sets
    // its height.
    Frame(kDt);
    EXPECT_NEAR(unit_->transform()->position().y, 0.25f, 1e-4f);

    ground->set_layer(0);  // not ground any more: the height stays
    Frame(kDt);
    EXPECT_NEAR(unit_->transform()->position().y, 0.25f, 1e-4f);
}

TEST_F(RVOComponentTest, WithoutASeekerNoRequestIsLeftHanging) {
    engine::Object::DestroyImmediate(seeker_);
    agent_->Goto(5.5f, 0, 0.5f);
    EXPECT_TRUE(console_->Contains("RVOComponent.RecalculatePath: no seeker on Agent"));
    EXPECT_TRUE(agent_->canSearchAgain());  // a seeker added later is asked at the next Goto
    // Goto looks for a missing seeker again, so one added late is found without further set-up.
    unit_->AddComponent<engine::Seeker>();
    agent_->Goto(5.5f, 0, 0.5f);
    Frame(kDt);
    EXPECT_TRUE(agent_->isMoving);
}

TEST_F(RVOComponentTest, OnTheScreenPlaneItMovesInXYAndTakesNoGroundHeight) {
    auto* ground = engine::GameObject::Create("Ground");
    ground->set_layer(engine::LayerMask::NameToLayer("Terrain"));
    ground->AddComponent<engine::BoxCollider>()->size = {20, 0.2f, 20};  // a ray down would give y = 0.1
    agent_->Init();
    controller_->movementPlane = engine::MovementPlane::XY;
    unit_->transform()->SetPosition({0, 0, 0});
    // Goto is bypassed, so the destination is set by hand to match the end of the path.
    agent_->targetPos = {0, 5, 0};
    agent_->OnPathComplete(MadePath({0, 0, 0}, {{0, 0, 0}, {0, 5, 0}}));
    Frame(kDt);
    const Vector3 p = unit_->transform()->position();
    EXPECT_NEAR(p.y, 2 * kDt, 1e-4f);  // up the screen at full speed
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);  // no ground ray on this plane
}

TEST_F(RVOComponentTest, TheLineCircleFactor) {
    // The factor is the share of the way from p to q. In the first case the circle is left at x =
    // 1, which is 3 of 4 units along, so 0.75. A segment without length gives 1, which avoids
    // dividing by zero.
    struct Case {
        Vector2 c, p, q;
        float r, factor;
    } cases[] = {
        {{0, 0}, {-2, 0}, {2, 0}, 1, 0.75f},   // leaves the circle at x = 1
        {{0, 5}, {-2, 0}, {2, 0}, 1, 0.5f},    // misses: the nearest point
        {{0, 0}, {0, 0}, {4, 0}, 2, 0.5f},     // starts at the centre
        {{0, 0}, {1, 1}, {1, 1}, 1, 1.0f},     // no length
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RVOComponent::LineCircleIntersectionFactor(c.c, c.p, c.q, c.r), c.factor, 1e-5f);
}

TEST_F(RVOComponentTest, ScriptsDriveItAndItsStoredHandlesAreReleased) {
    engine::lua::Stack<RVOComponent*>::Push(state_->L(), agent_);
    lua_setglobal(state_->L(), "agent");
    // The baseline is taken after the agent became a global, so the later counts show only the
    // handles stored by SetOnCompletePath.
    const size_t base = test::LiveRegistryRefs(state_->L());
    Do("agent:SetOnCompletePath(function() end, {})");
    // One reference is for the function and one for the table passed with it.
    EXPECT_EQ(test::LiveRegistryRefs(state_->L()), base + 2);
    Do("agent:SetOnCompletePath(function() end, {})");
    EXPECT_EQ(test::LiveRegistryRefs(state_->L()), base + 2);  // the first pair is gone

    Do("agent.maxSpeed = 4; agent:Goto(3.5, 0, 0.5)");
    EXPECT_EQ(Eval("agent.isFinding"), "true");
    EXPECT_EQ(Eval("agent.maxSpeed"), "4");
    Frame(kDt);
    EXPECT_EQ(Eval("agent.isMoving"), "true");

    // Destroy takes effect with the next frame. The Lua global still exists then, so the handles
    // must be released by the component and not by Lua's collector.
    engine::Object::Destroy(unit_);
    Frame(kDt);
    EXPECT_EQ(test::LiveRegistryRefs(state_->L()), base);
}

}  // namespace
