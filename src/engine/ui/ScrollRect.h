#pragma once
// The scroll view: a content rect moved inside a viewport rect by drags,
// scroll-wheel input, inertia and code.
//
// Positions are measured in the viewport's space (the scroll view's own rect
// when there is no viewport). On an axis where the content is larger than
// the view, the normalized position is (view min - content min) / (content
// size - view size): 0 shows the content's left or bottom end, 1 its right
// or top end; where it is not larger, 0 or 1 by which side pokes out.
// Movement types: Unrestricted; Clamped (the content never leaves the
// view); Elastic (it may be pulled past the ends with growing resistance and
// springs back over about `elasticity` seconds). Content smaller than the
// view is held at the view's place given by the content's pivot.
// onValueChanged gets the normalized position each time the content moves.
//
// Derived scroll views may override the drag handlers and the content
// position setter (every move the view makes goes through it), read and set
// `velocity`, refresh the linked bars after moving the content themselves
// (UpdateBounds) and add per-frame work in LateUpdate, calling the base.

#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_CLASS("Engine.UI.ScrollRect")
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    UIEvent<Vector2> onValueChanged;
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 1;
    Vector2 velocity;

    // Linked bars follow the content and move it when dragged.
    Scrollbar* horizontalScrollbar() const { return hbar_.get(); }
    void set_horizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return vbar_.get(); }
    void set_verticalScrollbar(Scrollbar* s);

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return GetNormalized(0); }
    void set_horizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float verticalNormalizedPosition() const { return GetNormalized(1); }
    void set_verticalNormalizedPosition(float v) { SetNormalized(1, v); }

    RectTransform* viewRect() const;
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }
    // Moves the content (only on enabled axes) and raises onValueChanged when
    // it moved. Drags, the wheel, inertia and the spring-back all move the
    // content through this call.
    virtual void SetContentAnchoredPosition(Vector2 p);
    // Brings the linked bars up to date with the content's place and size.
    void UpdateBounds() { UpdateScrollbars(); }

    void OnInitializePotentialDrag(PointerEventData& e) override { velocity = {}; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // Fields: "enabled", "horizontal", "vertical", "movementType",
    // "elasticity", "inertia", "decelerationRate", "scrollSensitivity";
    // "content" and "viewport" are paths of objects below the scroll view,
    // found when it wakes (a reference set by code is kept).
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override { dragging_ = false; velocity = {}; }

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // The view's rect and the content's bounds in view space (widened to the
    // view where smaller), measured once for all the work of one move.
    struct Frame {
        RectTransform* content = nullptr;
        Bounds2 view, bounds;
    };
    // False (and an empty frame) without a content or a view rect.
    bool Measure(Frame& f) const { return Measure(f, content.get()); }
    // The same for the content `c` already taken.
    bool Measure(Frame& f, RectTransform* c) const;
    static float NormalizedOf(const Frame& f, int axis);
    static Vector2 NormalizedOf(const Frame& f);
    float GetNormalized(int axis) const;
    void SetNormalized(int axis, float v);
    // How far the content must move on each axis to be back within the view
    // after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    static Vector2 OffsetOf(const Frame& f, Vector2 delta, bool horizontal, bool vertical);
    // Content anchored-position change for a move of `d` in view space.
    Vector2 ViewToContentDelta(Vector2 d) const;
    void UpdateScrollbars();
    void UpdateScrollbars(const Frame& f);

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Ref<Scrollbar> hbar_, vbar_;
    ListenerId hbarListener_ = 0, vbarListener_ = 0;
    bool updatingBars_ = false;
    std::string contentPath_, viewportPath_;
};

}  // namespace engine::ui
