/*
 * Checks a sprite's outer texture coordinates and its trim padding, with numbers small enough to
 * work out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "support/EngineFixture.h"

namespace {

class SpriteGeometryTest : public vaskor::test::EngineTest {};

TEST_F(SpriteGeometryTest, OuterUvAndPaddingOfATrimmedSprite) {
    engine::Texture2D* tex = engine::Texture2D::Create(200, 100, false);
    engine::Sprite s;
    s.rect = {50, 20, 100, 60};
    EXPECT_EQ(s.outerUV(), (engine::Vector4{})) << "no texture";
    s.texture = engine::Ref<engine::Texture2D>(tex);
    // The rect's two corners over the texture size: 50/200, 20/100, 150/200 and 80/100.
    EXPECT_EQ(s.outerUV(), (engine::Vector4{0.25f, 0.2f, 0.75f, 0.8f}));
    EXPECT_EQ(s.padding(), (engine::Vector4{})) << "untrimmed";
    s.set_textureRect({60, 25, 80, 50});
    s.textureRectOffset = {10, 5};
    // The far sides get what is left over: 100 - 80 - 10 = 10 and 60 - 50 - 5 = 5.
    EXPECT_EQ(s.padding(), (engine::Vector4{10, 5, 10, 5}));
}

}  // namespace
