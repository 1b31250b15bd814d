#pragma once
// The camera component of the registry: on a camera's object it fixes the
// camera's culling mask by role, registers the camera under its role while
// it lives, and lends the camera to code that adds command buffers, for
// good or for a number of frames.
//
// Timers: a routine checks them once a frame, at the end of the frame (after
// the cameras have rendered). A timer of d frames made in frame f expires at
// the first check in a frame >= f + d: its buffer is removed (and disposed)
// and then its callback runs. A timer of 0 frames made before the render
// thus lets the buffer run exactly once.
//
// A buffer added twice at one event is held twice (the camera runs it
// twice); removing it takes every occurrence at that event away at once, and
// it is cleared and disposed once, when this component no longer holds it at
// any event.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "render/cameras/CameraManager.h"
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"

namespace vaskor::render {

class CameraUnit : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Core.Runtime.CameraUnit")
public:
    using ECameraType = CameraManager::ECameraType;
    using BufferPtr = std::shared_ptr<engine::CommandBuffer>;

    struct CommandBufferInfo {
        BufferPtr Buffer;
        int Duration = 0;    // frames
        int StartFrame = 0;  // the engine's frame number when the timer was made
        engine::CameraEvent Event = engine::CameraEvent::AfterEverything;
        std::function<void()> Callback;  // may be empty
    };

    // Its role; set on the object in the scene (field "CameraType") or by
    // code before the component wakes.
    ECameraType CameraType = ECameraType::None;

    // The camera on the same object (looked up while none is known).
    engine::Camera* Camera();

    // Adds the buffer at the event for good. False without a camera.
    bool AddCommandBuffer(engine::CameraEvent cEvent, BufferPtr buffer);
    // Adds the buffer in every case (with a camera) and answers whether a
    // timer was made: false for a negative duration or a buffer that already
    // has a timer (the buffer then stays without a new one).
    bool AddCommandBuffer(engine::CameraEvent cEvent, BufferPtr buffer, int duration, std::function<void()> callback);
    // False without a camera or when the event's list does not hold it.
    bool RemoveCommandBuffer(engine::CameraEvent cEvent, const engine::CommandBuffer* buffer);

    // Layer masks of the named layers (-1 before the component wakes).
    int m_UIMask = -1, m_UIHideMask = -1, m_ShowModelMask = -1, m_ShowModelSceneMask = -1, m_PostProcessing = -1,
        m_ShowModelPostProcessing = -1;
    // The mask bit of the registry's ignore layer.
    int m_IgnoreLayer() const;

    // Buffers held at an event, in add order (duplicates included).
    std::vector<BufferPtr> Buffers(engine::CameraEvent cEvent) const;
    bool HasTimer(const engine::CommandBuffer* buffer) const { return mBufferTimer.count(buffer) != 0; }

    // Field "CameraType" (the role's number).
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine TimerRoutine();
    void CheckTimers();
    bool HoldsAnywhere(const engine::CommandBuffer* buffer) const;
    void Place(engine::Camera& cam, engine::CameraEvent cEvent, BufferPtr buffer);

    engine::Ref<engine::Camera> m_Camera;
    // The same camera as a plain weak pointer: it still reaches the camera
    // while the object is being torn down (the handle reads as none by then),
    // so that the unit can unregister it.
    std::weak_ptr<engine::Camera> mCameraObject;
    std::map<engine::CameraEvent, std::vector<BufferPtr>> mCommandBuffers;
    std::map<const engine::CommandBuffer*, CommandBufferInfo> mBufferTimer;
    std::vector<CommandBufferInfo> mRemoveList;
};

}  // namespace vaskor::render
