#pragma once
// Outlined text drawn by a shader. The effect grows every glyph quad of its
// graphic by the outline width (only in `OutLine` mode; `Shadow` draws as
// `None`), shifts the texture coordinates by the same texels so the glyph
// keeps its place and size on screen, and puts the glyph's own texture
// rectangle (min u, min v, max u, max v) in the tangent channel, where the
// shader "vaskor/UI/OutlineEx" samples the glyph's alpha around each pixel.
// Glyphs stored turned in the font texture are told apart by the direction
// of their top edge. The quads can take a two- or three-colour vertical
// gradient on the way back.

#include <vector>

#include "engine/Assets.h"
#include "engine/ui/Graphic.h"

namespace vaskor::ui {

class OutlineEx : public engine::ui::BaseMeshEffect {
    ENGINE_CLASS("Vaskor.OutlineEx")
public:
    static constexpr const char* kShaderName = "vaskor/UI/OutlineEx";
    enum class GradientType { None = 0, TwoColor = 1, ThreeColor = 2 };
    enum class ShadowType { None = 0, Shadow = 1, OutLine = 2 };

    GradientType gradientType = GradientType::None;
    float control0 = 0.333f;
    float control1 = 0.666f;
    engine::Color top{0, 0, 0, 1};
    engine::Color center{0, 0, 0, 1};
    engine::Color bottom{0, 0, 0, 1};
    ShadowType shadowType = ShadowType::None;
    engine::Color OutlineColor = engine::Color::white();
    int OutlineWidth = 0;

    // Pushes the outline colour and width to the material and marks the
    // graphic's vertices dirty.
    void _Refresh();
    void ModifyMesh(engine::ui::VertexHelper& vh) override;
    engine::Material* material() const { return mMaterial.get(); }

    // Fields: "enabled", "gradientType", "control0", "control1", "top",
    // "center", "bottom", "shadowType", "OutlineColor", "OutlineWidth".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ExpandQuads(std::vector<engine::ui::UIVertex>& list) const;
    engine::Ref<engine::Material> mMaterial;
};

}  // namespace vaskor::ui
