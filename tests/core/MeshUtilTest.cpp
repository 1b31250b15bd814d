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

TEST_F(MeshUtilTest, TriangleCountsMatchTheBuiltinMeshes) {
    struct Row { PrimitiveType kind; int triangles; } rows[] = {
        {PrimitiveType::Sphere, 768}, {PrimitiveType::Capsule, 832}, {PrimitiveType::Cylinder, 80},
        {PrimitiveType::Cube, 12},    {PrimitiveType::Plane, 200},   {PrimitiveType::Quad, 2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MeshUtil::GetPrimitiveMeshTriCount(r.kind), r.triangles);
        engine::Mesh* m = MeshUtil::GetPrimitiveMesh(r.kind);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(static_cast<int>(m->triangles.size()) / 3, r.triangles);
    }
    EXPECT_EQ(MeshUtil::GetPrimitiveMeshTriCount(static_cast<PrimitiveType>(7)), 0);
    console_->Clear();
    EXPECT_EQ(MeshUtil::GetPrimitiveMesh(static_cast<PrimitiveType>(7)), nullptr);
    EXPECT_EQ(console_->Texts(engine::LogType::Error).size(), 1u);
}

TEST_F(MeshUtilTest, CreatePrimitiveInstantiatesTheBuiltinTemplate) {
    engine::GameObject* a = GameObjectUtil::CreatePrimitive(PrimitiveType::Capsule);
    engine::GameObject* b = GameObjectUtil::CreatePrimitive(PrimitiveType::Capsule);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetComponent<engine::MeshFilter>()->sharedMesh(), MeshUtil::GetPrimitiveMesh(PrimitiveType::Capsule));
    console_->Clear();
    EXPECT_EQ(GameObjectUtil::CreatePrimitive(static_cast<PrimitiveType>(12)), nullptr);
    EXPECT_TRUE(console_->Contains("加载默认资源 : 12 失败!"));
}

}  // namespace
