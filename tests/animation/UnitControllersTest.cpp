// The unit controllers: the blend-and-aim controller's parameters and aim
// target, the keyboard test control's ramps, the spring bones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AnimationFixture.h"
#include "animation/BlendAndIKController.h"
#include "animation/SpringManager.h"
#include "animation/UniversalRotationControl.h"
#include "engine/Input.h"
#include "engine/animator/AimIK.h"
#include "engine/animator/Animator.h"

namespace {

using namespace vaskor;
using animation::BlendAndIKController;
using engine::Quaternion;
using engine::Vector3;

// Supplies the three parameters that both controllers write to, each starting at 0. The names have
// to match the ones the controllers use, as the tests read the results back through them.
std::shared_ptr<engine::AnimatorController> Locomotion() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->animationClips.push_back({"move", 1, true, {}});
    for (const char* p : {"Base_FB", "Base_LR", "Base_Change"}) c->parameters.push_back({p, 0});
    return c;
}

class UnitControllersTest : public test::AnimationTest {
protected:
    // Returns the animator and hands the new object out through the reference, because the callers
    // need both.
    engine::Animator* AnimatedUnit(const char* name, engine::GameObject*& go) {
        go = engine::GameObject::Create(name);
        auto* a = go->AddComponent<engine::Animator>();
        a->set_runtimeAnimatorController(Locomotion());
        return a;
    }
};

TEST_F(UnitControllersTest, TheMoveDirectionInTheUnitsFrameDrivesTheBlend) {
    engine::GameObject* root = engine::GameObject::Create("Army");
    engine::GameObject* go;
    engine::Animator* a = AnimatedUnit("Hero", go);
    go->transform()->SetParent(root->transform(), false);
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing world +x
    auto* ctrl = go->AddComponent<BlendAndIKController>();
    // Turned by 90 degrees, the unit has world +x as its forward and world -z as its right. The
    // move is flattened to the ground, brought to length 1 and split along these two: {3, 0, 3}
    // becomes {h, 0, h}, which is h forward and -h to the right. The change flag is 1 in the one
    // case where the forward part is negative.
    struct Case {
        const char* what;
        Vector3 move;
        float fb, lr, change;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"straight ahead", {1, 0, 0}, 1, 0, 0},
        {"straight behind", {-1, 0, 0}, -1, 0, 1},
        {"to its right", {0, 0, -1}, 0, 1, 0},
        {"ahead and left, any length", {3, 0, 3}, h, -h, 0},
        {"standing", {0, 0, 0}, 0, 0, 0},
        {"straight up: nothing on the ground", {0, 2, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctrl->SetMoveDirection(c.move.x, c.move.y, c.move.z);
        Frame();
        EXPECT_NEAR(a->GetFloat("Base_FB"), c.fb, 1e-5f);
        EXPECT_NEAR(a->GetFloat("Base_LR"), c.lr, 1e-5f);
        EXPECT_EQ(a->GetFloat("Base_Change"), c.change);
        // Standing still and moving straight up both leave a ground vector of length 0, and
        // normalising that by a plain division would give NaN, which would then stick in the
        // animator.
        EXPECT_FALSE(std::isnan(ctrl->curAnimDirection.x) || std::isnan(ctrl->curAnimDirection.y));
    }
}

TEST_F(UnitControllersTest, TheAimTargetIsMadeOnceAndFollowsTheAttackDirection) {
    engine::GameObject* root = engine::GameObject::Create("Army");
    engine::GameObject* go;
    AnimatedUnit("Hero", go);
    go->transform()->SetParent(root->transform(), false);
    go->transform()->SetLocalPosition({2, 0, 3});
    auto* aim = go->AddComponent<engine::ik::AimController>();
    go->AddComponent<engine::ik::AimIK>();
    auto* ctrl = go->AddComponent<BlendAndIKController>();
    ctrl->Height = 1.5f;
    // Nothing is created until an attack direction arrives, so code that reads the target has to
    // expect null before that.
    EXPECT_EQ(ctrl->IKTarget.get(), nullptr);

    ctrl->SetAttackDirection(0, 0, 1);
    engine::Transform* target = ctrl->IKTarget.get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject()->name(), "Hero-Target");
    EXPECT_EQ(target->parent(), root->transform()) << "beside the unit, under its parent";
    EXPECT_EQ(aim->target.get(), target);
    // The target lies 10 units along the direction from the unit, raised by the height: {2, 0, 3}
    // plus 1.5 up plus 10 along z gives {2, 1.5, 13}. The position is local to the shared parent.
    EXPECT_TRUE(engine::Approximately(target->localPosition(), {2, 1.5f, 13}));

    ctrl->SetAttackDirection(1, 0.1f, 0);
    EXPECT_EQ(ctrl->IKTarget.get(), target) << "made once";
    // Moved after the direction was set, so the expected value can only come from the frame's own
    // update: 4 + 10 = 14, and 1.5 + 0.1 * 10 = 2.5 in height.
    go->transform()->SetLocalPosition({4, 0, 3});
    Frame();
    EXPECT_TRUE(engine::Approximately(target->localPosition(), {14, 2.5f, 3})) << "follows the unit each frame";
}

TEST_F(UnitControllersTest, HoldingAKeyRampsItsValueByTheExponent) {
    engine::GameObject* go;
    engine::Animator* a = AnimatedUnit("Test", go);
    auto* ctl = go->AddComponent<UniversalRotationControl>();
    Frame();  // starts: takes the animator
    ASSERT_EQ(ctl->_controller, a->runtimeAnimatorController());

    engine::Input::PressKey(engine::KeyCode::W);
    // The held value grows by 0.05 a frame and is raised to 1.8 before it reaches the animator. It
    // is full after 20 frames, so the last ten of the 30 show that it is held at 1.
    std::vector<float> seen;
    for (int i = 0; i < 30; ++i) {
        Frame();
        seen.push_back(a->GetFloat("Base_FB"));
    }
    EXPECT_NEAR(seen[0], std::pow(0.05f, 1.8f), 1e-6f);
    EXPECT_NEAR(seen[1], std::pow(0.10f, 1.8f), 1e-6f);
    EXPECT_NEAR(seen[2], std::pow(0.15f, 1.8f), 1e-6f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 1.0f) << "it reaches 1 and stays there";
    EXPECT_EQ(seen[seen.size() - 2], 1.0f);
    EXPECT_EQ(a->GetFloat("Base_Change"), 0);

    engine::Input::ReleaseKey(engine::KeyCode::W);
    Frame();
    EXPECT_EQ(a->GetFloat("Base_FB"), 0) << "released: back to rest";
    engine::Input::PressKey(engine::KeyCode::S);
    engine::Input::PressKey(engine::KeyCode::D);
    Frames(2);
    // The sign is put on after the power, since a negative base with a fractional exponent would
    // give NaN. Two frames make 0.10 for each key, and the two axes ramp independently.
    EXPECT_NEAR(a->GetFloat("Base_FB"), -std::pow(0.10f, 1.8f), 1e-6f);
    EXPECT_NEAR(a->GetFloat("Base_LR"), std::pow(0.10f, 1.8f), 1e-6f);
    EXPECT_EQ(a->GetFloat("Base_Change"), 1) << "moving backwards";
    // S and D are still held and the input state is static, so without the reset they would count
    // as pressed in the next test.
    engine::Input::Reset();
}

// A chain: the bone at the origin, its tip one unit along +y.
class SpringTest : public test::AnimationTest {
protected:
    // The manager is given its bone by hand, and the bone is told which transform is its tip. Both
    // links are in place before any frame runs, so the first one can measure the spring length of
    // 1 from the rest pose.
    void SetUp() override {
        AnimationTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Hair");
        manager_ = root->AddComponent<SpringManager>();
        engine::GameObject* b = engine::GameObject::Create("Bone");
        b->transform()->SetParent(root->transform(), false);
        engine::GameObject* tip = engine::GameObject::Create("Tip");
        tip->transform()->SetParent(b->transform(), false);
        tip->transform()->SetLocalPosition({0, 1, 0});
        bone_ = b->AddComponent<SpringBone>();
        bone_->Child = engine::Ref<engine::Transform>(tip->transform());
        bone_->SpringForce = {0, -0.0005f, 0.0008f};  // pulls the tip sideways and down
        manager_->ListBone.emplace_back(bone_);
    }
    // Puts a ball at a world position and adds it to the manager's list. It stays there until the
    // test clears the list.
    SpringCollider* Collider(Vector3 at, float radius, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create("Ball");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<SpringCollider>();
        c->Radius = radius;
        c->Layer = layer;
        manager_->ListCollider.emplace_back(c);
        return c;
    }
    Vector3 Tip() const { return bone_->TipPosition(); }
    SpringManager* manager_ = nullptr;
    SpringBone* bone_ = nullptr;
};

TEST_F(SpringTest, TheTipSwingsAtTheSpringLengthAndTurnsTheBone) {
    Frames(20);
    ASSERT_TRUE(bone_->Initialised());
    EXPECT_FLOAT_EQ(bone_->SpringLength(), 1);
    EXPECT_NEAR((Tip() - bone_->transform()->position()).Magnitude(), 1, 1e-5f) << "the tip stays at the spring length";
    EXPECT_GT(Tip().z, 0.01f) << "the spring force moved it";
    // At rest the tip lies along the bone's local +y, so the rotated up vector is the direction in
    // which the bone points. The bone sits at the origin, which makes the tip's position itself
    // the direction to compare with.
    const Vector3 boneDir = bone_->transform()->rotation() * Vector3::up();
    EXPECT_TRUE(engine::Approximately(boneDir, Tip().Normalized(), 1e-4f)) << "Softness 1: the bone points at the tip";
}

TEST_F(SpringTest, SoftnessZeroKeepsTheAnimatedPose) {
    manager_->Softness = 0;
    // Two different poses are tried because one alone could pass with a rotation remembered from
    // the start. The second shows that each new animated pose is taken over.
    const Quaternion posed = Quaternion::Euler(10, 0, 0);
    bone_->transform()->SetLocalRotation(posed);
    Frames(10);
    EXPECT_LT(Quaternion::Angle(bone_->transform()->localRotation(), posed), 1e-3f);
    const Quaternion reposed = Quaternion::Euler(0, 0, 20);  // the animation poses it anew
    bone_->transform()->SetLocalRotation(reposed);
    Frames(2);
    EXPECT_LT(Quaternion::Angle(bone_->transform()->localRotation(), reposed), 1e-3f);
}

TEST_F(SpringTest, AFrameWithoutTimeLeavesNoNaN) {
    Frames(3);
    const Vector3 before = Tip();
    // A step of zero or negative length must change nothing at all, hence the exact comparison.
    // The frames at time scale 0 then take the same case through the normal update.
    manager_->Step(0);
    manager_->Step(-0.1f);
    EXPECT_EQ(Tip(), before) << "skipped";
    engine::Time::set_timeScale(0);
    Frames(3);
    engine::Time::set_timeScale(1);
    Frames(2);
    EXPECT_FALSE(std::isnan(Tip().x) || std::isnan(Tip().y) || std::isnan(Tip().z));
    const Quaternion r = bone_->transform()->rotation();
    EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.w));
}

TEST_F(SpringTest, CollidersPushTheTipOutUnlessCulledByLayer) {
    struct Case {
        const char* what;
        int count;
        int layer;
        int mask;
        bool pushed;
    };
    // Each mask bit stands for one layer. ~(1 << 3) has every bit but that of layer 3, so the ball
    // is ignored; 1 << 3 has that bit alone. Layer 40 has no bit in a 32-bit mask, and a shift by
    // 40 is undefined in C++, so it counts as culled even with all bits set.
    const Case cases[] = {
        {"one sphere", 1, 0, -1, true},
        {"Count 3 without a child: sphere 0 only, at the collider", 3, 0, -1, true},
        {"a layer the bone culls", 1, 3, ~(1 << 3), false},
        {"a layer the bone sees", 1, 3, 1 << 3, true},
        {"a layer beyond the mask's bits", 1, 40, -1, false},
    };
    // With the force gone, a collider is the only thing that can move the tip, so a culled ball
    // must leave it at {0, 1, 0}.
    bone_->SpringForce = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager_->ListCollider.clear();
        bone_->ColliderCullMask = c.mask;
        SpringCollider* ball = Collider({0.2f, 1, 0}, 0.3f, c.layer);
        ball->Count = c.count;
        // Spacing and offset are set to values that would show if they were used, although without
        // a child they must have no effect.
        ball->ColliderDis = 0.5f;
        ball->Offset = 0.4f;
        EXPECT_FALSE(ball->HasChild());
        EXPECT_EQ(ball->GetColliderPos(2), ball->transform()->position()) << "without a child every sphere sits at the collider";
        Frame();
        // The tip starts 0.2 from the ball's centre, inside its radius of 0.3. It ends about 0.35
        // away, 0.3 plus the bone's 0.05. The tolerance is loose because the tip must also stay at
        // length 1 from the bone.
        const float fromBall = (Tip() - Vector3{0.2f, 1, 0}).Magnitude();
        if (c.pushed) {
            EXPECT_NEAR(fromBall, 0.35f, 0.01f) << "out to the bone's radius plus the collider's";
        } else {
            EXPECT_LT((Tip() - Vector3{0, 1, 0}).Magnitude(), 1e-3f) << "left at rest";
        }
        EXPECT_NEAR(Tip().Magnitude(), 1, 1e-5f);
        engine::Object::DestroyImmediate(ball->gameObject());
        // Back to rest for the next case.
        bone_->transform()->SetLocalRotation(Quaternion::identity());
        // The ball is already destroyed, so its entry has to go before the frames below step the
        // manager again. The 300 frames let the swing die down, or the next case would start with
        // a moving tip.
        manager_->ListCollider.clear();
        Frames(300);
    }
}

TEST_F(SpringTest, AColliderWithAChildLinesItsSpheresUpAlongIt) {
    SpringCollider* row = Collider({0, 0, 0}, 0.1f);
    engine::GameObject* child = engine::GameObject::Create("End");
    child->transform()->SetParent(row->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 2});
    // Sphere i sits at the offset plus i times the spacing, in the direction of the child: 0.25
    // for the first and 0.25 + 2 * 0.5 = 1.25 for the third. The child's distance of 2 does not
    // enter into it.
    row->Offset = 0.25f;
    row->ColliderDis = 0.5f;
    row->Count = 3;
    EXPECT_TRUE(engine::Approximately(row->GetColliderPos(0), {0, 0, 0.25f}));
    EXPECT_TRUE(engine::Approximately(row->GetColliderPos(2), {0, 0, 1.25f}));
}

}  // namespace
