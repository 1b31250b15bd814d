#pragma once
// The component on a painted terrain's mesh object: brings the material up
// to date from its data when it starts, and follows the quality feature
// Terrain by capping the paint shader's level of detail (level 2: 500,
// level 1: 300, any other level: 200). The cap is the shader's, so it holds
// for every terrain drawn with that shader. Without data it does nothing
// and ignores levels. Main thread only.
//
// Template data: {"PainterData": {"$asset": "Assets/....asset"}}.

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/render/Renderer.h"
#include "render/QualityFeatureUnitBase.h"
#include "worldmap/terrain/TPainterData.h"

namespace vaskor::worldmap {

class TPainterController : public render::QualityFeatureUnitBase {
    ENGINE_CLASS("TPainter.Runtime.TPainterController")
public:
    engine::Ref<TPainterData> PainterData;

    render::EQualityFeature Feature() const override { return render::EQualityFeature::Terrain; }
    void set_QualityLevel(int32_t level) override;
    int32_t QualityLevel() const override { return QualityFeatureUnitBase::QualityLevel(); }

    // Synchronises the data's material, when data are set.
    void SetData();
    // Applies the quality level to the paint shader.
    void lod();
    // The object's mesh renderer, added when it has none.
    engine::MeshRenderer* TPainterRenderer();

    static int LodOfLevel(int level);

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::MeshRenderer> m_Renderer;
};

// Marks the authoring tool's brush preview object; no behaviour.
class TPainterBrushPreview final : public engine::MonoBehaviour {
    ENGINE_CLASS("TPainter.Runtime.TPainterBrushPreview")
};

}  // namespace vaskor::worldmap
