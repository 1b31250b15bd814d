/*
 * Steps the shake components through fixed frames, mostly of 0.05 s, and compares the result with
 * values worked out by hand. The fixture puts a PositionShake on a rig at a non-zero rest
 * position; tests start a shake, advance frames and read the displacement from rest. Vibrations
 * asked for by Play arrive in the fake services as strings, while those of DeviceShake's own step
 * are counted through Handheld. The last test leaves the rig alone and watches the viewport of the
 * main camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Handheld.h"
#include "engine/render/Camera.h"
#include "render/effects/DeviceShake.h"
#include "render/effects/EffectsFixture.h"
#include "render/effects/PositionShake.h"
#include "render/effects/VororShakeControl.h"

namespace {

using namespace engine;
using namespace vaskor::render;

class ShakesTest : public vaskor::test::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        rig_ = GameObject::Create("Rig");
        // The position must be set before the component is added: the component takes its place at
        // wake time as the rest position, and would otherwise bring the rig back to the origin.
        rig_->transform()->SetPosition(kRest);
        shake_ = rig_->AddComponent<PositionShake>(&services_);
    }
    Vector3 Offset() const { return rig_->transform()->position() - kRest; }

    static constexpr Vector3 kRest{1, 2, 3};
    GameObject* rig_ = nullptr;
    PositionShake* shake_ = nullptr;
};

TEST_F(ShakesTest, RightAxisSeriesSwingsBothWaysAndRestsAfterEachShake) {
    shake_->Play(2, 3, 0.2f, 0.1f, 0.5f, false);
    std::vector<float> x;
    // Three shakes of 4 frames and two pauses of 2 make 16 frames, so the last 4 of the 20 check
    // that nothing follows the series.
    for (int i = 0; i < 20; ++i) {
        Frame(0.05);
        const Vector3 o = Offset();
        EXPECT_NEAR(o.y, 0, 1e-6);
        EXPECT_NEAR(o.z, 0, 1e-6);
        x.push_back(o.x);
    }
    // One shake is 4 frames (0.05 +0.5, 0.1 0, 0.15 -0.5, 0.2 rest), a pause 2.
    const float expected[] = {0.5f, 0, -0.5f, 0, 0, 0, 0.5f, 0, -0.5f, 0, 0, 0, 0.5f, 0, -0.5f, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], expected[i], 1e-4) << "frame " << i + 1;
    EXPECT_EQ(shake_->curShake(), nullptr) << "the series is over";
    EXPECT_EQ(rig_->transform()->position(), kRest) << "back at rest exactly";
}

TEST_F(ShakesTest, ScalePushAlongTheCamerasViewAndItsVibration) {
    auto* camGo = GameObject::Create("Cam");
    camGo->AddComponent<Camera>();
    camGo->transform()->SetParent(rig_->transform(), false);
    camGo->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));  // looks along +x
    // A second component: its shapes take the camera now below the rig.
    rig_->SetActive(false);
    auto* s = rig_->AddComponent<PositionShake>(&services_);
    rig_->SetActive(true);
    s->Play(3, 1, 0.4f, 0, 1, true);
    ASSERT_EQ(services_.vibrations, (std::vector<std::string>{"400"}));
    float peak = 0;
    // The 0.4 s push peaks at 0.2 s, in frame 4, and is over in frame 8; the two frames left check
    // that it stays at rest.
    for (int i = 0; i < 10; ++i) {
        Frame(0.05);
        peak = std::max(peak, Offset().x);
        EXPECT_NEAR(Offset().z, 0, 1e-5);
    }
    EXPECT_NEAR(peak, 1, 1e-3) << "a push of 1 forward, reached at half time";
    EXPECT_EQ(rig_->transform()->position(), kRest);
}

TEST_F(ShakesTest, VibrationLastsTheWholeSeriesInWholeMillisecondsAndNeverNegative) {
    struct Case {
        int count;
        float interval, wait;
        std::vector<std::string> sent;
    };
    // The length is count x interval + (count - 1) x wait, as there is no pause after the last
    // shake: 2 x 0.25 + 1 x 0.5 = 1 s gives 1000.
    const Case cases[] = {
        {2, 0.25f, 0.5f, {"1000"}},
        {3, 0.2f, 0.1f, {"800"}},  // 3 x 0.2 + 2 x 0.1 in single precision
        {1, 0.4f, 0, {"400"}},
        {0, 0.2f, 0.5f, {"200"}},  // a count of 0 plays one shake
        {1, 0, 0, {}},             // 0 ms sends nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        services_.vibrations.clear();
        shake_->Play(0, c.count, c.interval, c.wait, 0.1f, true);
        EXPECT_EQ(services_.vibrations, c.sent);
        shake_->Close();
    }
    // 0.1 ms becomes 1 rather than 0, and a negative or NaN time gives an empty text instead of a
    // number.
    EXPECT_EQ(DeviceShake::Milliseconds(0.0001f), "1");
    EXPECT_EQ(DeviceShake::Milliseconds(-1), "");
    EXPECT_EQ(DeviceShake::Milliseconds(std::numeric_limits<float>::quiet_NaN()), "");
}

TEST_F(ShakesTest, CloseDuringThePauseEndsTheSeriesAtRest) {
    shake_->Play(1, 3, 0.1f, 0.5f, 0.3f, false);
    Frames(3, 0.05);  // one shake of 0.1 s, then waiting
    ASSERT_TRUE(shake_->isWait);
    shake_->Close();
    // The whole series would last 3 x 0.1 + 2 x 0.5 = 1.3 s, so 30 frames, or 1.5 s, would reveal
    // a later shake that Close had failed to cancel.
    for (int i = 0; i < 30; ++i) {
        Frame(0.05);
        EXPECT_EQ(rig_->transform()->position(), kRest);
    }
    EXPECT_EQ(shake_->curShake(), nullptr);
}

TEST_F(ShakesTest, DisablingMidShakePutsTheObjectBack) {
    shake_->Play(1, 1, 0.4f, 0, 0.5f, false);
    // A 0.4 s shake is at its top after 0.1 s, so one frame leaves the rig on its way up and
    // clearly off its rest position.
    Frame(0.05);
    ASSERT_GT(Offset().y, 0.1f);
    shake_->set_enabled(false);
    EXPECT_EQ(rig_->transform()->position(), kRest);
}

TEST_F(ShakesTest, ShakesRestoreTheWakeTimePositionEvenAfterTheObjectMoved) {
    // The move comes after the component woke, so it is lost when the shake ends: the rig returns
    // to (1, 2, 3), not to (5, 5, 5).
    rig_->transform()->SetPosition({5, 5, 5});
    shake_->Play(3, 1, 0.2f, 0, 0.5f, false);
    RunFor(0.3, 0.05);
    EXPECT_EQ(rig_->transform()->position(), kRest);
}

TEST_F(ShakesTest, AnUnknownTypeBeforeAnyPlayMovesNothing) {
    // Type 7 selects no shake, and no earlier Play has left one behind that could run instead.
    shake_->Play(7, 2, 0.2f, 0, 1, false);
    for (int i = 0; i < 10; ++i) {
        Frame(0.05);
        EXPECT_EQ(rig_->transform()->position(), kRest);
    }
}

TEST_F(ShakesTest, PlayOnEnablePlaysTheAuthoredShakeWhenEnabled) {
    shake_->PlayOnEnable = true;
    shake_->type = PositionShake::Type::ShakeY;
    shake_->ShakeCount = 1;
    shake_->Interval = 0.2f;
    shake_->ShakeOffset = 0.5f;
    // The fields are filled in first because enabling is what starts the shake; the component is
    // already enabled, so it has to be switched off and on again.
    shake_->set_enabled(false);
    shake_->set_enabled(true);
    Frame(0.05);
    EXPECT_NEAR(Offset().y, 0.5f, 1e-4);
}

TEST_F(ShakesTest, DeviceShakeStepVibratesEveryHalfSecondWhileCounted) {
    DeviceShake* d = shake_->deviceShake();
    ASSERT_TRUE(d);
    // The counter is static and may already hold vibrations from elsewhere, so the test compares
    // with its starting value.
    const int before = Handheld::vibrationCount();
    d->shakeCount = 2;  // only scripts raise it
    Frame(0.05);
    EXPECT_EQ(Handheld::vibrationCount(), before + 1);
    // This brings the time to 0.45 s, short of the half second between vibrations. The next 0.2 s
    // crosses it and uses up the count of 2, so two more seconds add nothing.
    RunFor(0.4, 0.05);
    EXPECT_EQ(Handheld::vibrationCount(), before + 1);
    RunFor(0.2, 0.05);
    EXPECT_EQ(Handheld::vibrationCount(), before + 2);
    RunFor(2, 0.05);
    EXPECT_EQ(Handheld::vibrationCount(), before + 2);
}

TEST_F(ShakesTest, ViewportJittersAfterTheDelayForTheShakeTime) {
    auto* camGo = GameObject::Create("Main");
    camGo->set_tag("MainCamera");
    Camera* cam = camGo->AddComponent<Camera>();
    GameObject::Create("Jitter")->AddComponent<VororShakeControl>();
    const Rect full{0, 0, 1, 1};
    bool moved = false;
    for (int i = 0; i < 90; ++i) {
        Frame(0.05);
        // Time at the end of this frame: the viewport is full before 1 s, jitters until 2 s and is
        // full again afterwards. The frames at 1.95 s and 2 s are left unchecked, since rounding
        // in the summed time may decide which of them ends the jitter.
        const double t = (i + 1) * 0.05;
        const Rect r = cam->rect();
        if (t < 1 - 1e-6) {
            EXPECT_EQ(r, full) << t;
        } else if (t < 2 - 0.05 - 1e-6) {
            EXPECT_LE(std::fabs(r.x), 0.005f);
            EXPECT_LE(std::fabs(r.y), 0.005f);
            EXPECT_EQ(r.width, 1);
            EXPECT_EQ(r.height, 1);
            // A viewport that never moved would also pass the limits above, so at least one
            // non-zero offset has to be seen.
            moved |= r.x != 0 || r.y != 0;
        } else if (t > 2 + 1e-6) {
            EXPECT_EQ(r, full) << t;
        }
    }
    EXPECT_TRUE(moved);
}

}  // namespace
