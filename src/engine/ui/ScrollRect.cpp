/*
 * Content is scrolled by moving its anchored position inside a view rectangle. Measure takes a
 * Frame, the view and the content's bounds in view space, and normalized positions, edge
 * corrections and scrollbar sizes are all computed from it. Dragging and the wheel set the
 * position directly, while LateUpdate tracks velocity during a drag and applies inertia or the
 * elastic return afterwards. These moves end in SetContentAnchoredPosition, which updates the bars
 * and notifies listeners; SetNormalized does the same for code and for the bars. A Frame describes
 * one moment, so it must be measured again after the content moves.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine::ui {

// Content moves are applied to its anchored position one to one with view
// space: the content is expected to be a direct child of the view rect with
// no rotation or scale in between (how scroll views are authored).

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

bool Unturned(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

// Turns an overshoot into a damped one of the same sign that stays below the view size. An
// overshoot of 100 in a view of 500 gives (1 - 1 / 1.11) * 500, about 49.5.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / ((std::fabs(over) * 0.55f / viewSize) + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

bool ScrollRect::Measure(Frame& f, RectTransform* c) const {
    // Cleared first so that callers ignoring the result can test f.content instead.
    f.content = nullptr;
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    f.content = c;
    const bool underView = c->parent() == v;
    const Rect vr = v->rect();
    f.view = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    const Rect cr = c->rect();
    Bounds2& b = f.bounds;
    if (underView && Unturned(c->localRotation())) {
        // The authored case, content straight under the view and not turned:
        // its corners are its rect scaled and moved by its local values.
        const Vector3 p = c->localPosition(), s = c->localScale();
        const float x0 = p.x + cr.x * s.x, x1 = p.x + cr.xMax() * s.x;
        const float y0 = p.y + cr.y * s.y, y1 = p.y + cr.yMax() * s.y;
        // A negative scale swaps the two ends, hence the min and max.
        b = {{std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)}};
    } else {
        // Anything else goes through world space.
        const Matrix4x4 toView = underView ? Matrix4x4::TRS(c->localPosition(), c->localRotation(), c->localScale())
                                                  : v->worldToLocalMatrix() * c->localToWorldMatrix();
        // Starts inside out so that the first corner sets both ends.
        b = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
        for (const Vector3& corner : c->GetLocalCorners()) {
            const Vector3 p = toView.MultiplyPoint3x4(corner);
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    }
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the view is padded to the view's size, shared out by the pivot. A
        // height of 300 in a view of 500 with pivot y = 1 puts all 200 below, so the content rests
        // at the top.
        const float diff = At(f.view.size(), a) - At(b.size(), a);
        if (diff > 0) {
            At(b.min, a) -= diff * At(pivot, a);
            At(b.max, a) += diff * (1 - At(pivot, a));
        }
    }
    return true;
}

Vector2 ScrollRect::NormalizedOf(const Frame& f) { return {NormalizedOf(f, 0), NormalizedOf(f, 1)}; }

float ScrollRect::NormalizedOf(const Frame& f, int axis) {
    const float hidden = At(f.bounds.size(), axis) - At(f.view.size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return At(f.view.min, axis) > At(f.bounds.min, axis) + 0.001f ? 1.0f : 0.0f;
    // With 800 of content in a view of 500, 300 is hidden; bounds starting 150 below the view's
    // low edge give 0.5.
    return (At(f.view.min, axis) - At(f.bounds.min, axis)) / hidden;
}

float ScrollRect::GetNormalized(int axis) const {
    Frame f;
    return Measure(f) ? NormalizedOf(f, axis) : 0;
}

Vector2 ScrollRect::normalizedPosition() const {
    Frame f;
    if (!Measure(f)) return {};
    return NormalizedOf(f);
}

void ScrollRect::SetNormalized(int axis, float v) {
    Frame f;
    if (!Measure(f)) return;
    RectTransform* c = f.content;
    const float hidden = At(f.bounds.size(), axis) - At(f.view.size(), axis);
    // The inverse of NormalizedOf: with 300 hidden and the view starting at 0, v = 0.25 asks for
    // bounds starting at -75.
    const float wantedMin = At(f.view.min, axis) - v * hidden;
    Vector2 pos = c->anchoredPosition();
    At(pos, axis) += wantedMin - At(f.bounds.min, axis);
    // Setting by code moves on the asked axis even when that axis does not
    // scroll by drags, as the engine does.
    if (pos == c->anchoredPosition()) return;
    c->SetAnchoredPosition(pos);
    // Stops leftover inertia from carrying the content away from the requested place.
    velocity = {};
    // f still holds the bounds from before the move.
    Measure(f);
    UpdateScrollbars(f);
    onValueChanged.Invoke(NormalizedOf(f));
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
    // Each axis moves and notifies separately, so listeners can be called twice, the first time
    // with the old y.
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    // The content's anchor reference and both rects are kept from one move
    // to the next (until the layout changes): a move is offset arithmetic.
    const Vector2 cur = c->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller asked for.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // An unchanged position raises no event.
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    // One measure serves the bars and the value handed to the listeners.
    Frame f;
    Measure(f, c);
    UpdateScrollbars(f);
    onValueChanged.Invoke(f.content ? NormalizedOf(f) : Vector2{});
}

// Returns the correction that closes a gap left by moving the content by delta. With the view at 0
// to 500 and content at 0 to 800, a delta of 40 leaves a gap of 40 at the low end and gives -40.
// Gaps up to 0.001 are ignored.
Vector2 ScrollRect::OffsetOf(const Frame& f, Vector2 delta, bool horizontal, bool vertical) {
    Vector2 off;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float mn = At(f.bounds.min, a) + At(delta, a);
        const float mx = At(f.bounds.max, a) + At(delta, a);
        const float minOff = At(f.view.min, a) - mn;  // < 0: a gap at the low end
        const float maxOff = At(f.view.max, a) - mx;  // > 0: a gap at the high end
        if (minOff < -0.001f) At(off, a) = minOff;
        else if (maxOff > 0.001f) At(off, a) = maxOff;
    }
    return off;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Frame f;
    if (movementType == MovementType::Unrestricted || !Measure(f)) return {};
    return OffsetOf(f, delta, horizontal, vertical);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive() || !content.get()) return;
    RectTransform* v = viewRect();
    Vector2 local;
    if (!v || !v->ScreenPointToLocalPoint(e.position, local)) return;
    // Both start values stay fixed for the drag. OnDrag works from them and not from the last
    // position, so corrections at an edge do not add up.
    pointerStartLocal_ = local;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != InputButton::Left || !IsActive() || !content.get()) return;
    Vector2 local;
    if (!viewRect()->ScreenPointToLocalPoint(e.position, local)) return;
    Vector2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    Frame f;
    Measure(f);
    // The bounds were measured at the present position, so the delta is taken from there, not from
    // the start of the drag.
    const Vector2 off = movementType == MovementType::Unrestricted || !f.content
                            ? Vector2{}
                            : OffsetOf(f, pos - content->anchoredPosition(), horizontal, vertical);
    pos = pos + off;
    // The position now sits exactly at the edge, and elastic movement gives part of the overshoot
    // back. In a view of 500, dragging 40 too far leaves the content about 21 past the edge.
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (At(off, a) != 0) At(pos, a) -= RubberDelta(At(off, a), At(f.view.size(), a));
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content.get()) return;
    Vector2 d = e.scrollDelta;
    d.y = -d.y;  // wheel forward shows what lies above
    if (vertical && !horizontal) {
        // A view that scrolls one way takes the larger wheel component, so a sideways wheel still
        // moves a vertical list.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vector2 pos = content->anchoredPosition() + d * scrollSensitivity;
    // Other movement types may pass the edge here; for elastic movement LateUpdate then brings the
    // content back.
    if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - content->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c || !Engine::IsRunning()) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 cur = c->anchoredPosition();
    if (!dragging_) {
        const Vector2 off = CalculateOffset({});
        if (off != Vector2{} || velocity != Vector2{}) {
            Vector2 pos = cur;
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && At(off, a) != 0) {
                    // Exponential return: most of the way back in `elasticity` seconds.
                    const float k = elasticity > 0 ? std::min(1.0f, dt * 3 / elasticity) : 1.0f;
                    // With elasticity 0.1 and a frame of 1/60 s, k is 0.5: half of the remaining
                    // distance each frame.
                    const float step = At(off, a) * k;
                    // Snaps once less than 0.5 would remain, as the shrinking steps would
                    // otherwise only creep towards the edge.
                    At(pos, a) += std::fabs(At(off, a) - step) < 0.5f ? At(off, a) : step;
                    At(velocity, a) = 0;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second; raising it to
                    // dt makes the slowdown independent of the frame rate.
                    At(velocity, a) *= std::pow(decelerationRate, dt);
                    // Cutting off slow speeds lets the content come to rest and ends the updates.
                    if (std::fabs(At(velocity, a)) < 1) At(velocity, a) = 0;
                    At(pos, a) += At(velocity, a) * dt;
                } else {
                    At(velocity, a) = 0;
                }
            }
            // Inertia may have passed an edge. The content has not moved yet, so its bounds still
            // belong to cur and the delta is pos - cur.
            if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - cur);
            SetContentAnchoredPosition(pos);
        }
    } else if (inertia && hasPrev_) {
        const Vector2 v = (cur - prevPosition_) / dt;
        // The blend smooths the drag speed over several frames: at 1/60 s it moves a sixth of the
        // way to the latest value, so one odd frame does not decide the release speed.
        const float t = std::min(1.0f, dt * 10);
        velocity = velocity + (v - velocity) * t;
    }
    // Read again because the content may have moved above. It is stored outside drags too, so the
    // first frame of a drag has a recent position to compare with.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* s) {
    // Without this the former bar would go on scrolling the content.
    if (Scrollbar* old = hbar_.get()) old->onValueChanged.RemoveListener(hbarListener_);
    hbar_ = Ref<Scrollbar>(s);
    hbarListener_ = 0;
    if (s)
        hbarListener_ = s->onValueChanged.AddListener([self = Ref<ScrollRect>(this)](float v) {
            // The listener holds a Ref and checks it on each call, since the bar can outlive this
            // object. The flag ignores changes that UpdateScrollbars itself makes.
            if (ScrollRect* r = self.get(); r && !r->updatingBars_) r->SetNormalized(0, v);
        });
    UpdateScrollbars();
}

void ScrollRect::set_verticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = vbar_.get()) old->onValueChanged.RemoveListener(vbarListener_);
    vbar_ = Ref<Scrollbar>(s);
    vbarListener_ = 0;
    if (s)
        vbarListener_ = s->onValueChanged.AddListener([self = Ref<ScrollRect>(this)](float v) {
            if (ScrollRect* r = self.get(); r && !r->updatingBars_) r->SetNormalized(1, v);
        });
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    if (!hbar_.get() && !vbar_.get()) return;
    Frame f;
    Measure(f);
    UpdateScrollbars(f);
}

void ScrollRect::UpdateScrollbars(const Frame& f) {
    if (!f.content || updatingBars_) return;
    Scrollbar* bars[2] = {hbar_.get(), vbar_.get()};
    if (!bars[0] && !bars[1]) return;
    // Blocks the way back from bar to content while the bars are written, and also a nested call
    // to this method.
    updatingBars_ = true;
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        const float cs = At(f.bounds.size(), a);
        // The handle covers the visible share: a view of 500 over 800 of content gives 0.625.
        bars[a]->set_size(cs > 0 ? Clamp01(At(f.view.size(), a) / cs) : 1);
        bars[a]->SetValueWithoutNotify(NormalizedOf(f, a));
    }
    updatingBars_ = false;
}

void ScrollRect::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "horizontal", horizontal);
    fields::Read(j, "vertical", vertical);
    fields::Read(j, "movementType", movementType);
    fields::Read(j, "elasticity", elasticity);
    fields::Read(j, "inertia", inertia);
    fields::Read(j, "decelerationRate", decelerationRate);
    fields::Read(j, "scrollSensitivity", scrollSensitivity);
    // Only the paths are stored here; Awake looks them up below this transform, so they must be
    // applied before it runs.
    fields::Read(j, "content", contentPath_);
    fields::Read(j, "viewport", viewportPath_);
}

void ScrollRect::Awake() {
    auto find = [this](const std::string& path) -> RectTransform* {
        if (path.empty()) return nullptr;
        Transform* t = transform()->Find(path);
        return t ? GetRectTransform(t->gameObject()) : nullptr;
    };
    // A reference that is already set wins over the path.
    if (!content.get()) content = Ref<RectTransform>(find(contentPath_));
    if (!viewport.get()) viewport = Ref<RectTransform>(find(viewportPath_));
}

}  // namespace engine::ui
