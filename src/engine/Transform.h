#pragma once
// Position, rotation and scale of a scene object, and its place in the
// hierarchy. Local values are stored; world values are derived through the
// parent chain and kept until a local value or a parent above changes: a
// change marks the transform and every descendant stale (a stale transform's
// descendants are all stale, so the walk stops at the first stale one), and
// the next read recomputes from the parent's kept values, with the same
// arithmetic as walking the whole chain.
//   Each transform also has a change counter (worldChangeCounter) for
// readers that keep values derived from its world values: it moves on at the
// first change after each read, so a reader that read the world values when
// it last saw the count knows they are the same while the count is.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform : public Component {
    friend struct detail::Internals;
public:
    static constexpr std::string_view kClassName = "Engine.Transform";
    std::string_view ClassName() const override { return "Engine.Transform"; }
    Transform();
    ~Transform() override;

    // The counter moves on when the world values change (see above). The
    // counters of all transforms lie side by side in creation order, so a
    // reader checking many transforms each frame reads a few cache lines
    // instead of one object each. Valid while the transform lives.
    const uint32_t* worldChangeCounter() const { return changeCounter_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        WorldChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        WorldChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        WorldChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        WorldChanged();
    }

    Vector3 position() const { return World().position; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return World().lossyScale; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    Matrix4x4 localToWorldMatrix() const { return World().matrix; }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
    void Translate(Vector3 d) { SetPosition(position() + d); }
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
    void LookAt(Vector3 target, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and
    // scale are kept. Activation callbacks run when the change of parent
    // changes whether the object is active in the hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    // True for the UI's rect transform: the type test that layout walks up
    // the parent chain make, without a cast.
    bool isRectTransform() const { return isRect_; }

    // Counts the changes that can give a rect transform another rectangle:
    // a transform moved to another parent or put in place of another, a
    // rect's anchors, pivot or size set. Rectangles measured at the current
    // count are still right (main thread only, as all of the scene).
    static uint64_t layoutEpoch() { return layoutEpoch_; }
    static void LayoutChanged() { ++layoutEpoch_; }

protected:
    explicit Transform(bool isRect) : Transform() { isRect_ = isRect; }

    // Called by SetParent just before and just after the parent changes, so
    // derived transforms whose local values depend on the parent (the UI's
    // rect transform) can carry their own values over.
    virtual void OnBeforeParentChange() {}
    virtual void OnAfterParentChange(bool worldPositionStays) {}

private:
    friend class GameObject;
    friend class Engine;
    // The derived world values, valid while worldStale_ is false.
    struct WorldValues {
        Matrix4x4 matrix;
        Quaternion rotation;
        Vector3 position;
        Vector3 lossyScale = Vector3::one();
    };
    const WorldValues& World() const {
        if (worldStale_) UpdateWorld();
        return world_;
    }
    void UpdateWorld() const;
    // A local value or the parent changed: this transform and its subtree
    // are stale.
    void WorldChanged() {
        if (!worldStale_) MarkStale();
    }
    // Marks this transform stale whatever it was, and every descendant that
    // is not stale yet (for a transform that takes over children whose
    // values were derived from another parent).
    void MarkStale();

    uint32_t* changeCounter_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable bool worldStale_ = true;
    Transform* parent_ = nullptr;
    mutable WorldValues world_;
    std::vector<Transform*> children_;
    bool isRect_ = false;
    static inline uint64_t layoutEpoch_ = 1;
};

}  // namespace engine
