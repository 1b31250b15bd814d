/*
 * Records a GPU load into one command buffer and takes it off the camera again. Init finds the
 * child camera, makes the pixel material, records the grid and the blits, and attaches the buffer
 * last. It starts with Release, which needs the old mCamera to detach a previous buffer, so
 * repeated calls don't stack workloads. The template fields have to be applied before Init, which
 * reads them while recording.
 */
#include "render/Benchmark.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/MeshUtil.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

namespace {

constexpr double kTrianglesPerUnit = 10000.0;

// Gives an empty reference for a missing key, a wrong JSON shape or an asset of another type,
// where the dynamic_cast yields null. Init tests for that.
template <class T>
engine::Ref<T> AssetOf(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_object()) return {};
    auto ref = it->find("$asset");
    if (ref == it->end() || !ref->is_string()) return {};
    return engine::Ref<T>(dynamic_cast<T*>(
        engine::AssetBundle::LoadFromLoadedBundles(ref->get<std::string>(), engine::Type::Of<T>())));
}

// Writes out only for an array of exactly two numbers. Otherwise the caller's pass line stays as
// it was, which is why ApplyTemplateData can ignore the result.
bool PassLineOf(const nlohmann::json& fields, const char* key, engine::Vector2& out) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return false;
    out = engine::Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
    return true;
}

}  // namespace

// For example, 832 triangles and a count of 20 give 200,000 / 832 = 240.4, so 240 meshes; the root
// is 15.49, so 15 rows and 16 columns, exactly 240 places. Rounding the rows but raising the
// columns leaves room for the whole total. Zero or negative input returns an empty grid, which
// also avoids a division by zero.
Benchmark::Grid Benchmark::GridFor(int triangles, int polygonTestCount) {
    Grid g;
    if (triangles <= 0 || polygonTestCount <= 0) return g;
    // std::nearbyint rounds halves to even in the default rounding mode.
    g.total = static_cast<int>(std::nearbyint(polygonTestCount * kTrianglesPerUnit / triangles));
    const double a = std::sqrt(static_cast<double>(g.total));
    g.rows = static_cast<int>(std::nearbyint(a));
    g.columns = static_cast<int>(std::ceil(a));
    return g;
}

engine::Vector2 Benchmark::PassLine() const {
    return engine::Application::isIOS() ? IOSBenchmarkPassLine : AndroidBenchmarkPassLine;
}

bool Benchmark::Init() {
    Release();
    engine::GameObject* go = gameObject();
    engine::Camera* camera = go ? go->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (!camera) {
        engine::Debug::LogError("基准测试相机为空!");
        return false;
    }
    camera->set_depth(kCameraDepth);
    mCamera = engine::Ref<engine::Camera>(camera);

    engine::Material* polygonMaterial = PolygonTestMaterial.get();
    if (!polygonMaterial) engine::Debug::Log("多边形测试材质球为空");
    // Release left m_PixelTestMaterial empty, so a missing or unsupported shader just drops the
    // pixel test; the polygon test can still run alone.
    if (engine::Shader* shader = PixelTestShader.get(); !shader) {
        engine::Debug::Log("像素测试着色器为空!");
    } else if (shader->isSupported) {
        m_PixelTestMaterial = std::make_shared<engine::Material>(shader->name());
        m_PixelTestMaterial->set_name("PixelTestMat");
    } else {
        engine::Debug::LogError("设备不支持下该像素测试着色器!");
    }
    if (!polygonMaterial && !m_PixelTestMaterial) return false;

    auto buffer = std::make_shared<engine::CommandBuffer>("Benchmark");
    bool grid = false;
    if (polygonMaterial) {
        const int t = core::MeshUtil::GetPrimitiveMeshTriCount(PolygonTestShape);
        if (t <= 0) {
            const std::string_view name = engine::PrimitiveTypeName(PolygonTestShape);
            engine::Debug::LogError("获取原始网格 : " +
                                    (name.empty() ? std::to_string(static_cast<int>(PolygonTestShape)) : std::string(name)) +
                                    " 面数失败");
        } else if (engine::Mesh* mesh = core::MeshUtil::GetPrimitiveMesh(PolygonTestShape)) {
            int count = PolygonTestCount;
            // Keeps the mesh total within kMaxMeshes. A 12-triangle shape allows 8192 x 12 /
            // 10,000 = 9 after truncation, and 9 units make 7,500 meshes. The product is taken in
            // long long because a large triangle count would overflow int.
            const int maxCount = static_cast<int>(static_cast<long long>(kMaxMeshes) * t / static_cast<long long>(kTrianglesPerUnit));
            if (count > maxCount) {
                engine::Debug::LogWarning("Benchmark: PolygonTestCount " + std::to_string(count) + " bounded to " +
                                          std::to_string(maxCount));
                count = maxCount;
            }
            const Grid g = GridFor(t, count);
            // Integer halves: 16 columns run from x = -16 to 14, and 15 rows from y = -14 to 14.
            const int rowCentre = g.rows / 2, columnCentre = g.columns / 2;
            // placed counts the meshes in the rows before this one. With a total of 5 in 2 rows of
            // 3, the second row starts at 3 and stops after two meshes.
            for (int i = 0, placed = 0; i < g.rows && placed < g.total; ++i, placed += g.columns) {
                for (int j = 0; j < g.columns && placed + j < g.total; ++j) {
                    const engine::Vector3 p{static_cast<float>((j - columnCentre) * 2), static_cast<float>((i - rowCentre) * 2), 0};
                    buffer->DrawMesh(mesh, engine::Matrix4x4::TRS(p, engine::Quaternion(), engine::Vector3::one()),
                                     polygonMaterial, 0, 0);
                    grid = true;
                }
            }
        }
    }
    if (m_PixelTestMaterial) {
        const int tex = engine::ShaderGlobals::PropertyToID("_BenchmarkTex");
        const int tex2 = engine::ShaderGlobals::PropertyToID("_BenchmarkTex2");
        buffer->GetTemporaryRT(tex, -1, -1, 0);
        buffer->GetTemporaryRT(tex2, -1, -1, 0);
        // The temporaries take turns as source and target, so no pass reads the texture it writes.
        // The result isn't copied back to the camera target; the passes serve only as load.
        buffer->Blit(engine::BuiltinRenderTextureType::CameraTarget, tex);
        buffer->Blit(tex, tex2, m_PixelTestMaterial.get());
        buffer->Blit(tex2, tex, m_PixelTestMaterial.get());
        buffer->ReleaseTemporaryRT(tex);
        buffer->ReleaseTemporaryRT(tex2);
    } else if (!grid) {
        // Nothing was recorded. mBenchmarkBuffer is still empty, so a later Release leaves the
        // camera alone.
        buffer->Dispose();
        return false;
    }
    camera->set_forceIntoRenderTexture(true);
    camera->AddCommandBuffer(kBufferEvent, buffer);
    mBenchmarkBuffer = std::move(buffer);
    return true;
}

void Benchmark::Release() {
    m_PixelTestMaterial.reset();
    // A held buffer is the sign that Init succeeded. If the camera has been destroyed meanwhile,
    // only the buffer is disposed.
    if (mBenchmarkBuffer) {
        if (engine::Camera* c = mCamera.get()) {
            c->set_forceIntoRenderTexture(false);
            c->RemoveAllCommandBuffers();
        }
        mBenchmarkBuffer->Dispose();
        mBenchmarkBuffer.reset();
    }
}

void Benchmark::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("TestCount"); it != fields.end() && it->is_number_integer()) TestCount = it->get<int>();
    if (auto it = fields.find("PolygonTestCount"); it != fields.end() && it->is_number_integer())
        PolygonTestCount = it->get<int>();
    if (auto it = fields.find("PolygonTestShape"); it != fields.end()) {
        if (it->is_number_integer()) {
            PolygonTestShape = static_cast<engine::PrimitiveType>(it->get<int>());
        } else if (it->is_string()) {
            for (int k = 0; k < 6; ++k)
                if (engine::PrimitiveTypeName(static_cast<engine::PrimitiveType>(k)) == it->get<std::string>())
                    PolygonTestShape = static_cast<engine::PrimitiveType>(k);
        }
    }
    // Unlike the numbers, both assets are assigned even when their key is missing, which clears an
    // earlier reference.
    PolygonTestMaterial = AssetOf<engine::Material>(fields, "PolygonTestMaterial");
    PixelTestShader = AssetOf<engine::Shader>(fields, "PixelTestShader");
    PassLineOf(fields, "IOSBenchmarkPassLine", IOSBenchmarkPassLine);
    PassLineOf(fields, "AndroidBenchmarkPassLine", AndroidBenchmarkPassLine);
}

}  // namespace vaskor::render
