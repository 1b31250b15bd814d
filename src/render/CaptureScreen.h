#pragma once
// The copy of what a camera drew before its transparent objects, shared by
// the effects that sample it as the global texture "_CaptureScreen" (the
// water's refraction, the screen distortion). One command buffer
// "CaptureScreen" per camera, at the event before the forward pass draws
// transparent objects, counted once per quality unit that needs it; the
// last unit to let go takes it off the camera and disposes it.
//
// The buffer: a temporary bound to "_CaptureScreen" of the camera's pixel
// size at each render (so it follows a resolution switch), default colour
// format, no depth, one sample, sRGB, point filtering; then a copy of the
// active target into it. Main thread only.

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Countor.h"
#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"

namespace vaskor::render {

class QualityFeatureUnitBase;

class CaptureScreen : public core::Singleton<CaptureScreen> {
public:
    // One camera's capture and how many units hold it.
    class CommandBufferCountor : public core::Countor {
    public:
        std::shared_ptr<engine::CommandBuffer> Buffer;
        engine::Ref<engine::Camera> CBCamera;
    };

    static int CaptureScreenTexID();  // "_CaptureScreen"
    const engine::CameraEvent CaptureScreenType = engine::CameraEvent::BeforeForwardAlpha;

    // Makes sure the camera has the capture and counts the unit on it once.
    void Register(QualityFeatureUnitBase* unit, engine::Camera* camera);
    // Releases every capture the unit holds; nothing for an unknown unit.
    void UnRegister(QualityFeatureUnitBase* unit);

    // The capture of a live camera, or nullptr.
    const CommandBufferCountor* Find(const engine::Camera* camera) const;
    // Captures held, destroyed cameras' included.
    size_t CaptureCount() const { return mCommandBuffers.size(); }
    // How many captures the unit holds.
    size_t HeldBy(const QualityFeatureUnitBase* unit) const;

private:
    std::vector<std::shared_ptr<CommandBufferCountor>> mCommandBuffers;
    std::unordered_map<const QualityFeatureUnitBase*, std::vector<std::shared_ptr<CommandBufferCountor>>> mCommandBuffersRefs;
};

}  // namespace vaskor::render
