/*
 * Checks the mapping from primitive kinds to builtin meshes and the creation of scene objects from
 * those kinds. One table of expected values is held against the count lookup, the name lookup and
 * the loaded mesh data, so a change in one that the others don't follow shows up here. Kinds
 * outside the table must give empty answers, and the loaders must also log an error to the
 * captured console.
 */
#include <gtest/gtest.h>

#include "core/MeshUtil.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using core::GameObjectUtil;
using core::MeshUtil;
using engine::PrimitiveType;

class MeshUtilTest : public test::EngineTest {};

TEST_F(MeshUtilTest, TheTableOfShapesMatchesTheBuiltinMeshes) {
    struct Row { PrimitiveType kind; int triangles; const char* mesh; } rows[] = {
        {PrimitiveType::Sphere, 768, "New-Sphere.fbx"}, {PrimitiveType::Capsule, 832, "New-Capsule.fbx"},
        {PrimitiveType::Cylinder, 80, "New-Cylinder.fbx"}, {PrimitiveType::Cube, 12, "Cube.fbx"},
        {PrimitiveType::Plane, 200, "New-Plane.fbx"},    {PrimitiveType::Quad, 2, "Quad.fbx"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mesh);
        EXPECT_EQ(MeshUtil::GetPrimitiveMeshTriCount(r.kind), r.triangles);
        EXPECT_EQ(MeshUtil::GetPrimitiveMeshName(r.kind), r.mesh);
        engine::Mesh* m = MeshUtil::GetPrimitiveMesh(r.kind);
        ASSERT_NE(m, nullptr);
        // Three indices make one triangle, so the cube matches its 12 when the mesh holds 36
        // indices.
        EXPECT_EQ(static_cast<int>(m->triangles.size()) / 3, r.triangles);
    }
    // Neither number matches one of the six kinds; the casts stand for bad values arriving from a
    // caller.
    for (int outside : {6, -1}) {
        const auto kind = static_cast<PrimitiveType>(outside);
        EXPECT_EQ(MeshUtil::GetPrimitiveMeshTriCount(kind), 0);
        EXPECT_EQ(MeshUtil::GetPrimitiveMeshName(kind), "");
        // Drops messages from the previous pass, so that exactly one error can be demanded of the
        // mesh load.
        console_->Clear();
        EXPECT_EQ(MeshUtil::GetPrimitiveMesh(kind), nullptr);
        const auto errors = console_->Texts(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "加载内置网格 : " + std::to_string(outside) + " 失败");
    }
}

TEST_F(MeshUtilTest, CreatePrimitiveInstantiatesTheBuiltinTemplate) {
    engine::GameObject* a = GameObjectUtil::CreatePrimitive(PrimitiveType::Capsule);
    engine::GameObject* b = GameObjectUtil::CreatePrimitive(PrimitiveType::Capsule);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The objects differ, but the mesh is the same pointer the lookup returns: instances share it
    // rather than own a copy.
    EXPECT_EQ(a->GetComponent<engine::MeshFilter>()->sharedMesh(), MeshUtil::GetPrimitiveMesh(PrimitiveType::Capsule));
    console_->Clear();
    EXPECT_EQ(GameObjectUtil::CreatePrimitive(static_cast<PrimitiveType>(12)), nullptr);
    EXPECT_TRUE(console_->Contains("加载默认资源 : 12 失败!"));
}

}  // namespace
