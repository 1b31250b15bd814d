#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderGlobals.h"
#include "render/Benchmark.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using engine::CommandType;
using engine::PrimitiveType;
using render::Benchmark;

class BenchmarkTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = engine::GameObject::Create("Benchmark");
        auto* camObj = engine::GameObject::Create("BenchmarkCamera");
        camObj->transform()->SetParent(root_->transform(), false);
        camera_ = camObj->AddComponent<engine::Camera>();
        b_ = root_->AddComponent<Benchmark>();
    }
    void WithMaterial() { b_->PolygonTestMaterial = engine::Ref<engine::Material>(material_.get()); }
    void WithShader(bool supported = true) {
        shader_->isSupported = supported;
        b_->PixelTestShader = engine::Ref<engine::Shader>(shader_.get());
    }
    std::vector<engine::Vector3> Positions() const {
        std::vector<engine::Vector3> out;
        for (const auto& c : b_->commandBuffer()->commands())
            if (c.type == CommandType::DrawMesh) out.push_back({c.matrix.m[0][3], c.matrix.m[1][3], c.matrix.m[2][3]});
        return out;
    }

    engine::GameObject* root_ = nullptr;
    engine::Camera* camera_ = nullptr;
    Benchmark* b_ = nullptr;
    std::shared_ptr<engine::Material> material_ = std::make_shared<engine::Material>("Test/Polygon");
    std::shared_ptr<engine::Shader> shader_ = std::make_shared<engine::Shader>();
};

TEST_F(BenchmarkTest, GridSizes) {
    struct Row { PrimitiveType shape; int count, total, rows, columns, lastRow; } rows[] = {
        {PrimitiveType::Capsule, 20, 240, 15, 16, 16},  // the defaults: about 200,000 triangles
        {PrimitiveType::Cube, 1, 833, 29, 29, 21},
        {PrimitiveType::Sphere, 1, 13, 4, 4, 1},
        {PrimitiveType::Cylinder, 2, 250, 16, 16, 10},
    };
    WithMaterial();
    for (const Row& r : rows) {
        b_->PolygonTestShape = r.shape;
        b_->PolygonTestCount = r.count;
        ASSERT_TRUE(b_->Init());
        const std::vector<engine::Vector3> p = Positions();
        EXPECT_EQ(static_cast<int>(p.size()), r.total) << engine::PrimitiveTypeName(r.shape);
        std::map<float, int> perRow;
        for (const auto& v : p) ++perRow[v.y];
        EXPECT_EQ(static_cast<int>(perRow.size()), r.rows);
        EXPECT_EQ(perRow.begin()->second, r.columns);
        EXPECT_EQ(perRow.rbegin()->second, r.lastRow);
        const Benchmark::Grid g = Benchmark::GridFor(
            r.shape == PrimitiveType::Capsule ? 832 : r.shape == PrimitiveType::Cube ? 12 : r.shape == PrimitiveType::Sphere ? 768 : 80,
            r.count);
        EXPECT_EQ(g.total, r.total);
        EXPECT_EQ(g.rows, r.rows);
        EXPECT_EQ(g.columns, r.columns);
        b_->Release();
    }
    // The mesh count rounds to the nearest integer, halves to even.
    EXPECT_EQ(Benchmark::GridFor(80000, 10).total, 1);  // 1.25 -> 1
    EXPECT_EQ(Benchmark::GridFor(40000, 10).total, 2);  // 2.5 -> 2
    EXPECT_EQ(Benchmark::GridFor(8000, 3).total, 4);    // 3.75 -> 4
    EXPECT_EQ(Benchmark::GridFor(800000, 100).total, 1);
    EXPECT_EQ(Benchmark::GridFor(20000, 1).total, 0);   // 0.5 -> 0
}

TEST_F(BenchmarkTest, ASmallGridSitsAroundTheOriginTwoUnitsApart) {
    WithMaterial();
    b_->PolygonTestShape = PrimitiveType::Sphere;  // 13 spheres: rows 4, columns 4, centres 2 and 2
    b_->PolygonTestCount = 1;
    ASSERT_TRUE(b_->Init());
    const std::vector<engine::Vector3> p = Positions();
    ASSERT_EQ(p.size(), 13u);
    EXPECT_EQ(p[0], (engine::Vector3{-4, -4, 0}));
    EXPECT_EQ(p[3], (engine::Vector3{2, -4, 0}));
    EXPECT_EQ(p[4], (engine::Vector3{-4, -2, 0}));
    EXPECT_EQ(p[12], (engine::Vector3{-4, 2, 0}));
    const auto& first = b_->commandBuffer()->commands()[0];
    EXPECT_EQ(first.mesh.get(), engine::Primitives::GetMesh(PrimitiveType::Sphere));
    EXPECT_EQ(first.material.get(), material_.get());
    EXPECT_EQ(first.submesh, 0);
    EXPECT_EQ(first.pass, 0);
    EXPECT_EQ(camera_->depth(), Benchmark::kCameraDepth);
    EXPECT_TRUE(camera_->forceIntoRenderTexture());
    EXPECT_EQ(camera_->GetCommandBuffers(engine::CameraEvent::AfterForwardAlpha).size(), 1u);
    EXPECT_EQ(b_->commandBuffer()->name(), "Benchmark");
    b_->Release();
    EXPECT_FALSE(camera_->forceIntoRenderTexture());
    EXPECT_EQ(camera_->commandBufferCount(), 0);
}

TEST_F(BenchmarkTest, PixelTestOnly) {
    WithShader();
    console_->Clear();
    ASSERT_TRUE(b_->Init());
    EXPECT_TRUE(console_->Contains("多边形测试材质球为空"));
    ASSERT_NE(b_->pixelTestMaterial(), nullptr);
    EXPECT_EQ(b_->pixelTestMaterial()->name(), "PixelTestMat");
    const auto& cmds = b_->commandBuffer()->commands();
    const CommandType expected[] = {CommandType::GetTemporaryRT, CommandType::GetTemporaryRT, CommandType::Blit,
                                    CommandType::Blit,           CommandType::Blit,           CommandType::ReleaseTemporaryRT,
                                    CommandType::ReleaseTemporaryRT};
    ASSERT_EQ(cmds.size(), std::size(expected));
    for (size_t i = 0; i < cmds.size(); ++i) EXPECT_EQ(cmds[i].type, expected[i]) << i;
    const int tex = engine::ShaderGlobals::PropertyToID("_BenchmarkTex");
    const int tex2 = engine::ShaderGlobals::PropertyToID("_BenchmarkTex2");
    EXPECT_EQ(cmds[0].desc.width, -1);
    EXPECT_EQ(cmds[0].desc.depthBufferBits, 0);
    EXPECT_EQ(cmds[2].source.builtin, engine::BuiltinRenderTextureType::CameraTarget);
    EXPECT_EQ(cmds[2].dest.nameId, tex);
    EXPECT_EQ(cmds[2].material.get(), nullptr);
    EXPECT_EQ(cmds[3].source.nameId, tex);
    EXPECT_EQ(cmds[3].dest.nameId, tex2);
    EXPECT_EQ(cmds[3].material.get(), b_->pixelTestMaterial());
    EXPECT_EQ(cmds[4].source.nameId, tex2);
    EXPECT_EQ(cmds[4].dest.nameId, tex);

    camera_->Render();  // the chain runs on the camera
    int blits = 0;
    for (const auto& op : camera_->lastRender().ops) blits += op.buffer == "Benchmark" && op.type == CommandType::Blit;
    EXPECT_EQ(blits, 3);
    b_->Release();
    EXPECT_EQ(b_->pixelTestMaterial(), nullptr);
}

TEST_F(BenchmarkTest, NothingToRunAnswersFalse) {
    console_->Clear();
    EXPECT_FALSE(b_->Init());
    EXPECT_TRUE(console_->Contains("多边形测试材质球为空"));
    EXPECT_TRUE(console_->Contains("像素测试着色器为空!"));

    WithShader(false);  // unsupported shader
    console_->Clear();
    EXPECT_FALSE(b_->Init());
    EXPECT_TRUE(console_->Contains("设备不支持下该像素测试着色器!"));
    EXPECT_EQ(camera_->commandBufferCount(), 0);

    WithMaterial();  // a kind without a mesh
    b_->PolygonTestShape = static_cast<PrimitiveType>(9);
    console_->Clear();
    EXPECT_FALSE(b_->Init());
    EXPECT_TRUE(console_->Contains("获取原始网格 : 9 面数失败"));
    EXPECT_EQ(camera_->commandBufferCount(), 0);

    b_->PolygonTestShape = PrimitiveType::Cube;  // no meshes at all
    b_->PolygonTestCount = -4;
    EXPECT_FALSE(b_->Init());
    EXPECT_EQ(camera_->commandBufferCount(), 0);
    b_->Release();  // after a failed Init: nothing to take off

    engine::Object::DestroyImmediate(camera_->gameObject());
    console_->Clear();
    EXPECT_FALSE(b_->Init());
    EXPECT_TRUE(console_->Contains("基准测试相机为空!"));
}

TEST_F(BenchmarkTest, ADownloadedCountIsBoundedBeforeTheGridIsBuilt) {
    WithMaterial();
    b_->PolygonTestShape = PrimitiveType::Quad;
    b_->PolygonTestCount = 1000000;
    console_->Clear();
    ASSERT_TRUE(b_->Init());
    EXPECT_LE(Positions().size(), static_cast<size_t>(Benchmark::kMaxMeshes));
    EXPECT_EQ(Positions().size(), 5000u);  // bounded to 1 unit of 10,000 triangles
    EXPECT_TRUE(console_->Contains("Benchmark: PolygonTestCount 1000000 bounded to 1"));
}

TEST_F(BenchmarkTest, TemplateFieldsAndThePlatformsPassLine) {
    b_->ApplyTemplateData(nlohmann::json::parse(
        R"({"TestCount": 90, "PolygonTestCount": 3, "PolygonTestShape": "Cylinder",
            "IOSBenchmarkPassLine": [20, 40], "AndroidBenchmarkPassLine": [25, 45]})"));
    EXPECT_EQ(b_->TestCount, 90);
    EXPECT_EQ(b_->PolygonTestCount, 3);
    EXPECT_EQ(b_->PolygonTestShape, PrimitiveType::Cylinder);
    EXPECT_EQ(b_->PassLine(), (engine::Vector2{25, 45})) << "the engine runs as Android";
    b_->ApplyTemplateData(nlohmann::json::parse(R"({"PolygonTestShape": 3})"));
    EXPECT_EQ(b_->PolygonTestShape, PrimitiveType::Cube);
    Benchmark fresh;
    EXPECT_EQ(fresh.TestCount, 360);
    EXPECT_EQ(fresh.PolygonTestCount, 20);
    EXPECT_EQ(fresh.PolygonTestShape, PrimitiveType::Capsule);
}

}  // namespace
