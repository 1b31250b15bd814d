/*
 * Drives a flash effect on skinned meshes by projecting it through a camera that draws nothing
 * itself. Init frames the tallest listed mesh with that camera and collects the materials; Step
 * then writes the camera's matrix and the progress value to them on every Update. RemoveCamera
 * undoes this, and Init starts with it, so Init can be repeated.
 */
#include "render/AvatarFlash.h"

#include "render/AuthoredFields.h"
#include <algorithm>

#include "core/Logman.h"
#include "engine/render/LayerMask.h"

namespace vaskor::render {

namespace {

struct Ids {
    int onoff = engine::Shader::PropertyToID("_FlashOnoff");
    int camMat = engine::Shader::PropertyToID("_FlashCamMat");
    int display = engine::Shader::PropertyToID("_FlashDisplayValue");
};
// The static is built on the first call, so the ids are looked up once and not during program
// start-up.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

}  // namespace

bool AvatarFlash::set_rate(float rate) {
    // Written as a negation so that NaN is refused too. Init divides by _rate, and a refused value
    // leaves the old one in place.
    if (!(rate > 0)) {
        core::Logman::LogError("AvatarFlash: _rate must be above 0");
        return false;
    }
    _rate = rate;
    return true;
}

void AvatarFlash::OnEnable() {
    if (InitOnEnable) Init();
}

void AvatarFlash::RemoveCamera() {
    for (auto& m : _mats)
        if (engine::Material* mat = m.get()) mat->SetFloat(Id().onoff, 0.0f);
    _mats.clear();
    // The pointer is taken before the references are reset, so the members are already empty while
    // the object is being destroyed.
    engine::GameObject* go = _go.get();
    _cam.reset();
    _go.reset();
    if (go) engine::Object::DestroyImmediate(go);
}

void AvatarFlash::Init() {
    RemoveCamera();
    if (AutoSearchRender) {
        // Meshes already listed are not listed again: every Init would pile
        // them up otherwise.
        for (engine::SkinnedMeshRenderer* r : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
            if (std::find(_avatars.begin(), _avatars.end(), r) == _avatars.end()) _avatars.emplace_back(r);
    }
    // RemoveCamera has already run, so with no meshes Step finds no camera and does nothing.
    if (_avatars.empty()) return;

    BoundsInfo info;
    for (const auto& ref : _avatars) {
        engine::SkinnedMeshRenderer* r = ref.get();
        if (!r) continue;
        const engine::Bounds b = r->bounds();
        // Height and centre come from the same mesh, the tallest. On a tie the first one stays.
        if (b.size.y > info._height) {
            info._height = b.size.y;
            info._center = b.center;
        }
        auto* mat = dynamic_cast<engine::Material*>(r->sharedMaterial());
        if (mat && std::find(_mats.begin(), _mats.end(), mat) == _mats.end()) _mats.emplace_back(mat);
    }

    engine::GameObject* go = engine::GameObject::Create("FlashCamera");
    go->transform()->SetParent(transform(), false);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->set_orthographic(true);
    cam->set_clearFlags(engine::CameraClearFlags::Depth);
    cam->set_cullingMask(engine::LayerMask::GetMask("Nothing"));
    // A height of 1.8 with a rate of 2 gives a size of 0.9; a larger rate narrows the view.
    cam->set_orthographicSize(info._height / _rate);
    go->transform()->SetPosition(info._center + engine::Vector3{0, 0, 2});
    // The position must be set first, because the direction to the centre depends on it.
    go->transform()->LookAt(info._center);
    _go = engine::Ref<engine::GameObject>(go);
    _cam = engine::Ref<engine::Camera>(cam);
    Step();
}

void AvatarFlash::Step() {
    engine::Camera* cam = _cam.get();
    if (!cam) return;
    // The view matrix applies first, then the projection. Recomputed each Step, so the effect
    // follows the avatar as it moves.
    _flashMat = cam->projectionMatrix() * cam->worldToCameraMatrix();
    for (auto& m : _mats)
        if (engine::Material* mat = m.get()) {
            mat->SetFloat(Id().onoff, 1.0f);
            mat->SetMatrix(Id().camMat, _flashMat);
            mat->SetFloat(Id().display, _flashDisplayProccess);
        }
}

void AvatarFlash::Update() { Step(); }

void AvatarFlash::AddRenderObject(engine::GameObject* go) {
    if (!engine::IsAlive(go)) return;
    // This only extends the list. The new mesh's material and size count from the next Init.
    if (auto* r = go->GetComponent<engine::SkinnedMeshRenderer>()) _avatars.emplace_back(r);
}

void AvatarFlash::OnDestroy() {
    for (auto& m : _mats)
        if (engine::Material* mat = m.get()) {
            // Must come before RemoveCamera, which empties _mats and resets only the on/off value.
            mat->SetFloat(Id().onoff, 0.0f);
            mat->SetFloat(Id().display, 0.0f);
        }
    RemoveCamera();
}

void AvatarFlash::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    namespace a = authored;
    a::References(f, "_avatars", _avatars, scope, *this);
    a::Flag(f, "AutoSearchRender", AutoSearchRender);
    a::Flag(f, "InitOnEnable", InitOnEnable);
    a::Number(f, "_flashDisplayProccess", _flashDisplayProccess);
    // Read into a local so that an authored rate passes set_rate's check. An absent field leaves
    // it equal to _rate, and nothing is set.
    float rate = _rate;
    a::Number(f, "_rate", rate);
    if (rate != _rate) set_rate(rate);
}

}  // namespace vaskor::render
