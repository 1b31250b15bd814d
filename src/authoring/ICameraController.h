#pragma once
// The editor's interaction states and the interface of its two camera
// controllers (the perspective game view and the orthographic top view),
// through which the editor camera manager forwards each frame's work.
// BaseTouchLogic and InputManager are inert: kept for scenes and code that
// name them.

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace vaskor::tools {

enum class ViewState : int32_t { eGame = 0, eTop = 1 };
// eRotate is declared and never entered.
enum class CameraState : int32_t { eDefault = 0, eZoom = 1, eMove = 2, eRotate = 3, eJump = 4, eEditor = 5, eBrush = 6 };
enum class ModeState : int32_t { eNormal = 0, eWalkable = 1, eArea = 2, eInteractive = 3, eTrigger = 4 };
enum class WalkableToolState : int32_t { eBrush = 0, eEraser = 1 };

class ICameraController {
public:
    virtual ~ICameraController() = default;
    // Centres the view on a world point.
    virtual void MoveCameraViewToWorldPoint(engine::Vector3 pos) = 0;
    virtual engine::Camera* GetCamera() = 0;
    // Input polling of a frame, by mode: view only / painting / nodes.
    virtual void OnDragUpdate() = 0;
    virtual void OnMoveUpdate(float dt) = 0;
    virtual void OnZoomUpdate(float dt) = 0;
    virtual void OnBrushUpdate() = 0;
    // A click in the trigger mode.
    virtual void OnEditorTriggerUpdate() = 0;
    virtual void OnEditorNodeUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    // A click in the node mode.
    virtual void EditorUpdate() = 0;
    virtual void EditWalkableGrid(float dt) = 0;
    virtual void ClickWalkableGrid() = 0;
    virtual void EditAreaGrid(float dt) = 0;
    virtual void ClickAreaGrid() = 0;
};

// Touch handling that does nothing; nothing creates one.
class BaseTouchLogic {
public:
    explicit BaseTouchLogic(ICameraController* controller) : m_controller(controller) {}
    virtual ~BaseTouchLogic() = default;
    virtual void OnTouchBegan(engine::Vector3 /*position*/) {}
    virtual void OnTouchMoved(engine::Vector3 /*position*/) {}
    virtual void OnTouchEnded(engine::Vector3 /*position*/) {}
    virtual void OnUpdate(float /*deltaTime*/) {}

    ICameraController* m_controller = nullptr;
    engine::Camera* m_camera = nullptr;
};

// A component with no state or behaviour.
class InputManager : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.InputManager";
    std::string_view ClassName() const override { return kClassName; }
};

}  // namespace vaskor::tools
