#pragma once
// The GPU benchmark component of "DynLoad/Launcher/Benchmark.prefab". It
// builds a fixed workload on its own camera (depth -100, before every other
// camera) and removes it again; the launcher's benchmark step measures the
// frame rate for `TestCount` frames meanwhile and rates the device against
// the platform's pass line (x: middle tier above it, y: high tier above it).
//
// The workload is one command buffer "Benchmark" after the transparent
// objects, on a camera forced to render into a texture:
//   polygon test  a grid of copies of the primitive `PolygonTestShape` with
//                 `PolygonTestMaterial`, about PolygonTestCount x 10,000
//                 triangles: total = round(count x 10,000 / triangles of the
//                 shape) meshes, rows = round(sqrt(total)), columns =
//                 ceil(sqrt(total)), 2 units apart around the origin, the
//                 last row cut short at total (rounding halves to even)
//   pixel test    two camera-sized temporaries "_BenchmarkTex" and
//                 "_BenchmarkTex2": the camera target copied into the first,
//                 then copied twice through a material of `PixelTestShader`
//                 (first into the second, then back), then both released
//
// The grid is bounded: PolygonTestCount is cut to at most kMaxMeshes meshes
// of the shape (the template is downloaded content).
//
// Template fields: "TestCount", "PolygonTestCount" (ints), "PolygonTestShape"
// (a primitive kind's value or name), "PolygonTestMaterial" and
// "PixelTestShader" ({"$asset": path}), "IOSBenchmarkPassLine" and
// "AndroidBenchmarkPassLine" ([x, y]).

#include <memory>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Primitives.h"

namespace vaskor::render {

class Benchmark : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Quality.Runtime.Benchmark")
public:
    static constexpr float kCameraDepth = -100.0f;
    static constexpr int kMaxMeshes = 8192;
    static constexpr engine::CameraEvent kBufferEvent = engine::CameraEvent::AfterForwardAlpha;

    int TestCount = 360;
    engine::Ref<engine::Material> PolygonTestMaterial;
    engine::PrimitiveType PolygonTestShape = engine::PrimitiveType::Capsule;
    int PolygonTestCount = 20;
    engine::Ref<engine::Shader> PixelTestShader;
    engine::Vector2 IOSBenchmarkPassLine{0.0f, 0.0f};
    engine::Vector2 AndroidBenchmarkPassLine{0.0f, 0.0f};

    // Builds the workload and attaches it to the camera; false (with the
    // reason logged) when there is nothing to run.
    bool Init();
    // Takes the workload off the camera again and drops the pixel material.
    void Release();

    // The pass line of the platform running (iOS or else Android).
    engine::Vector2 PassLine() const;

    // The grid Init builds for a shape and count: meshes, rows, columns.
    struct Grid {
        int total = 0, rows = 0, columns = 0;
    };
    static Grid GridFor(int triangles, int polygonTestCount);

    const std::shared_ptr<engine::CommandBuffer>& commandBuffer() const { return mBenchmarkBuffer; }
    engine::Camera* camera() const { return mCamera.get(); }
    engine::Material* pixelTestMaterial() const { return m_PixelTestMaterial.get(); }
    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    std::shared_ptr<engine::Material> m_PixelTestMaterial;
    std::shared_ptr<engine::CommandBuffer> mBenchmarkBuffer;
    engine::Ref<engine::Camera> mCamera;
};

}  // namespace vaskor::render
