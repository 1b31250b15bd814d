/*
 * Holds the mesh by handle and pushes its bounds to the renderer on the same object, from the
 * setter and again from Awake, so either may be added first.
 */
#include "engine/render/MeshFilter.h"

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace engine {

Mesh* MeshFilter::sharedMesh() const { return dynamic_cast<Mesh*>(mesh_.get()); }

void MeshFilter::set_sharedMesh(Mesh* mesh) {
    mesh_ = Ref<Object>(mesh);
    SyncBounds();
}

void MeshFilter::SyncBounds() {
    Mesh* m = sharedMesh();
    // Without a mesh the renderer keeps the bounds it last had.
    if (!m) return;
    if (GameObject* go = gameObject())
        if (Renderer* r = go->GetComponent<Renderer>()) r->set_localBounds(m->bounds());
}

void MeshFilter::Awake() {
    // A renderer added after the mesh still gets its bounds.
    SyncBounds();
}

// Stores the mesh without touching the renderer's bounds; they follow at the next SyncBounds.
void MeshFilter::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("mesh");
    if (it == fields.end() || !it->is_object()) return;
    if (auto b = it->find("$builtin"); b != it->end() && b->is_string()) {
        const std::string name = b->get<std::string>();
        // An unknown primitive name matches nothing and leaves the current mesh; "$asset" is not
        // tried once "$builtin" is a string.
        for (int k = 0; k < 6; ++k)
            if (PrimitiveTypeName(static_cast<PrimitiveType>(k)) == name)
                mesh_ = Ref<Object>(Primitives::GetMesh(static_cast<PrimitiveType>(k)));
        return;
    }
    if (auto a = it->find("$asset"); a != it->end() && a->is_string())
        mesh_ = Ref<Object>(AssetBundle::LoadFromLoadedBundles(a->get<std::string>(), Type::Of<Mesh>()));
}

}  // namespace engine
