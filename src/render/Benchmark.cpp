#include "render/Benchmark.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"

namespace vaskor::render {

namespace {
constexpr engine::CameraEvent kTestEvent = engine::CameraEvent::AfterForwardOpaque;
}

bool Benchmark::Init() {
    Release();
    engine::Camera* camera = nullptr;
    for (engine::Camera* c : gameObject()->GetComponentsInChildren<engine::Camera>(true)) {
        if (c->depth() == kCameraDepth) {
            camera = c;
            break;
        }
    }
    if (!camera) return false;
    const bool polygonTest = polygonMesh && polygonMaterial;
    const bool pixelTest = static_cast<bool>(pixelShader);
    if (!polygonTest && !pixelTest) return false;

    auto buffer = std::make_shared<engine::CommandBuffer>();
    buffer->set_name("Benchmark");
    if (polygonTest) {
        for (int i = 0; i < kPolygonDraws; ++i)
            buffer->DrawMesh(polygonMesh.get(), engine::Matrix4x4::identity(), polygonMaterial.get());
    }
    if (pixelTest) {
        pixelMaterial_ = std::make_shared<engine::Material>(pixelShader->name());
        const engine::RenderTargetIdentifier target(engine::BuiltinRenderTextureType::CameraTarget);
        for (int i = 0; i < kPixelPasses; ++i) buffer->Blit(target, target, pixelMaterial_.get());
    }
    camera->AddCommandBuffer(kTestEvent, buffer);
    camera_ = engine::Ref<engine::Camera>(camera);
    buffer_ = std::move(buffer);
    return true;
}

void Benchmark::Release() {
    if (buffer_) {
        if (engine::Camera* c = camera_.get()) c->RemoveCommandBuffer(kTestEvent, buffer_.get());
        buffer_->Dispose();
    }
    buffer_.reset();
    pixelMaterial_.reset();
    camera_.reset();
}

void Benchmark::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("TestCount"); it != fields.end() && it->is_number_integer()) TestCount = it->get<int>();
    if (auto it = fields.find("AndroidBenchmarkPassLine");
        it != fields.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        AndroidBenchmarkPassLine = engine::Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
}

}  // namespace vaskor::render
