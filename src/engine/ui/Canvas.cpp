/*
 * Keeps the list of enabled canvases and runs the UI update once per frame. The first canvas to
 * reach LateUpdate triggers it for all: scalers set the scale factors, root canvases are fitted to
 * the screen or camera, and then layout, clipping and graphics run in that order before listeners
 * are told. Nested canvases find their parent by walking up the transforms and take sorting from
 * it unless they override it. Scale factor calculation and the combining of canvas groups along
 * the parent chain are here too.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/Screen.h"
#include "engine/ui/UiRegistry.h"

namespace engine::ui {

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
std::vector<Canvas*>& ActiveList() {
    static std::vector<Canvas*> list;
    return list;
}
// Grows with each enabling, so a canvas switched off and on again gets a later number than those
// that stayed enabled.
uint64_t gNextRenderOrder = 1;
int gLastUpdateFrame = -1;

// Walks the components in place: every graphic asks this every frame.
Canvas* EnabledCanvasOn(const GameObject* go) {
    for (const auto& comp : go->components())
        if (auto* c = dynamic_cast<Canvas*>(comp.get()); c && !c->IsDestroyed() && c->enabled()) return c;
    return nullptr;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // Positions in the list are the sorting values, so putting "Default" in front shifts the
    // others: {"A", "B"} becomes Default 0, A 1, B 2. A list that already has it keeps its order.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}
const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }
int SortingLayers::ValueOf(const std::string& name) {
    auto& n = LayerNames();
    auto it = std::find(n.begin(), n.end(), name);
    // An unknown name gets 0, the same value as the first layer in the list.
    return it == n.end() ? 0 : static_cast<int>(it - n.begin());
}

// The search includes `go` itself and passes over disabled canvases, so disabling a canvas hands
// its children to the next enabled one above.
Canvas* FindCanvas(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) return c;
    return nullptr;
}

// Starts at the parent transform, as FindCanvas would otherwise return this canvas.
Canvas* Canvas::ParentCanvas() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return p ? FindCanvas(p->gameObject()) : nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

// Climbs until a canvas overrides sorting or has no parent canvas; that one's order counts.
int Canvas::effectiveSortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    Canvas* p = ParentCanvas();
    return p ? p->effectiveSortingOrder() : sortingOrder_;
}

std::string Canvas::effectiveSortingLayerName() const {
    if (overrideSorting_) return sortingLayerName_;
    Canvas* p = ParentCanvas();
    return p ? p->effectiveSortingLayerName() : sortingLayerName_;
}

void Canvas::Awake() { AddRectTransform(gameObject()); }

void Canvas::OnEnable() {
    renderOrder_ = gNextRenderOrder++;
    ActiveList().push_back(this);
    registry::AddCanvas(this);
    DriveRootRect();
}

void Canvas::OnDisable() {
    std::erase(ActiveList(), this);
    registry::RemoveCanvas(this);
    if (ActiveList().empty()) gLastUpdateFrame = -1;  // a new engine run counts frames from 0 again
}

void Canvas::LateUpdate() {
    // One canvas update per frame, whichever canvas gets there first.
    int frame = Time::frameCount();
    if (frame == gLastUpdateFrame) return;
    // Direct calls to ForceUpdateCanvases leave this mark alone, so the regular update of the
    // frame still takes place after them.
    gLastUpdateFrame = frame;
    ForceUpdateCanvases();
}

const std::vector<Canvas*>& Canvas::Active() { return ActiveList(); }

UIEvent<>& Canvas::willRenderCanvases() {
    static UIEvent<> e;
    return e;
}

bool Canvas::pixelPerfect() const {
    // A nested canvas follows its root unless it overrides sorting.
    const Canvas* root = rootCanvas();
    return (overrideSorting_ || !root || root == this) ? pixelPerfect_ : root->pixelPerfect();
}

void Canvas::DriveRootRect() {
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float f = scaleFactor_;
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // Both anchors sit at one point, so the size delta is the full size, in canvas units: 1920
    // pixels at factor 2 make 960 units, which the local scale of 2 set below brings back to 1920.
    rt->SetSizeDelta({w / f, h / f});
    // Without a live camera, camera mode falls through to the plain screen placement at the end.
    const auto* cam = dynamic_cast<const Camera*>(worldCamera.get());
    if (renderMode_ == RenderMode::ScreenSpaceCamera && IsAlive(cam)) {
        // Facing the camera at planeDistance, filling its view there.
        const Transform* ct = cam->transform();
        const float d = planeDistance_;
        const float viewHeight = cam->orthographic() ? 2 * cam->orthographicSize()
                                                     : 2 * d * std::tan(cam->fieldOfView() * 0.5f * kDeg2Rad);
        // The rect is h / f units high, so this scale makes it exactly viewHeight high. At
        // distance 100 and a 60 degree field of view, viewHeight is about 115.5; with h = 1080 and
        // f = 1 the scale is about 0.107.
        const float s = viewHeight * f / h;
        rt->SetLocalScale({s, s, s});
        rt->SetRotation(ct->rotation());
        rt->SetPosition(ct->position() + ct->forward() * d);
        return;
    }
    rt->SetLocalScale({f, f, f});
    rt->SetRotation(Quaternion::identity());
    // The pivot is the centre, so this puts the lower left corner at the origin.
    rt->SetPosition({w / 2, h / 2, 0});
}

void Canvas::ForceUpdateCanvases() {
    // Copy: listeners and scalers may enable or disable canvases. The copy's
    // buffer is reused from frame to frame (taken out while in use, should
    // this run again from inside).
    static std::vector<Canvas*> scratch;
    std::vector<Canvas*> list = std::move(scratch);
    list.assign(ActiveList().begin(), ActiveList().end());
    for (Canvas* c : list) {
        // Tested per entry at its turn, since a scaler handled earlier in this loop may have
        // disabled a canvas in the copy.
        if (!IsAlive(c) || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // By index: a scaler may add components.
        const auto& comps = c->gameObject()->components();
        for (size_t i = 0; i < comps.size(); ++i)
            if (auto* s = dynamic_cast<CanvasScaler*>(comps[i].get()); s && !s->IsDestroyed() && s->isActiveAndEnabled())
                s->Handle();
        // Needed for canvases without a scaler, so that they follow a changed screen size too.
        c->DriveRootRect();
    }
    list.clear();
    scratch = std::move(list);
    // Root sizes and scale factors are settled by now, so layout works with this frame's values.
    // Clipping follows layout, and the listeners come last, after the graphics were rebuilt.
    LayoutRebuilder::RunPending();
    CanvasUpdateRegistry::PerformLayoutUpdate();
    RectMask2D::ClipAll();
    Graphic::RebuildDirtyGraphics();
    CanvasUpdateRegistry::PerformGraphicUpdate();
    willRenderCanvases().Invoke();
}

void Canvas::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "renderMode", renderMode_);
    fields::Read(j, "sortingOrder", sortingOrder_);
    fields::Read(j, "pixelPerfect", pixelPerfect_);
    fields::Read(j, "additionalShaderChannels", additionalShaderChannels);
    fields::Read(j, "overrideSorting", overrideSorting_);
    fields::Read(j, "sortingLayerName", sortingLayerName_);
    fields::Read(j, "planeDistance", planeDistance_);
    float f = scaleFactor_;
    // Goes through the setter, unlike the other fields, and only when Read returns true.
    if (fields::Read(j, "scaleFactor", f)) set_scaleFactor(f);
    fields::Read(j, "referencePixelsPerUnit", referencePixelsPerUnit_);
}

// ---------------------------------------------------------------- CanvasScaler

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // Guards the divisions, and the logarithms below, against zero and negative sizes.
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
            const float rw = screenWidth / referenceResolution.x;
            const float rh = screenHeight / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::Expand:
                    // With an 800 x 600 reference on a 1600 x 900 screen the ratios are 2 and 1.5.
                    // Expand takes 1.5, so the canvas is at least the reference size both ways;
                    // Shrink takes 2, so it is at most that size.
                    return std::min(rw, rh);
                case ScreenMatchMode::Shrink:
                    return std::max(rw, rh);
                case ScreenMatchMode::MatchWidthOrHeight:
                default: {
                    // Blending in log space makes match 0.5 treat a screen twice
                    // as wide and half as tall as the reference like the reference.
                    const float m = Clamp01(matchWidthOrHeight);
                    // The result equals rw^(1 - m) * rh^m: m = 0 follows the width, 1 the height,
                    // and ratios 2 and 1.5 at 0.5 give about 1.73.
                    const float logAvg = std::log2(rw) * (1 - m) + std::log2(rh) * m;
                    return std::exp2(logAvg);
                }
            }
        }
        case ScaleMode::ConstantPhysicalSize: {
            // A screen that reports no positive dpi uses the fallback.
            const float d = dpi > 0 ? dpi : fallbackScreenDPI;
            float perInch = 72;
            switch (physicalUnit) {
                case Unit::Centimeters: perInch = 2.54f; break;
                case Unit::Millimeters: perInch = 25.4f; break;
                case Unit::Inches: perInch = 1; break;
                case Unit::Points: perInch = 72; break;
                case Unit::Picas: perInch = 6; break;
            }
            // Pixels per inch over units per inch gives pixels per unit: 96 dpi in points is 96 /
            // 72, about 1.33.
            return d / perInch;
        }
    }
    return 1;
}

void CanvasScaler::Handle() {
    Canvas* c = GetComponent<Canvas>();
    // Nested and world space canvases keep the scale factor they have.
    if (!c || !c->isRootCanvas() || c->renderMode() == RenderMode::WorldSpace) return;
    c->set_scaleFactor(ComputeScaleFactor(Screen::width(), Screen::height(), Screen::dpi()));
    c->set_referencePixelsPerUnit(referencePixelsPerUnit);
    // Comes after the new factor is set, because the rect's size and scale are derived from it.
    c->DriveRootRect();
}

void CanvasScaler::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "uiScaleMode", uiScaleMode);
    fields::Read(j, "scaleFactor", scaleFactor);
    fields::Read(j, "referenceResolution", referenceResolution);
    fields::Read(j, "screenMatchMode", screenMatchMode);
    fields::Read(j, "matchWidthOrHeight", matchWidthOrHeight);
    fields::Read(j, "physicalUnit", physicalUnit);
    fields::Read(j, "fallbackScreenDPI", fallbackScreenDPI);
    fields::Read(j, "referencePixelsPerUnit", referencePixelsPerUnit);
}

// ---------------------------------------------------------------- CanvasGroup

void CanvasGroup::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "alpha", alpha);
    fields::Read(j, "interactable", interactable);
    fields::Read(j, "blocksRaycasts", blocksRaycasts);
    fields::Read(j, "ignoreParentGroups", ignoreParentGroups);
}

// Multiplies alpha and ANDs the two flags from `go` up to the top: a group of alpha 0.5 inside
// another of 0.5 gives 0.25. Disabled groups are skipped, along with their wish to ignore parents.
GroupState EvaluateCanvasGroups(const GameObject* go) {
    GroupState s;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so the group that ignores its parents and the others on the
        // same object still count; only objects further up are cut off.
        if (stop) break;
    }
    return s;
}

}  // namespace engine::ui
