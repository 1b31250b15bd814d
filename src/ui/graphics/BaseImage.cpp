/*
 * Implements sprite selection, scaling and hit tests for the sprite-holding graphics. The override
 * sprite, when present, decides texture, scale and preferred size alike, since all of them go
 * through overrideSprite. Sprite setters mark the graphic dirty so that it is rebuilt.
 */
#include "ui/graphics/BaseImage.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace vaskor::ui {

using engine::Sprite;

// A 200 ppu sprite on a canvas with reference 100 gives 2, so a sprite 300 pixels wide prefers a
// width of 150.
float SpritePixelsPerUnit(const Sprite* s, const engine::ui::Graphic& g) {
    const float spritePpu = s ? s->pixelsPerUnit : 100.0f;
    const engine::ui::Canvas* c = g.canvas();
    const float ref = c ? c->referencePixelsPerUnit() : 100.0f;
    // A zero reference would divide by zero, so 100 is used instead.
    return ref != 0 ? spritePpu / ref : spritePpu / 100.0f;
}

bool ScreenToLocal(const engine::ui::Graphic& g, engine::Vector2 screen, engine::Object* eventCamera,
                   engine::Vector2& local) {
    const engine::ui::RectTransform* rt = g.rectTransform();
    if (!rt) return false;
    // Null, or an object that is not a camera, is passed on as a null camera.
    const auto* cam = dynamic_cast<const engine::Camera*>(eventCamera);
    return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, cam, local);
}

void BaseImage::set_sprite(Sprite* s) {
    // Setting the same sprite again must not trigger a rebuild.
    if (m_Sprite.get() == s) return;
    m_Sprite = engine::Ref<Sprite>(s);
    SetAllDirty();
}

Sprite* BaseImage::overrideSprite() const {
    if (Sprite* o = m_OverrideSprite.get()) return o;
    return m_Sprite.get();
}

void BaseImage::set_overrideSprite(Sprite* s) {
    if (m_OverrideSprite.get() == s) return;
    m_OverrideSprite = engine::Ref<Sprite>(s);
    SetAllDirty();
}

engine::Object* BaseImage::mainTexture() const {
    // A sprite without a texture also falls back to white.
    if (Sprite* s = overrideSprite(); s && s->texture.get()) return s->texture.get();
    return whiteTexture();
}

float BaseImage::pixelsPerUnit() const { return SpritePixelsPerUnit(overrideSprite(), *this); }

float BaseImage::preferredWidth() const {
    Sprite* s = overrideSprite();
    return s ? s->rect.width / pixelsPerUnit() : 0;
}

float BaseImage::preferredHeight() const {
    Sprite* s = overrideSprite();
    return s ? s->rect.height / pixelsPerUnit() : 0;
}

bool Collider2DImage::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Object*) {
    if (auto* c = GetComponent<engine::Collider2D>()) return c->OverlapPoint(screenPoint);
    return true;
}

}  // namespace vaskor::ui
