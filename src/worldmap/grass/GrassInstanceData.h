#pragma once
// One baked grass batch: up to kBatchSize placements of one mesh with one
// material, the draw buffer the culling pass fills, and the wind values the
// batch was baked with (a record only: drawing uses the component's). Also
// the grid records that say which placements of which batch lie in a cell.

#include <memory>
#include <span>
#include <vector>

#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace vaskor::worldmap::grass {

class GrassInstanceData {
public:
    // Placements a batch takes before it is full, and the most one draw call
    // gets (below the engine's per-call limit).
    static constexpr int kBatchSize = 600;

    GrassInstanceData();
    GrassInstanceData(engine::Mesh* mesh, engine::Material* mat, std::span<const engine::Matrix4x4> _pos,
                      engine::Texture2D* ht, float globalWindfre_x, float windIn_x, float windFre_x,
                      float globalWindfre_y, float windIn_y, float windFre_y, engine::Vector4 windVec, bool state);

    // Every placement into the draw buffer, in order (the full draw). The
    // buffer grows only when a stored batch holds more than kBatchSize.
    void SyncPerInstanceData();
    // Placement `_index` appended to the draw buffer; an index outside the
    // batch, or a full buffer, adds nothing.
    void AddDrawGrass(int _index);
    void ResetDrawCount();

    int placementCount() const { return static_cast<int>(_positions.size()); }
    // The draw buffer holds every placement (as SyncPerInstanceData left it).
    bool drawBufferHoldsAll() const { return holdsAll_; }

    engine::Ref<engine::Mesh> _mesh;
    std::vector<engine::Matrix4x4> _positions;
    std::vector<engine::Matrix4x4> _posDraw;
    int _drawCount = 0;
    bool _dataDone = false;
    engine::Ref<engine::Material> _mat;
    engine::Ref<engine::Texture2D> _heightTexture;
    float _globalWindFrequency_x = 1, _windIntensity_x = 0.5f, _windFrequency_x = 1;
    float _globalWindFrequency_y = 1, _windIntensity_y = 0.5f, _windFrequency_y = 1;
    engine::Vector4 _windVector{1, 0, 0, 0};

private:
    bool holdsAll_ = false;
};

// The placements of one batch inside one cell.
struct ElementData {
    int _instanceID = -1;             // position of the batch in the working list
    std::vector<int> _posIndexList;   // indices into that batch's placements
};

// One cell: at most one element per batch. Absent cells are null.
struct GridData {
    std::vector<ElementData> _gridData;
};

// One stored column of cells along Z.
struct TwoArray {
    std::vector<std::shared_ptr<GridData>> _grids;
};

}  // namespace vaskor::worldmap::grass
