// The authoring half of GrassGenerator: the brushes, the wind arrow, the
// light gizmo and the operations the authoring interface calls.

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderGlobals.h"
#include "worldmap/grass/GrassGenerator.h"
#include "worldmap/grass/GrassLogTexts.h"
#include "worldmap/grass/GrassShaderName.h"

namespace vaskor::worldmap::grass {

using engine::GameObject;
using engine::Material;
using engine::Vector3;

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Reach of every tool ray here, both the mouse ray onto the grass terrain and the rays that snap
// grass to `_terrainMotor`.
constexpr float kRayLength = 100000.0f;

// Gives null when the hit carries no collider. Callers first make sure that the object they
// compare with exists, because a null target would otherwise match such a hit.
GameObject* ObjectOf(const engine::RaycastHit& hit) {
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

// Refs that no longer resolve are skipped, and the list ends up empty either way.
template <class T>
void DestroyAll(std::vector<engine::Ref<T>>& list) {
    // From the end, as the lists are emptied.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (T* o = it->get()) engine::Object::Destroy(o);
    list.clear();
}

// Removes every entry that resolves to `go`. A null `go` would match all dead refs, so
// DensityCheckKeep tests the pointer before calling.
void EraseObject(std::vector<engine::Ref<GameObject>>& list, GameObject* go) {
    list.erase(std::remove_if(list.begin(), list.end(), [go](const engine::Ref<GameObject>& r) { return r.get() == go; }),
               list.end());
}
}  // namespace

void GrassGenerator::InputOrderListen() {
    using engine::Input;
    using engine::KeyCode;
    _inputState.ResetState();
    _inputState._mouseLeft = Input::GetMouseButton(0);
    _inputState._mouseLeftUp = Input::GetMouseButtonUp(0);
    _inputState._mouseLeftDown = Input::GetMouseButtonDown(0);
    _inputState._keyLeftCTRL = Input::GetKey(KeyCode::LeftControl);
    _inputState._keyLeftCTRLUp = Input::GetKeyUp(KeyCode::LeftControl);
    _inputState._keyLeftALT = Input::GetKey(KeyCode::LeftAlt);
    _inputState._keyLeftALTUp = Input::GetKeyUp(KeyCode::LeftAlt);
    _inputState._keyA = Input::GetKey(KeyCode::A);
    _inputState._keyAUp = Input::GetKeyUp(KeyCode::A);
}

// Without a camera this is a default ray, not a failure, and BrushGrassControl still casts it.
engine::Ray GrassGenerator::RealtimeRayHits() const {
    engine::Camera* cam = _cam.get();
    return cam ? cam->ScreenPointToRay(engine::Input::mousePosition()) : engine::Ray{};
}

// Order matters here: settings go to the materials, the brush is scaled, the mode is chosen, the
// terrain hit moves the brush, and only then does the height stroke use the brush's transform.
void GrassGenerator::BrushGrassControl(const std::function<engine::Ray()>& _action, const InputControlState& input,
                                       engine::Camera* drawCam) {
    // Only x and z follow the walker; y and w keep their values. This comes before the editing
    // check because the foot position is also needed while editing is off.
    if (engine::Transform* foot = _footPos.get()) {
        const Vector3 p = foot->position();
        _footP.x = p.x;
        _footP.z = p.z;
    }
    if (!_editorState) return;
    engine::Transform* terrain = _terrain.get();
    // Only the renderer is switched, not the object, so the terrain's collider can still be hit by
    // the brush ray while the terrain is hidden.
    if (terrain) {
        if (auto* r = terrain->gameObject()->GetComponent<engine::Renderer>()) r->set_enabled(_dispalyGrassTerrain);
    }
    if (_editorVector) {
        if (engine::LineRenderer* line = _lineRender.get(); line && _windVector) {
            const Vector3 points[2] = {{0, 0, 0}, _windVector->position()};
            line->SetPositions(points);
        }
    }
    const GrassShaderName& ids = GrassShaderName::Get();
    // These are the shared materials of the template and of the rebuilt grass, so one write here
    // changes all grass objects that use them.
    for (const auto& ref : _grassMats) {
        Material* m = ref.get();
        if (!m) continue;
        m->SetVector(ids.FootPos, _footP);
        m->SetMatrix(ids.TerrainCamMVP, _grassMatrix);
        // The arrow's position is read as the wind direction seen from the origin: x and z come
        // from the arrow, its height is ignored, and y and w stay those of `_windVec`. An arrow at
        // (5, 0, 5) with y and w at 0 has length 7.07 and gives (0.707, 0, 0.707, 0). An arrow at
        // the origin gives a near-zero length, which is not divided by. As this sits in the loop,
        // `_windVec` follows the arrow only while `_grassMats` holds a live material.
        if (engine::Transform* arrow = _windVector.get()) {
            const Vector3 a = arrow->position();
            engine::Vector4 w{a.x, _windVec.y, a.z, _windVec.w};
            const float len = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z + w.w * w.w);
            if (len > 1e-20f) w = {w.x / len, w.y / len, w.z / len, w.w / len};
            _windVec = w;
        }
        m->SetVector(ids.WindVector, _windVec);
        m->SetFloat(ids.GlobalWindFrequency_x, _globalWindFrequency_x);
        m->SetFloat(ids.WindIntensity_x, _windIntensity_x);
        m->SetFloat(ids.WindFrequency_x, _windFrequency_x);
        m->SetFloat(ids.GlobalWindFrequency_y, _globalWindFrequency_y);
        m->SetFloat(ids.WindIntensity_y, _windIntensity_y);
        m->SetFloat(ids.WindFrequency_y, _windFrequency_y);
        m->SetFloat(ids.CustomLight, _customLight ? 1.0f : 0.0f);
        m->SetVector(ids.CustomLightVector, _customLightVector);
        if (_realGrass) m->EnableKeyword(_realGrassKey);
        else m->DisableKeyword(_realGrassKey);
        // After the loop `_grassMat` is the last live material of the list.
        _grassMat = m;
    }
    if (engine::Transform* brush = _brushTrans.get()) brush->SetLocalScale({_brushSize, _brushSize, 1});
    if (Material* bm = _brushMat.get()) {
        bm->SetFloat("_Intensity", _brushIntensity);
        // The material keeps its values between frames, so both branches write the toggle and the
        // blend value; otherwise leaving exact height mode would have no effect. `_SureHeight` is
        // left as it was when the toggle is 0.
        if (_exactHeightState) {
            bm->SetFloat("_SureHeightToggle", 1);
            bm->SetFloat("_SureHeight", _exactHeight);
            bm->SetFloat("_DstBlend", 0);
        } else {
            bm->SetFloat("_SureHeightToggle", 0);
            bm->SetFloat("_DstBlend", 1);
        }
    }
    // The facing icon, drawn in the view's upper right corner.
    if (GameObject* icon = _grassVectorIcon.get()) {
        // The line starts at viewport (0.9, 0.7) and is 0.1 long, its angle running clockwise from
        // up: 0 degrees ends at (0.9, 0.8) and 90 degrees at (1.0, 0.7). The depth is 0.5 beyond
        // the near plane so that the line is not clipped.
        if (_grassVectorLine && drawCam) {
            if (auto* line = icon->GetComponent<engine::LineRenderer>()) {
                const float a = _grassVector * kDegToRad;
                const float z = drawCam->nearClipPlane() + 0.5f;
                const Vector3 points[2] = {drawCam->ViewportToWorldPoint({0.9f, 0.7f, z}),
                                           drawCam->ViewportToWorldPoint(
                                               {0.9f + 0.1f * std::sin(a), 0.7f + 0.1f * std::cos(a), z})};
                line->SetPositions(points);
                line->startWidth = 0.005f;
                line->endWidth = 0.001f;
            }
            icon->SetActive(true);
        } else {
            icon->SetActive(false);
        }
    }
    // This runs after the material loop, so a light direction computed here reaches the materials
    // on the next step.
    if (_customLight && _customLightAlert) CustomLightVector();
    // Seconds between two planted copies, going from `_timeMax` at density 0 down to `_timeMin` at
    // density 1. With the defaults, 0.5 gives 0.08 - 0.07 * 0.5 = 0.045.
    _time = _timeMax + (_timeMin - _timeMax) * std::clamp(_brushGrassDensity, 0.0f, 1.0f);
    // Later tests win when several switches are on: the wind arrow beats the height brush, which
    // beats the grass brush.
    _brushState = BrushState::Defualt;
    if (_drawGrass) _brushState = BrushState::Grass;
    if (_drawHeight) _brushState = BrushState::Height;
    if (_editorVector) _brushState = BrushState::WindVector;
    // Grows on each editing step and goes back to 0 only when GrowGrassFun passes its interval
    // check, so the first stroke after a pause plants at once.
    _timer += engine::Time::deltaTime();

    if (_action) {
        const engine::Ray ray = _action();
        const int mask = engine::LayerMask::GetMask({ColliderLayer});
        GameObject* terrainGo = terrain ? terrain->gameObject() : nullptr;
        // All hits are walked, since other colliders on the same layer can lie in front of the
        // grass terrain; only hits on the terrain object itself move the brush.
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, kRayLength, mask)) {
            if (!terrainGo || ObjectOf(hit) != terrainGo) continue;
            engine::Transform* brush = _brushTrans.get();
            if (brush) brush->SetPosition(hit.point + Vector3{0, 0.01f, 0});
            // The brush object's own renderer is disabled in SetGrassEnvironmentProperties, so the
            // preview has to be drawn again on every step, for `drawCam`.
            if (Material* dm = _displayBrushMat.get()) {
                dm->SetFloat("_Intensity", 0.5f);
                dm->SetFloat("_EdgeWide", 0.05f);
                dm->EnableKeyword("_GRASSBRUSH");
                dm->SetFloat("_DstBlend", 1);
                if (brush && _brushMesh)
                    engine::Graphics::DrawMesh(_brushMesh.get(), brush->localToWorldMatrix(), dm,
                                               engine::LayerMask::NameToLayer(DefalutLayer), drawCam);
            }
            if (_brushState == BrushState::Grass && !input._keyLeftALT) {
                // The flag starts true for each hit, and the delete step comes first so that
                // holding Ctrl can clear it before the grow step reads it.
                bool plant = true;
                DeleteGrassFun(input, hit.point, plant);
                GrowGrassFun(input, ray, hit.point, plant);
            }
        }
    }
    // Called once per step outside the hit loop, so it draws with the brush transform that the
    // loop has just updated, or with the earlier one when the ray misses the terrain.
    BrushHeightModeControl(input, drawCam);
}

void GrassGenerator::DeleteGrassFun(const InputControlState& input, Vector3 hit, bool& plant) {
    if (!input._mouseLeft) return;
    if (input._keyLeftCTRL) {
        plant = false;
        // Half the side of the erased square; height is ignored. Size 1 and ratio 0.1 erase within
        // 0.1 of the hit on x and z, twice the distance over which GrowGrassFun scatters.
        const float reach = _brushRatio * _brushSize;
        // Walking from the end keeps the indices still to be visited valid when an entry is
        // erased.
        for (size_t i = _gos.size(); i-- > 0;) {
            GameObject* go = _gos[i].get();
            if (!go) continue;
            const Vector3 p = go->transform()->position();
            if (std::fabs(p.x - hit.x) <= reach && std::fabs(p.z - hit.z) <= reach) {
                _gos.erase(_gos.begin() + static_cast<std::ptrdiff_t>(i));
                engine::Object::Destroy(go);
            }
        }
    }
    if (input._keyLeftCTRLUp) plant = true;
}

void GrassGenerator::GrowGrassFun(const InputControlState& input, const engine::Ray& ray, Vector3 hit, bool plant) {
    if (!input._mouseLeft || !plant) return;
    // The density test comes before the timer, so an overfull spot is thinned on every step of a
    // held stroke and not just when a copy is due.
    if (DensityCheckKeep(hit)) return;
    if (_timer < _time) return;
    _timer = 0;
    GameObject* templ = _grass.get();
    if (!templ) return;
    auto* go = dynamic_cast<GameObject*>(engine::Instantiate(templ));
    if (!go) return;
    ChangeGOShadowState(go);
    _gos.emplace_back(go);
    engine::Transform* t = go->transform();
    t->SetRotation(engine::Quaternion());
    // The base facing is measured from +X towards +Z: 0 degrees looks along +X, 90 along +Z.
    // LookAt needs a point, hence the copy's own position plus the direction.
    const float g = _grassVector * kDegToRad;
    t->LookAt(t->position() + Vector3{std::cos(g), 0, std::sin(g)});
    // Half the range to either side of the base facing: 360 allows any heading, 0 keeps the base
    // facing exactly.
    t->Rotate({0, engine::Random::Range(-_grassVectorRange / 2, _grassVectorRange / 2), 0});
    // Copies land within this distance of the hit on x and z: size 1 and ratio 0.1 give 0.05.
    const float spread = _brushRatio * _brushSize / 2;
    Vector3 pos{hit.x + engine::Random::Range(-spread, spread), hit.y, hit.z + engine::Random::Range(-spread, spread)};
    // The scattered spot is projected onto `_terrainMotor` along the view direction, not straight
    // down. The ray starts 100 units back towards the viewer so that ground lying in front of the
    // spot is also found.
    if (_heightTerrain && _terrainMotor) {
        Vector3 dir = ray.direction;
        const float len = dir.Magnitude();
        if (len > 1e-20f) dir = dir / len;
        const engine::Ray down{pos - dir * 100.0f, dir};
        const int mask = engine::LayerMask::GetMask({ColliderLayer});
        Vector3 snapped{0, 0, 0};
        for (const engine::RaycastHit& h : engine::Physics::RaycastAll(down, kRayLength, mask)) {
            if (ObjectOf(h) == _terrainMotor.get()) {
                snapped = h.point;
                break;
            }
        }
        pos = snapped;
    }
    t->SetPosition(pos);
    if (engine::Transform* parents = _parents.get()) t->SetParent(parents, true);
}

// The square tested is always 1 x 1 unit (0.5 to each side), whatever the brush size. Below
// `_grassDensity` nothing is removed and the result is false. At exactly the density nothing is
// removed either, but the result is true and stops planting.
bool GrassGenerator::DensityCheckKeep(Vector3 point) {
    _perAeraGos.clear();
    for (const auto& ref : _gos) {
        GameObject* go = ref.get();
        if (!go) continue;
        const Vector3 p = go->transform()->position();
        if (std::fabs(p.x - point.x) <= 0.5f && std::fabs(p.z - point.z) <= 0.5f) _perAeraGos.push_back(ref);
    }
    const int count = static_cast<int>(_perAeraGos.size());
    if (count < _grassDensity) {
        _perAeraGos.clear();
        return false;
    }
    // One draw per surplus object. A repeated pick is not added twice, so a pass can remove fewer
    // than the surplus: with 8 found and density 5, picks 2, 2 and 4 remove two and leave 6, and
    // the next call goes on from there.
    for (int k = 0; k < count - _grassDensity; ++k) {
        // An index from 0 to count - 2 (the last found is never picked).
        const int top = std::max(count - 2, 0);
        // The float range is cut to an integer. With 8 found, `top` is 6 and values from 0 to 7
        // give 0 to 6; the clamp catches a draw of exactly 7.
        int index = static_cast<int>(engine::Random::Range(0, static_cast<float>(top) + 1.0f));
        index = std::clamp(index, 0, top);
        GameObject* picked = _perAeraGos[static_cast<size_t>(index)].get();
        if (!picked) continue;
        bool already = false;
        for (const auto& d : _deleteGos) already = already || d.get() == picked;
        if (!already) _deleteGos.emplace_back(picked);
    }
    // Removal waits until all picks are made, because the indices refer to `_perAeraGos` as it was
    // gathered. Each object leaves both lists before it is destroyed.
    for (const auto& ref : _deleteGos) {
        GameObject* go = ref.get();
        if (!go) continue;
        EraseObject(_gos, go);
        EraseObject(_perAeraGos, go);
        engine::Object::Destroy(go);
    }
    _deleteGos.clear();
    _perAeraGos.clear();
    return true;
}

// Paints into the height texture through `_terrainCam`; the camera passed in is not used. Alt
// suspends the whole step, as it does for the grass brush.
void GrassGenerator::BrushHeightModeControl(const InputControlState& input, engine::Camera*) {
    if (_brushState != BrushState::Height || input._keyLeftALT) return;
    if (input._keyA) {
        for (const auto& m : _grassMats)
            if (Material* mat = m.get()) mat->SetFloat("_HeightControl", 0);
    }
    if (input._keyAUp) {
        for (const auto& m : _grassMats)
            if (Material* mat = m.get()) mat->SetFloat("_HeightControl", 1);
    }
    Material* bm = _brushMat.get();
    // The material holds this state between steps, so Ctrl sets it while held and its release sets
    // it back to 0.
    if (bm && input._keyLeftCTRL) bm->SetFloat("_STATE", 2);
    if (bm && input._keyLeftCTRLUp) bm->SetFloat("_STATE", 0);
    // The stroke is drawn on the brush texture layer for the terrain camera, whose target
    // syncRealTime2EditorHeightTexure sets to `_heightRT`. The preview uses a separate material,
    // so the keyword turned off here does not affect it.
    if (input._mouseLeft && bm) {
        bm->DisableKeyword("_GRASSBRUSH");
        if (engine::Transform* brush = _brushTrans.get(); brush && _brushMesh)
            engine::Graphics::DrawMesh(_brushMesh.get(), brush->localToWorldMatrix(), bm,
                                       engine::LayerMask::NameToLayer(BrushTexLayer), _terrainCam.get());
    }
}

// Children found by name replace the refs already set, while a name that is not found leaves its
// ref alone. Run this before ConfigWindVector and RenewGrassVectorIcon, which use the arrow and
// renderer found here.
void GrassGenerator::SetGrassEnvironmentProperties() {
    GameObject* env = _grassEnvironment.get();
    if (!env) return;
    engine::Transform* root = env->transform();
    auto child = [root](const char* name) { return root->Find(name); };
    if (auto* t = child("GrassParents")) _parents = t;
    if (auto* t = child("GrassTerrain")) _terrain = t;
    if (auto* t = child("GrassCam")) _terrainCam = t->gameObject()->GetComponent<engine::Camera>();
    if (auto* t = child("DisplayTex")) _dislayTex = t;
    if (auto* t = child("WindVectorMat")) _windVectorRender = t->gameObject()->GetComponent<engine::Renderer>();
    if (auto* t = child("Brush")) _brushTrans = t;
    if (auto* t = child("WindVector")) _windVector = t;
    if (auto* t = child("RebuildPrefabParent")) _rebuildPrefabParents = t;
    if (engine::Camera* tc = _terrainCam.get()) tc->set_depthTextureMode(engine::DepthTextureNone);
    if (engine::Transform* brush = _brushTrans.get()) {
        if (auto* r = brush->gameObject()->GetComponent<engine::Renderer>()) r->set_enabled(false);
        // The mesh is kept because both the preview and the height stroke draw it directly.
        if (auto* f = brush->gameObject()->GetComponent<engine::MeshFilter>()) _brushMesh = f->sharedMesh();
    }
}

void GrassGenerator::ConfigWindVector() {
    engine::Transform* arrow = _windVector.get();
    if (!arrow) return;
    arrow->gameObject()->SetActive(false);
    // This start position is also the start wind: BrushGrassControl normalises it to about (0.707,
    // 0, 0.707).
    arrow->SetPosition({5, 0, 5});
    arrow->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::LineRenderer* line = arrow->gameObject()->GetComponent<engine::LineRenderer>();
    _lineRender = line;
    Material* mat = nullptr;
    // The renderer's shared material is used and changed in place; a new one is made only when
    // there is no renderer or it has no such material.
    if (engine::Renderer* r = _windVectorRender.get()) mat = dynamic_cast<Material*>(r->sharedMaterial());
    if (!mat) {
        mat = static_cast<Material*>(engine::KeepAsset(std::make_shared<Material>("vaskor/Grass/WindVector")));
    }
    _windVectorMat = mat;
    if (line) {
        line->set_sharedMaterial(mat);
        line->startWidth = 0.2f;
        line->endWidth = 0.05f;
        line->startColor = engine::Color(1, 0, 0, 1);
        line->endColor = engine::Color(1, 0, 0, 1);
        line->alignment = engine::LineAlignment::View;
    }
    mat->renderQueue = 5000;
}

// The icon is a copy of the wind arrow, taken for its line renderer, so the arrow should be
// configured first. The old icon is destroyed at once, leaving a single one under the environment.
void GrassGenerator::RenewGrassVectorIcon() {
    GameObject* env = _grassEnvironment.get();
    engine::Transform* arrow = _windVector.get();
    if (!env || !arrow) return;
    if (GameObject* old = _grassVectorIcon.get()) engine::Object::DestroyImmediate(old);
    auto* icon = dynamic_cast<GameObject*>(engine::Instantiate(arrow->gameObject()));
    if (!icon) return;
    icon->set_name("GrassVector");
    icon->SetActive(false);
    icon->transform()->SetParent(env->transform(), true);
    _grassVectorIcon = icon;
}

void GrassGenerator::DispalyEditorContent(bool ttt) {
    try {
        for (engine::Transform* t : {_parents.get(), _terrain.get(), _dislayTex.get(), _brushTrans.get()})
            if (t) t->gameObject()->SetActive(ttt);
        // Hiding also hides the arrow, but showing does not bring it back; ControlWindVector does
        // that from `_editorVector`.
        if (!ttt) {
            if (engine::Transform* arrow = _windVector.get()) arrow->gameObject()->SetActive(false);
        }
    } catch (const std::exception&) {
        engine::Debug::Log(grass_text::kDisplayError);
    }
}

// True means running and false means editing. Leaving editing only hides the planted objects, so
// on return they are still there and syncRealTime2EditorGOs does not build them again.
void GrassGenerator::StateChange(bool _state) {
    if (_state) {
        _editorState = false;
        DispalyEditorContent(false);
        return;
    }
    _editorState = true;
    DispalyEditorContent(true);
    syncRealTime2EditorGOs();
    syncRealTime2EditorHeightTexure();
}

// Compared by pointer, so a material shared by many grass objects is listed once and written once
// per step.
void GrassGenerator::AddGrassMaterial(Material* m) {
    if (!m) return;
    for (const auto& have : _grassMats)
        if (have.get() == m) return;
    _grassMats.emplace_back(m);
}

void GrassGenerator::AddGrassMaterials(GameObject* root) {
    for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true))
        for (engine::Object* o : r->sharedMaterials()) AddGrassMaterial(dynamic_cast<Material*>(o));
}

// The scale is taken even when the template is unchanged, so an edited template scale is picked
// up. Materials of earlier templates stay listed, as their planted copies may still be in the
// scene.
void GrassGenerator::SetGrassTargetPrefab(GameObject* _prefab) {
    if (_prefab) _grassScale = _prefab->transform()->localScale();
    if (!_prefab || _grass.get() == _prefab) return;
    _grass = _prefab;
    AddGrassMaterials(_prefab);
}

void GrassGenerator::ControlWindVector() {
    if (engine::Transform* arrow = _windVector.get()) arrow->gameObject()->SetActive(_editorVector);
}

void GrassGenerator::SetBrushLayer(const std::string& _layer) {
    engine::Transform* brush = _brushTrans.get();
    if (!brush) return;
    // An unknown name has no layer (-1): the brush keeps the one it has.
    const int layer = engine::LayerMask::NameToLayer(_layer);
    if (layer < 0) {
        engine::Debug::LogError("Grass brush: no layer named \"" + _layer + "\"");
        return;
    }
    brush->gameObject()->set_layer(layer);
}

void GrassGenerator::SetBrushTex(engine::Texture2D* _tex) {
    _brushTex = _tex;
    if (Material* bm = _brushMat.get()) bm->SetTexture("_MainTex", _tex);
    if (Material* dm = _displayBrushMat.get()) dm->SetTexture("_MainTex", _tex);
}

// GrowGrassFun sets no scale on its copies; this call applies `_grassScale` to all tracked
// objects.
void GrassGenerator::AlertGosScale() {
    for (const auto& ref : _gos)
        if (GameObject* go = ref.get()) go->transform()->SetLocalScale(_grassScale);
}

void GrassGenerator::SyncShadowState() {
    for (const auto& ref : _gos)
        if (GameObject* go = ref.get()) ChangeGOShadowState(go);
}

void GrassGenerator::ChangeGOShadowState(GameObject* _go) const {
    if (!_go) return;
    // Covers renderers on the object itself, not those on its children.
    for (engine::Renderer* r : _go->GetComponents<engine::Renderer>()) {
        r->set_shadowCastingMode(_castShadow ? engine::Renderer::ShadowCastingMode::TwoSided
                                             : engine::Renderer::ShadowCastingMode::Off);
        r->set_receiveShadows(_receiveShadow);
    }
}

void GrassGenerator::SetShaderFloatProperty(int _name, float _value) {
    // An id of 0 or less counts as no property and is ignored.
    if (_name <= 0) return;
    for (const auto& m : _grassMats)
        if (Material* mat = m.get()) mat->SetFloat(_name, _value);
}

void GrassGenerator::SetShaderTextureProperty(int _name, engine::Texture2D* _value) {
    if (_name <= 0) return;
    for (const auto& m : _grassMats)
        if (Material* mat = m.get()) mat->SetTexture(_name, _value);
}

// Grass objects are destroyed, but materials are only dropped from the list, since they belong to
// the template or the asset.
void GrassGenerator::ClearListData() {
    _grassMats.clear();
    DestroyAll(_gos);
    DestroyAll(_deleteGos);
    DestroyAll(_perAeraGos);
}

void GrassGenerator::syncRealTime2EditorGOs() {
    engine::Transform* parents = _parents.get();
    // Rebuilds only when nothing is planted and nothing is tracked; otherwise every placement
    // would appear twice.
    if ((parents && parents->childCount() > 0) || !_gos.empty()) return;
    GrassInstanceMetaData* meta = _GrassInstanceMetaData.get();
    if (!meta) return;
    const Vector3 parentScale = parents ? parents->lossyScale() : Vector3{1, 1, 1};
    // A zero divisor returns the dividend, so a flat axis or a parent scale of 0 gives no
    // infinity.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    for (const auto& batch : meta->_metaDataList) {
        if (!batch) continue;
        for (const engine::Matrix4x4& m : batch->_positions) {
            GameObject* go = GameObject::Create("Grass_" + std::to_string(rebuiltCount_++));
            auto* filter = go->AddComponent<engine::MeshFilter>();
            filter->set_sharedMesh(batch->_mesh.get());
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->set_sharedMaterial(batch->_mat.get());
            ChangeGOShadowState(go);
            engine::Transform* t = go->transform();
            t->SetPosition(m.GetPosition());
            // The first three columns are the object's axes multiplied by its scale, so their
            // lengths are the scale: a column (0, 0, 2) means 2. The third column is forward and
            // the second is up, each divided by its length before the rotation is built.
            const Vector3 c0{m.m[0][0], m.m[1][0], m.m[2][0]}, c1{m.m[0][1], m.m[1][1], m.m[2][1]},
                c2{m.m[0][2], m.m[1][2], m.m[2][2]};
            const Vector3 scale{c0.Magnitude(), c1.Magnitude(), c2.Magnitude()};
            t->SetRotation(engine::Quaternion::LookRotation(c2 * divide(1, scale.z), c1 * divide(1, scale.y)));
            // World scale is turned into local scale: 2 under a parent scaled by 4 becomes 0.5.
            // After the loops `_grassScale` holds the value of the last placement.
            _grassScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
            // The parent is set before the local scale, because attaching can rewrite the local
            // scale.
            if (parents) t->SetParent(parents, true);
            t->SetLocalScale(_grassScale);
            if (_heightTerrain) ResetGrassPosition(go, t->position());
            _gos.emplace_back(go);
            AddGrassMaterial(batch->_mat.get());
        }
    }
}

// Casts straight down from 600 units above the target, so ground higher than the target is found
// too. A hit on `_terrainMotor` sets the position and resets the rotation to identity; with no
// such hit the object keeps both.
void GrassGenerator::ResetGrassPosition(GameObject* _go, Vector3 _targetPos) {
    if (!_terrainMotor || !_go) return;
    const engine::Ray down{_targetPos + Vector3{0, 600, 0}, Vector3{0, -1, 0}};
    const int mask = engine::LayerMask::GetMask({ColliderLayer});
    for (const engine::RaycastHit& h : engine::Physics::RaycastAll(down, kRayLength, mask)) {
        if (ObjectOf(h) != _terrainMotor.get()) continue;
        _go->transform()->SetPosition(h.point);
        _go->transform()->SetRotation(engine::Quaternion());
        return;
    }
}

// Loads the baked heights into the live texture so that strokes continue from them. Only the first
// batch's height texture is read, and with no texture there the global and the camera target are
// still set.
void GrassGenerator::syncRealTime2EditorHeightTexure() {
    engine::RenderTexture* rt = _heightRT.get();
    GrassInstanceMetaData* meta = _GrassInstanceMetaData.get();
    if (!rt || !meta || meta->_metaDataList.empty() || !meta->_metaDataList.front()) return;
    if (engine::Texture2D* height = meta->_metaDataList.front()->_heightTexture.get())
        engine::Graphics::Blit(height, rt);
    engine::ShaderGlobals::SetGlobalTexture("_HeightTex", rt);
    if (engine::Camera* tc = _terrainCam.get()) tc->set_targetTexture(rt);
}

// The gizmo's parts are made on first use and kept. A part lost in between is made again on the
// next call.
void GrassGenerator::CustomLightVector() {
    GameObject* env = _grassEnvironment.get();
    if (!_coneMesh) _coneMesh = CreatConeMesh();
    if (!_lightGO) _lightGO = GameObject::Create("Light Vector");
    if (!_coneGO) {
        // The cube template only supplies a mesh filter and a renderer: its mesh is replaced by
        // the cone, and its box collider is removed at once.
        if (const engine::Prefab* cube = engine::Primitives::GetTemplate("Cube")) {
            GameObject* cone = cube->Instantiate();
            if (auto* f = cone->GetComponent<engine::MeshFilter>()) f->set_sharedMesh(_coneMesh.get());
            if (auto* r = cone->GetComponent<engine::Renderer>()) r->set_sharedMaterial(_lightMat.get());
            if (auto* box = cone->GetComponent<engine::BoxCollider>()) engine::Object::DestroyImmediate(box);
            _coneGO = cone;
        }
    }
    if (!_cylinderGO) {
        if (const engine::Prefab* cyl = engine::Primitives::GetTemplate("Cylinder")) {
            GameObject* c = cyl->Instantiate();
            if (auto* r = c->GetComponent<engine::Renderer>()) r->set_sharedMaterial(_lightMat.get());
            _cylinderGO = c;
        }
    }
    GameObject* light = _lightGO.get();
    GameObject* cone = _coneGO.get();
    GameObject* cylinder = _cylinderGO.get();
    // If a template is not available the parts stay unparented and `_customLightVector` keeps its
    // last value.
    if (!light || !cone || !cylinder) return;
    if (env) light->transform()->SetParent(env->transform(), true);
    cylinder->transform()->SetParent(light->transform(), true);
    cone->transform()->SetParent(cylinder->transform(), true);
    // Local values are written after parenting on every call, since attaching can change them.
    cone->transform()->SetLocalPosition({0, 1, 0});
    cone->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    cylinder->transform()->SetLocalScale({0.1f, 1, 0.1f});
    const engine::Vector4 l = _lightLocalVector;
    // The local vector is negated and has w = 0, so the matrix turns and scales it without adding
    // the position. With the default (0, 1, 0, 0) and an unrotated, unscaled parent chain the
    // result is (0, -1, 0, 0).
    _customLightVector = cylinder->transform()->localToWorldMatrix() * engine::Vector4(-l.x, -l.y, -l.z, -l.w);
}

// Vertex 0 is the base centre, 1 to 18 the base ring, 19 to 36 the same ring again for the side,
// and 37 the apex. The ring is doubled so that base and side do not share normals, which keeps the
// rim sharp.
engine::Mesh* GrassGenerator::CreatConeMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_name("Cone");
    mesh->vertices.resize(38);
    mesh->uv.resize(38);
    mesh->vertices[0] = {0, 0, 0};
    mesh->uv[0] = {0.5f, 0.5f};
    mesh->vertices[37] = {0, 1, 0};
    mesh->uv[37] = {0.5f, 0.5f};
    for (int k = 1; k <= 18; ++k) {
        // Steps of 20 degrees: k = 1 is at 20 degrees and k = 18 closes the circle at 360, which
        // is (0.5, 0, 0).
        const float a = 20.0f * static_cast<float>(k) * kDegToRad;
        const Vector3 p{0.5f * std::cos(a), 0, 0.5f * std::sin(a)};
        const engine::Vector2 t{0.5f * std::cos(a) + 0.5f, 0.5f * std::sin(a) + 0.5f};
        mesh->vertices[static_cast<size_t>(k)] = p;
        mesh->vertices[static_cast<size_t>(k + 18)] = p;
        mesh->uv[static_cast<size_t>(k)] = t;
        mesh->uv[static_cast<size_t>(k + 18)] = t;
    }
    std::vector<int> tris;
    // The last triangle of each fan wraps to the start of its ring: {0, 18, 1} for the base and
    // {37, 19, 36} for the side. The side lists its ring vertices in the opposite order so that
    // both surfaces face outwards.
    for (int k = 1; k <= 18; ++k) tris.insert(tris.end(), {0, k, k + 1 == 19 ? 1 : k + 1});
    for (int k = 19; k <= 36; ++k) tris.insert(tris.end(), {37, k + 1 == 37 ? 19 : k + 1, k});
    mesh->SetTriangles(tris, 0);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    // Tangents are computed from the normals and the uvs, so this has to come last.
    mesh->RecalculateTangents();
    return static_cast<engine::Mesh*>(engine::KeepAsset(mesh));
}

// Each gizmo part is destroyed through its own ref, because the parts are not parented to one
// another when CustomLightVector returned early. Planted grass and `_brushMat` are not touched
// here.
void GrassGenerator::ReleaseTools() {
    for (engine::Ref<GameObject>* r : {&_lightGO, &_coneGO, &_cylinderGO, &_grassVectorIcon})
        if (GameObject* go = r->get()) engine::Object::Destroy(go);
    if (engine::Mesh* m = _coneMesh.get()) engine::Object::Destroy(m);
    if (Material* m = _displayBrushMat.get()) engine::Object::Destroy(m);
}

}  // namespace vaskor::worldmap::grass
