/*
 * Renders the fluid into a texture just before the main camera draws. Start prepares the fluid
 * camera, the two stencil materials and the texture, and CollectMasks hands the materials to the
 * tagged objects. OnPreRender switches the materials to stencil only, renders the fluid camera by
 * hand, publishes the texture and switches colour back on, because the main camera draws the same
 * objects afterwards. _preRender gates this work.
 */
#include "render/CameraRednerControl.h"

#include "render/AuthoredFields.h"
#include <memory>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

namespace {

struct ControlIds {
    int colorMask = engine::Shader::PropertyToID("_ColorMask");
    int stencilComp = engine::Shader::PropertyToID("_StencilComp");
    int stencil = engine::Shader::PropertyToID("_Stencil");
    int stencilOp = engine::Shader::PropertyToID("_StencilOp");
    int writeMask = engine::Shader::PropertyToID("_StencilWriteMask");
    int readMask = engine::Shader::PropertyToID("_StencilReadMask");
    int fluid = engine::ShaderGlobals::PropertyToID(CameraRednerControl::kFluidTextureName);
};
const ControlIds& ControlId() {
    static const ControlIds ids;
    return ids;
}

// KeepAsset takes the shared_ptr and a raw pointer comes back, so OnDestroy has to destroy both
// materials explicitly.
engine::Material* NewMaterial(const engine::Shader& shader, const char* name, int queue) {
    auto* m = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>(shader.name())));
    m->set_name(name);
    m->renderQueue = queue;
    return m;
}

// Gives every object carrying `tag` the material; false when the tag is not
// defined. The list holds the material once, when any object took it.
bool Collect(const char* tag, engine::Material* material, std::vector<engine::Ref<engine::Material>>& list) {
    auto objects = engine::GameObject::FindGameObjectsWithTag(tag);
    // An undefined tag differs from a defined one that no object carries: the latter leaves the
    // list empty and still returns true.
    if (!objects) return false;
    for (engine::GameObject* go : *objects) {
        auto* r = go->GetComponent<engine::Renderer>();
        // Without the mask shader there is no material to give: the object
        // keeps its own.
        if (!r || !material) continue;
        r->set_sharedMaterial(material);
        if (list.empty()) list.emplace_back(material);
    }
    return true;
}

void SetState(std::vector<engine::Ref<engine::Material>>& list, float colorMask, float stencil, float op) {
    for (auto& ref : list)
        if (engine::Material* m = ref.get()) {
            m->SetFloat(ControlId().colorMask, colorMask);
            m->SetFloat(ControlId().stencilComp, 8);
            m->SetFloat(ControlId().stencil, stencil);
            m->SetFloat(ControlId().stencilOp, op);
            m->SetFloat(ControlId().writeMask, 255);
            m->SetFloat(ControlId().readMask, 255);
        }
}

}  // namespace

void CameraRednerControl::Start() {
    _mainCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    // Disabled so that it draws only through the explicit Render call in OnPreRender, while the
    // masks are in their stencil state.
    if (engine::Camera* fluidCam = _cam.get()) fluidCam->set_enabled(false);
    if (engine::Shader* shader = _maskShader.get()) {
        _maskMat = engine::Ref<engine::Material>(NewMaterial(*shader, "maskMat", 2000));
        _obstacleMat = engine::Ref<engine::Material>(NewMaterial(*shader, "obstacleMat", 3000));
    } else {
        _preRender = false;
    }
    engine::Camera* main = _mainCamera.get();
    // An authored texture is used as it is. One made here takes the main camera's pixel size at
    // this moment, and _ownsFluid marks it for destruction in OnDestroy.
    if (!_fluid && main) {
        engine::RenderTextureDescriptor d;
        d.width = main->pixelWidth();
        d.height = main->pixelHeight();
        d.depthBufferBits = 24;
        d.colorFormat = engine::RenderTextureFormat::BGRA32;
        d.readWrite = engine::RenderTextureReadWrite::Default;
        if (engine::RenderTexture* rt = engine::RenderTexture::New(d)) {
            rt->set_filterMode(engine::FilterMode::Bilinear);
            rt->set_wrapMode(engine::TextureWrapMode::Clamp);
            _fluid = engine::Ref<engine::RenderTexture>(rt);
            _ownsFluid = true;
        }
    }
    CollectMasks();
}

// Needed for objects tagged after Start, which keep their own material until this runs. It doesn't
// set _preRender back to true once a tag was found undefined.
void CameraRednerControl::ReInit() { CollectMasks(); }

void CameraRednerControl::CollectMasks() {
    _maskMatList.clear();
    _obstacleMatList.clear();
    // Both calls are made before either result is tested, so an undefined mask tag doesn't keep
    // the obstacles from getting their material.
    const bool masks = Collect(kMaskTag, _maskMat.get(), _maskMatList);
    const bool obstacles = Collect(kObstacleTag, _obstacleMat.get(), _obstacleMatList);
    if (!masks || !obstacles) _preRender = false;
}

void CameraRednerControl::SetRenderState(bool on) {
    SetState(_maskMatList, on ? 0.0f : 15.0f, 1, on ? 2.0f : 0.0f);
    SetState(_obstacleMatList, on ? 0.0f : 15.0f, 2, on ? 2.0f : 0.0f);
}

void CameraRednerControl::OnPreRender(engine::Camera& camera) {
    if (!_preRender || !enabled()) return;
    engine::Camera* main = _mainCamera.get();
    // Lets only the main camera through. With a separate fluid camera, a callback raised by its
    // Render call below ends here instead of recursing.
    if (!main || &camera != main) return;
    engine::Camera* fluidCam = _cam.get();
    if (fluidCam) {
        fluidCam->set_clearFlags(engine::CameraClearFlags::SolidColor);
        fluidCam->set_backgroundColor(engine::Color::clear());
        // Copied at each pre-render, so changes to the main camera's size or clip planes are
        // followed. Position and rotation are not set here.
        fluidCam->set_orthographicSize(main->orthographicSize());
        fluidCam->set_nearClipPlane(main->nearClipPlane());
        fluidCam->set_farClipPlane(main->farClipPlane());
    }
    SetRenderState(true);
    if (fluidCam) {
        fluidCam->set_targetTexture(_fluid.get());
        fluidCam->Render();
    }
    engine::ShaderGlobals::SetGlobalTexture(ControlId().fluid, _fluid.get());
    SetRenderState(false);
}

void CameraRednerControl::OnDestroy() {
    for (auto* m : {&_maskMat, &_obstacleMat}) {
        if (engine::Material* mat = m->get()) engine::Object::Destroy(mat);
        m->reset();
    }
    // Only a texture made by Start is destroyed; for an authored one just this reference is
    // dropped.
    if (_ownsFluid)
        if (engine::RenderTexture* rt = _fluid.get()) engine::Object::Destroy(rt);
    _fluid.reset();
}

// The fields have to arrive before Start, which reads _maskShader once and makes a texture only if
// _fluid is empty.
void CameraRednerControl::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    authored::Reference(f, "_cam", _cam, scope, *this);
    authored::Reference(f, "_fluid", _fluid, scope, *this);
    authored::Flag(f, "_preRender", _preRender);
    authored::Reference(f, "_maskShader", _maskShader, scope, *this);
}

}  // namespace vaskor::render
