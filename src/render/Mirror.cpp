/*
 * Draws the mirrored scene just before a camera draws the mirror. OnWillRenderObject drops the
 * cases with nothing to reflect and blocks nesting, CreateMirrorObjects brings the texture and the
 * camera's reflection partner up to date, and RenderReflection mirrors the view, renders and binds
 * the texture. The pixel light count and the culling direction are global state, so
 * RenderReflection saves them and puts them back. Texture and cameras are made on demand, and
 * OnDisable destroys them.
 */
#include "render/Mirror.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"

namespace vaskor::render {

namespace {
int RefId() {
    static const int id = engine::Shader::PropertyToID("_Ref");
    return id;
}
}  // namespace

// A field that is missing or of the wrong type leaves the current value alone. A texture size
// written as 256.0 is not a JSON integer and is ignored.
void RerIZ_Mirror::ApplyTemplateData(const nlohmann::json& f) {
    if (auto it = f.find("m_DisablePixelLights"); it != f.end() && it->is_boolean()) m_DisablePixelLights = it->get<bool>();
    if (auto it = f.find("m_TextureSize"); it != f.end() && it->is_number_integer()) m_TextureSize = it->get<int>();
    if (auto it = f.find("m_ClipPlaneOffset"); it != f.end() && it->is_number()) m_ClipPlaneOffset = it->get<float>();
    if (auto it = f.find("m_IsFlatMirror"); it != f.end() && it->is_boolean()) m_IsFlatMirror = it->get<bool>();
    if (auto it = f.find("m_ReflectLayers"); it != f.end() && it->is_number_integer()) m_ReflectLayers = it->get<int>();
}

engine::Camera* RerIZ_Mirror::ReflectionCameraOf(const engine::Camera* camera) const {
    for (const Entry& e : m_ReflectionCameras)
        if (e.camera.get() == camera) return e.reflection.get();
    return nullptr;
}

void RerIZ_Mirror::OnWillRenderObject(engine::Camera&) {
    if (!enabled()) return;
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer || !renderer->sharedMaterial() || !renderer->enabled()) return;
    engine::Camera* camera = engine::Camera::current();
    // This test has to stay ahead of the guard: a nested call that built a guard of its own would
    // clear the shared flag on leaving, while the outer reflection is still rendering.
    if (!camera || s_InsideRendering) return;
    // Cleared on every way out, so one failed reflection cannot stop every
    // mirror for good.
    struct Guard {
        Guard() { s_InsideRendering = true; }
        ~Guard() { s_InsideRendering = false; }
    } guard;
    RenderReflection(*renderer, *camera);
}

bool RerIZ_Mirror::CreateMirrorObjects(engine::Camera& camera, engine::Camera*& reflection) {
    engine::RenderTexture* texture = m_ReflectionTexture.get();
    // Comparing with the size last made is what lets a change of m_TextureSize take effect. When
    // creation fails no texture is kept, so the next render tries again.
    if (!texture || m_OldReflectionTextureSize != m_TextureSize) {
        if (texture) engine::Object::DestroyImmediate(texture);
        m_ReflectionTexture.reset();
        m_OldReflectionTextureSize = 0;
        texture = engine::RenderTexture::New(m_TextureSize, m_TextureSize, 16);
        if (!texture) return false;
        texture->set_name("__MirrorReflection" + std::to_string(GetInstanceID()));
        texture->set_hideFlags(engine::HideFlags::DontSave);
        m_ReflectionTexture = engine::Ref<engine::RenderTexture>(texture);
        m_OldReflectionTextureSize = m_TextureSize;
    }

    // Cameras that are gone leave their reflection cameras behind otherwise.
    std::erase_if(m_ReflectionCameras, [](Entry& e) {
        // An entry is kept only while both cameras live. If just the reflection camera is gone,
        // the entry is dropped too and a new pair is made below.
        if (e.camera.get() && e.reflection.get()) return false;
        if (engine::Camera* r = e.reflection.get()) engine::Object::DestroyImmediate(r->gameObject());
        return true;
    });
    for (const Entry& e : m_ReflectionCameras)
        if (e.camera.get() == &camera) {
            reflection = e.reflection.get();
            return true;
        }
    engine::GameObject* go = engine::GameObject::Create("RerIZ_Mirror Refl Camera id" + std::to_string(GetInstanceID()) +
                                                        " for " + std::to_string(camera.GetInstanceID()));
    go->set_hideFlags(engine::HideFlags::HideAndDontSave);
    reflection = go->AddComponent<engine::Camera>();
    // Disabled so that the engine does not render it by itself; it draws only through the explicit
    // Render call in RenderReflection.
    reflection->set_enabled(false);
    go->AddComponent<engine::Skybox>();
    go->AddComponent<engine::FlareLayer>();
    go->transform()->SetPosition(transform()->position());
    go->transform()->SetRotation(transform()->rotation());
    if (m_ReflectionCameras.capacity() == 0) m_ReflectionCameras.reserve(4);
    m_ReflectionCameras.push_back({engine::Ref<engine::Camera>(&camera), engine::Ref<engine::Camera>(reflection)});
    return true;
}

void RerIZ_Mirror::RenderReflection(engine::Renderer& renderer, engine::Camera& camera) {
    engine::Camera* reflection = nullptr;
    if (!CreateMirrorObjects(camera, reflection) || !reflection) return;
    engine::RenderTexture* texture = m_ReflectionTexture.get();

    const engine::Vector3 p = transform()->position();
    const engine::Vector3 cameraPos = camera.transform()->position();
    // A flat mirror reflects about its own up axis. Otherwise the normal runs from the camera to
    // the mirror, so the plane turns with the viewer: a camera at (0, 0, -5) and a mirror at the
    // origin give (0, 0, 1).
    const engine::Vector3 n = m_IsFlatMirror ? transform()->up() : (p - cameraPos).Normalized();

    const int oldPixelLightCount = engine::QualitySettings::pixelLightCount();
    if (m_DisablePixelLights) engine::QualitySettings::set_pixelLightCount(0);

    // The camera's modes.
    reflection->set_clearFlags(camera.clearFlags());
    reflection->set_backgroundColor(camera.backgroundColor());
    if (camera.clearFlags() == engine::CameraClearFlags::Skybox) {
        auto* sky = camera.GetComponent<engine::Skybox>();
        auto* mysky = reflection->GetComponent<engine::Skybox>();
        if (mysky) {
            // The reflection camera is reused between renders, so its skybox is switched off here;
            // otherwise a material copied earlier would stay in use after the source camera lost
            // its own.
            if (!sky || !sky->material()) {
                mysky->set_enabled(false);
            } else {
                mysky->set_enabled(true);
                mysky->set_material(sky->material());
            }
        }
    }
    reflection->CopyLensFrom(camera);
    reflection->set_renderingPath(camera.renderingPath());

    namespace rf = engine::reflection;
    const engine::Matrix4x4 r = rf::ReflectionMatrix(rf::PlaneThrough(p, n, m_ClipPlaneOffset));
    // Points are reflected in world space first and then seen by the source camera. With the plane
    // y = 0 and no offset, a point at (0, 2, 0) is drawn where the camera would see (0, -2, 0).
    reflection->set_worldToCameraMatrix(camera.worldToCameraMatrix() * r);
    // The plane is expressed in the reflection camera's space, so the view matrix has to be set
    // before this. The oblique projection then uses it as the near plane, which cuts away geometry
    // behind the mirror that would otherwise cover the reflection.
    const engine::Vector4 clip =
        rf::CameraSpacePlane(reflection->worldToCameraMatrix(), p, n, 1.0f, m_ClipPlaneOffset);
    reflection->set_projectionMatrix(rf::ObliqueProjection(camera.projectionMatrix(), clip));

    // With m_ReflectLayers at -1 the result is -17: every layer bit except bit 4.
    reflection->set_cullingMask(~(1 << kWaterLayer) & m_ReflectLayers);
    reflection->set_targetTexture(texture);

    const bool culling = engine::GL::invertCulling();
    // Reflection reverses the winding of triangles, so without this the front faces would be
    // culled. The earlier value is restored afterwards instead of assuming it was false.
    engine::GL::set_invertCulling(true);
    engine::Transform* t = reflection->transform();
    const engine::Vector3 euler = camera.transform()->eulerAngles();
    t->SetPosition(r.MultiplyPoint3x4(cameraPos));
    t->SetEulerAngles({0, euler.y, euler.z});
    reflection->Render();
    t->SetPosition(cameraPos);
    engine::GL::set_invertCulling(culling);

    // Bound after each render because the texture may have been made anew. These are shared
    // materials, so other objects using the same material receive this texture as well.
    for (int i = 0; i < renderer.materialCount(); ++i) {
        auto* m = dynamic_cast<engine::Material*>(renderer.sharedMaterialAt(i));
        if (m && m->HasProperty(RefId())) m->SetRenderTexture(RefId(), texture);
    }

    if (m_DisablePixelLights) engine::QualitySettings::set_pixelLightCount(oldPixelLightCount);
}

// The reflection cameras are separate hidden objects, not children of the mirror, so nothing else
// here would remove them. After enabling again, the next render rebuilds both texture and cameras.
void RerIZ_Mirror::OnDisable() {
    if (engine::RenderTexture* t = m_ReflectionTexture.get()) engine::Object::DestroyImmediate(t);
    m_ReflectionTexture.reset();
    m_OldReflectionTextureSize = 0;
    for (Entry& e : m_ReflectionCameras)
        if (engine::Camera* r = e.reflection.get()) engine::Object::DestroyImmediate(r->gameObject());
    m_ReflectionCameras.clear();
}

}  // namespace vaskor::render
