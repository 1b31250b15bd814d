/*
 * Keeps one reference-counted capture buffer per camera. Register finds or creates the camera's
 * counter and notes it under the unit; UnRegister walks that unit's list and tears down the
 * counters no other unit holds. Both containers share the counters, so an entry has to leave both.
 */
#include "render/CaptureScreen.h"

#include <algorithm>

#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

int CaptureScreen::CaptureScreenTexID() {
    static const int id = engine::ShaderGlobals::PropertyToID("_CaptureScreen");
    return id;
}

const CaptureScreen::CommandBufferCountor* CaptureScreen::Find(const engine::Camera* camera) const {
    // Without this test a null camera would match an entry whose camera has been destroyed, since
    // that reference gives null too.
    if (!camera) return nullptr;
    for (const auto& c : mCommandBuffers)
        if (c->CBCamera.get() == camera) return c.get();
    return nullptr;
}

size_t CaptureScreen::HeldBy(const QualityFeatureUnitBase* unit) const {
    auto it = mCommandBuffersRefs.find(unit);
    return it == mCommandBuffersRefs.end() ? 0 : it->second.size();
}

void CaptureScreen::Register(QualityFeatureUnitBase* unit, engine::Camera* camera) {
    if (!unit || !camera) return;
    std::shared_ptr<CommandBufferCountor> counter;
    for (const auto& c : mCommandBuffers)
        if (c->CBCamera.get() == camera) counter = c;
    if (!counter) {
        auto buffer = std::make_shared<engine::CommandBuffer>("CaptureScreen");
        buffer->GetTemporaryRT(CaptureScreenTexID(), -1, -1, 0, engine::FilterMode::Point,
                               engine::RenderTextureFormat::Default, engine::RenderTextureReadWrite::sRGB, 1);
        buffer->Blit(engine::BuiltinRenderTextureType::CurrentActive, CaptureScreenTexID());
        camera->AddCommandBuffer(CaptureScreenType, buffer);
        counter = std::make_shared<CommandBufferCountor>();
        counter->Buffer = std::move(buffer);
        counter->CBCamera = engine::Ref<engine::Camera>(camera);
        mCommandBuffers.push_back(counter);
    }
    auto& held = mCommandBuffersRefs[unit];
    if (held.empty()) held.reserve(5);
    // A unit that registers twice for one camera is counted once, because UnRegister releases each
    // listed counter a single time.
    if (std::find(held.begin(), held.end(), counter) != held.end()) return;
    held.push_back(counter);
    counter->Reference();
}

void CaptureScreen::UnRegister(QualityFeatureUnitBase* unit) {
    auto it = mCommandBuffersRefs.find(unit);
    if (it == mCommandBuffersRefs.end()) return;
    for (const auto& counter : it->second) {
        if (!counter->Release()) continue;
        // A destroyed camera gives null here; the buffer still has to be disposed and the entry
        // dropped.
        if (engine::Camera* cam = counter->CBCamera.get()) cam->RemoveCommandBuffer(CaptureScreenType, counter->Buffer.get());
        if (counter->Buffer) counter->Buffer->Dispose();
        counter->Buffer.reset();
        std::erase(mCommandBuffers, counter);
    }
    // The loop walks this list, so it can go only afterwards.
    mCommandBuffersRefs.erase(it);
}

}  // namespace vaskor::render
