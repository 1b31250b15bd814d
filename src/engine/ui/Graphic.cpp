#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiRegistry.h"

namespace engine::ui {

void Graphic::Awake() { AddRectTransform(gameObject()); }

void Graphic::OnEnable() {
    registry::AddGraphic(this);
    SetAllDirty();
}

void Graphic::OnDisable() {
    registry::RemoveGraphic(this);
    SetLayoutDirty();
}

namespace {
std::vector<Ref<Graphic>>& DirtyGraphics() {
    static std::vector<Ref<Graphic>> d;
    return d;
}

void AddQuad(VertexHelper& vh, float x0, float y0, float x1, float y1, Color32 c, Vector4 uv) {
    // uv: (uMin, vMin, uMax, vMax)
    UIVertex q[4] = {UIVertex::Simple({x0, y0, 0}, c, {uv.x, uv.y, 0, 0}), UIVertex::Simple({x0, y1, 0}, c, {uv.x, uv.w, 0, 0}),
                     UIVertex::Simple({x1, y1, 0}, c, {uv.z, uv.w, 0, 0}), UIVertex::Simple({x1, y0, 0}, c, {uv.z, uv.y, 0, 0})};
    vh.AddUIVertexQuad(q);
}
}  // namespace

void Graphic::SetVerticesDirty() {
    ++verticesDirty_;
    if (meshDirty_) return;
    meshDirty_ = true;
    DirtyGraphics().emplace_back(this);
}

void Graphic::Rebuild() {
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    if (GameObject* go = gameObject()) {
        auto comps = go->components();  // a modifier may add components
        for (auto& c : comps)
            if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && !c->IsDestroyed() && c->isEnabledComponent()) m->ModifyMesh(mesh_);
    }
    meshDirty_ = false;
    ++rebuilds_;
}

void Graphic::RebuildDirtyGraphics() {
    auto list = std::move(DirtyGraphics());
    DirtyGraphics().clear();
    for (auto& r : list) {
        Graphic* g = r.get();
        if (!g || !g->meshDirty_) continue;
        if (!g->IsActive()) {
            g->meshDirty_ = false;  // built again when it is next enabled (OnEnable marks it)
            continue;
        }
        g->Rebuild();
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    AddQuad(vh, r.x, r.y, r.xMax(), r.yMax(), ToColor32(color_), {0, 0, 1, 1});
}

void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Color32 c = ToColor32(color());
    if (type_ != Type::Filled || fillAmount_ >= 1) {
        AddQuad(vh, r.x, r.y, r.xMax(), r.yMax(), c, {0, 0, 1, 1});
        return;
    }
    if (fillAmount_ <= 0) return;
    const float f = fillAmount_;
    const bool fromEnd = fillOrigin == 1;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float x0 = r.x, x1 = r.xMax(), u0 = 0, u1 = 1;
            if (fromEnd) {
                x0 = r.xMax() - r.width * f;
                u0 = 1 - f;
            } else {
                x1 = r.x + r.width * f;
                u1 = f;
            }
            AddQuad(vh, x0, r.y, x1, r.yMax(), c, {u0, 0, u1, 1});
            break;
        }
        case FillMethod::Vertical: {
            float y0 = r.y, y1 = r.yMax(), v0 = 0, v1 = 1;
            if (fromEnd) {
                y0 = r.yMax() - r.height * f;
                v0 = 1 - f;
            } else {
                y1 = r.y + r.height * f;
                v1 = f;
            }
            AddQuad(vh, r.x, y0, r.xMax(), y1, c, {0, v0, 1, v1});
            break;
        }
        default:
            AddQuad(vh, r.x, r.y, r.xMax(), r.yMax(), c, {0, 0, 1, 1});
            break;
    }
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    AddQuad(vh, r.x, r.y, r.xMax(), r.yMax(), ToColor32(color()), {uvRect.x, uvRect.y, uvRect.xMax(), uvRect.yMax()});
}

void Graphic::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

Canvas* Graphic::canvas() const { return FindCanvas(gameObject()); }

bool Graphic::Raycast(Vector2 sp) const {
    if (!IsActive() || !raycastTarget) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(sp)) return false;
    if (auto* m = dynamic_cast<const MaskableGraphic*>(this); m && m->maskable && !PassesRectMasks(gameObject(), sp)) return false;
    if (!EvaluateCanvasGroups(gameObject()).blocksRaycasts) return false;
    Canvas* cv = canvas();
    Object* cam = cv && cv->renderMode() != RenderMode::ScreenSpaceOverlay ? cv->worldCamera.get() : nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components()) {
            auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (f && !c->IsDestroyed() && c->isEnabledComponent() && !f->IsRaycastLocationValid(sp, cam)) return false;
        }
    return true;
}

void Graphic::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    Color c = color_;
    if (fields::Read(j, "color", c)) set_color(c);
    fields::Read(j, "raycastTarget", raycastTarget);
    fields::Read(j, "material", materialName);
}

bool PassesRectMasks(const GameObject* go, Vector2 sp) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (RectMask2D* m : t->gameObject()->GetComponents<RectMask2D>()) {
            if (!m->enabled()) continue;
            RectTransform* rt = GetRectTransform(t->gameObject());
            if (rt && !rt->ContainsScreenPoint(sp)) return false;
        }
    }
    return true;
}

void Image::SetSprite(Object* s, std::string name, Vector2 pixelSize) {
    sprite = Ref<Object>(s);
    spriteName = name.empty() && s ? s->name() : std::move(name);
    spriteSize = pixelSize;
    SetAllDirty();
}

void Image::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
    fields::Read(j, "spriteName", spriteName);
    fields::Read(j, "spriteSize", spriteSize);
    Type t = type_;
    if (fields::Read(j, "type", t)) set_type(t);
    fields::Read(j, "fillMethod", fillMethod);
    float f = fillAmount_;
    if (fields::Read(j, "fillAmount", f)) set_fillAmount(f);
    fields::Read(j, "fillOrigin", fillOrigin);
    fields::Read(j, "fillClockwise", fillClockwise);
    fields::Read(j, "fillCenter", fillCenter);
    fields::Read(j, "preserveAspect", preserveAspect);
    fields::Read(j, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void RawImage::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
    fields::Read(j, "uvRect", uvRect);
    fields::Read(j, "textureSize", textureSize);
}

}  // namespace engine::ui
