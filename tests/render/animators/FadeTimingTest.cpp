#include <gtest/gtest.h>

#include <optional>

#include "render/animators/FadeTiming.h"

namespace {

using vaskor::render::FadeSettings;
using vaskor::render::FadeTiming;

constexpr float kFadeHalfAlpha = 128.0f / 255.0f;

// Steps a fresh timing to each time in turn and answers what it wrote.
std::optional<float> At(FadeTiming& t, const FadeSettings& s, float& now, float time) {
    const float dt = time - now;
    now = time;
    return t.Advance(s, dt);
}

TEST(FadeTimingTest, TheDefaultFadeRisesHoldsFallsAndStopsAfterOneCycle) {
    const FadeSettings s;  // cycle 5 s: in over 0..1, hold to 2, out over 2..3, 2 s rest
    struct Step {
        float time, factor;
    };
    const Step steps[] = {{0.5f, 0.5f}, {1, 1}, {1.5f, 1}, {2, 1}, {2.5f, 0.5f}, {3, 0}, {4.5f, 0}, {4.9f, 0}};
    FadeTiming t;
    float now = 0;
    for (const Step& st : steps) {
        const auto a = At(t, s, now, st.time);
        ASSERT_TRUE(a) << st.time;
        EXPECT_NEAR(*a, st.factor * kFadeHalfAlpha, 1e-5f) << st.time;
    }
    EXPECT_FALSE(t.isOver());
    const auto last = At(t, s, now, 5.0f);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, 0) << "the frame the loops run out still writes 0";
    EXPECT_TRUE(t.isOver());
    EXPECT_FALSE(At(t, s, now, 5.5f)) << "then nothing until enabled again";
    t.Restart();
    now = 0;
    EXPECT_NEAR(*At(t, s, now, 0.25f), 0.25f * kFadeHalfAlpha, 1e-5f);
}

TEST(FadeTimingTest, LoopCountZeroRepeatsForEver) {
    FadeSettings s;
    s.FadeLoopCount = 0;
    FadeTiming t;
    float now = 0;
    for (float cycleStart : {0.0f, 5.0f, 50.0f, 500.0f}) {
        EXPECT_NEAR(*At(t, s, now, cycleStart + 0.5f), 0.5f * kFadeHalfAlpha, 1e-3f) << cycleStart;
        EXPECT_NEAR(*At(t, s, now, cycleStart + 2.75f), 0.25f * kFadeHalfAlpha, 1e-3f) << cycleStart;
    }
    EXPECT_FALSE(t.isOver());
}

TEST(FadeTimingTest, ConfigurationsThatCannotFadeWriteNothing) {
    FadeSettings outBeforeIn;
    outBeforeIn.FadeInStartAt = 1;
    outBeforeIn.FadeInLast = 2;
    outBeforeIn.FadeOutStartAt = 2.5f;
    FadeSettings noCycle;
    noCycle.FadeInLast = 0;
    noCycle.FadeOutStartAt = 0;
    noCycle.FadeOutLast = 0;
    noCycle.FadeLoopInterval = 0;
    FadeSettings nothingAtAll;
    nothingAtAll.UseFadeInOut = false;
    nothingAtAll.UseAlpha = false;
    for (const FadeSettings& s : {outBeforeIn, noCycle, nothingAtAll}) {
        FadeTiming t;
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(t.Advance(s, 0.7f));
        EXPECT_FALSE(t.isOver());
    }
}

TEST(FadeTimingTest, WithoutFadeInOutTheAlphaIsFadeAlphaEveryFrameAndWithoutAlphaTheFactorAlone) {
    FadeSettings flat;
    flat.UseFadeInOut = false;
    flat.FadeAlpha = 51;
    FadeTiming t;
    for (int i = 0; i < 100; ++i) EXPECT_FLOAT_EQ(*t.Advance(flat, 0.5f), 0.2f);

    FadeSettings full;
    full.UseAlpha = false;
    FadeTiming u;
    EXPECT_FLOAT_EQ(*u.Advance(full, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(*u.Advance(full, 1.0f), 0.5f);
}

TEST(FadeTimingTest, AFadeInStartingLaterHoldsZeroUntilThen) {
    FadeSettings s;
    s.FadeInStartAt = 1;
    s.FadeInLast = 0.5f;
    EXPECT_TRUE(s.HidesAtStart());
    EXPECT_FALSE(FadeSettings{}.HidesAtStart());
    FadeTiming t;
    float now = 0;
    EXPECT_EQ(*At(t, s, now, 0.5f), 0);
    EXPECT_NEAR(*At(t, s, now, 1.25f), 0.5f * kFadeHalfAlpha, 1e-5f);
}

}  // namespace
