#pragma once
// The editor's perspective game view, on the scene's "Main Camera": the
// right button drags the ground (the first drag after start moves the view
// only on release), the wheel moves the camera along its view between the
// scene's lowest and highest heights, and every frame the position limits
// keep the ground seen between the viewport rows 0.2 and 0.8 inside the map.

#include "authoring/EditorCameraController.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace vaskor::tools {

class PersCameraController : public EditorCameraController {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.PersCameraController";
    std::string_view ClassName() const override { return kClassName; }

    void MoveCameraViewToWorldPoint(engine::Vector3 pos) override;
    engine::Camera* GetCamera() override { return camera.get(); }
    void OnZoomUpdate(float dt) override;
    void OnLateUpdate() override;
    void BeginZoom() override;
    void ContinueZoom(float previousAxis) override;
    void SetPosition(engine::Vector3 pos) override;
    // Stores the map's edges and recomputes the limits from the ground seen
    // at the four viewport corners.
    void SetBoundLimit(float minX, float minZ, float maxX, float maxZ, float ground);

    engine::Ref<engine::Camera> camera;
    float bttomScreen = 0.2f;
    float topScreen = 0.8f;
    float cameraMinX = 0, cameraMinZ = 0, cameraMaxX = 0, cameraMaxZ = 0;
    float groundHeight = 0;
    float low = 0, high = 0;
    float edgeMinX = 0, edgeMaxX = 0, edgeMaxZ = 0, edgeMinZ = 0;
    engine::Vector4 bound;  // min x, min z, max x, max z
    float cameraHeight = 0;
    // 0 until the first drag or stroke ends, then 10.
    float moveSmooth = 0;
    float zoomSmooth = 5;

protected:
    void Awake() override;
    void Start() override;
    engine::Vector3 GrabPoint(engine::Vector3 mouse) override;
    engine::Vector3 CellPoint(engine::Vector3 mouse) override;
    float& MoveSmooth() override { return moveSmooth; }

private:
    // The ground point seen at a viewport point, on the plane at `height`.
    engine::Vector3 ViewportGround(float vx, float vy, float height) const;
};

}  // namespace vaskor::tools
