// The physics stand-in: ray casts against every collider shape, queries
// filtered by layer and trigger flag, shape overlaps, the contact messages
// of the fixed steps and the rigid body's force record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Writes down every contact message it receives: "enter B", "stay B", ...
class ContactLog : public MonoBehaviour, public PhysicsMessages {
public:
    // Borrowed, and written through without a check, so it must be set before the first step that
    // can send a message; Log does this.
    std::vector<std::string>* out = nullptr;
    // Enter also keeps a copy of the collision, so a test can look at its velocity and normal
    // after the frame is over.
    void OnCollisionEnter(const Collision& c) override { Add("collision enter", c.collider); last = c; }
    void OnCollisionStay(const Collision& c) override { Add("collision stay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("collision exit", c.collider); }
    void OnTriggerEnter(Collider* o) override { Add("trigger enter", o); }
    void OnTriggerStay(Collider* o) override { Add("trigger stay", o); }
    void OnTriggerExit(Collider* o) override { Add("trigger exit", o); }
    Collision last;

private:
    // An entry reads receiver, event, other object, such as "a collision enter b"; a null collider
    // is written as "?".
    void Add(const char* what, Collider* other) {
        out->push_back(gameObject()->name() + " " + what + " " + (other ? other->gameObject()->name() : "?"));
    }
};

// Counts fixed steps.
class StepCounter : public MonoBehaviour {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

// Shape places a collider on a new object and Log attaches a recorder to an object. Recorders
// share one list, so the order of messages between objects can be checked as well as their number.
class PhysicsTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::set_fixedDeltaTime(1.0f / 30);  // one fixed step per frame of the fixture
    }
    // The collider keeps its default size, which the tests' numbers rest on: a box of side 1, a
    // sphere of radius 0.5, a capsule of radius 0.5 and height 2 standing along y.
    template <class C>
    C* Shape(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<C>();
    }
    ContactLog* Log(GameObject* go) {
        auto* l = go->AddComponent<ContactLog>();
        l->out = &log_;
        return l;
    }
    std::vector<std::string> log_;
};

// The shapes stand 10 units apart along x, so a ray aimed at one cannot meet its neighbour.
TEST_F(PhysicsTest, ARayHitsEachShapeAtItsSurface) {
    auto* box = Shape<BoxCollider>("box", {0, 0, 10});
    box->size = {2, 2, 2};
    auto* rotated = Shape<BoxCollider>("rotated", {10, 0, 10});
    rotated->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    rotated->transform()->SetLocalScale({2, 2, 2});  // 2 x 2 x 2 under a 45° turn
    auto* sphere = Shape<SphereCollider>("sphere", {20, 0, 10});
    sphere->radius = 1;
    auto* capsule = Shape<CapsuleCollider>("capsule", {30, 0, 10});
    capsule->radius = 0.5f;
    capsule->height = 4;  // y from -2 to 2
    auto* mesh = Shape<MeshCollider>("mesh", {40, 0, 10});
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    // The collider is handed a raw pointer; quad owns the mesh and lives until the test ends.
    mesh->set_sharedMesh(quad.get());

    struct Case {
        const char* what;
        Ray ray;
        // Null means the ray must miss.
        const Collider* expect;
        float distance;
        // A zero vector means the normal is not checked, as for the hit on an edge, where two
        // faces meet.
        Vector3 normal;
    };
    // The turned box has half side 1, so its vertical edge lies sqrt(2) in front of the centre:
    // the hit comes at 10 - 1.414 = 8.586.
    const float diag = std::sqrt(2.0f);
    // Distances run from the ray's origin to the surface. The capsule's side is at z = 10 - 0.5 =
    // 9.5, and its top at y = 2 is 3 below a start at y = 5. The flat mesh is hit from both sides,
    // with the normal turned towards the ray's origin each time.
    const Case cases[] = {
        {"box face", Ray({0, 0, 0}, {0, 0, 1}), box, 9, {0, 0, -1}},
        {"box from above", Ray({0.5f, 5, 10}, {0, -1, 0}), box, 4, {0, 1, 0}},
        {"turned box meets its edge", Ray({10, 0, 0}, {0, 0, 1}), rotated, 10 - diag, {0, 0, 0}},
        {"sphere", Ray({20, 0, 0}, {0, 0, 1}), sphere, 9, {0, 0, -1}},
        {"capsule body", Ray({30, 1, 0}, {0, 0, 1}), capsule, 9.5f, {0, 0, -1}},
        {"capsule cap", Ray({30, 5, 10}, {0, -1, 0}), capsule, 3, {0, 1, 0}},
        {"mesh triangle", Ray({40.5f, 0.2f, 0}, {0, 0, 1}), mesh, 10, {0, 0, -1}},
        {"mesh from behind", Ray({40, 0, 20}, {0, 0, -1}), mesh, 10, {0, 0, 1}},
        {"past the capsule's cap", Ray({30, 2.6f, 0}, {0, 0, 1}), nullptr, 0, {}},
        {"beside the mesh", Ray({41.5f, 0, 0}, {0, 0, 1}), nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, hit);
        // The collider is read for the failure text only after a hit; on a miss there may be none
        // to name.
        ASSERT_EQ(found, c.expect != nullptr) << (found ? hit.collider->gameObject()->name() + " at " + std::to_string(hit.distance) : "");
        if (!found) continue;
        EXPECT_EQ(hit.collider, c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_TRUE(Approximately(hit.point, c.ray.GetPoint(c.distance), 1e-4f));
        if (c.normal.SqrMagnitude() > 0) EXPECT_TRUE(Approximately(hit.normal, c.normal, 1e-4f)) << hit.normal.ToString();
        EXPECT_EQ(hit.transform(), c.expect->transform());
    }
}

// With radius 0.5 the surfaces lie at 2.5 for trigger, 4.5 for near and 9.5 for far. Creation
// order differs from distance order, which the one-slot query below depends on.
TEST_F(PhysicsTest, QueriesFollowDistanceLayersTriggersAndTheOrigin) {
    auto* near = Shape<SphereCollider>("near", {0, 0, 5});
    auto* far = Shape<SphereCollider>("far", {0, 0, 10});
    auto* trigger = Shape<SphereCollider>("trigger", {0, 0, 3});
    trigger->set_isTrigger(true);
    far->gameObject()->set_layer(8);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, trigger) << "triggers are hit by default";
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, near);
    // The limits 2.6 and 2.4 lie on either side of the trigger's surface at 2.5.
    EXPECT_TRUE(Physics::Raycast(ray, 2.6f));
    EXPECT_FALSE(Physics::Raycast(ray, 2.4f)) << "beyond the maximum distance";
    // The mask holds one bit per layer, so 1 << 8 leaves out the two nearer spheres on other
    // layers.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, 1 << 8));
    EXPECT_EQ(hit.collider, far) << "only layer 8";

    EXPECT_EQ(Physics::RaycastAll(ray).size(), 3u);
    std::array<RaycastHit, 1> one;
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, one), 1);
    EXPECT_EQ(one[0].collider, near) << "a one-slot buffer gets the first collider found, not the nearest";

    // One is switched off by its component and the other by its object; the trigger is what
    // remains for the queries below.
    near->set_enabled(false);
    far->gameObject()->SetActive(false);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 1u) << "disabled and inactive colliders are not hit";

    // The ray starts at the trigger's centre. Near and far lie ahead of it but are switched off by
    // now.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 3}, {0, 0, 1}), hit, Physics::kInfinity, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore))
        << "a ray from inside the trigger, triggers ignored, meets nothing else";
    trigger->gameObject()->set_layer(2);
    EXPECT_FALSE(Physics::Raycast(ray)) << "the Ignore Raycast layer is outside the default mask";
}

TEST_F(PhysicsTest, ShapesOverlapByTheirExactGeometry) {
    struct Case {
        const char* what;
        Vector3 second;
        float yaw;
        bool overlap;
    };
    // A unit box at the origin against a sphere of radius 0.5 / a turned box.
    const Case spheres[] = {
        {"touching the face", {0.99f, 0, 0}, 0, true},
        {"off the corner's diagonal", {0.9f, 0.9f, 0}, 0, false},  // inside both boxes' bounds, outside the sphere
        {"far", {3, 0, 0}, 0, false},
    };
    // The box's face is at x = 0.5, so a ball at 0.99 is 0.49 away and touches. At (0.9, 0.9) the
    // nearest box point is the corner (0.5, 0.5), 0.566 away, which is more than the radius of
    // 0.5.
    auto* box = Shape<BoxCollider>("box", {});
    auto* ball = Shape<SphereCollider>("ball", {});
    for (const Case& c : spheres) {
        SCOPED_TRACE(c.what);
        ball->transform()->SetPosition(c.second);
        EXPECT_EQ(Physics::Overlaps(*box, *ball), c.overlap);
    }
    ball->set_enabled(false);
    auto* turned = Shape<BoxCollider>("turned", {});
    // A turned corner reaches 0.707 from its centre. From 1.2 it gets to x = 0.493, inside the
    // face at 0.5; from 1.25 it stops at 0.543.
    const Case boxes[] = {
        {"corner into face", {1.2f, 0, 0}, 45, true},  // the turned corner reaches 0.5 + 0.707
        {"corner short of face", {1.25f, 0, 0}, 45, false},
        {"aligned, apart", {1.01f, 0, 0}, 0, false},
    };
    for (const Case& c : boxes) {
        SCOPED_TRACE(c.what);
        turned->transform()->SetPosition(c.second);
        turned->transform()->SetRotation(Quaternion::Euler(0, c.yaw, 0));
        EXPECT_EQ(Physics::Overlaps(*box, *turned), c.overlap);
    }
    // The upright capsule's side is at x = 10.5, which b's end at 10.2 passes. Were b upright too,
    // the axes would be 1.2 apart against a radius sum of 1, so the overlap proves that direction
    // is used.
    auto* a = Shape<CapsuleCollider>("a", {10, 0, 0});
    auto* b = Shape<CapsuleCollider>("b", {11.2f, 0, 0});
    b->direction = 0;  // lying along x: its end reaches x = 10.2
    EXPECT_TRUE(Physics::Overlaps(*a, *b));
    // Now the end stops at 10.6, short of 10.5.
    b->transform()->SetPosition({11.6f, 0, 0});
    EXPECT_FALSE(Physics::Overlaps(*a, *b));
}

// A vertical capsule query (a brush over flat cells): every overlapping
// collider, in the order they were added, filtered as ray casts are.
TEST_F(PhysicsTest, CapsuleOverlapFindsEveryShapeItTouches) {
    auto* flat = Shape<BoxCollider>("flat", {1.2f, 0, 0});
    flat->size = {1, 0, 1};  // a zero-thickness tile reaching x = 0.7
    auto* sphere = Shape<SphereCollider>("sphere", {0, 5, 0.8f});
    auto* far = Shape<BoxCollider>("far", {3, 0, 0});
    auto* trigger = Shape<SphereCollider>("trigger", {-0.6f, -10, 0});
    trigger->set_isTrigger(true);
    // A space follows each name, so the expected strings end in one and no hits give "".
    auto names = [](const std::vector<Collider*>& cs) {
        std::string s;
        for (Collider* c : cs) s += c->gameObject()->name() + " ";
        return s;
    };
    // Distances from the axis at x = z = 0: flat 0.7, sphere 0.8 - 0.5 = 0.3, trigger 0.6 - 0.5 =
    // 0.1, far 2.5. The heights of 5 and -10 lie within the segment.
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 20, 0}, {0, -20, 0}, 0.8f)), "flat sphere trigger ");
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 20, 0}, {0, -20, 0}, 0.65f)), "sphere trigger ") << "the tile's edge lies 0.7 away";
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 20, 0}, {0, -20, 0}, 0.8f, Physics::AllLayers,
                                            QueryTriggerInteraction::Ignore)),
              "flat sphere ");
    sphere->gameObject()->set_layer(8);
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 20, 0}, {0, -20, 0}, 0.8f, 1 << 8)), "sphere ");
    flat->set_enabled(false);
    // With the radius the capsule covers y from -2.8 to 2.8, while the sphere starts at 4.5 and
    // the trigger ends at -9.5.
    EXPECT_EQ(names(Physics::OverlapCapsule({0, 2, 0}, {0, -2, 0}, 0.8f)), "") << "the segment ends short of the others";
    // Equal ends and radius 0 shrink the capsule to a point; this is still a valid query, unlike
    // the negative radius below.
    EXPECT_EQ(names(Physics::OverlapCapsule({3, 0, 0}, {3, 0, 0}, 0)), "far ") << "a point inside a box";
    // Three stale entries, more than the query finds, so leftovers would show in the list.
    std::vector<Collider*> reused{flat, flat, flat};
    EXPECT_EQ(Physics::OverlapCapsule({0, 20, 0}, {0, -20, 0}, 0.8f, reused), 2);
    EXPECT_EQ(names(reused), "sphere trigger ") << "the list is cleared first";
    EXPECT_EQ(Physics::OverlapCapsule({0, 20, 0}, {0, -20, 0}, -1, reused), 0);
    EXPECT_TRUE(reused.empty()) << "a negative radius finds nothing";
}

TEST_F(PhysicsTest, TriggerMessagesEnterStayOncePerStepAndExitInOrder) {
    // Replaces the fixture's one step per frame, so that enter, stay and exit can be told apart
    // within a single frame.
    Time::set_fixedDeltaTime(0.01f);  // about three steps a frame
    auto* zone = Shape<BoxCollider>("zone", {});
    zone->size = {4, 4, 4};
    zone->set_isTrigger(true);
    auto* mover = Shape<SphereCollider>("mover", {10, 0, 0});
    // The pair needs a body to report at all; a kinematic one is enough for a trigger.
    mover->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    Log(zone->gameObject());
    Log(mover->gameObject());
    // Counting the steps that really ran spares the test from assuming a fixed number per frame.
    auto* steps = GameObject::Create("clock")->AddComponent<StepCounter>();

    Frames(3);
    EXPECT_TRUE(log_.empty());
    // From x = 10 the mover jumps well inside the zone, which reaches from -2 to 2.
    mover->transform()->SetPosition({1, 0, 0});
    int before = steps->steps;
    Frame();
    ASSERT_GE(log_.size(), 2u);
    EXPECT_EQ(log_[0], "zone trigger enter mover");
    EXPECT_EQ(log_[1], "mover trigger enter zone");
    const std::vector<std::string> stayPair = {"zone trigger stay mover", "mover trigger stay zone"};
    // Entries 0 and 1 are the enter pair. From 2 on, even entries go to the zone and odd ones to
    // the mover, hence i % 2.
    for (size_t i = 2; i < log_.size(); ++i) EXPECT_EQ(log_[i], stayPair[i % 2]) << "the enter frame's later steps stay";
    // Each step adds one pair, the enter step included: three steps give 2 enter and 4 stay
    // messages, 6 in all.
    EXPECT_EQ(log_.size(), 2u * (steps->steps - before));
    log_.clear();
    before = steps->steps;
    Frames(5);
    const int stepped = steps->steps - before;
    // More steps than frames, so a stay sent once per frame would fail the counts below.
    ASSERT_GT(stepped, 5);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), stayPair[0]), stepped);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), stayPair[1]), stepped);
    EXPECT_EQ(log_.size(), 2u * stepped);
    log_.clear();
    mover->transform()->SetPosition({10, 0, 0});
    Frame();
    // The frame runs several steps, yet the exit is sent once to each side and no stay follows it.
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0], "zone trigger exit mover");
    EXPECT_EQ(log_[1], "mover trigger exit zone");
    mover->transform()->SetPosition({1, 0, 0});
    Frame();
    mover->set_enabled(false);
    // Cleared after the collider is disabled, so the exit must come from the next frame's steps
    // and not from set_enabled itself.
    log_.clear();
    Frame();
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0], "zone trigger exit mover") << "a disabled collider leaves";
}

// The pair overlaps in every case, with centres 0.5 apart and radii adding up to 1. Body and
// trigger flags alone decide whether a message comes; the body is always on a, the trigger flag on
// b.
TEST_F(PhysicsTest, MessagesNeedTheRightBodies) {
    struct Case {
        const char* what;
        bool trigger;
        bool body;
        bool kinematic;
        const char* expect;  // first message, or "" for none
    };
    const Case cases[] = {
        {"two solids without bodies", false, false, false, ""},
        {"a kinematic body against a solid", false, true, true, ""},
        {"a dynamic body against a solid", false, true, false, "a collision enter b"},
        {"a trigger without bodies", true, false, false, ""},
        {"a trigger with a kinematic body", true, true, true, "a trigger enter b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* a = Shape<SphereCollider>("a", {});
        auto* b = Shape<SphereCollider>("b", {0.5f, 0, 0});
        b->set_isTrigger(c.trigger);
        if (c.body) {
            auto* rb = a->gameObject()->AddComponent<Rigidbody>();
            rb->isKinematic = c.kinematic;
            rb->velocity = {0, 0, 2};
        }
        // Only a gets a recorder, so entries are written from its side.
        ContactLog* la = Log(a->gameObject());
        log_.clear();
        Frame();
        // Tests the first character: "" stands for no message at all.
        if (*c.expect) {
            ASSERT_FALSE(log_.empty());
            EXPECT_EQ(log_.front(), c.expect);
        } else {
            EXPECT_TRUE(log_.empty());
        }
        // Wrapped in a string because == on two char pointers would compare addresses.
        if (std::string(c.expect) == "a collision enter b") {
            EXPECT_EQ(la->last.collider, b);
            // b has no body and counts as resting: 0 - 2 = -2 along z.
            EXPECT_TRUE(Approximately(la->last.relativeVelocity, {0, 0, -2})) << "the other's velocity minus mine";
            // b lies on the +x side of a, so the direction from b to a is -x.
            EXPECT_TRUE(Approximately(la->last.contact.normal, {-1, 0, 0})) << "from the other towards me";
        }
        // Each case builds its spheres in the same place, so a leftover pair would touch the next
        // one. The recorder la goes with a's object.
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
        Frame();
    }
}

// The collider sits on a child and the body on its parent. Both objects hear of the contact, the
// collider's own object first.
TEST_F(PhysicsTest, ChildCollidersReportToTheirBodysObjectAndDestroyedOnesEndSilently) {
    GameObject* unit = GameObject::Create("unit");
    unit->AddComponent<Rigidbody>();
    GameObject* part = GameObject::Create("part");
    part->transform()->SetParent(unit->transform(), false);
    auto* sc = part->AddComponent<SphereCollider>();
    // The wall covers x from 0 to 1 and so overlaps the part's sphere at the origin. It has no
    // recorder, which leaves two entries.
    auto* wall = Shape<BoxCollider>("wall", {0.5f, 0, 0});
    Log(unit);
    Log(part);
    Frame();
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0], "part collision enter wall");
    EXPECT_EQ(log_[1], "unit collision enter wall");
    EXPECT_EQ(sc->attachedRigidbody(), unit->GetComponent<Rigidbody>());
    log_.clear();
    // Unlike disabling a collider, destroying it sends no exit to the side that remains.
    Object::DestroyImmediate(wall->gameObject());
    Frame();
    EXPECT_TRUE(log_.empty());
}

TEST_F(PhysicsTest, BodiesRecordTheirForcesPerStep) {
    GameObject* go = GameObject::Create("body");
    // A yaw of 90 degrees turns local +z into world +x, which makes the relative force below easy
    // to tell from an unconverted one.
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* rb = go->AddComponent<Rigidbody>();
    rb->AddForce({1, 0, 0});
    rb->AddRelativeForce({0, 0, 1}, ForceMode::Impulse);
    ASSERT_EQ(rb->pendingForces().size(), 2u);
    // The force is stored already turned into world space; the relative flag only records how it
    // was given.
    EXPECT_TRUE(Approximately(rb->pendingForces()[1].force, {1, 0, 0})) << "local forward is world right";
    EXPECT_TRUE(rb->pendingForces()[1].relative);
    // Called directly to run exactly one step, which moves the pending forces to the last step's
    // record.
    Physics::Simulate();
    EXPECT_TRUE(rb->pendingForces().empty());
    EXPECT_EQ(rb->lastStepForces().size(), 2u);
    EXPECT_EQ(go->transform()->position(), Vector3::zero()) << "nothing integrates the body";
    // A step with nothing pending empties the record, so forces never carry over from an earlier
    // step.
    Physics::Simulate();
    EXPECT_TRUE(rb->lastStepForces().empty());
}

}  // namespace

namespace {

// A mesh collider added to a drawn object takes the object's mesh; one on
// an object without a mesh filter has nothing to hit.
TEST_F(PhysicsTest, AMeshColliderWakesWithItsMeshFiltersMesh) {
    auto quad = std::make_shared<Mesh>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->triangles = {0, 1, 2, 0, 2, 3};
    GameObject* drawn = GameObject::Create("drawn");
    drawn->transform()->SetPosition({0, 0, 10});
    // The filter gets its mesh before the collider is added, because the collider picks it up on
    // being added.
    drawn->AddComponent<MeshFilter>()->set_sharedMesh(quad.get());
    auto* taken = drawn->AddComponent<MeshCollider>();
    EXPECT_EQ(taken->sharedMesh(), quad.get());
    RaycastHit hit;
    // The point (0.5, 0.5) lies on the diagonal shared by the quad's two triangles, so a hit on
    // their common edge has to count.
    ASSERT_TRUE(Physics::Raycast(Ray({0.5f, 0.5f, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, taken);

    // Five units to the side, so the ray at x = 5 cannot meet the drawn quad, which ends at x = 1.
    GameObject* bare = GameObject::Create("bare");
    bare->transform()->SetPosition({5, 0, 10});
    EXPECT_EQ(bare->AddComponent<MeshCollider>()->sharedMesh(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray({5, 0, 0}, {0, 0, 1}), hit));
}

}  // namespace
