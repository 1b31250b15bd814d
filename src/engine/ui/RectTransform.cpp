/*
 * A rectangle is worked out from its parent's rectangle, and anchored positions are held still
 * while its inputs change. Measure caches the rect and the anchor reference per layout epoch and
 * asks the parent first, so a stale read climbs the chain of rect parents. Only the local position
 * is stored; the anchored position is the difference from the anchor reference. Changes to
 * anchors, pivot or size therefore run inside KeepAnchored, which saves the subtree's anchored
 * positions, applies the change and writes them back. Re-parenting does the same, split between
 * the hooks before and after the move.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRegistry.h"

namespace engine::ui {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::parentRectTransform() const { return AsRectTransform(parent()); }

Rect RectTransform::parentRect() const {
    if (auto* p = parentRectTransform()) return p->rect();
    return {};
}

void RectTransform::Measure() const {
    const Rect pr = parentRect();
    measured_.rect = rectIn(pr);
    measured_.anchorReference = AnchorReference(pr);
    measured_.epoch = layoutEpoch();
}

// In a parent 800 wide, anchors 0 to 1 with a size delta of -20 give a width of 780; with pivot
// 0.5 the rect starts at x = -390.
Rect RectTransform::rectIn(const Rect& pr) const {
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The pivot picks the point between the anchors, axis by axis. For a parent from x = -400 with
// width 800, anchors 0.25 and 0.75 and pivot 0, the reference is -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 pmin{pr.x, pr.y};
    Vector2 psize{pr.width, pr.height};
    return pmin + Mul(psize, Lerp2(anchorMin_, anchorMax_, pivot_));
}


Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector2 ref = AnchorReference();
    SetLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}

// Must run while the old layout still holds, since reading an anchored position measures against
// it. The walk stops at plain transforms: a rect below one has the zero rect as its parent rect,
// so its anchor reference does not depend on this rect.
void RectTransform::SaveDescendants() {
    saved_.clear();
    std::vector<RectTransform*> stack;
    for (Transform* c : children())
        if (auto* r = AsRectTransform(c)) stack.push_back(r);
    while (!stack.empty()) {
        RectTransform* r = stack.back();
        stack.pop_back();
        saved_.push_back({r, r->anchoredPosition()});
        for (Transform* c : r->children())
            if (auto* rc = AsRectTransform(c)) stack.push_back(rc);
    }
}

namespace {
// A rect that may have changed size: its graphics need new meshes.
void MarkGraphicsDirty(const RectTransform* rt) {
    if (const registry::ObjectEntry* e = registry::Find(rt->gameObject()))
        for (Graphic* g : e->graphics) g->SetVerticesDirty();
}
}  // namespace

void RectTransform::RestoreDescendants() {
    // Sizes do not depend on positions, so the order of restoring is free.
    for (auto& s : saved_) {
        s.rt->SetAnchoredPosition(s.anchored);
        MarkGraphicsDirty(s.rt);
    }
    saved_.clear();
}

template <class F>
void RectTransform::KeepAnchored(F&& change) {
    // Both reads come before the change, because afterwards the same local position would yield a
    // different anchored position.
    Vector2 self = anchoredPosition();
    SaveDescendants();
    change();
    // Has to stand between the change and the restoring: it makes the cached anchor reference
    // stale, and without it the positions would be written back against the old one.
    LayoutChanged();
    SetAnchoredPosition(self);
    MarkGraphicsDirty(this);
    RestoreDescendants();
}

// Each setter walks the rect subtree to keep anchored positions; an
// unchanged value skips the walk (canvases re-drive their root every frame).
void RectTransform::SetAnchorMin(Vector2 v) {
    if (v != anchorMin_) KeepAnchored([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v != anchorMax_) KeepAnchored([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vector2 v) {
    if (v != pivot_) KeepAnchored([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v != sizeDelta_) KeepAnchored([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y}); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner only: the size grows by what the corner
    // moved and the pivot point follows by its share.
    Vector2 d = v - offsetMin();
    // Worked out before KeepAnchored, since offsetMin depends on the old size. KeepAnchored puts
    // the old anchored position back, so the new one is set after it.
    Vector2 a = anchoredPosition() + Mul(d, Vector2{1 - pivot_.x, 1 - pivot_.y});
    // With pivot 0.5, moving the corner by -20 turns a size of 100 into 120 and shifts the
    // anchored position by -10, so the upper-right corner stays.
    Vector2 s = sizeDelta_ - d;
    KeepAnchored([&] { sizeDelta_ = s; });
    SetAnchoredPosition(a);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    // The lower-left corner stays: with pivot 0.25, a move of 20 adds 20 to the size and 5 to the
    // anchored position.
    Vector2 a = anchoredPosition() + Mul(d, pivot_);
    Vector2 s = sizeDelta_ + d;
    KeepAnchored([&] { sizeDelta_ = s; });
    SetAnchoredPosition(a);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = parentRect();
    Vector2 s = sizeDelta_;
    if (axis == Axis::Horizontal) {
        // In a parent 800 wide with anchors 0 and 0.5, the anchor box is 400, so a size of 300
        // needs a delta of -100.
        s.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    } else {
        s.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(s);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;  // right and top count from 1
    const float anchor = fromEnd ? 1.0f : 0.0f;
    KeepAnchored([&] {
        if (horizontal) {
            // With both anchors on one edge the anchor box has no extent on this axis, so the size
            // delta is the size itself. The other axis is left alone.
            anchorMin_.x = anchorMax_.x = anchor;
            sizeDelta_.x = size;
        } else {
            anchorMin_.y = anchorMax_.y = anchor;
            sizeDelta_.y = size;
        }
    });
    Vector2 a = anchoredPosition();
    if (horizontal) {
        // For inset 10, size 100 and pivot 0.5 this gives 60 from the left edge and -60 from the
        // right, where inward is negative.
        a.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        a.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    SetAnchoredPosition(a);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Matrix4x4 m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    Matrix4x4 m = localToWorldMatrix();
    Vector3 origin = m.MultiplyPoint3x4(Vector3::zero());
    Vector3 normal = m.MultiplyVector(Vector3{0, 0, 1});
    const float denom = normal.z;  // ray direction is +z
    // A plane seen edge-on has no single meeting point, and the division below would blow up.
    // local is left untouched.
    if (std::fabs(denom) < 1e-8f) return false;
    Vector3 ro{screen.x, screen.y, 0};
    float t = Vector3::Dot(origin - ro, normal) / denom;
    // The ray runs along z, so x and y carry over and only z moves by t, which may be negative.
    Vector3 hit{ro.x, ro.y, ro.z + t};
    Vector3 lp = m.Inverse().MultiplyPoint3x4(hit);
    local = {lp.x, lp.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 lp;
    if (!ScreenPointToLocalPoint(screen, lp)) return false;
    Rect r = rect();
    return lp.x >= r.x && lp.x <= r.xMax() && lp.y >= r.y && lp.y <= r.yMax();
}

void RectTransform::OnBeforeParentChange() {
    // Read while the old parent still supplies the anchor reference.
    savedSelf_ = anchoredPosition();
    SaveDescendants();
}

void RectTransform::OnAfterParentChange(bool worldPositionStays) {
    // Kept world position: the local position was carried over and the
    // anchored position follows from it. Otherwise the anchored position stays.
    if (!worldPositionStays) SetAnchoredPosition(savedSelf_);
    // Needed in both cases: a new parent can change this rect's size, which moves the anchor
    // references of its children.
    RestoreDescendants();
}

void RectTransform::ApplySerializedFields(const nlohmann::json& j) {
    if (!j.is_object()) return;
    Vector2 v;
    // Later fields win where they overlap: the offsets rewrite both size delta and anchored
    // position, so they override those two when a document gives them all.
    if (v = anchorMin_; fields::Read(j, "anchorMin", v)) SetAnchorMin(v);
    if (v = anchorMax_; fields::Read(j, "anchorMax", v)) SetAnchorMax(v);
    if (v = pivot_; fields::Read(j, "pivot", v)) SetPivot(v);
    if (v = sizeDelta_; fields::Read(j, "sizeDelta", v)) SetSizeDelta(v);
    if (v = anchoredPosition(); fields::Read(j, "anchoredPosition", v)) SetAnchoredPosition(v);
    if (Vector3 a = anchoredPosition3D(); fields::Read(j, "anchoredPosition3D", a)) SetAnchoredPosition3D(a);
    if (v = offsetMin(); fields::Read(j, "offsetMin", v)) SetOffsetMin(v);
    if (v = offsetMax(); fields::Read(j, "offsetMax", v)) SetOffsetMax(v);
    if (Vector3 s = localScale(); fields::Read(j, "localScale", s)) SetLocalScale(s);
    if (Vector3 e = localEulerAngles(); fields::Read(j, "localEulerAngles", e)) SetLocalEulerAngles(e);
}

RectTransform* AddRectTransform(GameObject* go) {
    if (!IsAlive(go)) return nullptr;
    // An existing rect transform is returned as it is, so a repeated call does not replace it.
    if (auto* r = GetRectTransform(go)) return r;
    return static_cast<RectTransform*>(go->ReplaceTransform(std::make_shared<RectTransform>()));
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), std::make_shared<RectTransform>());
    if (parent) {
        go->transform()->SetParent(parent, false);
        auto* rt = GetRectTransform(go);
        // With the default anchors of 0.5, zero puts the pivot at the centre of a rect parent.
        rt->SetAnchoredPosition3D({0, 0, 0});
        rt->SetLocalScale(Vector3::one());
    }
    return go;
}

}  // namespace engine::ui
