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
//
// The same component carries the authoring tools (GrassGeneratorTools.cpp),
// active only while editing is on (StateChange(false)): a brush that plants
// copies of a template on the grass terrain under the mouse, thins them to a
// density and erases them under Ctrl; a height brush drawn into the height
// texture through the terrain camera; the wind arrow; a light-direction
// gizmo; and the operations the authoring interface calls. With editing off
// the per-frame step only follows the walker.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "worldmap/grass/GrassInstanceMetaData.h"
#include "worldmap/grass/GrassOptimCalculate.h"
#include "worldmap/grass/InputControlState.h"

namespace vaskor::worldmap::grass {

enum class BrushState { Defualt = 0, Grass = 1, Height = 2, WindVector = 3 };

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

    // Authoring settings and state.
    bool _editorState = false;
    bool _drawGrass = false, _drawHeight = false, _editorVector = false;
    std::vector<engine::Ref<engine::GameObject>> _grassRebuildPrefabs;
    engine::Ref<engine::GameObject> _grass;  // the template planted
    engine::Vector3 _grassScale{1, 1, 1};
    float _grassVector = 0;
    bool _grassVectorLine = false;
    float _grassVectorRange = 360;
    int _grassDensity = 5;
    float _brushSize = 1;
    float _brushRatio = 0.1f;
    std::vector<engine::Ref<engine::Texture2D>> _brushTexs;
    float _brushIntensity = 0.2f;
    float _brushGrassDensity = 0.5f;
    float _timeMax = 0.08f, _timeMin = 0.01f;
    float _time = 0.01f;
    float _timer = 0;
    bool _exactHeightState = false;
    float _exactHeight = 1;
    bool _heightTerrain = false;
    engine::Ref<engine::GameObject> _terrainMotor;
    bool _dispalyGrassTerrain = true;
    bool _customLightAlert = false;
    engine::Vector4 _lightLocalVector{0, 1, 0, 0};
    std::string ColliderLayer = "Terrain";
    std::string BrushTexLayer = "BrushTexture";
    std::string DefalutLayer = "Default";
    std::string Tag = "GrassTerrain";
    // Held for the authoring interface; nothing here reads them.
    std::vector<engine::Ref<engine::GameObject>> _grassPrefabs;
    std::vector<engine::Ref<engine::Texture2D>> _grassVertexColor;
    std::vector<engine::Color> _grassSolideColor;

    // Authoring working lists and objects.
    std::vector<engine::Ref<engine::GameObject>> _gos, _deleteGos, _perAeraGos;
    std::vector<engine::Ref<engine::Material>> _grassMats;
    engine::Ref<engine::Material> _grassMat;
    engine::Ref<engine::Material> _brushMat, _displayBrushMat;
    engine::Ref<engine::Transform> _dislayTex, _brushTrans, _windVector, _rebuildPrefabParents;
    engine::Ref<engine::Renderer> _windVectorRender;
    engine::Ref<engine::Mesh> _brushMesh;
    engine::Ref<engine::Texture2D> _brushTex;
    engine::Ref<engine::GameObject> _grassVectorIcon;
    engine::Ref<engine::LineRenderer> _lineRender;
    engine::Ref<engine::GameObject> _lightGO, _cylinderGO, _coneGO;
    engine::Ref<engine::Mesh> _coneMesh;
    InputControlState _inputState;
    BrushState _brushState = BrushState::Defualt;

    // The frame's input flags from the engine's polling.
    void InputOrderListen();
    // The per-frame tool step; `_action` gives the brush ray.
    void BrushGrassControl(const std::function<engine::Ray()>& _action, const InputControlState& _inputState,
                           engine::Camera* _drawcams);
    // The ray from `_cam` through the mouse position.
    engine::Ray RealtimeRayHits() const;
    // Brush steps at a terrain hit; `plant` is the shared plant flag.
    void DeleteGrassFun(const InputControlState& input, engine::Vector3 hit, bool& plant);
    void GrowGrassFun(const InputControlState& input, const engine::Ray& ray, engine::Vector3 hit, bool plant);
    // True (full) when the square around `point` already holds the density;
    // thins it then.
    bool DensityCheckKeep(engine::Vector3 point);
    void BrushHeightModeControl(const InputControlState& input, engine::Camera* drawCam);

    void SetGrassEnvironmentProperties();
    void ConfigWindVector();
    void RenewGrassVectorIcon();
    void DispalyEditorContent(bool ttt);
    void StateChange(bool _state);
    bool ReadyState() const { return static_cast<bool>(_grass); }
    void SetGrassTargetPrefab(engine::GameObject* _prefab);
    void ControlWindVector();
    void SetBrushLayer(const std::string& _layer);
    void SetBrushTex(engine::Texture2D* _tex);
    void AlertGosScale();
    void SyncShadowState();
    void ChangeGOShadowState(engine::GameObject* _go) const;
    void SetShaderFloatProperty(int _name, float _value);
    void SetShaderTextureProperty(int _name, engine::Texture2D* _value);
    void ClearListData();
    void syncRealTime2EditorGOs();
    void ResetGrassPosition(engine::GameObject* _go, engine::Vector3 _targetPos);
    void syncRealTime2EditorHeightTexure();
    // The light gizmo's cone: 38 vertices, 36 triangles, apex (0, 1, 0).
    static engine::Mesh* CreatConeMesh();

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
    // from the loaded bundles (_brushTexs a list of them); scene objects
    // (_cam, _terrainCam, _terrain, _parents, _footPos, _grassEnvironment,
    // _terrainMotor, the _grassRebuildPrefabs list) as object names or
    // paths, found at start.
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
    void ReleaseTools();
    void CustomLightVector();
    void AddGrassMaterial(engine::Material* m);  // once each
    void AddGrassMaterials(engine::GameObject* root);

    std::vector<BatchDraw> draws_;
    int rebuiltCount_ = 0;  // running number of rebuilt "Grass_n" objects
    // Scene object names from the scene data, resolved at start.
    std::string camPath_, terrainCamPath_, terrainPath_, parentsPath_, footPath_, environmentPath_, terrainMotorPath_;
    std::vector<std::string> rebuildPrefabPaths_;
};

// Registers the component's class and the asset's kind.
void RegisterGrassComponents();

}  // namespace vaskor::worldmap::grass
