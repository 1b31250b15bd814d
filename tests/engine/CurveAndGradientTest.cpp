#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Gradient.h"

namespace {

using engine::AnimationCurve;
using engine::Gradient;
using engine::Keyframe;
using engine::WrapMode;

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

AnimationCurve Wrapped(AnimationCurve c, WrapMode pre, WrapMode post) {
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

AnimationCurve FromJson(const char* text) {
    AnimationCurve c;
    EXPECT_TRUE(c.Read(nlohmann::json::parse(text))) << text;
    return c;
}

TEST(AnimationCurveTest, EvaluatesSegmentsTangentsAndWraps) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve tent = AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, -1}, {2, 0, -1, 0}});
    const CurveCase cases[] = {
        {"no keys", AnimationCurve(), 5, 0},
        {"one key", AnimationCurve({{3, 7, 0, 0}}), -9, 7},
        {"linear inside", AnimationCurve::Linear(0, 0, 2, 4), 1, 2},
        {"clamped after", AnimationCurve::Linear(0, 0, 2, 4), 3, 4},
        {"clamped before", AnimationCurve::Linear(0, 0, 2, 4), -1, 0},
        {"ease in the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"out tangent lifts a flat segment", AnimationCurve({{0, 0, 0, 2}, {1, 0, 0, 0}}), 0.5f, 0.25f},
        {"tangents scale with the segment's length", AnimationCurve({{0, 0, 0, 2}, {2, 0, 0, 0}}), 1, 0.5f},
        {"infinite tangent steps", AnimationCurve({{0, 1, 0, inf}, {1, 3, 0, 0}}), 0.5f, 1},
        {"step reaches the right key", AnimationCurve({{0, 1, 0, inf}, {1, 3, 0, 0}}), 1, 3},
        {"loop after", Wrapped(tent, WrapMode::Default, WrapMode::Loop), 2.5f, 0.5f},
        {"loop two ranges on", Wrapped(tent, WrapMode::Default, WrapMode::Loop), 5.25f, 0.75f},
        {"loop before", Wrapped(tent, WrapMode::Loop, WrapMode::Default), -0.5f, 0.5f},
        {"ping-pong back", Wrapped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::Default, WrapMode::PingPong), 1.25f, 0.75f},
        {"ping-pong forth again", Wrapped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::Default, WrapMode::PingPong), 2.25f, 0.25f},
        {"ping-pong before", Wrapped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::PingPong, WrapMode::Default), -0.25f, 0.25f},
        {"clamp forever", Wrapped(tent, WrapMode::ClampForever, WrapMode::ClampForever), 9, 0},
        {"template points are a polyline", FromJson(R"({"keys": [[0, 0], [1, 2], [3, 2]]})"), 0.5f, 1},
        {"template polyline flat part", FromJson(R"({"keys": [[3, 2], [0, 0], [1, 2]]})"), 2, 2},
        {"template wrap by name", FromJson(R"({"keys": [[0, 0], [1, 2], [3, 2]], "postWrapMode": "Loop"})"), 3.5f, 1},
        {"template wrap by number", FromJson(R"({"keys": [[0, 0], [1, 1]], "postWrapMode": 4})"), 1.5f, 0.5f},
        {"template tangents", FromJson(R"({"keys": [{"time": 0, "value": 0, "outTangent": 2}, [1, 0, 0, 0]]})"), 0.5f, 0.25f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, KeysStaySortedAndBadTemplatesChangeNothing) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_EQ(c.AddKey({0.5f, 5, 0, 0}), 1);
    EXPECT_EQ(c.AddKey({-1, 0, 0, 0}), 0);
    ASSERT_EQ(c.length(), 4);
    EXPECT_FLOAT_EQ(c.keys()[2].time, 0.5f);
    c.SetLinearTangents();
    EXPECT_NEAR(c.Evaluate(0.25f), 2.5f, 1e-5f);

    for (const char* bad : {R"([1, 2])", R"({"keys": [[0]]})", R"({"keys": [[0, "a"]]})", R"({"keys": 3})",
                            R"({"keys": [[0, 0]], "postWrapMode": 3})", R"({"keys": [{"time": 0}]})",
                            R"({"keys": [[0, 0]], "preWrapMode": "Sometimes"})"}) {
        AnimationCurve kept = AnimationCurve::Linear(0, 0, 1, 1);
        EXPECT_FALSE(kept.Read(nlohmann::json::parse(bad))) << bad;
        EXPECT_EQ(kept.length(), 2) << bad;
        EXPECT_NEAR(kept.Evaluate(0.5f), 0.5f, 1e-5f) << bad;
    }
}

struct GradientCase {
    const char* name;
    const char* json;
    float time;
    engine::Color expected;
};

TEST(GradientTest, BlendsOrHoldsColourAndAlphaKeys) {
    const char* redToBlue = R"({"colorKeys": [[1, 0, 0, 0], [0, 0, 1, 1]], "alphaKeys": [[1, 0], [0, 1]]})";
    const char* fixed = R"({"colorKeys": [[1, 0, 0, 0], [0, 0, 1, 1]], "alphaKeys": [[1, 0], [0, 1]], "mode": "Fixed"})";
    const char* inner = R"({"colorKeys": [[0, 1, 0, 0.8], [1, 0, 0, 0.2]], "alphaKeys": [[0.5, 0.5]], "mode": 0})";
    const GradientCase cases[] = {
        {"no keys: white, opaque", "{}", 0.3f, {1, 1, 1, 1}},
        {"blend at a quarter", redToBlue, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
        {"blend at the end", redToBlue, 1, {0, 0, 1, 0}},
        {"blend clamps the time", redToBlue, 7, {0, 0, 1, 0}},
        {"fixed takes the next key", fixed, 0.25f, {0, 0, 1, 0}},
        {"fixed on a key", fixed, 0, {1, 0, 0, 1}},
        {"before the first key (sorted)", inner, 0.1f, {1, 0, 0, 0.5f}},
        {"between inner keys", inner, 0.5f, {0.5f, 0.5f, 0, 0.5f}},
        {"after the last key", inner, 0.9f, {0, 1, 0, 0.5f}},
    };
    for (const GradientCase& c : cases) {
        Gradient g;
        ASSERT_TRUE(g.Read(nlohmann::json::parse(c.json))) << c.name;
        const engine::Color got = g.Evaluate(c.time);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.name;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.name;
    }
    Gradient g;
    for (const char* bad : {R"({"colorKeys": [[1, 0, 0]]})", R"({"alphaKeys": [[1, "x"]]})", R"({"mode": 2})"})
        EXPECT_FALSE(g.Read(nlohmann::json::parse(bad))) << bad;
}

}  // namespace
