#include "engine/render/MeshFilter.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

void MeshFilter::set_sharedMesh(Mesh* m) {
    mesh_ = Ref<Mesh>(m);
    SyncBounds();
}

void MeshFilter::SyncBounds() {
    Mesh* m = mesh_.get();
    if (!m) return;
    if (auto* r = gameObject()->GetComponent<Renderer>()) r->set_localBounds(m->bounds());
}

}  // namespace engine
