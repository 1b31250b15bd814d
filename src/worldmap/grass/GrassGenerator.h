#pragma once
// Instanced grass on the camera that shows it. At start the baked batches
// of the grass asset become the working lists, the terrain camera renders
// into a 1200 x 1200 height texture (global "_HeightTex") and its matrix is
// taken; then, each time the camera is about to cull, every batch is drawn
// with one instanced call per 600 placements, through a drawing material
// copied once from the batch's material (its values taken again every pass)
// and a property block refilled with the component's wind, foot and
// lighting values. In the optimised mode (on by default) a batch draws only
// its placements in the grid cells under the camera's view
// (GrassOptimCalculate). Drawing materials, blocks and the height texture
// are released when the component is destroyed.
//
// The bake side groups the planted grass renderers under `_parents` into
// batches (GeneratorInstanceData) and sorts them into cells (BakeData).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "worldmap/grass/GrassInstanceMetaData.h"
#include "worldmap/grass/GrassOptimCalculate.h"

namespace vaskor::worldmap::grass {

class GrassGenerator : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Vaskor.CustomGrass.GrassGenerator")
public:
    static constexpr int kHeightTextureSize = 1200;

    // Scene settings.
    engine::Ref<engine::Camera> _cam;         // none at start: the camera on this object
    engine::Ref<engine::Camera> _terrainCam;  // none at start: "GrassCam"
    engine::Ref<engine::GameObject> _grassEnvironment;
    engine::Ref<engine::Transform> _terrain;  // none at start: "GrassTerrain"
    engine::Ref<engine::Transform> _parents;  // the planted grass objects
    engine::Ref<GrassInstanceMetaData> _GrassInstanceMetaData;
    engine::Ref<engine::Material> _windVectorMat;
    bool _realTimeState = true;
    bool optim = true;
    int _unitLength = 2;
    bool _castShadow = false;
    bool _receiveShadow = true;
    engine::Ref<engine::Transform> _footPos;
    float _footRadius = 0.5f;
    float _globalWindFrequency_x = 1, _windFrequency_x = 1, _globalWindFrequency_y = 1, _windFrequency_y = 1;
    float _windIntensity_x = 0.5f, _windIntensity_y = 0.5f;
    engine::Ref<engine::Texture2D> _terrainGlobalColor;
    float _terrainGlobalColorBlend = 0;
    float _energyPermeate = 2;
    float _gloss = 20;
    float _energyIntensity = 0.5f;
    float _dayNight = 0;
    bool _customLight = false;
    engine::Vector4 _customLightVector{0, 0, 1, 0};
    bool _realGrass = false;
    std::string _realGrassKey = "_REALGRASSS";
    int _goID = -1;
    int _brushTexID = -1;

    // Working state.
    engine::Matrix4x4 _grassMatrix;
    engine::Ref<engine::RenderTexture> _heightRT;
    engine::Vector4 _windVec{1, 0, 0, 0};
    engine::Vector4 _footP{0, 0, 0, 1};
    std::unique_ptr<GrassOptimCalculate> _optimCalculate;
    engine::Renderer::ShadowCastingMode _castShadowMode = engine::Renderer::ShadowCastingMode::Off;
    engine::Ref<engine::Material> _lightMat;

    // The asset's working list and grid (empty without an asset).
    const std::vector<GrassInstanceMetaData::Batch>& _metaDataList() const;

    void PreInit();
    void Init();
    // One draw pass (what each pre-cull of the carrying camera runs).
    void DrawPass();
    // Builds the batches from the planted grass; `_action` sees each
    // renderer's mesh filter.
    void GeneratorInstanceData(const std::function<void(engine::MeshFilter*)>& _action = {});
    void BakeData(const std::function<void(engine::MeshFilter*)>& _action = {});
    // A new temporary height texture (1200 x 1200, 24-bit depth, ARGB32,
    // point filtering); none when the device has none.
    engine::RenderTexture* GetTerrainTexture();
    // Active grass renderers under `_parents`.
    int PlantedGrassCount() const;

    // The drawing material made for the batch at `index`, or none yet.
    engine::Material* DrawingMaterial(size_t index) const;
    const engine::MaterialPropertyBlock* DrawingBlock(size_t index) const;

    void OnPreCull(engine::Camera& camera) override;

    // Scene data: the settings above by name; assets as {"$asset": path}
    // from the loaded bundles; scene objects (_cam, _terrainCam, _terrain,
    // _parents, _footPos, _grassEnvironment) as object names or paths, found
    // at start.
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct BatchDraw {
        engine::Ref<engine::Material> source;  // the batch material the copy was made from
        engine::Ref<engine::Material> material;
        engine::MaterialPropertyBlock block;
    };
    void FillBlock(const GrassInstanceData& batch, engine::MaterialPropertyBlock& block) const;
    void DrawBatch(GrassInstanceData& batch, BatchDraw& slot);
    void Release();

    std::vector<BatchDraw> draws_;
    // Scene object names from the scene data, resolved at start.
    std::string camPath_, terrainCamPath_, terrainPath_, parentsPath_, footPath_, environmentPath_;
};

// Registers the component's class and the asset's kind.
void RegisterGrassComponents();

}  // namespace vaskor::worldmap::grass
