/*
 * Follows one ring component through engine frames and counts its mesh builds: one on the first
 * frame, one inside a call that changes the radius, one on the frame after the dirty flag is set.
 * After a build the mesh filter has to show the ring's own mesh.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "support/EngineFixture.h"
#include "worldmap/geometry/DottedRing.h"

namespace {

using namespace vaskor;

class DottedRingTest : public test::EngineTest {};

TEST_F(DottedRingTest, BuildsOnStartOnANewRadiusAndWhenDirtyReleasingTheOldMesh) {
    auto* go = engine::GameObject::Create("Ring");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* ring = go->AddComponent<worldmap::DottedRing>();
    ring->Radius = 2;
    ring->SegCount = 4;
    Frame();
    ASSERT_EQ(ring->builds(), 1);
    // Kept to watch the old mesh die: a Ref tests false once its object is destroyed.
    engine::Ref<engine::Mesh> first(ring->mesh());
    EXPECT_EQ(filter->sharedMesh(), first.get());
    EXPECT_EQ(first->vertices.size(), 8u * 4) << "4 dashes per unit of radius, 4 vertices each";

    ring->SetRadius(2);
    EXPECT_EQ(ring->builds(), 1) << "the same radius builds nothing";
    ring->SetRadius(3);
    EXPECT_EQ(ring->builds(), 2);
    EXPECT_EQ(filter->sharedMesh(), ring->mesh());
    Frame();
    EXPECT_FALSE(first) << "the previous mesh is released";

    ring->isDirty = true;
    Frame();
    EXPECT_EQ(ring->builds(), 3);
    EXPECT_FALSE(ring->isDirty);
}

}  // namespace
