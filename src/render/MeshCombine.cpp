/*
 * Bakes a list of mask meshes into one mesh shown by a single child object. GenerateCompositeMask
 * checks the settings, then Combine finds or makes the child, builds the new mesh and swaps it in,
 * and PutBack returns the child to the position recorded at the start of that combine. The
 * composite mesh is held apart from the child, so both clean-up paths destroy it explicitly.
 */
#include "render/MeshCombine.h"

#include "render/AuthoredFields.h"
#include <memory>

#include "core/Logman.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/render/CombineMeshes.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Renderer.h"

namespace vaskor::render {

// Only lists the filter; the composite changes at the next combine. Objects without a mesh filter
// are ignored, and a mask added twice is combined twice.
void MeshCombine::AddMeshFilter(engine::GameObject* mask) {
    if (!engine::IsAlive(mask)) return;
    if (auto* f = mask->GetComponent<engine::MeshFilter>()) _meshFilters.emplace_back(f);
}

engine::Transform* MeshCombine::GenerateCompositeMask() {
    const char* failure = nullptr;
    if (offset_H == 0) failure = "位移量不得为0";
    else if (!_cam) failure = "必须指定相机";
    else if (_meshFilters.empty()) failure = "合并网格数不得为0";
    else if (!_mat) failure = "必须指定材质";
    if (failure) {
        core::Logman::Log(failure);
        return nullptr;
    }
    Combine(_meshFilters);
    PutBack();
    return _trans.get();
}

// A child already named "CombineMask" is reused, so repeated combines share one object. Without a
// material nothing is looked up or made, and the answer is the target from an earlier call, if
// there is one.
engine::Transform* MeshCombine::FindOrMakeTarget() {
    if (engine::Material* mat = _mat.get()) {
        engine::Transform* t = transform()->Find("CombineMask");
        if (!t) {
            engine::GameObject* go = engine::GameObject::Create("CombineMask");
            go->set_layer(engine::LayerMask::NameToLayer("BigWorldMap"));
            go->transform()->SetPosition(engine::Vector3::zero());
            // Parenting keeps the world position, so the child stays at the world origin. The
            // source meshes are baked with their world matrices and would be shifted by an offset
            // here.
            go->transform()->SetParent(transform(), true);
            go->AddComponent<engine::MeshFilter>();
            go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(mat);
            t = go->transform();
        }
        _trans = engine::Ref<engine::Transform>(t);
        _pos0 = t->position();
    }
    return _trans.get();
}

bool MeshCombine::Combine(const std::vector<engine::Ref<engine::MeshFilter>>& filters) {
    engine::Transform* target = FindOrMakeTarget();
    if (!target) return false;
    std::vector<engine::CombineInstance> combine;
    combine.reserve(filters.size());
    for (size_t i = 0; i < filters.size(); ++i) {
        engine::MeshFilter* f = filters[i].get();
        engine::Mesh* mesh = f ? f->sharedMesh() : nullptr;
        if (!mesh) continue;  // a mask that lost its mesh adds nothing
        if (!mesh->isReadable) {
            core::Logman::Log("网格不可读");
            return false;
        }
        engine::CombineInstance ci;
        ci.mesh = mesh;
        ci.subMeshIndex = 0;
        ci.transform = f->transform()->localToWorldMatrix();
        // Adds to the y translation of the matrix. The index counts skipped masks too: mask 3 is
        // raised by 0.03 even when mask 1 had no mesh.
        ci.transform.m[1][3] += kStackStep * static_cast<float>(i);
        combine.push_back(ci);
    }
    auto* mesh = static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
    mesh->set_name("CompositeMesh");
    // Nothing uses the new mesh yet, so the two failure exits below destroy it and leave the old
    // composite in place.
    if (!engine::CombineMeshes(*mesh, combine)) {
        engine::Object::DestroyImmediate(mesh);
        return false;
    }
    auto* filter = target->gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Object::DestroyImmediate(mesh);
        return false;
    }
    filter->set_sharedMesh(mesh);
    // The composite it replaces belongs to no one else.
    if (engine::Mesh* old = _composite.get(); old && old != mesh) engine::Object::DestroyImmediate(old);
    _composite = engine::Ref<engine::Mesh>(mesh);
    return true;
}

void MeshCombine::PutBack() {
    if (engine::Transform* t = _trans.get()) t->SetPosition(_pos0);
}

// The first request to show builds the mask; later ones only switch the object on or off without
// combining again. Hiding before a mask exists does nothing.
void MeshCombine::SetMaskVisible(bool visible) {
    engine::Transform* t = _trans.get();
    if (visible && !t) GenerateCompositeMask();
    else if (t) t->gameObject()->SetActive(visible);
}

void MeshCombine::Destroy() {
    if (engine::Transform* t = _trans.get()) engine::Object::Destroy(t->gameObject());
    // Forgetting the target makes a later SetMaskVisible(true) generate the mask again instead of
    // switching a destroyed object.
    _trans.reset();
    if (engine::Mesh* m = _composite.get()) engine::Object::Destroy(m);
    _composite.reset();
}

// The target is a child and goes with this object; the mesh is not part of the hierarchy and has
// to be destroyed here.
void MeshCombine::OnDestroy() {
    if (engine::Mesh* m = _composite.get()) engine::Object::Destroy(m);
    _composite.reset();
}

void MeshCombine::Update() {
    // A development aid: a shipped build must not rebuild the mesh every
    // frame because a key was pressed once.
    if (!engine::Debug::isDebugBuild()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) flag = true;
    if (flag) {
        Combine(_meshFilters);
        PutBack();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) GenerateCompositeMask();
}

void MeshCombine::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    authored::Reference(f, "_cam", _cam, scope, *this);
    authored::Reference(f, "_mat", _mat, scope, *this);
    authored::Number(f, "offset_H", offset_H);
    authored::References(f, "_meshFilters", _meshFilters, scope, *this);
}

}  // namespace vaskor::render
