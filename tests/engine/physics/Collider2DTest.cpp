/*
 * Tests points against a polygon and a box collider on one object, which is moved to x = 100 and
 * scaled by 2.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

class Collider2DTest : public vaskor::test::EngineTest {};

TEST_F(Collider2DTest, PolygonAndBoxFollowTheirObjectAndTheirOffset) {
    engine::GameObject* go = engine::GameObject::Create("Shapes");
    go->transform()->SetPosition({100, 0, 0});
    go->transform()->SetLocalScale({2, 2, 1});
    auto* poly = go->AddComponent<engine::PolygonCollider2D>();
    // In the world the corners are (100, 0), (120, 0) and (100, 20).
    poly->points = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(poly->OverlapPoint({104, 4}));
    EXPECT_TRUE(poly->OverlapPoint({115, 2})) << "scaled by 2";
    EXPECT_FALSE(poly->OverlapPoint({115, 15}));
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = {4, 4};
    box->offset = {10, 0};
    // The offset scales too: centre 100 + 2 * 10 = 120, half side 4.
    EXPECT_TRUE(box->OverlapPoint({121, 3}));
    EXPECT_FALSE(box->OverlapPoint({100, 0}));
}

}  // namespace
