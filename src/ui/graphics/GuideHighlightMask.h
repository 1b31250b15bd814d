#pragma once
// The guide's screen-covering layer: a graphic far larger than the screen
// in its colour with a soft-edged hole over one target (`arrow`). Touches
// over the target's rectangle pass through; every other touch is taken.
// The hole is a circle that shrinks onto the target after SetArrow
// (lightType 1) or a rectangle around it (any other lightType).
//
// Mesh: vertices 0..3 the covered area's corners (top-right, top-left,
// bottom-left, bottom-right); then the hole's rings, outermost first, each
// joined to the previous ring by a band of triangles. The circle has two
// rings of 20 (44 vertices), the rectangle three of 4 (16 vertices); the
// innermost ring is left open.

#include "engine/ui/Graphic.h"

namespace vaskor::ui {

class GuideHighlightMask : public engine::ui::MaskableGraphic, public engine::ui::ICanvasRaycastFilter {
    ENGINE_CLASS("MotorEngine.UI.GuideHighlightMask")
public:
    engine::Ref<engine::Object> image;  // stored only
    engine::Ref<engine::ui::RectTransform> arrow;
    engine::Vector2 center;
    engine::Vector2 size{100, 100};
    engine::Color maskColor = engine::Color::white();  // stored only
    int segements = 4;
    engine::Vector3 centerPos;
    engine::Vector2 resolution, topLeft, topRight, bottomLeft, bottomRight;
    float screenWidth = 0, screenHeight = 0;
    engine::Vector3 scale{1, 1, 1};
    int number = 4;
    int angleIndex = 1;
    int lightType = 1;
    engine::Vector2 lightSize;
    float curRadius = 0;
    float minRadiusRatio = 0.6f;
    float maxRadiusRatio = 10;
    bool isDraw = false;

    void SetArrow(engine::GameObject* obj);
    // Follows the target: rebuilds while the circle shrinks, when the target
    // moves or scales, and every frame while lightSize is set.
    void DoUpdate();
    // The target's centre in the UI root's rectangle space.
    engine::Vector2 GetPos() const;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Object* eventCamera) override;
    // Fields: Graphic's and "lightType", "lightSize", "minRadiusRatio",
    // "maxRadiusRatio".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Start() override;
    void Update() override { DoUpdate(); }
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    engine::Vector2 HoleCentre() const;
    void Stitch(engine::ui::VertexHelper& vh, int start) const;
};

}  // namespace vaskor::ui
