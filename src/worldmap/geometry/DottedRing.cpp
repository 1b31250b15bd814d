/*
 * Rebuilds the ring's mesh from its four shape fields and hands it to the object's mesh filter;
 * the component owns the mesh and destroys it when replaced or when it is itself destroyed.
 */
#include "worldmap/geometry/DottedRing.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "worldmap/geometry/MeshGenerate.h"

namespace vaskor::worldmap {

void DottedRing::SetRadius(float r) {
    if (r == Radius) return;
    Radius = r;
    Build();
}

void DottedRing::Update() {
    if (!isDirty) return;
    isDirty = false;
    Build();
}

void DottedRing::Build() {
    engine::Mesh* next = MeshGenerate::GenDottedCircleMesh(Radius, SegWidth, SegCount, rate);
    // The comparison protects a mesh that the generator returns a second time.
    if (engine::Mesh* old = mesh_.get(); old && old != next) engine::Object::Destroy(old);
    mesh_ = engine::Ref<engine::Mesh>(next);
    ++builds_;
    if (auto* f = GetComponent<engine::MeshFilter>()) f->set_sharedMesh(next);
}

void DottedRing::OnDestroy() {
    if (engine::Mesh* m = mesh_.get()) engine::Object::Destroy(m);
}

// Sets fields without building. A missing or non-numeric key keeps the field's value, and a
// SegCount of 2.7 is cut to 2.
void DottedRing::ApplyTemplateData(const nlohmann::json& f) {
    if (!f.is_object()) return;
    auto num = [&](const char* k, auto& out) {
        if (auto it = f.find(k); it != f.end() && it->is_number()) out = it->get<std::decay_t<decltype(out)>>();
    };
    num("Radius", Radius);
    num("SegWidth", SegWidth);
    num("SegCount", SegCount);
    num("rate", rate);
}

}  // namespace vaskor::worldmap
