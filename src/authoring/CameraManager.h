#pragma once
// The map editor's camera manager (not the client's camera registry): it
// owns the perspective game view (on the scene's "Main Camera") and the
// orthographic top view, forwards each frame's work to the active one by
// mode and state, and keeps the shared interaction state: the view, what
// the pointer is doing, the editing mode and the brush.
//
// Every state other than eDefault closes the editor's windows
// (UI_CLOSE_ALL), so a pan, zoom, jump, click or stroke hides them. Before
// Init nothing is active: the frame's work and the setters do nothing.

#include <string_view>

#include "authoring/ICameraController.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"

namespace engine::ui {
class RectTransform;
}

namespace vaskor::tools {

class OrthCameraController;
class PersCameraController;

class CameraManager : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.CameraManager";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view kWalkplaneName = "Adventure_Walkplane";
    static constexpr float kProbeHeight = 100;

    // The instance; a new scene object "CameraManager" carries it when there is none.
    static CameraManager* I();
    // Sets up both views over the loaded map scene; the game view is active.
    void Init();

    // The active view's camera; none before Init.
    engine::Camera* main();
    engine::Camera* ui() const { return ui_.get(); }
    void set_ui(engine::Camera* c) { ui_ = engine::Ref<engine::Camera>(c); }
    ICameraController* cc() const;

    float brushRadius() const { return brushRadius_; }
    void set_brushRadius(float r) { brushRadius_ = r; }
    bool IsBrush() const { return walkableToolState == WalkableToolState::eBrush; }
    bool IsEraser() const { return walkableToolState == WalkableToolState::eEraser; }

    void ChangeState(CameraState s);
    void SetModeState(ModeState m);
    void SetWalkableToolState(WalkableToolState t);
    void SetWalkableToolRadius(float r);
    void SetViewState(ViewState v);
    void MoveCameraViewToWorldPoint(engine::Vector3 pos);

    // A world / screen point as a local point of the editor's UI root, through
    // the UI camera (zero without a root).
    engine::Vector3 WorldPos2UguiPos(engine::Vector3 worldPos);
    engine::Vector3 ScreePos2UguiPos(engine::Vector3 screenPos) const;
    // The ground point under a screen point: the top view's screen-to-world
    // point, or where the game view's ray meets the plane at height 0.
    engine::Vector3 MousePos2WorldPos(engine::Vector3 mousePos);
    // The height of whatever a ray straight down from 100 above `pos` hits;
    // false without the walk plane or without a hit.
    bool GetTerrainOffsetY(engine::Vector3 pos, float& hitY) const;

    ViewState viewState = ViewState::eGame;
    CameraState state = CameraState::eDefault;
    ModeState modeState = ModeState::eNormal;
    WalkableToolState walkableToolState = WalkableToolState::eBrush;
    engine::Ref<engine::GameObject> goWalkplane;
    engine::Ref<PersCameraController> pers;
    engine::Ref<OrthCameraController> orth;
    // The rectangle of the editor's UI root ("Canvas"/"UIRoot", taken at
    // Init when unset).
    engine::Ref<engine::ui::RectTransform> uiRoot;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    static inline engine::Ref<CameraManager> instance_;
    float brushRadius_ = 0;
    engine::Ref<engine::Camera> ui_;
    bool active_ = false;  // a controller was made active by Init
};

}  // namespace vaskor::tools
