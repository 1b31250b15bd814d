#pragma once
// What the editor's two camera controllers share: the mouse polling of each
// mode (the wheel first, then the buttons), the pan and brush-stroke
// mechanics with their 10-pixel threshold (the grabbed ground point stays
// under the cursor), the easing of a move, and the clicks and strokes that
// act on the cell under the pointer.
//
// A press that starts over the UI (or outside the screen) is ignored until
// its release; the next press is tested afresh.

#include <cstdint>
#include <functional>
#include <vector>

#include "authoring/ICameraController.h"
#include "authoring/MapGrid.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"

namespace engine {
class Collider;
}

namespace vaskor::tools {

class CameraManager;

class EditorCameraController : public engine::MonoBehaviour, public ICameraController {
public:
    static constexpr float kDragThreshold = 10;  // pixels before a press becomes a drag
    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kBrushHalfHeight = 20;

    void OnDragUpdate() override;
    void OnBrushUpdate() override;
    void OnEditorNodeUpdate() override;
    void OnMoveUpdate(float dt) override;
    void EditorUpdate() override;
    void OnEditorTriggerUpdate() override;
    void ClickWalkableGrid() override;
    void ClickAreaGrid() override;
    void EditWalkableGrid(float dt) override;
    void EditAreaGrid(float dt) override;

    engine::Vector3 beginMousePos, originPos, targetPos, curWorldPos, beginWorldPos;
    bool isTouchUI = false;
    bool isMoveAction = false;
    // Set by a left press in the node modes; never cleared.
    bool isClickMouseLeft = false;
    float scrollValue = 0;

protected:
    // The camera is placed through the controller's own limits.
    virtual void SetPosition(engine::Vector3 pos) = 0;
    virtual void BeginZoom() = 0;
    virtual void ContinueZoom(float previousAxis) = 0;
    // Right-button panning.
    virtual void OnTouchBegan(engine::Vector3 mouse) { PanBegan(mouse, false); }
    virtual void OnTouchMoved(engine::Vector3 mouse) { PanMoved(mouse, false); }
    virtual void OnTouchEnded(engine::Vector3 mouse) { PanEnded(mouse, false); }
    // The world point a press grabs, and the one under the cursor during a drag.
    virtual engine::Vector3 GrabPoint(engine::Vector3 mouse) = 0;
    virtual engine::Vector3 DragPoint(engine::Vector3 mouse) { return GrabPoint(mouse); }
    // The point whose cell a click or stroke acts on.
    virtual engine::Vector3 CellPoint(engine::Vector3 mouse) = 0;
    virtual float& MoveSmooth() = 0;

    // The pan of the perspective view; brush strokes use it in both views
    // (a stroke is eBrush instead of eMove, and a short press is a click).
    void PanBegan(engine::Vector3 mouse, bool brush);
    void PanMoved(engine::Vector3 mouse, bool brush);
    void PanEnded(engine::Vector3 mouse, bool brush);
    // True when the pointer is over the UI or outside the screen.
    static bool OverUI(engine::Vector3 mouse);
    // A jump: the camera moves level so that the view's centre (found by
    // `centre`, only with a camera) lands on `pos`.
    void JumpTo(engine::Vector3 pos, const std::function<engine::Vector3()>& centre);
    engine::Vector3 CameraPosition();

private:
    // The wheel's step; true when it took the frame.
    bool PollWheel();
    void PollRightButton();
    void Retarget(engine::Vector3 mouse);
    MapGrid* GridUnderMouse();
    MapGrid* AreaGridUnderMouse();
    // Applies `paint` to every cell the brush covers, then eases the stroke.
    template <class Paint>
    void Stroke(float dt, Paint&& paint);

    std::vector<engine::Collider*> brushHits_;  // reused by every stroke frame
};

// A clamp that answers the minimum for a value below it, else the maximum
// for a value above it, else the value (so with min > max it answers one
// of the two limits).
inline float ClampLimit(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }

// Where a ray meets the level plane at `height` (the ray's origin when they
// are parallel).
engine::Vector3 PlanePoint(const engine::Ray& ray, float height);

}  // namespace vaskor::tools
