#pragma once
// The editor's orthographic top view: its own camera looking straight down
// from (0, 100, 0). The right button drags the view one world unit per
// pixel (screen x to world x, screen y to world z), the wheel changes the
// orthographic size between 5 and half the scene's larger side, and the
// position is kept inside the scene for the current size. Brush strokes
// follow the perspective rules with world points from the camera.

#include <string_view>

#include "authoring/EditorCameraController.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace vaskor::tools {

class tpl_scene_config;

class OrthCameraController : public EditorCameraController {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.OrthCameraController";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr float MinOrthSize = 5;
    static constexpr float kHeight = 100;

    void MoveCameraViewToWorldPoint(engine::Vector3 pos) override;
    engine::Camera* GetCamera() override { return m_camera.get(); }
    void OnZoomUpdate(float dt) override;
    void OnLateUpdate() override {}
    void BeginZoom() override;
    void ContinueZoom(float) override {}
    void SetPosition(engine::Vector3 pos) override;

    engine::Ref<engine::Camera> m_camera;
    float edgeMinX = 0, edgeMaxX = 0, edgeMaxZ = 0, edgeMinZ = 0;
    const tpl_scene_config* m_sceneConfig = nullptr;
    float MaxOrthSize = 0;
    float width = 0, height = 0;  // half the scene's
    float w2hRatio = 1;
    engine::Ref<engine::GameObject> mTest;
    float moveSmooth = 10;
    float zoomSmooth = 100;

protected:
    void Awake() override;
    void OnTouchBegan(engine::Vector3 mouse) override;
    void OnTouchMoved(engine::Vector3 mouse) override;
    void OnTouchEnded(engine::Vector3 mouse) override;
    engine::Vector3 GrabPoint(engine::Vector3 mouse) override;
    engine::Vector3 DragPoint(engine::Vector3 mouse) override;
    engine::Vector3 CellPoint(engine::Vector3 mouse) override { return GrabPoint(mouse); }
    float& MoveSmooth() override { return moveSmooth; }

private:
    // The target one world unit per pixel of the drag.
    void PanTarget(engine::Vector3 mouse);
};

}  // namespace vaskor::tools
