// 3-D text labels as data: authored fields, and the bad ones ignored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/TextMesh.h"

namespace {

// Applies good data and then bad data to the same label. Each bad field must keep the value
// already there, not fall back to the default: characterSize stays 0.5, not 1.
TEST(TextMeshTest, TemplateFieldsAndTheOnesIgnored) {
    engine::TextMesh t;
    EXPECT_EQ(t.color(), engine::Color::white());
    EXPECT_FLOAT_EQ(t.characterSize(), 1.0f);
    t.ApplyTemplateData(nlohmann::json::parse(
        R"({"text": "12", "color": [1, 0, 0], "characterSize": 0.5, "fontSize": 30, "anchor": 4})"));
    EXPECT_EQ(t.text(), "12");
    // Three colour numbers are enough; alpha becomes 1.
    EXPECT_EQ(t.color(), engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(t.characterSize(), 0.5f);
    EXPECT_EQ(t.fontSize(), 30);
    EXPECT_EQ(t.anchor(), engine::TextMesh::Anchor::MiddleCenter);
    t.ApplyTemplateData(nlohmann::json::parse(
        R"({"text": 5, "color": [1, "x", 0], "fontSize": -3, "anchor": 99, "characterSize": "big"})"));
    // Each field fails on its own: wrong type, a text among the colour numbers, a negative size,
    // an anchor out of range.
    EXPECT_EQ(t.text(), "12");
    EXPECT_EQ(t.color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(t.fontSize(), 30);
    EXPECT_EQ(t.anchor(), engine::TextMesh::Anchor::MiddleCenter);
    EXPECT_FLOAT_EQ(t.characterSize(), 0.5f);
}

}  // namespace
