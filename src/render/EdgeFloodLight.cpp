/*
 * Draws glowing objects into a texture of their own, blurs it and lays it over the camera's image.
 * OnEnable prepares the shaders, the material, the image hook and a hand-driven child camera,
 * whose lens Update keeps in step with the base camera. OnPreRender then makes the frame's glow
 * textures, and the hook reads `_tmp` from them later in the same frame. BloomIteration serves
 * both the glow and the optional blur of the whole image, and its result belongs to whoever called
 * it.
 */
#include "render/EdgeFloodLight.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Logman.h"
#include "content/ShaderHelper.h"
#include "engine/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialRenderTextures.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

using engine::RenderTexture;

namespace {
int PropertyId(const char* name) { return engine::ShaderGlobals::PropertyToID(name); }
int BlurRadiusId() {  // a material property
    static const int id = engine::Shader::PropertyToID("_BlurRadius");
    return id;
}
int BloomTexId() {
    static const int id = PropertyId("_BloomTex");
    return id;
}
// The same name as in BloomTexId, but looked up through Shader for use on a material; the other id
// goes with ShaderGlobals. Keep each with its own kind of setter.
int MaterialBloomTexId() {
    static const int id = engine::Shader::PropertyToID("_BloomTex");
    return id;
}
int BloomTexCopyId() {
    static const int id = PropertyId("_BloomTex_Copy");
    return id;
}

// Sizes are raised to at least 1, because dividing a small source can give 0: a height of 1 over a
// downSample of 2 does. The result can be null, so callers check it.
RenderTexture* BilinearTemporary(int w, int h) {
    RenderTexture* t = RenderTexture::GetTemporary(std::max(1, w), std::max(1, h));
    if (t) t->set_filterMode(engine::FilterMode::Bilinear);
    return t;
}

// Clears the reference along with the release, so a second call finds nothing and cannot release
// the same texture twice.
void GiveBack(engine::Ref<RenderTexture>& ref) {
    if (RenderTexture* t = ref.get()) RenderTexture::ReleaseTemporary(t);
    ref.reset();
}
}  // namespace

void EdgeFloodLight::ApplyTemplateData(const nlohmann::json& fields) {
    auto flag = [&](const char* key, bool& out) {
        if (auto it = fields.find(key); it != fields.end() && it->is_boolean()) out = it->get<bool>();
    };
    flag("LocalBloom", LocalBloom);
    flag("ImageBlur", ImageBlur);
    if (auto it = fields.find("iterate"); it != fields.end() && it->is_number_integer())
        iterate = std::max(0, it->get<int>());
    if (auto it = fields.find("blurRadius"); it != fields.end() && it->is_number()) blurRadius = it->get<float>();
    if (auto it = fields.find("downSample"); it != fields.end() && it->is_number_integer())
        downSample = std::max(1, it->get<int>());
}

void EdgeFloodLight::OnEnable() {
    engine::Camera* base = GetComponent<engine::Camera>();
    baseCamera = base;
    // Adds the depth flag to the modes already set, so that what others asked of this camera stays
    // on.
    if (base) base->set_depthTextureMode(base->depthTextureMode() | engine::DepthTextureDepth);
    postProcess = GetComponent<engine::PostProcessLayer>();
    // The hook captures `this`, so OnDisable has to remove it before the component goes away.
    if (engine::PostProcessLayer* layer = postProcess.get())
        layer->_hook = [this](RenderTexture* s, RenderTexture* d) { OnRenderImageCallback(s, d); };

    _shader_Bloom = content::ShaderHelper::Find(kBaseBloomShader);
    vertexExpansion = content::ShaderHelper::Find(kVertexExpansionShader);
    // The hook is already in place at this point, so even with a shader missing the camera's image
    // still passes through OnRenderImageCallback.
    if (!_shader_Bloom.get() || !vertexExpansion.get()) {
        core::Logman::LogError("请拖入指定shader文件");
        return;
    }
    if (!_material_Bloom.get())
        _material_Bloom =
            static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>(kBaseBloomShader)));
    if (!LocalBloom) return;

    // Expansion cameras left over among the children go at once.
    for (engine::Camera* c : gameObject()->GetComponentsInChildren<engine::Camera>(true)) {
        // The search also returns cameras on this very object, which must survive; any other child
        // object carrying a camera is removed, whatever its name.
        engine::GameObject* go = c->gameObject();
        if (go && go != gameObject() && !go->IsDestroyed()) engine::Object::DestroyImmediate(go);
    }
    if (!camera2.get()) {
        engine::GameObject* child = engine::GameObject::Create(kChildName);
        child->transform()->SetParent(transform(), false);
        child->transform()->SetLocalPosition(engine::Vector3::zero());
        child->transform()->SetLocalRotation(engine::Quaternion::identity());
        auto* cam = child->AddComponent<engine::Camera>();
        // Rendered by hand before the base camera, never in the frame's pass.
        cam->set_enabled(false);
        camera2 = child;
        _cameraVertexExpansion = cam;
    }
}

void EdgeFloodLight::Update() {
    if (!LocalBloom) return;
    engine::Camera* base = baseCamera.get();
    engine::Camera* exp = _cameraVertexExpansion.get();
    if (!base || !exp) {
        core::Logman::LogError("Update相机引用为空");
        return;
    }
    // Copied each frame because the base camera's lens may change; a glow drawn with another field
    // of view would not line up with its objects.
    exp->set_fieldOfView(base->fieldOfView());
    exp->set_orthographic(base->orthographic());
    // Clearing to zero in all four channels leaves pixels that no glowing object covers without
    // any glow to blur.
    exp->set_clearFlags(engine::CameraClearFlags::SolidColor);
    exp->set_backgroundColor(engine::Color(0, 0, 0, 0));
}

void EdgeFloodLight::OnPreRender(engine::Camera& camera) {
    if (!LocalBloom) return;
    engine::Camera* base = baseCamera.get();
    engine::Camera* exp = _cameraVertexExpansion.get();
    if (!base || !exp) {
        core::Logman::LogError("OnPreRender相机引用为空");
        return;
    }
    // Other cameras are ignored, the expansion camera included, so its render below cannot start
    // this work again.
    if (&camera != base) return;
    GiveBack(expansionTex);
    const int w = exp->pixelWidth(), h = exp->pixelHeight();
    RenderTexture* expansion = BilinearTemporary(w, h);
    // Without a new texture the earlier `_tmp` and its copy stay held and published.
    if (!expansion) return;
    expansionTex = expansion;
    exp->set_targetTexture(expansion);
    exp->RenderWithShader(vertexExpansion.get(), "RenderType");
    // The texture goes back to the pool next frame; the camera must not keep it.
    exp->set_targetTexture(nullptr);

    // The previous pair is returned before new textures are requested, so the pool can hand the
    // same ones out again.
    GiveBack(_tmp);
    GiveBack(_tmp_Copy);
    RenderTexture* blurred = BloomIteration(expansion);
    _tmp = blurred;
    // The copy has the expansion camera's full size, not the blurred one's: at 1920 x 1080 with a
    // downSample of 2, `_tmp` is 960 x 540 and this is 1920 x 1080.
    RenderTexture* copy = BilinearTemporary(w, h);
    _tmp_Copy = copy;
    if (copy) engine::Graphics::Blit(blurred, copy);
    engine::ShaderGlobals::SetGlobalTexture(BloomTexId(), blurred);
    engine::ShaderGlobals::SetGlobalTexture(BloomTexCopyId(), copy);
}

RenderTexture* EdgeFloodLight::BloomIteration(RenderTexture* source) {
    if (!source) return nullptr;
    const int w = source->width() / DownSample(), h = source->height() / DownSample();
    engine::Material* mat = _material_Bloom.get();
    if (!mat) {
        RenderTexture* copy = BilinearTemporary(w, h);
        if (copy) engine::Graphics::Blit(source, copy);
        return copy;
    }
    // Set on each call, so a radius changed at run time takes effect with the next blur.
    mat->SetFloat(BlurRadiusId(), blurRadius);
    RenderTexture* a = BilinearTemporary(w, h);
    RenderTexture* b = BilinearTemporary(w, h);
    if (!a || !b) {
        RenderTexture::ReleaseTemporary(b);
        return a;
    }
    engine::Graphics::Blit(source, a);
    // Each round goes from `a` to `b` and back, so the result is in `a` whatever the count. An
    // `iterate` of 3 costs six blits; 0 leaves just the reduced copy.
    for (int i = 0; i < iterate; ++i) {
        engine::Graphics::Blit(a, b, mat, 0);
        engine::Graphics::Blit(b, a, mat, 1);
    }
    RenderTexture::ReleaseTemporary(b);
    return a;
}

void EdgeFloodLight::OnRenderImageCallback(RenderTexture* source, RenderTexture* destination) {
    engine::Material* mat = _material_Bloom.get();
    if (!mat) {
        // Without the shaders there is nothing to composite, but the layer
        // shows what the hook wrote: the camera's image goes through as it is
        // (an unwritten target would be a blank screen).
        engine::Graphics::Blit(source, destination);
        return;
    }
    RenderTexture* blurred = ImageBlur ? BloomIteration(source) : nullptr;
    // When the blur is off or yields no texture, the unblurred source is used, so the destination
    // still gets written.
    RenderTexture* from = blurred ? blurred : source;
    if (LocalBloom) {
        // `_tmp` is the glow that OnPreRender made; it is set on the material itself right before
        // the pass that composites it.
        engine::MaterialRenderTextures::Set(mat, MaterialBloomTexId(), _tmp.get());
        engine::Graphics::Blit(from, destination, mat, 2);
    } else {
        engine::Graphics::Blit(from, destination);
    }
    // Only the temporary made in this call is released; `source` and `destination` belong to the
    // layer.
    if (blurred) RenderTexture::ReleaseTemporary(blurred);
}

void EdgeFloodLight::ReleaseTextures() {
    GiveBack(expansionTex);
    GiveBack(_tmp);
    GiveBack(_tmp_Copy);
}

void EdgeFloodLight::OnDisable() {
    // The hook goes first, so the layer cannot call in once the textures are gone. The material
    // and the child camera are not released here.
    if (engine::PostProcessLayer* layer = postProcess.get()) layer->_hook = nullptr;
    ReleaseTextures();
}

}  // namespace vaskor::render
