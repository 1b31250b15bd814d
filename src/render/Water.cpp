/*
 * Renders planar reflections for a water surface and registers it for screen capture when
 * refraction is on. A level change runs init, which resolves the material and its feature flags,
 * and then clearRT, which frees whatever the new level turned off. While the water is being drawn,
 * OnWillRenderObject renders the main camera's mirror image into a texture and puts it on the
 * material. Cameras and textures are kept per source camera in mReflections, and they are released
 * when the water goes out of view, its source camera dies or Clear runs.
 */
#include "render/Water.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/LayerMask.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/Renderer.h"
#include "render/CaptureScreen.h"
#include "render/QualityUnits.h"
#include "render/cameras/CameraManager.h"

namespace vaskor::render {

namespace {

struct ShaderPropertyIDs {
    int LightDir = engine::Shader::PropertyToID("_LightDir");
    int LightColor = engine::Shader::PropertyToID("_LightColor");
    int RuntimeReflectionEnable = engine::Shader::PropertyToID("_RuntimeReflectionEnable");
    int RuntimeReflectionTex = engine::Shader::PropertyToID("_RuntimeReflectionTex");
    int StaticReflectionEnable = engine::Shader::PropertyToID("_StaticReflectionEnable");
    int RuntimeRefractionEnable = engine::Shader::PropertyToID("_RuntimeRefractionEnable");
};
// The ids are resolved at the first call instead of during static initialisation, when the engine
// may not be ready.
const ShaderPropertyIDs& Ids() {
    static const ShaderPropertyIDs ids;
    return ids;
}

bool IsMetal() { return engine::SystemInfo::Get().graphicsDeviceType == "Metal"; }

constexpr engine::Vector3 kNormal{0, 1, 0};

}  // namespace

// This is a layer index, or negative when the layer does not exist, whereas ReflectionLayer
// returns a bit mask. The two cannot be combined without a shift.
int Water::WaterLayer() {
    static const int layer = engine::LayerMask::NameToLayer("Water");
    return layer;
}

int Water::ReflectionLayer() {
    static const int mask = engine::LayerMask::GetMask("Reflection");
    return mask;
}

void Water::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("ClipPlaneOffset"); it != fields.end() && it->is_number()) ClipPlaneOffset = it->get<float>();
}

// Levels 0 and 1 turn reflection off; it needs level 2 or higher as well as the material's own
// flag.
bool Water::ReflectionEnabled() const { return m_Material && QualityLevel() > 1 && m_RuntimeReflectionEnable; }

bool Water::RefractionEnabled() const {
    return !IsMetal() && m_Material && QualityLevel() > 1 && m_RuntimeRefractionEnable;
}

// The reflection camera masks out this layer, so moving the object onto it keeps the water from
// being drawn into its own reflection.
void Water::Start() {
    const int layer = WaterLayer();
    if (engine::GameObject* go = gameObject(); go && layer >= 0 && go->layer() != layer) go->set_layer(layer);
}

// The order matters: clearRT asks ReflectionEnabled and RefractionEnabled, which read the level
// stored by the base class and the flags filled in by init. Passing false twice keeps the
// resources of effects that remain on.
void Water::set_QualityLevel(int32_t level) {
    QualityFeatureUnitBase::set_QualityLevel(level);
    init();
    clearRT(false, false);
}

// The material part runs until a fitting material is found, and again after Clear. The light part
// runs on each call, so a level change also refreshes the light's direction and colour.
void Water::init() {
    if (!m_Material) {
        m_RuntimeReflectionEnable = m_RuntimeRefractionEnable = m_StaticReflectionEnable = false;
        auto* renderer = GetComponent<engine::MeshRenderer>();
        if (!renderer || !renderer->sharedMaterial()) return;
        engine::Material* m = nullptr;
        if (engine::Engine::IsRunning()) {
            m = renderer->material();
            // The instance is recorded before the shader check, so Clear can destroy it even when
            // the shader turns out not to match.
            mOwnMaterial = engine::Ref<engine::Material>(m);
        } else {
            m = dynamic_cast<engine::Material*>(renderer->sharedMaterial());
        }
        engine::Shader* shader = m ? m->shader() : nullptr;
        if (!shader || shader->name() != ShaderName) {
            m_Material.reset();
            return;
        }
        m_Material = engine::Ref<engine::Material>(m);
        const ShaderPropertyIDs& ids = Ids();
        m_RuntimeReflectionEnable = m->GetFloat(ids.RuntimeReflectionEnable) == 1.0f;
        m_RuntimeRefractionEnable = m->GetFloat(ids.RuntimeRefractionEnable) == 1.0f;
        m_StaticReflectionEnable = m->GetFloat(ids.StaticReflectionEnable) == 1.0f;
    }
    engine::Material* m = m_Material.get();
    engine::Light* light = Light.get();
    // A light found by name is not stored, so the search is repeated at the next init. With no
    // light, the material keeps its previous light values.
    if (!light) {
        engine::GameObject* go = engine::GameObject::Find(LightName);
        light = go ? go->GetComponent<engine::Light>() : nullptr;
        if (!light) return;
    }
    const engine::Vector3 f = light->transform()->forward();
    m->SetVector(Ids().LightDir, {-f.x, -f.y, -f.z, 0});
    m->SetColor(Ids().LightColor, light->color);
}

// The camera being rendered is ignored; both effects work from the manager's main camera.
void Water::OnWillRenderObject(engine::Camera&) {
    if (!m_Material) return;
    if (ReflectionEnabled()) DrawReflection();
    if (RefractionEnabled()) DrawRefraction();
}

// The resources come back with the next draw: a new entry has no stored matrix, so its first
// reflection is rendered even if the camera stood still.
void Water::OnBecameInvisible() { clearRT(true, true); }

void Water::DrawRefraction() {
    engine::Camera* main = CameraManager::Instance().Main();
    if (!main) return;
    CaptureScreen::Instance().Register(this, main);
}

// An entry whose source camera is gone can no longer be matched, so its texture and camera object
// are destroyed before it is erased.
void Water::DropDeadCameras() {
    std::erase_if(mReflections, [](Reflection& e) {
        if (e.source.get()) return false;
        Release(e);
        return true;
    });
}

// The returned reference points into the vector and holds only until an entry is added or erased.
// That is why DrawReflection drops dead entries before calling this.
Water::Reflection& Water::EntryOf(engine::Camera& source) {
    for (Reflection& e : mReflections)
        if (e.source.get() == &source) return e;
    if (mReflections.capacity() == 0) mReflections.reserve(4);
    Reflection& e = mReflections.emplace_back();
    e.source = engine::Ref<engine::Camera>(&source);
    return e;
}

void Water::DrawReflection() {
    engine::Camera* main = CameraManager::Instance().Main();
    if (!main) return;
    DropDeadCameras();
    Reflection& entry = EntryOf(*main);
    engine::Camera* reflection = GetReflectionCamera(*main, entry);
    // A null here usually means the view has not changed, and the texture already on the material
    // stays in use.
    if (!reflection) return;
    engine::RenderTexture* texture = GetReflectionTexture(*main, entry);
    if (!texture) return;
    reflection->set_targetTexture(texture);
    // Mirroring reverses the winding of triangles, so culling is inverted for this render. The
    // previous value is restored, not assumed to be false, because the state is global.
    const bool culling = engine::GL::invertCulling();
    engine::GL::set_invertCulling(true);
    if (!reflection->orthographic()) reflection->Render();
    engine::GL::set_invertCulling(culling);
    if (engine::Material* m = m_Material.get()) m->SetRenderTexture(Ids().RuntimeReflectionTex, texture);
}

engine::Camera* Water::GetReflectionCamera(engine::Camera& source, Reflection& entry) {
    const engine::Matrix4x4 toWorld = source.cameraToWorldMatrix();
    if (entry.hasMatrix) {
        // All 16 matrix elements are compared exactly, so even the smallest movement or rotation
        // counts as a change.
        const bool same = std::equal(&toWorld.m[0][0], &toWorld.m[0][0] + 16, &entry.sourceToWorld.m[0][0]);
        if (!m_Dirty && same) return nullptr;  // the last texture stays on the material
        // Never cleared (as built): after the first movement of a known
        // camera every frame renders.
        if (!same) m_Dirty = true;
    }
    entry.sourceToWorld = toWorld;
    entry.hasMatrix = true;

    engine::Camera* camera = entry.camera.get();
    if (!camera) {
        engine::GameObject* go = engine::GameObject::Create("_RefrectionCamera_" + source.gameObject()->name());
        go->set_hideFlags(engine::HideFlags::HideAndDontSave);
        camera = go->AddComponent<engine::Camera>();
        camera->set_hideFlags(engine::HideFlags::HideAndDontSave);
        // A disabled camera is not rendered by the engine on its own; it draws only through the
        // explicit Render call in DrawReflection.
        camera->set_enabled(false);
        camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(m_StaticReflectionEnable ? engine::Color::white() : engine::Color::black());
        camera->CopyLensFrom(source);
        const int water = WaterLayer();
        // For a water index of 4, bit 16 is cleared from the mask. A negative index must not reach
        // the shift, which would be undefined.
        camera->set_cullingMask(water >= 0 ? (ReflectionLayer() & ~(1 << water)) : ReflectionLayer());
        // Sitting on the camera's object, this component turns shadows off just for the reflection
        // render.
        go->AddComponent<WaterDisableShadow>();
        entry.camera = engine::Ref<engine::Camera>(camera);
    }

    namespace rf = engine::reflection;
    // The plane takes its height from the object's position and its normal is fixed to world up,
    // so tilting the water object does not tilt the reflection.
    const engine::Vector3 p = transform()->position();
    const engine::Matrix4x4 r = rf::ReflectionMatrix(rf::PlaneThrough(p, kNormal, ClipPlaneOffset));
    // Points are mirrored first and then taken through the source's view. With water at height 2
    // and no offset, a point at height 5 is seen as if at -1.
    camera->set_worldToCameraMatrix(source.worldToCameraMatrix() * r);
    // The plane is expressed in the mirrored camera's space, so the matrix must be set first. The
    // oblique projection uses it as the near plane, which cuts off geometry below the water that
    // would otherwise show in the reflection.
    const engine::Vector4 clip = rf::CameraSpacePlane(camera->worldToCameraMatrix(), p, kNormal, 1.0f, ClipPlaneOffset);
    camera->set_projectionMatrix(rf::ObliqueProjection(source.projectionMatrix(), clip));
    engine::Transform* t = camera->transform();
    t->SetEulerAngles(source.transform()->eulerAngles());
    t->SetPosition(r.MultiplyPoint3x4(source.transform()->position()));
    return camera;
}

engine::RenderTexture* Water::GetReflectionTexture(engine::Camera& source, Reflection& entry) {
    // Sized from the source camera, and made again when its pixel size
    // changed (a resolution switch would otherwise keep the old size).
    const int w = std::max(1, source.pixelWidth() >> TextureSizeOffset);
    // Each step of TextureSizeOffset halves the size: 1920 by 1080 becomes 480 by 270 at an offset
    // of 2. The lower bound of 1 keeps a tiny view from asking for an empty texture.
    const int h = std::max(1, source.pixelHeight() >> TextureSizeOffset);
    engine::RenderTexture* texture = entry.texture.get();
    if (texture && (texture->width() != w || texture->height() != h)) {
        // The camera lets go of the old texture before it is destroyed.
        if (engine::Camera* c = entry.camera.get()) c->set_targetTexture(nullptr);
        engine::Object::Destroy(texture);
        texture = nullptr;
    }
    if (texture) return texture;
    texture = engine::RenderTexture::New(w, h, 24, engine::RenderTextureFormat::ARGB32);
    if (!texture) return nullptr;
    texture->set_hideFlags(engine::HideFlags::HideAndDontSave);
    texture->set_name(entry.camera.get() ? entry.camera->gameObject()->name() + " Water_Reflection" : " Water_Reflection");
    texture->set_antiAliasing(1);
    texture->set_useMipMap(false);
    texture->Create();
    entry.texture = engine::Ref<engine::RenderTexture>(texture);
    return texture;
}

// The references in the entry are left as they are, so callers must remove the entry afterwards.
// Destroying the game object takes the camera and its shadow switch with it.
void Water::Release(Reflection& e) {
    if (engine::RenderTexture* t = e.texture.get()) engine::Object::Destroy(t);
    if (engine::Camera* c = e.camera.get()) engine::Object::Destroy(c->gameObject());
}

void Water::clearRT(bool forceClearReflection, bool forceClearRefraction) {
    if (forceClearReflection || !ReflectionEnabled()) {
        for (Reflection& e : mReflections) Release(e);
        mReflections.clear();
    }
    // The instance check keeps a clean-up from creating the capture object merely to unregister
    // from it.
    if ((forceClearRefraction || !RefractionEnabled()) && CaptureScreen::HasInstance())
        CaptureScreen::Instance().UnRegister(this);
}

void Water::Clear() {
    clearRT(true, true);
    // The renderer's own material was made for this water.
    if (engine::Material* m = mOwnMaterial.get()) engine::Object::Destroy(m);
    mOwnMaterial.reset();
    // With the material reference empty, both effects count as disabled and a later init resolves
    // everything afresh.
    m_Material.reset();
}

engine::Camera* Water::ReflectionCameraOf(const engine::Camera* source) const {
    for (const Reflection& e : mReflections)
        if (e.source.get() == source) return e.camera.get();
    return nullptr;
}

engine::RenderTexture* Water::ReflectionTextureOf(const engine::Camera* source) const {
    for (const Reflection& e : mReflections)
        if (e.source.get() == source) return e.texture.get();
    return nullptr;
}

}  // namespace vaskor::render
