/*
 * Keeps a map from role to a pooled container holding a camera handle and its instance id. Entries
 * come in through Add and go out through Remove, which returns the container to the pool. A camera
 * can vanish while its entry remains, so lookups go through the handle and may yield none. The
 * frustum planes and the ignore layer are cached beside the map, and the planes are computed
 * through Main, which can itself add or replace an entry.
 */
#include "render/cameras/CameraManager.h"

#include "core/Logman.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/LayerMask.h"

namespace vaskor::render {

using engine::Camera;

std::string CameraManager::TypeName(ECameraType type) {
    switch (type) {
        case ECameraType::None: return "None";
        case ECameraType::Main: return "Main";
        case ECameraType::UI: return "UI";
    }
    return std::to_string(static_cast<int32_t>(type));
}

void CameraManager::LogError(const std::string& text) { core::Logman::LogError(text); }

void CameraManager::Remove(std::map<ECameraType, std::shared_ptr<CameraContainer>>::iterator it) {
    // The container is taken out of the map before the erase, which would otherwise drop this
    // reference to it. The iterator is invalid afterwards.
    std::shared_ptr<CameraContainer> c = std::move(it->second);
    mCameras.erase(it);
    core::CachePool::Instance().SetCache(c);
}

void CameraManager::Add(ECameraType type, Camera* camera, bool fromMainCamera) {
    auto c = core::CachePool::Instance().GetCache<CameraContainer>();
    c->Init(type, camera);
    c->FromMainCamera = fromMainCamera;
    // Callers remove an existing entry first; assigning over one would drop its container without
    // returning it to the pool.
    mCameras[type] = std::move(c);
}

Camera* CameraManager::Main() {
    auto it = mCameras.find(ECameraType::Main);
    if (it != mCameras.end()) {
        if (Camera* cam = it->second->Camera.get()) return cam;
        if (!it->second->FromMainCamera) LogError("Main camera already destroy!");
        // The dead entry is cleared before the fall-back is tried, so if the engine has no main
        // camera either, the role is left empty and later calls do not log the lost camera again.
        Remove(it);
    }
    Camera* main = Camera::main();
    if (!main) {
        LogError("Camera.main is null!");
        return nullptr;
    }
    // Later calls find this entry and return it without asking the engine, until the camera is
    // destroyed or another one is registered.
    Add(ECameraType::Main, main, true);
    return main;
}

Camera* CameraManager::UI() {
    auto it = mCameras.find(ECameraType::UI);
    return it == mCameras.end() ? nullptr : it->second->Camera.get();
}

Camera* CameraManager::Registered(ECameraType type) const {
    auto it = mCameras.find(type);
    return it == mCameras.end() ? nullptr : it->second->Camera.get();
}

void CameraManager::RegistCamera(ECameraType type, Camera* camera) {
    auto it = mCameras.find(type);
    if (it != mCameras.end()) {
        // This reference points into the container, so it must not be read after Remove has handed
        // that back to the pool.
        const CameraContainer& old = *it->second;
        Camera* current = old.Camera.get();
        // Registering the camera that already holds the role changes nothing, so an entry made by
        // the fall-back keeps its FromMainCamera mark.
        if (current && current == camera) return;
        // Both messages concern the entry being replaced: the first when its camera still lives,
        // the second when that camera is gone. The second says nothing about the new camera
        // argument.
        if (!old.FromMainCamera) {
            if (current) LogError(TypeName(type) + " camera already regist");
            else LogError("Regist camera is null");
        }
        Remove(it);
    }
    Add(type, camera, false);
}

void CameraManager::UnRegistCamera(ECameraType type, Camera* camera) {
    if (!camera) return;
    auto it = mCameras.find(type);
    if (it == mCameras.end()) return;
    if (it->second->CameraId != camera->GetInstanceID()) {
        // A component is named after its scene object.
        LogError((camera->gameObject() ? camera->gameObject()->name() : camera->name()) + " camera already unregist");
        return;
    }
    Remove(it);
}

const engine::FrustumPlanes& CameraManager::GetMainCameraFrustumPlanes(bool forceRefresh) {
    const int frame = engine::Time::frameCount();
    // The returned reference is to the cached planes themselves, so a later refresh changes them
    // under a caller that kept it.
    if (!forceRefresh && mMainFrustumPlanes.Frame == frame) return mMainFrustumPlanes.Planes;
    if (Camera* main = Main()) {
        mMainFrustumPlanes.Planes = engine::GeometryUtility::CalculateFrustumPlanes(*main);
        // Stamped only on success, so without a Main camera each further call in the same frame
        // looks for one again.
        mMainFrustumPlanes.Frame = frame;
    }
    return mMainFrustumPlanes.Planes;
}

int CameraManager::IgnoreLayer() {
    // The value -999 means not looked up yet. It differs from the -1 of a missing layer, so that
    // answer is cached as well.
    if (mIgnoreLayer == -999) mIgnoreLayer = engine::LayerMask::NameToLayer("Ignore");
    return mIgnoreLayer;
}

}  // namespace vaskor::render
