#pragma once
// The pointer event system and the UI raycasters.
//
// Raycast of all raycasters at a screen point (RaycastAll): every enabled
// GraphicRaycaster asks its canvas's graphics whether the point hits them
// (Graphic::Raycast: active, raycastTarget, inside the rect, inside any
// RectMask2D, not under a canvas group that stops raycasts). A graphic
// belongs to the nearest enabled canvas above it; graphics of a nested
// canvas are only hit when that canvas has a raycaster of its own.
// Hits are sorted top first:
//   1. sorting layer of the canvas (later layer first)
//   2. canvas sorting order (higher first)
//   3. within one canvas: depth (later in the hierarchy, drawn later, first);
//      across canvases of one root: hierarchy order of the graphics;
//      across root canvases: the later enabled root canvas first
//
// Pointer input: the headless host (or a test) feeds presses, moves, releases
// and scrolls in screen pixels; the system routes them the way the usual
// stand-alone input module does:
//   press    enter/exit update; down goes up the hierarchy from the hit object
//            to the first down handler (else the first click handler becomes
//            the pressed object); the drag handler up the hierarchy gets
//            "initialize potential drag"; the selection moves to the pressed
//            selectable or is cleared
//   move     enter/exit update; while pressed and past the drag threshold
//            (pixelDragThreshold from the press position) begin-drag, then
//            drag on every move; when the drag target is not the pressed
//            object, the pressed object gets its up event and no click
//   release  up to the pressed object; click when the click handler of the
//            object now under the pointer is the pressed object; else drop
//            up the hierarchy when dragging; then end-drag
//   scroll   up the hierarchy from the hit object to the first scroll handler

#include <map>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas;

class BaseRaycaster : public UIBehaviour {
public:
    static constexpr std::string_view kClassName = "Engine.EventSystems.BaseRaycaster";
    std::string_view ClassName() const override { return kClassName; }
    // Appends this raycaster's hits (unsorted).
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) = 0;

    // Enabled raycasters, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class GraphicRaycaster : public BaseRaycaster {
    ENGINE_CLASS("Engine.UI.GraphicRaycaster")
public:
    bool ignoreReversedGraphics = true;
    Canvas* canvas() const;
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) override;

    // Fields: "enabled", "ignoreReversedGraphics".
    void ApplySerializedFields(const nlohmann::json& j) override;

private:
    std::vector<Transform*> stack_;  // traversal scratch, kept between calls
};

class EventSystem : public UIBehaviour {
    ENGINE_CLASS("Engine.EventSystems.EventSystem")
public:
    // The first enabled event system, or nullptr.
    static EventSystem* current();

    float pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    // Presses of one object closer than this (unscaled seconds) count up clickCount.
    float multiClickTime = 0.3f;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object, selects the new one (nullptr clears).
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return selecting_; }

    // Clears `out` and fills it with every hit at data.position, sorted top
    // first (see the header comment). Brings canvases up to date first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out);
    // A raycast at a screen point: true when any UI graphic is hit.
    bool IsPointerOverUI(Vector2 screenPoint);
    // True when the pointer's last known position is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Input feed, in screen pixels.
    void PointerDown(Vector2 position, int pointerId = -1, InputButton button = InputButton::Left);
    void PointerMove(Vector2 position, int pointerId = -1);
    void PointerUp(Vector2 position, int pointerId = -1);
    void Click(Vector2 position, int pointerId = -1) { PointerDown(position, pointerId); PointerUp(position, pointerId); }
    // Press at `from`, move to `to` in `steps` moves, release at `to`.
    void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = -1);
    void Scroll(Vector2 position, Vector2 delta, int pointerId = -1);
    // Navigation events to the selected object.
    void Submit();
    void Cancel();
    void Move(MoveDirection dir);

    // The pointer's state (created on first use).
    PointerEventData& Pointer(int pointerId);

    // Fields: "enabled", "pixelDragThreshold", "sendNavigationEvents".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateHover(PointerEventData& p, GameObject* newEnter);
    void RaycastPointer(PointerEventData& p);

    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::map<int, PointerEventData> pointers_;
    std::vector<RaycastResult> results_;
};

// Strict "a is drawn over b" order of two hits (the sort of RaycastAll).
bool DrawnAbove(const RaycastResult& a, const RaycastResult& b);

}  // namespace engine::ui
