/*
 * Keeps one batch's placements next to a draw buffer that is filled either whole by
 * SyncPerInstanceData or one at a time by AddDrawGrass after ResetDrawCount, with holdsAll_
 * telling which of the two last wrote it.
 */
#include "worldmap/grass/GrassInstanceData.h"

#include <algorithm>

namespace vaskor::worldmap::grass {

GrassInstanceData::GrassInstanceData() : _posDraw(kBatchSize) {}

// The buffer gets kBatchSize slots or one per placement, whichever is more, so 700 placements give
// 700 slots.
GrassInstanceData::GrassInstanceData(engine::Mesh* mesh, engine::Material* mat, std::span<const engine::Matrix4x4> _pos,
                                     engine::Texture2D* ht, float globalWindfre_x, float windIn_x, float windFre_x,
                                     float globalWindfre_y, float windIn_y, float windFre_y, engine::Vector4 windVec,
                                     bool state)
    : _mesh(mesh),
      _positions(_pos.begin(), _pos.end()),
      _posDraw(std::max<size_t>(kBatchSize, _pos.size())),
      _dataDone(state),
      _mat(mat),
      _heightTexture(ht),
      _globalWindFrequency_x(globalWindfre_x),
      _windIntensity_x(windIn_x),
      _windFrequency_x(windFre_x),
      _globalWindFrequency_y(globalWindfre_y),
      _windIntensity_y(windIn_y),
      _windFrequency_y(windFre_y),
      _windVector(windVec) {}

void GrassInstanceData::SyncPerInstanceData() {
    if (_posDraw.size() < _positions.size()) _posDraw.resize(_positions.size());
    // _drawCount is left alone: it counts what AddDrawGrass appended, not this copy.
    std::copy(_positions.begin(), _positions.end(), _posDraw.begin());
    holdsAll_ = true;
}

void GrassInstanceData::AddDrawGrass(int _index) {
    if (_index < 0 || _index >= placementCount()) return;
    // Duplicate indices in a downloaded grid must not run past the buffer.
    if (_drawCount < 0 || _drawCount >= static_cast<int>(_posDraw.size())) return;
    _posDraw[_drawCount++] = _positions[_index];
    holdsAll_ = false;
}

// The matrices and holdsAll_ stay; the next AddDrawGrass overwrites from slot 0.
void GrassInstanceData::ResetDrawCount() { _drawCount = 0; }

}  // namespace vaskor::worldmap::grass
