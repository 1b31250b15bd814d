/*
 * Keeps a camera's command buffers in step with its own records. Place enters a buffer both in
 * mCommandBuffers and on the camera, RemoveCommandBuffer takes it out of both, and timed buffers
 * also get an entry in mBufferTimer, keyed by the buffer's address. The routine begun in Start
 * calls CheckTimers, which ends expired timers through the same RemoveCommandBuffer. Awake sets
 * the culling mask and registers the camera, and OnDestroy undoes the registration.
 */
#include "render/cameras/CameraUnit.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/LayerMask.h"

namespace vaskor::render {

using engine::CameraEvent;
using engine::CommandBuffer;
using engine::LayerMask;

engine::Camera* CameraUnit::Camera() {
    if (engine::Camera* cam = m_Camera.get()) return cam;
    engine::Camera* cam = gameObject() ? gameObject()->GetComponent<engine::Camera>() : nullptr;
    m_Camera = engine::Ref<engine::Camera>(cam);
    // The aliasing constructor shares the object's existing ownership but points at the Camera.
    // Only a weak pointer is kept from it, so this component does not prolong the camera's life.
    if (cam) mCameraObject = std::shared_ptr<engine::Camera>(cam->weak_from_this().lock(), cam);
    return cam;
}

int CameraUnit::m_IgnoreLayer() const {
    // The & 31 keeps the shift within 32 bits, and the unsigned 1 makes bit 31 usable. Layer 5
    // gives 32.
    return static_cast<int>(1u << (CameraManager::Instance().IgnoreLayer() & 31));
}

void CameraUnit::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("CameraType");
    // A missing or non-integer value leaves the role as it was. Awake applies the role once, so a
    // value read later changes neither the mask nor the registration.
    if (it != fields.end() && it->is_number_integer())
        CameraType = static_cast<ECameraType>(it->get<int32_t>());
}

void CameraUnit::Awake() {
    m_UIMask = LayerMask::GetMask("UI");
    m_UIHideMask = LayerMask::GetMask("UIHide");
    m_ShowModelMask = LayerMask::GetMask("ShowModel");
    m_ShowModelSceneMask = LayerMask::GetMask("ShowModelScene");
    m_PostProcessing = LayerMask::GetMask("PostProcessing");
    m_ShowModelPostProcessing = LayerMask::GetMask("ShowModelPostProcessing");

    engine::Camera* cam = Camera();
    if (!cam) return;
    const int hiddenEverywhere = m_IgnoreLayer() | m_UIMask | m_UIHideMask | m_PostProcessing | m_ShowModelPostProcessing;
    switch (CameraType) {
        // The UI role replaces the whole mask, while the other roles only clear bits from the mask
        // the camera already has.
        case ECameraType::UI: cam->set_cullingMask(m_UIMask); break;
        case ECameraType::Main:
            cam->set_cullingMask(cam->cullingMask() & ~(hiddenEverywhere | m_ShowModelMask | m_ShowModelSceneMask));
            break;
        case ECameraType::None:
            // Such cameras (model views) keep the ShowModel layers.
            cam->set_cullingMask(cam->cullingMask() & ~hiddenEverywhere);
            break;
    }
    if (CameraType != ECameraType::None) CameraManager::Instance().RegistCamera(CameraType, cam);
}

void CameraUnit::Start() {
    mRemoveList.reserve(16);
    StartCoroutine(TimerRoutine());
}

void CameraUnit::OnDestroy() {
    if (CameraType == ECameraType::None) return;
    // CameraType must still be the role that Awake registered, because the camera is unregistered
    // under it.
    if (auto cam = mCameraObject.lock()) CameraManager::Instance().UnRegistCamera(CameraType, cam.get());
}

engine::Routine CameraUnit::TimerRoutine() {
    co_await engine::NextFrame{};
    for (;;) {
        CheckTimers();
        co_await engine::WaitForEndOfFrame{};
    }
}

void CameraUnit::CheckTimers() {
    if (mBufferTimer.empty()) return;
    const int frame = engine::Time::frameCount();
    // Expired entries are copied out first, since RemoveCommandBuffer and the callbacks can change
    // mBufferTimer, which must not happen during this loop. The copies also keep each buffer and
    // callback alive until the second loop is done with them.
    for (const auto& [buffer, info] : mBufferTimer)
        if (frame - info.StartFrame >= info.Duration) mRemoveList.push_back(info);
    for (CommandBufferInfo& info : mRemoveList) {
        RemoveCommandBuffer(info.Event, info.Buffer.get());
        // The timer ends here even when its buffer was already taken away at
        // that event (it may still be held at another), so it fires once.
        mBufferTimer.erase(info.Buffer.get());
        // Runs after the erase, so a new timer that the callback makes for the same buffer is
        // kept.
        if (info.Callback) info.Callback();
    }
    mRemoveList.clear();
}

void CameraUnit::Place(engine::Camera& cam, CameraEvent cEvent, BufferPtr buffer) {
    mCommandBuffers[cEvent].push_back(buffer);
    cam.AddCommandBuffer(cEvent, std::move(buffer));
    // Turned on with the first buffer; RemoveCommandBuffer turns it off when no event holds one
    // any more.
    if (!cam.forceIntoRenderTexture()) cam.set_forceIntoRenderTexture(true);
}

bool CameraUnit::AddCommandBuffer(CameraEvent cEvent, BufferPtr buffer) {
    engine::Camera* cam = Camera();
    if (!cam || !buffer) return false;
    Place(*cam, cEvent, std::move(buffer));
    return true;
}

bool CameraUnit::AddCommandBuffer(CameraEvent cEvent, BufferPtr buffer, int duration, std::function<void()> callback) {
    engine::Camera* cam = Camera();
    if (!cam || !buffer) return false;
    Place(*cam, cEvent, buffer);
    // The buffer is already placed at this point, so false does not mean that nothing was added.
    // The callback is then dropped without being called, and an existing timer keeps its own
    // duration and callback.
    if (duration < 0 || mBufferTimer.count(buffer.get())) return false;
    CommandBufferInfo info;
    info.Buffer = buffer;
    info.Duration = duration;
    info.StartFrame = engine::Time::frameCount();
    info.Event = cEvent;
    info.Callback = std::move(callback);
    mBufferTimer.emplace(buffer.get(), std::move(info));
    return true;
}

bool CameraUnit::HoldsAnywhere(const CommandBuffer* buffer) const {
    for (const auto& [evt, list] : mCommandBuffers)
        for (const auto& b : list)
            if (b.get() == buffer) return true;
    return false;
}

bool CameraUnit::RemoveCommandBuffer(CameraEvent cEvent, const CommandBuffer* buffer) {
    engine::Camera* cam = Camera();
    if (!cam || !buffer) return false;
    auto it = mCommandBuffers.find(cEvent);
    if (it == mCommandBuffers.end()) return false;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [buffer](const BufferPtr& b) { return b.get() == buffer; });
    if (found == list.end()) return false;
    // Keeps the buffer alive until it is disposed below.
    BufferPtr keep = *found;
    list.erase(std::remove_if(list.begin(), list.end(), [buffer](const BufferPtr& b) { return b.get() == buffer; }),
               list.end());
    // Empty lists are dropped so that an empty map means no buffer is held at all, which the next
    // line tests. The reference named list is dead after this erase.
    if (list.empty()) mCommandBuffers.erase(it);
    if (mCommandBuffers.empty()) cam->set_forceIntoRenderTexture(false);
    // A buffer placed several times at this event is on the camera several times, so the call
    // repeats until it reports no more.
    while (cam->RemoveCommandBuffer(cEvent, buffer)) {
    }
    auto timer = mBufferTimer.find(buffer);
    const bool heldElsewhere = HoldsAnywhere(buffer);
    if (!heldElsewhere) {
        keep->Clear();
        keep->Dispose();
    }
    // A timer belongs to one event. For a buffer held at two events with its timer on the first,
    // removal at the second leaves the timer running, while removal at the first ends it. Its
    // callback is not called here.
    if (timer != mBufferTimer.end() && (!heldElsewhere || timer->second.Event == cEvent)) mBufferTimer.erase(timer);
    return true;
}

std::vector<CameraUnit::BufferPtr> CameraUnit::Buffers(CameraEvent cEvent) const {
    // The caller gets a copy, so it can remove buffers while walking the result.
    auto it = mCommandBuffers.find(cEvent);
    return it == mCommandBuffers.end() ? std::vector<BufferPtr>{} : it->second;
}

}  // namespace vaskor::render
