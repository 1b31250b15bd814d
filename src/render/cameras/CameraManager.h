#pragma once
// The registry of one camera per role.
//
// Roles are filled by the cameras' own CameraUnit components, by scripts,
// and, for Main only, by falling back to the engine's camera tagged as main
// (such an entry is marked FromMainCamera, so that its loss and its
// replacement are silent). Conflicts are logged as errors and resolved in
// favour of the newer registration; an unregistration by a camera that does
// not hold the role is refused.
//
// Main thread only. The process-wide registry is Instance(); scripts may
// construct more, each a separate, empty registry.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/CachePool.h"
#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"

namespace engine::lua {
class Registry;
}

namespace vaskor::render {

class CameraManager : public core::Singleton<CameraManager> {
public:
    enum class ECameraType : int32_t { None = -1, Main = 0, UI = 1 };

    // One registry entry; pooled through CachePool.
    class CameraContainer : public core::ICache {
    public:
        ECameraType CameraType = ECameraType::None;
        engine::Ref<engine::Camera> Camera;
        bool FromMainCamera = false;  // made by the Main fall-back
        // Engine instance id of the registered camera: a camera being torn
        // down with its object unregisters itself after its handle already
        // reads as none, so identity is kept apart from the handle.
        int CameraId = 0;

        void Init(ECameraType type, engine::Camera* camera) {
            CameraType = type;
            Camera = engine::Ref<engine::Camera>(camera);
            CameraId = camera ? camera->GetInstanceID() : 0;
        }
        void Reset() override {
            Camera.reset();
            CameraType = ECameraType::None;
            FromMainCamera = false;
            CameraId = 0;
        }
    };

    // The main camera's planes and the frame they were computed in.
    struct CameramFrustumPlanesData {
        int Frame = -1;
        engine::FrustumPlanes Planes{};
    };

    CameraManager() = default;

    // The Main camera: the registered one while it lives; else the engine's
    // main camera, registered as a fall-back entry; none (logged) without one.
    engine::Camera* Main();
    // The UI camera while it lives; there is no fall-back.
    engine::Camera* UI();
    // The camera registered for the role while it lives, without the Main
    // fall-back and without logging.
    engine::Camera* Registered(ECameraType type) const;

    void RegistCamera(ECameraType type, engine::Camera* camera);
    // Nothing for no camera. A camera in the middle of its teardown (its
    // object being destroyed) still unregisters.
    void UnRegistCamera(ECameraType type, engine::Camera* camera);

    // The six planes of Main (left, right, bottom, top, near, far), computed
    // at most once a frame unless forceRefresh. Without a Main camera the
    // last planes stay as they were (and are not stamped with this frame).
    const engine::FrustumPlanes& GetMainCameraFrustumPlanes(bool forceRefresh);

    // The layer number of the layer named "Ignore", looked up once (-1 when
    // no layer has that name).
    int IgnoreLayer();

    // The role as logs name it ("Main", "UI", "None"; other values as numbers).
    static std::string TypeName(ECameraType type);

private:
    void Remove(std::map<ECameraType, std::shared_ptr<CameraContainer>>::iterator it);
    void Add(ECameraType type, engine::Camera* camera, bool fromMainCamera);
    static void LogError(const std::string& text);

    std::map<ECameraType, std::shared_ptr<CameraContainer>> mCameras;
    CameramFrustumPlanesData mMainFrustumPlanes;
    int mIgnoreLayer = -999;
};

// What scripts see of the camera registry and the 3D UI root.
void RegisterCoreCamerasArea(engine::lua::Registry& r);

// Makes CameraUnit, BlurManager and UI3DRoot creatable by their full class
// names (scenes and templates described as data).
void RegisterCameraComponents();

}  // namespace vaskor::render
