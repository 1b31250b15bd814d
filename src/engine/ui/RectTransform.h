#pragma once
// The UI's transform: a rectangle placed inside its parent's rectangle by
// anchors, a pivot, an anchored position and a size delta.
//
// Layout rules (all in the parent's local space, P = the parent's rect, the
// zero rect when the parent is not a rect transform):
//   anchor box    from P.min + P.size * anchorMin to P.min + P.size * anchorMax
//   size          anchor box size + sizeDelta
//   pivot point   lerp(anchor box min, anchor box max, pivot) + anchoredPosition
//                 (this is the object's local position x and y)
//   rect          (-pivot.x * w, -pivot.y * h, w, h) in the object's own space
//   offsetMin     rect's lower-left corner - anchor box min
//                 = anchoredPosition - sizeDelta * pivot
//   offsetMax     rect's upper-right corner - anchor box max
//                 = anchoredPosition + sizeDelta * (1 - pivot)
// The anchored position, anchors, pivot and size delta are the stored truth:
// when a parent's rect changes, children keep their anchored positions and
// their local positions follow. Setting the local position (or the world
// position) through Transform moves the anchored position with it.

#include <array>
#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/SerializedFields.h"

namespace engine::ui {

class RectTransform : public Transform, public ISerializedFields {
    ENGINE_CLASS("Engine.RectTransform")
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() : Transform(true) {}

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const {
        const Vector3 lp = localPosition();
        return Vector2{lp.x, lp.y} - AnchorReference();
    }
    void SetAnchoredPosition(Vector2 v) {
        const Vector2 ref = AnchorReference();
        SetLocalPosition({ref.x + v.x, ref.y + v.y, localPosition().z});
    }
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in the object's own space (see the header comment).
    // Measured once per change of the layout (Transform::layoutEpoch()),
    // with the anchor reference that the anchored position is kept against.
    Rect rect() const { return Measured().rect; }
    // The rect of the parent when it is a rect transform, else the zero rect.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Sets the size along one axis, keeping the anchors: sizeDelta becomes
    // size - the anchor box's extent on that axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one parent edge at `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners of the rect: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Where the screen point's ray (along +z, screen pixels as world units,
    // as on an overlay canvas) meets the rect's plane, in the rect's local
    // space. False when the plane is edge-on.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    // True when the screen point falls inside the rect (edges included).
    bool ContainsScreenPoint(Vector2 screen) const;

    // Fields: "anchorMin", "anchorMax", "pivot", "sizeDelta",
    // "anchoredPosition", "anchoredPosition3D", "offsetMin", "offsetMax",
    // "localScale", "localEulerAngles" (applied in that order).
    void ApplySerializedFields(const nlohmann::json& fields) override;
    void ApplyTemplateData(const nlohmann::json& fields) override { ApplySerializedFields(fields); }

protected:
    void OnBeforeParentChange() override;
    void OnAfterParentChange(bool worldPositionStays) override;

private:
    // The pivot point when anchoredPosition is zero.
    Vector2 AnchorReference() const { return Measured().anchorReference; }
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect rectIn(const Rect& parentRect) const;
    // Runs `change` keeping this rect's anchored position and every
    // descendant rect's anchored position (their local positions follow).
    template <class F>
    void KeepAnchored(F&& change);
    void SaveDescendants();
    void RestoreDescendants();

    // The rectangle and the anchor reference as last measured, and the
    // layout count they were measured at (a copy measures again). Both
    // depend only on the parent's rect and this rect's anchors, pivot and
    // size, each of which moves the count when it changes.
    struct MeasuredRect {
        Rect rect;
        Vector2 anchorReference;
        uint64_t epoch = 0;
        MeasuredRect() = default;
        MeasuredRect(const MeasuredRect&) {}
        MeasuredRect& operator=(const MeasuredRect&) {
            epoch = 0;
            return *this;
        }
    };
    mutable MeasuredRect measured_;
    const MeasuredRect& Measured() const {
        if (measured_.epoch != layoutEpoch()) Measure();
        return measured_;
    }
    void Measure() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    struct Saved {
        RectTransform* rt;
        Vector2 anchored;
    };
    std::vector<Saved> saved_;  // scratch of KeepAnchored / re-parenting
    Vector2 savedSelf_;
};

// The object's rect transform, putting one in place of its plain transform
// when it has none. nullptr for a dead object. (Never AddComponent a rect
// transform: an object has exactly one transform.)
RectTransform* AddRectTransform(GameObject* go);
// The transform as a rect transform, or nullptr (no cast: layout asks this
// at every level of a parent chain).
inline RectTransform* AsRectTransform(Transform* t) {
    return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
}
// The object's rect transform or nullptr.
inline RectTransform* GetRectTransform(const GameObject* go) { return go ? AsRectTransform(go->transform()) : nullptr; }
// A new active UI object with a rect transform, under `parent` when given
// (local position zero, scale one, without keeping world position).
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

}  // namespace engine::ui
