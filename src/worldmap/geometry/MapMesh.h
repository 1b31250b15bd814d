#pragma once
// Scene test component for the cell grid: on start a 10 x 10 grid of unit
// cells (the layout of MapMeshHelpler) with the cells (2, 4), (2, 5),
// (2, 6) and (5, 5) removed; every frame the mesh is handed its arrays
// again, its normals recalculated, and set on the object's mesh filter.
// Scripts cannot reach it.

#include <cstdint>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace vaskor::worldmap {

class MapMesh : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.MapMesh")
public:
    static constexpr int32_t kGridSide = 10;

    std::vector<engine::Vector3> m_vertices;
    std::vector<engine::Vector2> m_uv;
    std::vector<engine::Color> m_color;
    std::vector<engine::Vector3> m_normals;
    std::vector<int32_t> m_triangles;
    engine::Ref<engine::Mesh> mesh;
    int32_t _rows = 20;
    int32_t _cols = 20;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace vaskor::worldmap
