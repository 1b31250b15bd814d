/*
 * Runs a transition in which two copies of the main camera draw into two textures shown by one UI
 * image. init builds the copies and targets and sets _excute, LateUpdate keeps the copies' lenses
 * in step while it is set, and StopAnim brings the main camera back and returns the targets. The
 * copies stay in _cam1 and _cam2 for the next start, while the targets are made anew each time.
 * Apart from this, SetMaterialFogPass gathers an object's materials in _matList, and
 * UpdateMaterialFogColor recolours that list, so it has to be called second.
 */
#include "render/LensTransferControl.h"

#include "render/AuthoredFields.h"
#include <algorithm>

#include "core/Logman.h"
#include "engine/ComponentStrip.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "render/cameras/CameraManager.h"
#include "render/cameras/CameraUnit.h"

namespace vaskor::render {

namespace {

struct Ids {
    int rt2 = engine::Shader::PropertyToID("_RT2");
    int fogPass = engine::Shader::PropertyToID("_FogPass");
    int fogColor = engine::Shader::PropertyToID("_FogColor_Custom");
};
const Ids& Id() {
    static const Ids ids;
    return ids;
}

// Gives null for an empty slot as well as for a transform without a camera, so callers need only
// one check.
engine::Camera* CameraOf(const engine::Ref<engine::Transform>& t) {
    engine::Transform* tf = t.get();
    return tf ? tf->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

// Renderers often share a material, and each should be listed once. Null and objects that are not
// materials fail the cast and are skipped.
void AddOnce(std::vector<engine::Ref<engine::Material>>& list, engine::Object* o) {
    auto* m = dynamic_cast<engine::Material*>(o);
    if (m && std::find(list.begin(), list.end(), m) == list.end()) list.emplace_back(m);
}

}  // namespace

engine::Camera* LensTransferControl::copy1() const { return CameraOf(_cam1); }
engine::Camera* LensTransferControl::copy2() const { return CameraOf(_cam2); }

engine::RenderTexture* LensTransferControl::CreatRT(int downSample) {
    engine::Camera* main = _main.get();
    if (!main) return nullptr;
    // Zero would divide by zero below, and a negative value would give a negative size.
    if (downSample < 1) {
        core::Logman::LogError("CreatRT: downSample must be 1 or more");
        return nullptr;
    }
    engine::RenderTextureDescriptor d;
    // Integer division: a 1920 x 1080 view with downSample 2 gives 960 x 540. The caller owns the
    // texture and must give it back with ReleaseTemporary, which init leaves to ReleaseTargets.
    d.width = main->pixelWidth() / downSample;
    d.height = main->pixelHeight() / downSample;
    d.depthBufferBits = 16;
    d.colorFormat = engine::RenderTextureFormat::ARGB32;
    d.readWrite = engine::RenderTextureReadWrite::Linear;
    d.msaaSamples = 1;
    engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(d);
    if (rt) rt->set_filterMode(engine::FilterMode::Bilinear);
    return rt;
}

engine::Camera* LensTransferControl::CameraCopy(engine::Ref<engine::Transform>& slot, const char* name, int cullingMask) {
    engine::Camera* main = _main.get();
    // A filled slot is reused: only its name and culling mask are set again, and the copy keeps
    // the place it has. The code below uses main unchecked, so init must have tested it.
    if (!slot) {
        auto* go = dynamic_cast<engine::GameObject*>(engine::Instantiate(main->gameObject()));
        if (!go) {
            core::Logman::LogError(std::string("LensTransferControl: the main camera cannot be copied for ") + name);
            return nullptr;
        }
        // init has already switched the main camera's object off, so its copy has to be switched
        // on explicitly. Waking it can also let it take the main camera's role, which
        // GiveMainRoleBack undoes.
        go->SetActive(true);
        engine::DestroyComponentsExcept<engine::Camera, CameraUnit, engine::PostProcessLayer>(go);
        go->transform()->SetParent(_animTranfer.get(), true);
        // Placed after parenting, so the copy starts where the main camera is, wherever the
        // animated parent stands.
        go->transform()->SetPosition(main->transform()->position());
        go->transform()->SetRotation(main->transform()->rotation());
        slot = engine::Ref<engine::Transform>(go->transform());
    }
    engine::Camera* cam = CameraOf(slot);
    if (!cam) return nullptr;
    slot->gameObject()->set_name(name);
    cam->set_cullingMask(cullingMask);
    return cam;
}

void LensTransferControl::init() {
    engine::Camera* main = _main.get();
    engine::Transform* anim = _animTranfer.get();
    engine::ui::RawImage* image = _image.get();
    // Checked before anything is switched, so a missing reference leaves the scene as it was.
    if (!main || !anim || !image) return;

    anim->gameObject()->SetActive(true);
    main->gameObject()->SetActive(false);
    engine::Transform* parent = image->transform()->parent();
    // This is the image's grandparent, or none when the image has fewer than two ancestors.
    // StopAnim hides it again.
    _firstScene = engine::Ref<engine::Transform>(parent ? parent->parent() : nullptr);
    if (engine::Transform* first = _firstScene.get()) first->gameObject()->SetActive(true);

    // A second start without a stop would lose the first pair of targets.
    ReleaseTargets();
    _rt1 = engine::Ref<engine::RenderTexture>(CreatRT(1));
    _rt2 = engine::Ref<engine::RenderTexture>(CreatRT(1));

    engine::Camera* cam1 = CameraCopy(_cam1, "_cam1", kCam1Layers);
    // The second copy is not attempted when the first one failed.
    engine::Camera* cam2 = cam1 ? CameraCopy(_cam2, "_cam2", kCam2Layers) : nullptr;
    if (!cam1 || !cam2 || !_rt1 || !_rt2) {
        // Without both views there is no transition: the main camera comes back.
        StopAnim();
        return;
    }

    cam1->set_targetTexture(_rt1.get());
    // The image itself shows the first view at the texture's pixel size; its material receives the
    // second view as "_RT2".
    image->SetTexture(_rt1.get(), {static_cast<float>(_rt1->width()), static_cast<float>(_rt1->height())});
    cam2->set_targetTexture(_rt2.get());
    if (engine::Material* mat = image->material()) mat->SetRenderTexture(Id().rt2, _rt2.get());

    engine::Color c = image->color();
    // Only alpha changes, so the image keeps its authored tint.
    c.a = kStartAlpha;
    image->set_color(c);
    // Set last, once both copies have their targets.
    _excute = true;
}

// Running after the frame's Update calls, this passes on lens changes made there in the same
// frame. Only field of view and near plane follow the main camera, not its position or rotation.
void LensTransferControl::LateUpdate() {
    if (!_excute) return;
    engine::Camera* main = _main.get();
    if (!main) return;
    for (engine::Camera* cam : {copy1(), copy2()})
        if (cam) {
            cam->set_fieldOfView(main->fieldOfView());
            cam->set_nearClipPlane(main->nearClipPlane());
        }
}

void LensTransferControl::ReleaseTargets() {
    for (auto* slot : {&_rt1, &_rt2}) {
        engine::RenderTexture* rt = slot->get();
        // The slot is emptied before the release, so a repeated call finds nothing and no texture
        // is returned twice.
        slot->reset();
        if (rt) engine::RenderTexture::ReleaseTemporary(rt);
    }
}

void LensTransferControl::GiveMainRoleBack(engine::Camera* main) {
    // A copy woke with the main camera's registry unit and took its role; it
    // stays registered (inactive) after the transition otherwise.
    auto& registry = CameraManager::Instance();
    engine::Camera* current = registry.Registered(CameraManager::ECameraType::Main);
    // When some other camera holds the role, or none does, the registry is left alone.
    if (!current || (current != copy1() && current != copy2())) return;
    registry.UnRegistCamera(CameraManager::ECameraType::Main, current);
    registry.RegistCamera(CameraManager::ECameraType::Main, main);
}

// Does not test _excute, because init calls it on failure, before that flag is set, to undo the
// switches it has already made.
void LensTransferControl::StopAnim() {
    engine::Camera* main = _main.get();
    engine::Transform* anim = _animTranfer.get();
    if (anim && main) {
        anim->gameObject()->SetActive(false);
        main->gameObject()->SetActive(true);
        GiveMainRoleBack(main);
        for (engine::Camera* cam : {copy1(), copy2()})
            if (cam) cam->set_targetTexture(nullptr);
        if (engine::Transform* first = _firstScene.get()) first->gameObject()->SetActive(false);
    }
    // Released in every case: a transition whose camera went away keeps no
    // targets either.
    ReleaseTargets();
    _excute = false;
}

// Destruction in the middle of a transition ends it like an ordinary stop, giving the targets
// back.
void LensTransferControl::OnDestroy() { StopAnim(); }

void LensTransferControl::SetRawImageColor_A(float a) {
    engine::ui::RawImage* image = _image.get();
    if (!image) {
        core::Logman::LogError("_image 变量为空");
        return;
    }
    engine::Color c = image->color();
    // The value is passed on unclamped and the colour channels stay as they are.
    c.a = a;
    image->set_color(c);
}

void LensTransferControl::SetMaterialFogPass(engine::GameObject* obj, FogPass fogPass) {
    if (!engine::IsAlive(obj)) {
        core::Logman::LogError("待配置对象为空");
        return;
    }
    // The list holds one object's materials at a time. Materials of an earlier object keep the
    // values they were given but no longer receive colour updates.
    _matList.clear();
    for (engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>())
        for (int i = 0; i < r->materialCount(); ++i) AddOnce(_matList, r->sharedMaterialAt(i));
    for (engine::Terrain* t : obj->GetComponentsInChildren<engine::Terrain>()) AddOnce(_matList, t->materialTemplate.get());
    // FogPass::System gives 0 and every other value gives 1.
    const float value = fogPass != FogPass::System ? 1.0f : 0.0f;
    for (auto& ref : _matList)
        if (engine::Material* m = ref.get(); m && m->HasProperty(Id().fogPass)) m->SetFloat(Id().fogPass, value);
}

void LensTransferControl::UpdateMaterialFogColor(engine::Color fogColor) {
    // Picks materials by the fog-pass property, the same test as in SetMaterialFogPass, so both
    // methods reach the same ones. Nothing happens while the list is empty.
    for (auto& ref : _matList)
        if (engine::Material* m = ref.get(); m && m->HasProperty(Id().fogPass)) m->SetColor(Id().fogColor, fogColor);
}

// Only these three references are authored here; the copies and targets are made by init.
void LensTransferControl::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    authored::Reference(f, "_main", _main, scope, *this);
    authored::Reference(f, "_animTranfer", _animTranfer, scope, *this);
    authored::Reference(f, "_image", _image, scope, *this);
}

}  // namespace vaskor::render
