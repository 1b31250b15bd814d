#pragma once
// Authoring: groups the mesh renderers under an object by material, mesh and
// light map, the groups that static scenery instancing turns into players.

#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace vaskor::animation {

// A group's key: the same material and mesh objects and the same light-map index.
struct InstancedObject {
    engine::Ref<engine::Material> _material;
    engine::Ref<engine::Mesh> _mesh;
    int _lightmapIndex = -1;
    bool record = false;  // the group is to get a player

    bool Equals(const InstancedObject& o) const {
        return _material.get() == o._material.get() && _mesh.get() == o._mesh.get() &&
               _lightmapIndex == o._lightmapIndex;
    }
    bool operator==(const InstancedObject& o) const { return Equals(o); }
};

class ScanInstancedObject : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.GPUInstancing.ScanInstancedObject")
public:
    std::vector<std::pair<InstancedObject, std::vector<engine::GameObject*>>> _instancedObjectList;

    // Rebuilds the groups from the active mesh renderers under this object.
    void ScanGONode();
};

}  // namespace vaskor::animation
