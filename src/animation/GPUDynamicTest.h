#pragma once
// Development harness for dynamic instancing, placed on a camera (it adds a
// GPUInstancingDynamic there when there is none) and driven by keys:
//   G      spawn `count` copies of the first template under the parent node
//          at random x in [-18, 18], GPU-skinned ones with a random grey
//   Space  add the spawned copies one by one      L  add them as one list
//   A      remove them one by one                 S  remove them as one list
//   C      spawn a copy of the second template at a random x and add it
//   B      spawn one at the parent node, give it a new quad mesh
//          ("SoliderLine", see QuadMesh) and add it
//   D      remove a random one of the C and B copies
// The four batch keys log the object count and the seconds taken.
//
// Template data: {"templates": [{"$asset": "..."}, {"$asset": "..."}],
// "parentNode": "Path/Below/Root", "count": 10}

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}

namespace vaskor::animation {

class GPUInstancingDynamic;

class GPUDynamicTest : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.GPUInstancing.Dynamic.GPUDynamicTest")
public:
    std::vector<engine::Ref<engine::Object>> templates;
    engine::Ref<engine::Transform> parentNode;
    int count = 10;

    const std::vector<engine::Ref<engine::GameObject>>& spawned() const { return spawned_; }
    const std::vector<engine::Ref<engine::GameObject>>& extras() const { return extras_; }
    GPUInstancingDynamic* instancing() const { return dynamic_.get(); }

    // A quad in the xy plane from (-1, -1) to (1, 1), never culled (bounds
    // of the largest float), named "SoliderLine"; kept by the engine.
    static engine::Mesh* QuadMesh();

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::GameObject* Spawn(engine::Object* original, float x);
    std::vector<engine::GameObject*> Live() const;
    std::vector<engine::Ref<engine::GameObject>> spawned_, extras_;
    engine::Ref<GPUInstancingDynamic> dynamic_;
};

}  // namespace vaskor::animation
