// Editor gizmos: shapes are recorded with the colour of the moment, and the
// selection pass reaches only the components that draw.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "support/EngineFixture.h"

namespace vaskor::test {
namespace {

using engine::Color;
using engine::Gizmos;
using engine::Vector3;

class Marker final : public engine::MonoBehaviour, public engine::SelectionGizmo {
public:
    void OnDrawGizmosSelected() override {
        Gizmos::SetColor({1, 0, 0, 1});
        Gizmos::DrawWireCube(transform()->position(), {2, 2, 2});
    }
};

class GizmosTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Gizmos::Clear();
    }
    void TearDown() override {
        Gizmos::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(GizmosTest, ShapesKeepTheColourTheyWereDrawnWith) {
    Gizmos::DrawWireCube({1, 0, 0}, {1, 1, 1});
    Gizmos::SetColor({0, 0, 1, 1});
    Gizmos::DrawWireCube({2, 0, 0}, {3, 3, 3});
    ASSERT_EQ(Gizmos::Drawn().size(), 2u);
    EXPECT_EQ(Gizmos::Drawn()[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(Gizmos::Drawn()[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(Gizmos::Drawn()[1].size, (Vector3{3, 3, 3}));

    Gizmos::Clear();
    EXPECT_TRUE(Gizmos::Drawn().empty());
    EXPECT_EQ(Gizmos::color(), (Color{1, 1, 1, 1}));
}

TEST_F(GizmosTest, SelectionPassDrawsEachLiveGizmoComponentOfTheObject) {
    engine::GameObject* go = engine::GameObject::Create("selected");
    go->transform()->SetPosition({0, 1, 0});
    go->AddComponent<Marker>();
    auto* second = go->AddComponent<Marker>();
    go->AddComponent<engine::MonoBehaviour>();

    EXPECT_EQ(Gizmos::DrawSelected(go), 2);
    ASSERT_EQ(Gizmos::Drawn().size(), 2u);
    EXPECT_EQ(Gizmos::Drawn()[0].center, (Vector3{0, 1, 0}));

    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(Gizmos::DrawSelected(go), 1);
    EXPECT_EQ(Gizmos::DrawSelected(nullptr), 0);
}

}  // namespace
}  // namespace vaskor::test
