/*
 * Files each mesh renderer's object under the first group with an equal key, or opens a new group,
 * so groups keep the order in which they were first met.
 */
#include "animation/ScanInstancedObject.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace vaskor::animation {

void ScanInstancedObject::ScanGONode() {
    // Clearing comes first, so old groups and their record flags go even without a game object.
    _instancedObjectList.clear();
    if (!gameObject()) return;
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        auto* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
        InstancedObject key;
        key._material = dynamic_cast<engine::Material*>(r->sharedMaterial());
        // Renderers without a filter get a null mesh and can still share a group.
        key._mesh = filter ? filter->sharedMesh() : nullptr;
        key._lightmapIndex = r->lightmapIndex();
        auto it = std::find_if(_instancedObjectList.begin(), _instancedObjectList.end(),
                               [&](const auto& e) { return e.first == key; });
        if (it != _instancedObjectList.end())
            it->second.push_back(r->gameObject());
        else
            _instancedObjectList.push_back({key, {r->gameObject()}});
    }
}

}  // namespace vaskor::animation
