/*
 * Wires a camera to an off-screen texture and to the shader globals that projection reads. Awake
 * finds and restricts the camera, Start gives it the texture, Update refreshes the matrix, and
 * OnDestroy undoes the wiring. Everything but the enable flag depends on the camera found in
 * Awake. The globals are shared, so a second live instance would overwrite the values of the
 * first.
 */
#include "render/GameObjectProjection.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/LayerMask.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

namespace {

struct ProjectionIds {
    int decal = engine::ShaderGlobals::PropertyToID("_DecalTex");
    int enable = engine::ShaderGlobals::PropertyToID("_EnableProjection");
    int wvp = engine::ShaderGlobals::PropertyToID("_WorldViewProjection");
};
const ProjectionIds& ProjectionId() {
    // Built on first use, so the property names are not looked up during static initialisation.
    static const ProjectionIds ids;
    return ids;
}

}  // namespace

void GameObjectProjection::Publish(float state) {
    _state = state;
    engine::ShaderGlobals::SetGlobalFloat(ProjectionId().enable, state);
}

void GameObjectProjection::Awake() {
    _cam = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (engine::Camera* cam = _cam.get()) {
        cam->set_cullingMask(engine::LayerMask::GetMask("Projection"));
        cam->set_clearFlags(engine::CameraClearFlags::SolidColor);
    }
}

void GameObjectProjection::Start() {
    engine::Camera* cam = _cam.get();
    if (!cam) return;
    engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(engine::Screen::width(), engine::Screen::height(), 0,
                                                                     engine::RenderTextureFormat::Default);
    // Without a texture the camera's target and the global texture stay as they were.
    if (!rt) return;
    _rt = engine::Ref<engine::RenderTexture>(rt);
    cam->set_targetTexture(rt);
    engine::ShaderGlobals::SetGlobalTexture(ProjectionId().decal, rt);
    Publish(kEnabled);
}

void GameObjectProjection::Update() {
    engine::Camera* cam = _cam.get();
    if (!cam) return;
    // A world point goes through the right-hand matrix into camera space first, then through the
    // projection.
    _worldProjectionMatrix = cam->projectionMatrix() * cam->worldToCameraMatrix();
    engine::ShaderGlobals::SetGlobalMatrix(ProjectionId().wvp, _worldProjectionMatrix);
}

void GameObjectProjection::OnEnable() { Publish(kEnabled); }
void GameObjectProjection::OnDisable() { Publish(kDisabled); }

void GameObjectProjection::OnDestroy() {
    Publish(kDisabled);
    engine::RenderTexture* rt = _rt.get();
    _rt.reset();
    // The camera lets go of the texture before it is released, and only if it still draws into
    // this one; a target set by other code stays.
    if (engine::Camera* cam = _cam.get(); cam && cam->targetTexture() == rt) cam->set_targetTexture(nullptr);
    if (rt) engine::RenderTexture::ReleaseTemporary(rt);
}

}  // namespace vaskor::render
