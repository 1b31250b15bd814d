#pragma once
// Sprite-holding UI graphic that builds its own geometry, and the custom
// graphics over it: the engine's rectangle by default, layout answers from
// the sprite, and a touch test that accepts every point (derived kinds
// narrow it).

#include "engine/Assets.h"
#include "engine/ui/Graphic.h"

namespace vaskor::ui {

class BaseImage : public engine::ui::MaskableGraphic, public engine::ui::ICanvasRaycastFilter {
    ENGINE_CLASS("Vaskor.BaseImage")
public:
    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::Sprite> m_OverrideSprite;

    engine::Sprite* sprite() const { return m_Sprite.get(); }
    void set_sprite(engine::Sprite* s);
    // The override sprite when set, else the sprite.
    engine::Sprite* overrideSprite() const;
    void set_overrideSprite(engine::Sprite* s);
    // The shown sprite's texture, else the white texture.
    engine::Object* mainTexture() const override;
    // Sprite pixels per unit (100 without a sprite) over the canvas's
    // reference pixels per unit (100 without a canvas).
    float pixelsPerUnit() const;

    virtual void OnBeforeSerialize() {}
    void OnAfterDeserialize() override {}
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Layout: minimum 0, flexible -1 and priority 0 (the defaults);
    // preferred = the sprite's size / pixelsPerUnit, 0 without a sprite.
    float preferredWidth() const override;
    float preferredHeight() const override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Object* eventCamera) override { return true; }
};

// Sprite pixels per unit over the canvas's reference pixels per unit (100
// each when absent); shared by the sprite-holding graphics.
float SpritePixelsPerUnit(const engine::Sprite* s, const engine::ui::Graphic& g);
// The screen point in the graphic's rectangle space (pivot origin) through
// the event camera; false when the ray misses its plane.
bool ScreenToLocal(const engine::ui::Graphic& g, engine::Vector2 screen, engine::Object* eventCamera,
                   engine::Vector2& local);

// An invisible touch area: draws nothing, is hit over its rectangle.
class UIRayCast : public engine::ui::MaskableGraphic {
    ENGINE_CLASS("Vaskor.UIRayCast")
protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override { vh.Clear(); }
};

// An image whose touch area is the 2-D collider on its object (the screen
// point taken as a world point); without a collider, the image's own test.
class Collider2DImage : public engine::ui::Image, public engine::ui::ICanvasRaycastFilter {
    ENGINE_CLASS("Vaskor.Collider2DImage")
public:
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Object* eventCamera) override;
};

}  // namespace vaskor::ui
