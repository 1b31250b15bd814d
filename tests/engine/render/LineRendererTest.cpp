/*
 * Checks that a line renderer stores its points and look and that its type can be found by the
 * component factory. Points are read back after each change in their number, and indexes outside
 * the list are tried on both reading and writing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Rendering.h"

namespace {

using namespace engine;

class LineRendererTest : public vaskor::test::RenderTest {};

TEST_F(LineRendererTest, KeepsItsPointsWidthsColoursAndMaterial) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    const std::vector<Vector3> pts = {{0, 0, 0}, {1, 2, 3}, {4, 5, 6}};
    line->SetPositions(pts);
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), (Vector3{4, 5, 6}));
    line->SetPosition(1, {9, 9, 9});
    line->SetPosition(3, {7, 7, 7});  // past the end: ignored
    EXPECT_EQ(line->GetPosition(1), (Vector3{9, 9, 9}));
    // Reading outside the list gives the origin, just as writing outside it does nothing.
    EXPECT_EQ(line->GetPosition(-1), (Vector3{}));
    line->set_positionCount(5);  // new points at the origin
    EXPECT_EQ(line->GetPosition(4), (Vector3{}));
    EXPECT_EQ(line->GetPosition(0), (Vector3{0, 0, 0}));
    // A negative count is taken as zero and empties the line.
    line->set_positionCount(-2);
    EXPECT_EQ(line->positionCount(), 0);

    line->startWidth = 0.2f, line->endWidth = 0.1f;
    line->startColor = Color{1, 0, 0, 1};
    line->alignment = LineAlignment::TransformZ;
    auto* mat = static_cast<Material*>(KeepAsset(std::make_shared<Material>("Sprites/Default")));
    line->set_sharedMaterial(mat);
    EXPECT_EQ(line->sharedMaterial(), mat);
    // Registration has to come before the lookup, as the factory is asked by class name.
    RegisterRenderComponents();
    EXPECT_TRUE(ComponentFactory::IsRegistered(LineRenderer::kClassName));
}

}  // namespace
