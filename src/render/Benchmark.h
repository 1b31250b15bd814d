#pragma once
// The GPU benchmark component of "DynLoad/Launcher/Benchmark.prefab": its
// camera (depth -100, below every other camera) runs a test command buffer
// of a polygon test (the test mesh drawn with the polygon-test material
// `kPolygonDraws` times) and a pixel test (`kPixelPasses` full-screen passes
// of a material of the pixel-test shader). The launcher's benchmark step
// samples the frame rate for `TestCount` frames and rates the device against
// `AndroidBenchmarkPassLine` (x: rating 1 above it, y: rating 2 above it).
//
// Template fields: "TestCount" (int), "AndroidBenchmarkPassLine" ([x, y]).
// The test assets are set in code (polygonMesh, polygonMaterial,
// pixelShader) until templates carry object references.
#include <memory>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class CommandBuffer;
}  // namespace engine

namespace vaskor::render {

class Benchmark : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Quality.Runtime.Benchmark")
public:
    static constexpr float kCameraDepth = -100.0f;
    static constexpr int kPolygonDraws = 50;
    static constexpr int kPixelPasses = 10;

    int TestCount = 60;
    engine::Vector2 AndroidBenchmarkPassLine{30.0f, 50.0f};

    engine::Ref<engine::Mesh> polygonMesh;
    engine::Ref<engine::Material> polygonMaterial;
    engine::Ref<engine::Shader> pixelShader;

    // Finds the camera and installs the test buffer on it; false when there
    // is no camera or neither test has its assets.
    bool Init();
    // Takes the test buffer off the camera again.
    void Release();

    const std::shared_ptr<engine::CommandBuffer>& commandBuffer() const { return buffer_; }
    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    engine::Ref<engine::Camera> camera_;
    std::shared_ptr<engine::CommandBuffer> buffer_;
    std::shared_ptr<engine::Material> pixelMaterial_;
};

}  // namespace vaskor::render
