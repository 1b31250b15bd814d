/*
 * Draws grass as instanced meshes and builds the batches for it from mesh renderers placed under a
 * parent object. ApplyTemplateData stores settings and scene paths, Start turns the paths into
 * objects and runs PreInit and Init, and from then on OnPreCull draws while Update handles the
 * brush. The batches live in the _GrassInstanceMetaData asset; draws_ holds the material copy and
 * property block of each batch under the same index. Release gives back the height texture and the
 * material copies.
 */
#include "worldmap/grass/GrassGenerator.h"

#include <algorithm>
#include <exception>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/ComponentFactory.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/AssetDecoder.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShaderGlobals.h"
#include "worldmap/grass/GrassLogTexts.h"
#include "worldmap/grass/GrassShaderName.h"

namespace vaskor::worldmap::grass {

namespace {
// Has static lifetime, so _metaDataList can return a reference to it when no asset is set.
const std::vector<GrassInstanceMetaData::Batch> kNoBatches;

template <class T>
T* FindNamed(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

const std::vector<GrassInstanceMetaData::Batch>& GrassGenerator::_metaDataList() const {
    const GrassInstanceMetaData* meta = _GrassInstanceMetaData.get();
    return meta ? meta->_metaDataList : kNoBatches;
}

// Reads each key on its own: a missing key or one of the wrong JSON type leaves the field at its
// present value. Scene objects are kept as path strings here because Start looks them up, so a
// path applied after Start has no effect until Start runs again.
void GrassGenerator::ApplyTemplateData(const nlohmann::json& f) {
    if (!f.is_object()) return;
    auto flag = [&](const char* k, bool& out) {
        if (auto it = f.find(k); it != f.end() && it->is_boolean()) out = it->get<bool>();
    };
    auto number = [&](const char* k, float& out) {
        if (auto it = f.find(k); it != f.end() && it->is_number()) out = it->get<float>();
    };
    auto integer = [&](const char* k, int& out) {
        // Accepts JSON integers alone: 3 is taken, while 3.0 is a float to the parser and is
        // ignored. The number reader above takes both.
        if (auto it = f.find(k); it != f.end() && it->is_number_integer()) out = it->get<int>();
    };
    auto text = [&](const char* k, std::string& out) {
        if (auto it = f.find(k); it != f.end() && it->is_string()) out = it->get<std::string>();
    };
    auto asset = [&]<class T>(const char* k, engine::Ref<T>& out) {
        auto it = f.find(k);
        if (it == f.end()) return;
        const std::string path = engine::decode::AssetRef(*it);
        // A reference without a path leaves the field alone, but a loaded object of another type
        // sets it to null through the cast.
        if (!path.empty())
            out = dynamic_cast<T*>(engine::AssetBundle::LoadFromLoadedBundles(path, engine::Type::Of<T>()));
    };
    flag("_realTimeState", _realTimeState);
    flag("optim", optim);
    flag("_castShadow", _castShadow);
    flag("_receiveShadow", _receiveShadow);
    flag("_customLight", _customLight);
    flag("_realGrass", _realGrass);
    integer("_unitLength", _unitLength);
    integer("_goID", _goID);
    integer("_brushTexID", _brushTexID);
    number("_footRadius", _footRadius);
    number("_globalWindFrequency_x", _globalWindFrequency_x);
    number("_windFrequency_x", _windFrequency_x);
    number("_globalWindFrequency_y", _globalWindFrequency_y);
    number("_windFrequency_y", _windFrequency_y);
    number("_windIntensity_x", _windIntensity_x);
    number("_windIntensity_y", _windIntensity_y);
    number("_terrainGlobalColorBlend", _terrainGlobalColorBlend);
    number("_energyPermeate", _energyPermeate);
    number("_gloss", _gloss);
    number("_energyIntensity", _energyIntensity);
    number("_dayNight", _dayNight);
    float v[4] = {_customLightVector.x, _customLightVector.y, _customLightVector.z, _customLightVector.w};
    // The field is assigned as a whole, and not at all when FixedFloats returns false.
    if (engine::decode::FixedFloats(f, "_customLightVector", v, 4)) _customLightVector = {v[0], v[1], v[2], v[3]};
    text("_realGrassKey", _realGrassKey);
    flag("_drawGrass", _drawGrass);
    flag("_drawHeight", _drawHeight);
    flag("_editorVector", _editorVector);
    flag("_grassVectorLine", _grassVectorLine);
    flag("_exactHeightState", _exactHeightState);
    flag("_heightTerrain", _heightTerrain);
    flag("_dispalyGrassTerrain", _dispalyGrassTerrain);
    flag("_customLightAlert", _customLightAlert);
    integer("_grassDensity", _grassDensity);
    number("_grassVector", _grassVector);
    number("_grassVectorRange", _grassVectorRange);
    number("_brushSize", _brushSize);
    number("_brushRatio", _brushRatio);
    number("_brushIntensity", _brushIntensity);
    number("_brushGrassDensity", _brushGrassDensity);
    number("_timeMax", _timeMax);
    number("_timeMin", _timeMin);
    number("_exactHeight", _exactHeight);
    float lv[4] = {_lightLocalVector.x, _lightLocalVector.y, _lightLocalVector.z, _lightLocalVector.w};
    if (engine::decode::FixedFloats(f, "_lightLocalVector", lv, 4)) _lightLocalVector = {lv[0], lv[1], lv[2], lv[3]};
    float gs[3] = {_grassScale.x, _grassScale.y, _grassScale.z};
    if (engine::decode::FixedFloats(f, "_grassScale", gs, 3)) _grassScale = {gs[0], gs[1], gs[2]};
    text("ColliderLayer", ColliderLayer);
    text("BrushTexLayer", BrushTexLayer);
    text("DefalutLayer", DefalutLayer);
    text("Tag", Tag);
    text("_terrainMotor", terrainMotorPath_);
    if (auto it = f.find("_grassRebuildPrefabs"); it != f.end() && it->is_array()) {
        // A present array replaces the earlier list, even when it is empty; a missing one keeps
        // it.
        rebuildPrefabPaths_.clear();
        for (const auto& p : *it)
            if (p.is_string()) rebuildPrefabPaths_.push_back(p.get<std::string>());
    }
    if (auto it = f.find("_brushTexs"); it != f.end() && it->is_array()) {
        _brushTexs.clear();
        for (const auto& ref : *it) {
            const std::string path = engine::decode::AssetRef(ref);
            // An entry without a path is stored as null instead of being skipped, so _brushTexID
            // still matches positions in the JSON array.
            _brushTexs.emplace_back(path.empty() ? nullptr
                                                 : dynamic_cast<engine::Texture2D*>(engine::AssetBundle::LoadFromLoadedBundles(
                                                       path, engine::Type::Of<engine::Texture2D>())));
        }
    }
    text("_cam", camPath_);
    text("_terrainCam", terrainCamPath_);
    text("_terrain", terrainPath_);
    text("_parents", parentsPath_);
    text("_footPos", footPath_);
    text("_grassEnvironment", environmentPath_);
    asset("_GrassInstanceMetaData", _GrassInstanceMetaData);
    asset("_windVectorMat", _windVectorMat);
    asset("_terrainGlobalColor", _terrainGlobalColor);
}

// Resolves the stored paths. An empty path or an object that is not found leaves the existing
// reference untouched, so references set by other means survive.
void GrassGenerator::Start() {
    auto find = [](const std::string& path) { return path.empty() ? nullptr : engine::GameObject::Find(path); };
    if (auto* go = find(camPath_)) _cam = go->GetComponent<engine::Camera>();
    if (auto* go = find(terrainCamPath_)) _terrainCam = go->GetComponent<engine::Camera>();
    if (auto* go = find(terrainPath_)) _terrain = go->transform();
    if (auto* go = find(parentsPath_)) _parents = go->transform();
    if (auto* go = find(footPath_)) _footPos = go->transform();
    if (auto* go = find(environmentPath_)) _grassEnvironment = go;
    if (auto* go = find(terrainMotorPath_)) _terrainMotor = go;
    if (!rebuildPrefabPaths_.empty()) {
        _grassRebuildPrefabs.clear();
        // Paths that find nothing become null entries, which keeps the positions that _goID
        // selects by in PreInit.
        for (const std::string& p : rebuildPrefabPaths_) _grassRebuildPrefabs.emplace_back(find(p));
    }
    // Covers both a missing path and a found object that carries no camera.
    if (!_cam) _cam = gameObject()->GetComponent<engine::Camera>();
    PreInit();
    Init();
}

// Binds a new calculator to the current asset. Besides Start, DrawPass and BakeData call this when
// the asset has changed, so it has to tolerate being run repeatedly; the old calculator is freed
// by the assignment.
void GrassGenerator::PreInit() {
    _optimCalculate = std::make_unique<GrassOptimCalculate>(_GrassInstanceMetaData.get(), this);
    _optimCalculate->Init();
    ClearListData();
    // An index outside the prefab list, such as -1, leaves the current grass selection as it is.
    if (_goID >= 0 && _goID < static_cast<int>(_grassRebuildPrefabs.size())) {
        _grass.reset();
        SetGrassTargetPrefab(_grassRebuildPrefabs[static_cast<size_t>(_goID)].get());
    }
}

// Prepares materials, the height texture and the terrain matrix. Copies and textures from an
// earlier run are given back before their references are replaced, so running it again does not
// pile them up.
void GrassGenerator::Init() {
    SetGrassEnvironmentProperties();
    ConfigWindVector();
    // Without the authoring root the terrain objects are looked up by name.
    if (!_terrainCam) _terrainCam = FindNamed<engine::Camera>("GrassCam");
    if (!_terrain) {
        if (engine::GameObject* go = engine::GameObject::Find("GrassTerrain")) _terrain = go->transform();
    }
    const GrassShaderName& ids = GrassShaderName::Get();
    if (engine::Material* wind = _windVectorMat.get()) {
        if (engine::Material* old = _lightMat.get()) engine::Object::Destroy(old);
        // Tint and queue are set on a copy, so the shared wind material keeps its own values.
        engine::Material* light = engine::Material::CreateCopy(*wind);
        light->set_name("LightMat");
        light->SetColor(ids.TintColor, engine::Color(1, 0.5f, 0, 1));
        light->renderQueue = 5000;
        _lightMat = light;
    }
    if (engine::Transform* brush = _brushTrans.get()) {
        if (auto* r = brush->gameObject()->GetComponent<engine::Renderer>()) {
            if (auto* bm = dynamic_cast<engine::Material*>(r->sharedMaterial())) {
                _brushMat = bm;
                if (engine::Material* old = _displayBrushMat.get()) engine::Object::Destroy(old);
                // The display copy is taken before _STATE is set to 0 on the shared material, so
                // it keeps the value _STATE had until then.
                _displayBrushMat = engine::Material::CreateCopy(*bm);
                bm->SetFloat("_STATE", 0);
            }
        }
    }
    if (GrassInstanceMetaData* meta = _GrassInstanceMetaData.get()) {
        meta->SyncDataArrayToList();
        meta->SyncSerilizeGridData2Array();
    }
    DispalyEditorContent(false);
    _editorState = false;
    if (_brushTexID >= 0 && _brushTexID < static_cast<int>(_brushTexs.size()))
        SetBrushTex(_brushTexs[static_cast<size_t>(_brushTexID)].get());
    if (engine::RenderTexture* old = _heightRT.get()) engine::RenderTexture::ReleaseTemporary(old);
    // Cleared separately, because GetTerrainTexture may return null and the released texture must
    // not stay referenced.
    _heightRT.reset();
    if (engine::RenderTexture* rt = GetTerrainTexture()) {
        _heightRT = rt;
        // Global values have ids of their own (not the material ids).
        engine::ShaderGlobals::SetGlobalTexture("_HeightTex", rt);
        if (engine::Camera* tc = _terrainCam.get()) tc->set_targetTexture(rt);
    }
    // Projection times view takes a world position into the terrain camera's clip space. It is
    // sampled here and not per draw, so FillBlock passes on this stored matrix even if the camera
    // has moved since.
    if (engine::Camera* tc = _terrainCam.get()) _grassMatrix = tc->projectionMatrix() * tc->worldToCameraMatrix();
    if (_grassEnvironment) RenewGrassVectorIcon();
}

// The texture comes from the temporary pool and has to go back through ReleaseTemporary, as Init
// and Release do. Point filtering returns single texels without blending neighbours.
engine::RenderTexture* GrassGenerator::GetTerrainTexture() {
    engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(
        kHeightTextureSize, kHeightTextureSize, 24, engine::RenderTextureFormat::ARGB32,
        engine::RenderTextureReadWrite::Default);
    if (rt) rt->set_filterMode(engine::FilterMode::Point);
    return rt;
}

void GrassGenerator::Update() {
    InputOrderListen();
    // The ray test is passed as a callable, so it costs nothing unless BrushGrassControl invokes
    // it.
    BrushGrassControl([this] { return RealtimeRayHits(); }, _inputState, _cam.get());
}

// The camera is not handed on: each call submits the batches with the same stored settings.
void GrassGenerator::OnPreCull(engine::Camera& camera) { DrawPass(); }

void GrassGenerator::DrawPass() {
    GrassInstanceMetaData* meta = _GrassInstanceMetaData.get();
    if (!_realTimeState || !meta || meta->_metaDataList.empty()) return;
    if (optim) {
        // Made again when the component was given another asset.
        if (!_optimCalculate || _optimCalculate->metadata() != meta) PreInit();
        // Has to run before the loop, since DrawBatch takes its count from _drawCount in this
        // mode.
        _optimCalculate->VisibleDrawGrassExtractCalculate();
    }
    auto& list = meta->_metaDataList;
    // Slots are matched to batches by index. The array grows but is not shrunk here, so slots
    // beyond a shortened list keep their material copies until Release.
    if (draws_.size() < list.size()) draws_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        GrassInstanceData* batch = list[i].get();
        // Skipped batches still use up their index, so later batches keep their own slots.
        if (!batch || !batch->_mat) continue;
        DrawBatch(*batch, draws_[i]);
    }
}

void GrassGenerator::FillBlock(const GrassInstanceData& batch, engine::MaterialPropertyBlock& block) const {
    const GrassShaderName& ids = GrassShaderName::Get();
    // The block is reused from pass to pass. Without clearing, a texture that is set conditionally
    // below would linger after the batch or the component lost it.
    block.Clear();
    block.SetVector(ids.FootPos, _footP);
    block.SetVector(ids.WindVector, _windVec);
    block.SetFloat(ids.GlobalWindFrequency_x, _globalWindFrequency_x);
    block.SetFloat(ids.WindIntensity_x, _windIntensity_x);
    block.SetFloat(ids.WindFrequency_x, _windFrequency_x);
    block.SetFloat(ids.GlobalWindFrequency_y, _globalWindFrequency_y);
    block.SetFloat(ids.WindIntensity_y, _windIntensity_y);
    block.SetFloat(ids.WindFrequency_y, _windFrequency_y);
    block.SetMatrix(ids.TerrainCamMVP, _grassMatrix);
    if (engine::Texture2D* ht = batch._heightTexture.get()) block.SetTexture(ids.HeightTex, ht);
    block.SetFloat(ids.FootRadius, _footRadius);
    if (engine::Texture2D* color = _terrainGlobalColor.get()) block.SetTexture(ids.TerrainGrassColor, color);
    block.SetFloat(ids.TerrainColorBlend, _terrainGlobalColorBlend);
    block.SetFloat(ids.EnergyPermeate, _energyPermeate);
    block.SetFloat(ids.EnergyIntensity, _energyIntensity);
    block.SetFloat(ids.Gloss, _gloss);
    block.SetFloat(ids.DayNight, _dayNight);
    block.SetFloat(ids.CustomLight, _customLight ? 1.0f : 0.0f);
    block.SetVector(ids.CustomLightVector, _customLightVector);
}

// Draws one batch through a private material copy, so the keyword switch does not reach the
// asset's material. The copy is remade when the batch points to another source and otherwise
// refreshed from it on each draw, which lets edits to the source show up.
void GrassGenerator::DrawBatch(GrassInstanceData& batch, BatchDraw& slot) {
    engine::Material* source = batch._mat.get();
    engine::Material* mat = slot.material.get();
    if (mat && slot.source.get() != source) {
        engine::Object::Destroy(mat);  // the batch took another material
        mat = nullptr;
    }
    if (!mat) {
        mat = engine::Material::CreateCopy(*source);
        slot.material = mat;
        slot.source = source;
    } else {
        mat->CopyPropertiesFromMaterial(*source);
    }
    FillBlock(batch, slot.block);
    // Set after the refresh above, so that the component's own setting decides the keyword
    // whatever the source material holds.
    if (_realGrass) mat->EnableKeyword(_realGrassKey);
    else mat->DisableKeyword(_realGrassKey);
    _castShadowMode = _castShadow ? engine::Renderer::ShadowCastingMode::TwoSided
                                  : engine::Renderer::ShadowCastingMode::Off;

    // The full mode draws every placement; after optimised passes wrote over
    // the buffer it is filled again first.
    if (!optim && !batch.drawBufferHoldsAll()) batch.SyncPerInstanceData();
    const int held = static_cast<int>(batch._posDraw.size());
    int count = optim ? batch._drawCount : batch.placementCount();
    // Keeps the count within the filled buffer: a stored count of 50 with 40 matrices draws 40,
    // and a negative one draws 0. The subspan below relies on this.
    count = std::clamp(count, 0, held);
    const std::span<const engine::Matrix4x4> buffer(batch._posDraw);
    try {
        // A stored batch may hold more than a call takes: calls of at most
        // kBatchSize, one call for an empty batch as for any other.
        int from = 0;
        do {
            // A count of two and a half times kBatchSize gives three calls, the last half full; an
            // exact multiple adds no empty call at the end.
            const int n = std::min(count - from, GrassInstanceData::kBatchSize);
            engine::Graphics::DrawMeshInstanced(batch._mesh.get(), 0, mat, buffer.subspan(from), n, &slot.block,
                                                _castShadowMode, _receiveShadow, 0, nullptr);
            from += n;
        } while (from < count);
    } catch (const std::exception& e) {
        // A failure drops the remaining calls of this batch, but DrawPass carries on with the next
        // one.
        engine::Debug::LogError(std::string(grass_text::kDrawError) + e.what());
    }
}

// Makes the same query as GeneratorInstanceData, but also counts renderers without a mesh, which
// become no placement there. The result can therefore exceed the number of baked placements.
int GrassGenerator::PlantedGrassCount() const {
    engine::Transform* root = _parents.get();
    if (!root) return 0;
    return static_cast<int>(root->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false).size());
}

// Rebuilds the asset's batches from the scene, grouping renderers by mesh name and material. The
// old list is cleared before the parent is looked up, so a missing parent leaves the asset with no
// batches.
void GrassGenerator::GeneratorInstanceData(const std::function<void(engine::MeshFilter*)>& _action) {
    GrassInstanceMetaData* meta = _GrassInstanceMetaData.get();
    if (!meta) return;
    auto& list = meta->_metaDataList;
    list.clear();
    engine::Transform* root = _parents.get();
    if (!root) return;
    for (engine::MeshRenderer* r : root->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        engine::MeshFilter* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
        // Runs before the mesh is read, so the callback can still change the filter's mesh. It is
        // also called for a renderer without a filter and must accept null.
        if (_action) _action(filter);
        engine::Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
        auto* mat = dynamic_cast<engine::Material*>(r->sharedMaterial());
        if (!mesh) continue;  // nothing to place
        GrassInstanceData* into = nullptr;
        for (const auto& b : list) {
            if (!b || b->_dataDone) continue;
            engine::Mesh* bm = b->_mesh.get();
            // Meshes are compared by name, so two different meshes with one name share a batch and
            // are drawn with the first one's shape. Materials are compared by identity; a null
            // material forms a batch too, which DrawPass skips.
            if (bm && bm->name() == mesh->name() && b->_mat.get() == mat) {
                into = b.get();
                break;
            }
        }
        if (!into) {
            list.push_back(std::make_shared<GrassInstanceData>(
                mesh, mat, std::span<const engine::Matrix4x4>{}, nullptr, _globalWindFrequency_x, _windIntensity_x,
                _windFrequency_x, _globalWindFrequency_y, _windIntensity_y, _windFrequency_y, _windVec, false));
            into = list.back().get();
        }
        engine::Transform* t = r->transform();
        // Uses world position, rotation and scale, so the placement no longer depends on its
        // parents once stored.
        into->_positions.push_back(engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale()));
        // A full batch is closed, and the next matching renderer opens another: one placement more
        // than kBatchSize yields a full batch and a batch of one.
        if (into->placementCount() >= GrassInstanceData::kBatchSize) into->_dataDone = true;
    }
    // The draw buffers are filled once, after the last placement has been added.
    for (const auto& b : list) b->SyncPerInstanceData();
}

void GrassGenerator::BakeData(const std::function<void(engine::MeshFilter*)>& _action) {
    // The batches have to be collected before the grid is baked from them, with the calculator
    // bound to the current asset in between.
    GeneratorInstanceData();
    if (!_optimCalculate || _optimCalculate->metadata() != _GrassInstanceMetaData.get()) PreInit();
    _optimCalculate->BakeGrassGridData();
    engine::Debug::Log("bake");
}

// Gives null for an index past the slots and for a batch that has not been drawn yet. The copy
// stays owned by its slot.
engine::Material* GrassGenerator::DrawingMaterial(size_t index) const {
    return index < draws_.size() ? draws_[index].material.get() : nullptr;
}

const engine::MaterialPropertyBlock* GrassGenerator::DrawingBlock(size_t index) const {
    // Points into draws_, so it should not be kept across a DrawPass that grows the array or
    // across Release.
    return index < draws_.size() && draws_[index].material ? &draws_[index].block : nullptr;
}

// Can be called repeatedly, since references are reset and the slots cleared. A later DrawPass
// makes new material copies, while the height texture returns with the next Init.
void GrassGenerator::Release() {
    if (engine::Camera* tc = _terrainCam.get()) {
        // Detached before the texture goes back to the pool, and only if the camera still renders
        // into it; a target set by other code is left in place.
        if (tc->targetTexture() == _heightRT.get()) tc->set_targetTexture(nullptr);
    }
    // Released with or without a terrain camera: the texture is ours.
    if (engine::RenderTexture* rt = _heightRT.get()) engine::RenderTexture::ReleaseTemporary(rt);
    _heightRT.reset();
    for (BatchDraw& d : draws_)
        if (engine::Material* m = d.material.get()) engine::Object::Destroy(m);
    draws_.clear();
    if (engine::Material* m = _lightMat.get()) engine::Object::Destroy(m);
    _lightMat.reset();
}

void GrassGenerator::OnDestroy() {
    Release();
    ReleaseTools();
}

// Registers the component together with the asset kind, since a generator draws nothing without
// its batch asset.
void RegisterGrassComponents() {
    engine::ComponentFactory::Register<GrassGenerator>();
    RegisterGrassAssetKind();
}

}  // namespace vaskor::worldmap::grass
