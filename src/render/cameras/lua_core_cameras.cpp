// What scripts see of the camera registry and the 3D UI root.

#include "render/cameras/CameraManager.h"
#include "render/cameras/UI3DRoot.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"

namespace vaskor::render {

using namespace engine::lua;

void RegisterCoreCamerasArea(Registry& r) {
    using ECameraType = CameraManager::ECameraType;

    // The singleton base as a class of its own: it is what makes
    // CameraManager.Instance reachable.
    r.Class<core::Singleton<CameraManager>>("Vaskor.Core.Runtime.Singleton_Vaskor_Core_Runtime_CameraManager")
        .Static("Instance", [] { return &CameraManager::Instance(); });

    // A script may make its own registry: a separate, empty one.
    r.Class<CameraManager, core::Singleton<CameraManager>>("Vaskor.Core.Runtime.CameraManager")
        .Constructor<>()
        .Property("Main", [](CameraManager& m) { return m.Main(); })
        .Property("UI", [](CameraManager& m) { return m.UI(); })
        .Property("IgnoreLayer", [](CameraManager& m) { return m.IgnoreLayer(); })
        .Method("RegistCamera", [](CameraManager& m, ECameraType type, engine::Camera* camera) { m.RegistCamera(type, camera); })
        .Method("UnRegistCamera",
                [](CameraManager& m, ECameraType type, engine::Camera* camera) { m.UnRegistCamera(type, camera); })
        .ToString([](const CameraManager&) { return std::string("Vaskor.Core.Runtime.CameraManager"); });

    // The roles, as numbers, nested in the class table.
    struct ECameraTypeTable {};
    auto roles = r.Class<ECameraTypeTable>("Vaskor.Core.Runtime.CameraManager.ECameraType");
    roles.info()->staticOnly = true;
    roles.Static("None", [] { return ECameraType::None; })
        .Static("Main", [] { return ECameraType::Main; })
        .Static("UI", [] { return ECameraType::UI; });

    r.Class<UI3DRoot, engine::Object>("Vaskor.Core.Runtime.UI3DRoot", RowKind::Lazy)
        .Static("Instance", [] { return UI3DRoot::Instance(); })
        .Field("isSyncRotation", &UI3DRoot::isSyncRotation)
        .Method("SyncRotation", &UI3DRoot::SyncRotation)
        // One entry for both forms (a scene object or its transform).
        .Method("Set3DUI",
                [](UI3DRoot& root, engine::Object* target, int layer) {
                    if (auto* go = dynamic_cast<engine::GameObject*>(target)) root.Set3DUI(go, layer);
                    else if (auto* tf = dynamic_cast<engine::Transform*>(target)) root.Set3DUI(tf, layer);
                })
        .Method("ShowLayer", &UI3DRoot::ShowLayer)
        .Method("SetUIPosition", &UI3DRoot::SetUIPosition)
        .Method("SetSyncRotation", &UI3DRoot::SetSyncRotation);
}

}  // namespace vaskor::render
