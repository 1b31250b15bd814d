#pragma once
// Text colour gradients over the engine text generator's glyph quads (four
// vertices each: top-left, top-right, bottom-right, bottom-left).
//
// TextGradient splits every glyph into three horizontal bands at control0
// and control1 (fractions of the glyph height from the top): the top band
// runs from `top` to `center`, the middle is `center`, the bottom runs from
// `center` to `bottom`. Script-visible; writing a property does not rebuild
// the mesh by itself.
//
// TextGradientUpDown colours every vertex from a colour gradient by its place
// inside its own glyph (from the glyph's bottom, or left, edge), scaled by
// the first glyph's height (or width).

#include <vector>

#include "engine/Gradient.h"
#include "engine/ui/Graphic.h"

namespace vaskor::ui {

// The three-band split of one quad (q: TL, TR, BR, BL) into `out`.
void AddThreeBandQuads(engine::ui::VertexHelper& out, const engine::ui::UIVertex (&q)[4], float control0, float control1,
                       engine::Color top, engine::Color center, engine::Color bottom);

class TextGradient : public engine::ui::BaseMeshEffect {
    ENGINE_CLASS("TextGradient")
public:
    float control0 = 0.333f;
    float control1 = 0.666f;
    engine::Color top{0, 0, 0, 1};
    engine::Color center{0, 0, 0, 1};
    engine::Color bottom{0, 0, 0, 1};

    void ModifyMesh(engine::ui::VertexHelper& vh) override;
    // Fields: "enabled", "control0", "control1", "top", "center", "bottom".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Update() override {}
};

class TextGradientUpDown : public engine::ui::BaseMeshEffect {
    ENGINE_CLASS("TextGradientUpDown")
public:
    enum class Type { Vertical = 0, Horizontal = 1 };
    Type GradientType = Type::Vertical;
    float Offset = 0;
    engine::Gradient gradient;

    void ModifyMesh(engine::ui::VertexHelper& vh) override;
    // Fields: "enabled", "GradientType", "Offset", "gradient".
    void ApplySerializedFields(const nlohmann::json& j) override;

private:
    std::vector<engine::ui::UIVertex> stream_;
};

}  // namespace vaskor::ui
