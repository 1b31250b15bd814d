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
    if (!PassesRectMasks(gameObject(), sp)) return false;
    return EvaluateCanvasGroups(gameObject()).blocksRaycasts;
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
    Graphic::ApplySerializedFields(j);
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
    Graphic::ApplySerializedFields(j);
    fields::Read(j, "uvRect", uvRect);
    fields::Read(j, "textureSize", textureSize);
}

}  // namespace engine::ui
