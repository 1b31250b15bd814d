#include <gtest/gtest.h>

#include <cmath>

#include "ui/tween/Ease.h"

namespace {

using vaskor::ui::EaseName;
using vaskor::ui::EaseOfName;
using vaskor::ui::EasingFunctionOf;

// Every value at 0, 0.5 and 1: the In forms at 2..11, Out at 12..21, InOut
// at 22..31, families Back, Bounce, Circ, Cubic, Elastic, Expo, Quad, Quart,
// Quint, Sine.
TEST(EaseTableTest, EveryValueAtZeroHalfAndOne) {
    struct Case {
        const char* family;
        float in, out;  // at 0.5; every InOut is 0.5 there
    };
    const Case families[] = {
        {"Back", -0.375f, 1.375f},       {"Bounce", 0.28125f, 0.71875f}, {"Circ", 0.1339746f, 0.8660254f},
        {"Cubic", 0.125f, 0.875f},       {"Elastic", -0.0220971f, 1.0220971f}, {"Expo", 0.03125f, 0.96875f},
        {"Quad", 0.25f, 0.75f},          {"Quart", 0.0625f, 0.9375f},   {"Quint", 0.03125f, 0.96875f},
        {"Sine", 0.2928932f, 0.7071068f},
    };
    for (int f = 0; f < 10; ++f) {
        const Case& c = families[f];
        const float halves[] = {c.in, c.out, 0.5f};
        const char* forms[] = {"In", "Out", "InOut"};
        for (int form = 0; form < 3; ++form) {
            const int value = 2 + f + 10 * form;
            EXPECT_EQ(EaseName(value), std::string(forms[form]) + c.family);
            auto fn = EasingFunctionOf(value);
            ASSERT_NE(fn, nullptr);
            EXPECT_NEAR(fn(0), 0, 1e-6) << EaseName(value);
            EXPECT_NEAR(fn(0.5f), halves[form], 1e-5) << EaseName(value);
            EXPECT_NEAR(fn(1), 1, 1e-6) << EaseName(value);
        }
    }
    EXPECT_EQ(EasingFunctionOf(0), nullptr);  // None: the curve
    for (int outside : {-1, 32, 1000}) EXPECT_EQ(EasingFunctionOf(outside)(0.3f), 0.3f) << outside;
    EXPECT_EQ(EasingFunctionOf(1)(0.3f), 0.3f);
}

TEST(EaseTableTest, ExpoEndsAreExactAndOutBackOvershoots) {
    // The power form misses its ends by 2^-10; the Expo forms answer t there.
    EXPECT_EQ(EasingFunctionOf(7)(0), 0.0f);    // InExpo
    EXPECT_EQ(EasingFunctionOf(17)(1), 1.0f);   // OutExpo
    EXPECT_EQ(EasingFunctionOf(27)(0), 0.0f);   // InOutExpo
    EXPECT_EQ(EasingFunctionOf(27)(1), 1.0f);
    EXPECT_NEAR(EasingFunctionOf(17)(0.1f), 1 - std::exp2(-1.0f), 1e-6);
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EasingFunctionOf(12)(i / 100.0f));
    EXPECT_GT(peak, 1.05f);
}

TEST(EaseTableTest, NamesReadBack) {
    int32_t v = -1;
    EXPECT_TRUE(EaseOfName("OutBack", v));
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(EaseOfName("None", v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(EaseOfName("outback", v));
}

}  // namespace
