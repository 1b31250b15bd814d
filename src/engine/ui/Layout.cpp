/*
 * Computes sizes for UI objects and applies them, in rebuilds that are queued per root or run at
 * once. A change calls MarkLayoutForRebuild, which climbs to the topmost connected group and
 * queues it once; RunPending later takes the queue and runs ForceRebuildLayoutImmediate on each
 * root. That fits sizes from the leaves up, then fits and places from the root down. Groups and
 * fitters both get their numbers from GetLayoutSizes, and a group is itself a layout element, so
 * nested groups are measured recursively. Axis 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine::ui {

namespace {

// Roots waiting for RunPending. They are held as Refs and not raw pointers, because an object may
// be destroyed between being queued and being rebuilt; an entry that yields null is skipped.
std::vector<Ref<RectTransform>>& Pending() {
    static std::vector<Ref<RectTransform>> p;
    return p;
}

// True for an enabled group or fitter, the two components whose SetLayout a rebuild runs. HasGroup
// leaves fitters out because only groups size and place children, which is what links a child to
// its parent's layout.
bool HasController(const GameObject* go) {
    for (auto* g : go->GetComponents<HorizontalOrVerticalLayoutGroup>())
        if (g->enabled()) return true;
    for (auto* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) return true;
    return false;
}

bool HasGroup(const GameObject* go) {
    for (auto* g : go->GetComponents<HorizontalOrVerticalLayoutGroup>())
        if (g->enabled()) return true;
    return false;
}

bool IgnoresLayout(const GameObject* go) {
    for (auto* e : go->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return true;
    return false;
}

float RectSize(const RectTransform* rt, int axis) {
    Rect r = rt->rect();
    return axis == 0 ? r.width : r.height;
}

}  // namespace

LayoutSizes GetLayoutSizes(const RectTransform* rt, int axis) {
    LayoutSizes out;
    if (!rt || !rt->gameObject()) return out;
    // For each value: the highest priority that reports one (>= 0) decides;
    // within it the largest value wins.
    int pMin = -1000, pPref = -1000, pFlex = -1000;
    for (auto& c : rt->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || c->IsDestroyed() || !c->isEnabledComponent()) continue;
        const int p = e->layoutPriority();
        auto take = [p](float v, int& best, float& slot) {
            if (v < 0) return;
            if (p > best) {
                best = p;
                slot = v;
            } else if (p == best) {
                slot = std::max(slot, v);
            }
        };
        take(axis == 0 ? e->minWidth() : e->minHeight(), pMin, out.min);
        take(axis == 0 ? e->preferredWidth() : e->preferredHeight(), pPref, out.preferred);
        take(axis == 0 ? e->flexibleWidth() : e->flexibleHeight(), pFlex, out.flexible);
    }
    // Keeps preferred at or above min even when they come from different components: a preferred
    // 50 from a LayoutElement and a min 60 from a graphic give 60. The squeeze in the groups'
    // SetLayout relies on this order.
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

// ---------------------------------------------------------------- LayoutElement

void LayoutElement::MarkDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "minWidth", minWidth_);
    fields::Read(j, "minHeight", minHeight_);
    fields::Read(j, "preferredWidth", preferredWidth_);
    fields::Read(j, "preferredHeight", preferredHeight_);
    fields::Read(j, "flexibleWidth", flexibleWidth_);
    fields::Read(j, "flexibleHeight", flexibleHeight_);
    fields::Read(j, "ignoreLayout", ignoreLayout);
    MarkDirty();
}

// ---------------------------------------------------------------- groups

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    if (!transform()) return out;
    for (Transform* c : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(c);
        // Tests activeSelf, not activeInHierarchy, so a group under an inactive parent still
        // measures the children that are switched on themselves.
        if (!rt || !rt->gameObject()->activeSelf() || IgnoresLayout(rt->gameObject())) continue;
        out.push_back(rt);
    }
    return out;
}

// Adds the children up along the group's direction and takes the largest across it. In a vertical
// group with heights 20, 30 and 10, spacing 5 and padding 4 above and below, the height is 60 + 10
// + 8 = 78, while the width is the widest child plus horizontal padding.
float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    const bool main = (axis == 1) == vertical_;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    float total = 0;
    const auto kids = rectChildren();
    for (RectTransform* c : kids) {
        float v;
        if (control) {
            LayoutSizes s = GetLayoutSizes(c, axis);
            v = preferred ? s.preferred : s.min;
        } else {
            // An uncontrolled child counts with its current rect, so its minimum and preferred
            // sizes are the same.
            v = RectSize(c, axis);
        }
        total = main ? total + v : std::max(total, v);
    }
    if (main && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return total + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

float HorizontalOrVerticalLayoutGroup::minWidth() const { return Total(0, false); }
float HorizontalOrVerticalLayoutGroup::preferredWidth() const { return Total(0, true); }
float HorizontalOrVerticalLayoutGroup::minHeight() const { return Total(1, false); }
float HorizontalOrVerticalLayoutGroup::preferredHeight() const { return Total(1, true); }

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const auto kids = rectChildren();
    // Also protects n - 1 below, which is unsigned and would wrap around for an empty list.
    if (kids.empty()) return;
    const int mainAxis = vertical_ ? 1 : 0;
    const int crossAxis = 1 - mainAxis;
    const Rect r = self->rect();
    const float size[2] = {r.width, r.height};
    const float padStart[2] = {static_cast<float>(padding.left), static_cast<float>(padding.top)};
    const float padTotal[2] = {static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const int a = static_cast<int>(childAlignment);
    // The anchor's value encodes a 3 by 3 grid: MiddleRight is 5, so 5 % 3 = 2 gives x 1.0 and 5 /
    // 3 = 1 gives y 0.5.
    const float align[2] = {(a % 3) * 0.5f, (a / 3) * 0.5f};  // x from the left, y from the top

    // Main axis sizes.
    const size_t n = kids.size();
    std::vector<float> mins(n), prefs(n), flex(n), out(n);
    float sumMin = 0, sumPref = 0, sumFlex = 0;
    for (size_t i = 0; i < n; ++i) {
        if (control[mainAxis]) {
            LayoutSizes s = GetLayoutSizes(kids[i], mainAxis);
            mins[i] = s.min;
            prefs[i] = s.preferred;
            flex[i] = s.flexible;
        } else {
            mins[i] = prefs[i] = RectSize(kids[i], mainAxis);
            flex[i] = 0;
        }
        sumMin += mins[i];
        sumPref += prefs[i];
        sumFlex += flex[i];
    }
    // With force-expand and no flexible child, each gets weight 1, so the spare room is split
    // evenly. One flexible child is enough to turn this off, and the others then stay at their
    // preferred size.
    if (control[mainAxis] && expand[mainAxis] && sumFlex <= 0) {
        std::fill(flex.begin(), flex.end(), 1.0f);
        sumFlex = static_cast<float>(n);
    }
    const float spacingTotal = spacing * static_cast<float>(n - 1);
    const float avail = size[mainAxis] - padTotal[mainAxis] - spacingTotal;
    float used = 0;
    for (size_t i = 0; i < n; ++i) {
        float v = prefs[i];
        if (control[mainAxis]) {
            // With minimums 20 and 40, preferred sizes 60 and 80 and 100 available, t = (100 - 60)
            // / (140 - 60) = 0.5, giving 40 and 60. Below the summed minimums t clamps to 0 and
            // the children overflow. When both sums are equal, the test avoids dividing by zero.
            if (avail < sumPref) {
                // Squeeze from preferred toward minimum, never below minimum.
                float t = sumPref > sumMin ? std::clamp((avail - sumMin) / (sumPref - sumMin), 0.0f, 1.0f) : 0.0f;
                v = mins[i] + (prefs[i] - mins[i]) * t;
            } else if (sumFlex > 0) {
                // Spare room goes out in proportion to weight: preferred 30 and 50 in 120 leave
                // 40, which weights 1 and 3 split into 10 and 30, giving 40 and 80.
                v = prefs[i] + (avail - sumPref) * flex[i] / sumFlex;
            }
        }
        out[i] = v;
        used += v;
    }
    // Leftover remains only when no child took the spare room. The clamp makes an overflowing run
    // start at the padding instead of before it.
    float pos = padStart[mainAxis] + std::max(0.0f, avail - used) * align[mainAxis];

    const float crossAvail = size[crossAxis] - padTotal[crossAxis];
    for (size_t i = 0; i < n; ++i) {
        RectTransform* c = kids[i];
        float cs;
        if (control[crossAxis]) {
            LayoutSizes s = GetLayoutSizes(c, crossAxis);
            // A stretched child fills the padded room, another takes its preferred size up to that
            // room, and neither goes below its minimum.
            cs = (expand[crossAxis] || s.flexible > 0) ? std::max(s.min, crossAvail) : std::max(s.min, std::min(s.preferred, crossAvail));
        } else {
            cs = RectSize(c, crossAxis);
        }
        const float crossPos = padStart[crossAxis] + (crossAvail - cs) * align[crossAxis];
        const float mainSize = out[i];
        if (vertical_) {
            c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, pos, mainSize);
            c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, crossPos, cs);
        } else {
            c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, pos, mainSize);
            c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, crossPos, cs);
        }
        pos += mainSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void HorizontalOrVerticalLayoutGroup::OnDisable() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void HorizontalOrVerticalLayoutGroup::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    if (auto it = j.find("padding"); it != j.end() && it->is_array() && it->size() == 4) {
        bool ok = true;
        // The array is taken whole or not at all: one entry that is not a number leaves the
        // current padding unchanged.
        for (auto& v : *it) ok = ok && v.is_number();
        if (ok) padding = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
    }
    fields::Read(j, "spacing", spacing);
    fields::Read(j, "childAlignment", childAlignment);
    fields::Read(j, "childControlWidth", childControlWidth);
    fields::Read(j, "childControlHeight", childControlHeight);
    fields::Read(j, "childForceExpandWidth", childForceExpandWidth);
    fields::Read(j, "childForceExpandHeight", childForceExpandHeight);
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// ---------------------------------------------------------------- fitter

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    horizontalFit = m;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
    verticalFit = m;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const FitMode fit[2] = {horizontalFit, verticalFit};
    // Width is applied before the vertical sizes are asked for, so an element whose height depends
    // on its width can answer for the new width.
    for (int axis = 0; axis < 2; ++axis) {
        if (fit[axis] == FitMode::Unconstrained) continue;
        LayoutSizes s = GetLayoutSizes(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                      fit[axis] == FitMode::MinSize ? s.min : s.preferred);
    }
}

void ContentSizeFitter::OnEnable() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "horizontalFit", horizontalFit);
    fields::Read(j, "verticalFit", verticalFit);
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// ---------------------------------------------------------------- rebuilder

namespace {

// Visits children before the object's own fitters, because the object's content size may depend on
// rects the children have just been given. Inactive subtrees are left as they are.
void FitBottomUp(RectTransform* rt) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) FitBottomUp(r);
    for (auto* f : rt->gameObject()->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->SetLayout();
}

// Order matters here: the fitter sets the object's rect, the group divides that rect among the
// children, and only then do the children lay out their own content in the sizes they received.
void PlaceTopDown(RectTransform* rt) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    for (auto* f : rt->gameObject()->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->SetLayout();
    for (auto* g : rt->gameObject()->GetComponents<HorizontalOrVerticalLayoutGroup>())
        if (g->enabled()) g->SetLayout();
    for (Transform* c : rt->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) PlaceTopDown(r);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
    if (!IsAlive(rt) || !rt->gameObject()) return;
    RectTransform* root = rt;
    // Climbs while the parent has an enabled group and stops at the first one without. A label in
    // a row inside a column queues the column, since a new label size can move everything in both.
    for (auto* p = rt->parentRectTransform(); p && HasGroup(p->gameObject()); p = p->parentRectTransform()) root = p;
    if (!HasController(root->gameObject())) {
        // Not driven by a group: a group on the parent still wants to know.
        RectTransform* p = rt->parentRectTransform();
        if (!p || !HasController(p->gameObject())) return;
        root = p;
    }
    auto& pend = Pending();
    // A root already waiting is not added again, so many changes under it in one frame cost one
    // rebuild.
    for (auto& r : pend)
        if (r.get() == root) return;
    pend.emplace_back(root);
}

// Leaves the queue alone: a root that is also pending is rebuilt again by RunPending, and
// onRebuilt is raised each time.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
    if (!IsAlive(rt) || !rt->gameObject()) return;
    FitBottomUp(rt);
    PlaceTopDown(rt);
    onRebuilt().Invoke(rt);
}

void LayoutRebuilder::RunPending() {
    // Rebuilds may queue more (a text resized by its fitter); those run in
    // the same call, bounded so a layout that never settles cannot spin.
    for (int round = 0; round < 8 && !Pending().empty(); ++round) {
        // The queue is moved out first, because a rebuild can call MarkLayoutForRebuild and
        // growing the vector during the loop would invalidate its iterators. The clear gives the
        // moved-from vector a known empty state. Roots still queued after the eighth round wait
        // for the next call.
        auto list = std::move(Pending());
        Pending().clear();
        for (auto& r : list)
            if (RectTransform* rt = r.get()) ForceRebuildLayoutImmediate(rt);
    }
}

size_t LayoutRebuilder::PendingCount() { return Pending().size(); }

UIEvent<RectTransform*>& LayoutRebuilder::onRebuilt() {
    static UIEvent<RectTransform*> e;
    return e;
}

}  // namespace engine::ui
