/*
 * Stages a model for a camera that can draw into a temporary texture. Awake picks the model root
 * and moves the stage into place, AttachModel puts a model on it and sets its lighting, and
 * InitRenderTarget gives the camera a texture that ReleaseTarget takes back on replacement or
 * destruction. Independent and AmbientColor are read while a model is attached, so later changes
 * reach it only through another AttachModel.
 */
#include "render/Catwalk.h"

#include "render/AuthoredFields.h"
#include "core/Logman.h"
#include "engine/Assets.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace vaskor::render {

namespace {

// One block for every renderer: each renderer's own values are read into it
// first and written back after, so it carries nothing from one to the next.
engine::MaterialPropertyBlock& SharedBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

int CatwalkId() {
    static const int id = engine::Shader::PropertyToID("_Catwalk");
    return id;
}
int AmbientId() {
    static const int id = engine::Shader::PropertyToID("_CatwalkAmbientColor");
    return id;
}

}  // namespace

void Catwalk::Awake() {
    if (!ModelRoot) ModelRoot = engine::Ref<engine::Transform>(transform());
    // The camera is set to its mark in world space before this object moves. Where both are
    // children of this object, they then move together and stay aligned.
    SetCameraPositonIndex(0);
    transform()->SetPosition(kStagePosition);
}

void Catwalk::SetCameraPositonIndex(int index) {
    engine::Camera* cam = Camera.get();
    if (!cam || CameraPosList.empty()) return;
    // An index outside the list falls back to the first entry: with three entries, both -1 and 3
    // become 0.
    if (index < 0 || index >= static_cast<int>(CameraPosList.size())) index = 0;
    if (engine::Transform* pos = CameraPosList[static_cast<size_t>(index)].get())
        cam->transform()->SetPosition(pos->position());
}

engine::RenderTexture* Catwalk::InitRenderTarget(int width, int height, int depth, int antiAliasing) {
    // The previous temporary goes back first; overwriting mRenderTexture would lose track of it.
    ReleaseTarget();
    engine::RenderTextureDescriptor d;
    d.width = width <= 0 ? kDefaultTargetSize : width;
    d.height = height <= 0 ? kDefaultTargetSize : height;
    d.depthBufferBits = depth;
    d.colorFormat = engine::RenderTextureFormat::ARGB32;
    d.readWrite = engine::RenderTextureReadWrite::Default;
    d.msaaSamples = antiAliasing;
    engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(d);
    if (!rt) return nullptr;
    rt->set_name("Catwalk");
    mRenderTexture = engine::Ref<engine::RenderTexture>(rt);
    if (engine::Camera* cam = Camera.get()) cam->set_targetTexture(rt);
    return rt;
}

void Catwalk::ReleaseTarget() {
    engine::RenderTexture* rt = mRenderTexture.get();
    mRenderTexture.reset();
    if (!rt) return;
    // Detached only if the camera still draws into this texture, so a target set elsewhere stays.
    // This comes before ReleaseTemporary, after which the texture may be handed to another user.
    if (engine::Camera* cam = Camera.get(); cam && cam->targetTexture() == rt) cam->set_targetTexture(nullptr);
    engine::RenderTexture::ReleaseTemporary(rt);
}

void Catwalk::AttachModel(engine::GameObject* model, engine::Transform* parent) {
    if (!engine::IsAlive(model)) {
        core::Logman::LogError("Model is null!");
        return;
    }
    if (!engine::IsAlive(parent)) {
        // Without a live parent the model goes under ModelRoot, or this object if there is none,
        // with the local rotation reset. A parent passed in keeps its rotation.
        engine::Transform* root = ModelRoot.get();
        if (!root) root = transform();
        root->SetLocalRotation(engine::Quaternion{});
        parent = root;
    }
    model->transform()->SetParent(parent, true);
    model->transform()->SetLocalPosition(engine::Vector3::zero());

    for (engine::Renderer* r : model->GetComponentsInChildren<engine::Renderer>()) {
        if (!Independent) {
            r->set_lightProbeUsage(engine::LightProbeUsage::BlendProbes);
            continue;
        }
        auto* mat = dynamic_cast<engine::Material*>(r->sharedMaterial());
        if (!mat || !mat->shader()) continue;
        r->set_lightProbeUsage(engine::LightProbeUsage::Off);
        engine::MaterialPropertyBlock& block = SharedBlock();
        // Reading first keeps the renderer's other overrides when the block is written back. The
        // values stay off the shared material, so other objects drawn with it don't change.
        r->GetPropertyBlock(block);
        block.SetFloat(CatwalkId(), 1.0f);
        block.SetColor(AmbientId(), AmbientColor);
        r->SetPropertyBlock(block);
    }
}

void Catwalk::OnDestroy() { ReleaseTarget(); }

void Catwalk::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    namespace a = authored;
    a::Reference(f, "Camera", Camera, scope, *this);
    a::Reference(f, "LightAnimator", LightAnimator, scope, *this);
    a::Flag(f, "Independent", Independent);
    a::Reference(f, "ModelRoot", ModelRoot, scope, *this);
    a::Colour(f, "AmbientColor", AmbientColor);
    a::References(f, "CameraPosList", CameraPosList, scope, *this);
}

}  // namespace vaskor::render
