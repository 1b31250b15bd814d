/*
 * Moves a grass asset's batches and cells between the stored and the working form, and builds,
 * copies and lists them. After decoding, SyncDataArrayToList and SyncSerilizeGridData2Array fill
 * the working form; after a change to it, the two opposite operations write it back. These copies
 * pass shared pointers, so an edit inside a batch or cell shows in both forms, while DeepCopyData
 * makes new records. A batch's place in the list is the instance id the cells refer to, so empty
 * slots are kept.
 */
#include "worldmap/grass/GrassInstanceMetaData.h"

namespace vaskor::worldmap::grass {

namespace {
// The product is taken in 64 bits, since 70000 by 70000 would overflow an int before it could be
// compared.
bool SizeAllowed(int w, int h) {
    return w >= 0 && h >= 0 && static_cast<long long>(w) * h <= kMaxGrassCells;
}
}  // namespace

GridData* GrassInstanceMetaData::CellAt(int c, int r) const {
    if (!_hasWorkingGrid || c < 0 || r < 0 || c >= _gridWide || r >= _gridHeight) return nullptr;
    // Columns lie one after another: with _gridHeight 2, cell (1, 0) is at 1 * 2 + 0 = 2. The size
    // test covers a vector that does not match the sizes, which are public members.
    const size_t i = static_cast<size_t>(c) * _gridHeight + r;
    return i < _grassGridDatas.size() ? _grassGridDatas[i].get() : nullptr;
}

void GrassInstanceMetaData::SyncDataArrayToList() {
    if (!_hasDatas) return;
    _metaDataList.clear();
    for (const Batch& b : _datas) {
        if (b) b->SyncPerInstanceData();
        _metaDataList.push_back(b);
    }
}

void GrassInstanceMetaData::SyncListToDataArray() {
    _datas = _metaDataList;
    _hasDatas = true;
}

void GrassInstanceMetaData::SyncSerilizeGridData2Array() {
    // Without stored columns the working grid stays as it was, whereas sizes over the cap drop it.
    if (!_hasSerilizeGridDatas || _gridWide < 0 || _gridHeight < 0) return;
    if (!SizeAllowed(_gridWide, _gridHeight)) {
        _hasWorkingGrid = false;
        _grassGridDatas.clear();
        return;
    }
    _grassGridDatas.assign(static_cast<size_t>(_gridWide) * _gridHeight, nullptr);
    _hasWorkingGrid = true;
    // Stored columns that disagree with the sizes are copied where both have
    // the cell; such a grid is not used for culling.
    _gridConsistent = static_cast<int>(_serilizeGridDatas.size()) == _gridWide;
    // With sizes 3 by 2 and stored columns of 2, 2 and 1 cells, cell (2, 1) stays null and
    // _gridConsistent turns false, which makes gridUsable refuse the grid.
    for (size_t c = 0; c < _serilizeGridDatas.size(); ++c) {
        const auto& col = _serilizeGridDatas[c]._grids;
        if (static_cast<int>(col.size()) != _gridHeight) _gridConsistent = false;
        if (static_cast<int>(c) >= _gridWide) continue;
        for (size_t r = 0; r < col.size() && static_cast<int>(r) < _gridHeight; ++r)
            _grassGridDatas[c * _gridHeight + r] = col[r];
    }
}

void GrassInstanceMetaData::SyncArrayGridData2Serilize() {
    if (!_hasWorkingGrid || _gridWide <= 0) return;
    if (static_cast<int>(_serilizeGridDatas.size()) < _gridWide) _serilizeGridDatas.resize(_gridWide);
    _hasSerilizeGridDatas = true;
    for (int c = 0; c < _gridWide; ++c) {
        auto& col = _serilizeGridDatas[c]._grids;
        if (static_cast<int>(col.size()) < _gridHeight) col.resize(_gridHeight);
        for (int r = 0; r < _gridHeight; ++r) {
            const size_t i = static_cast<size_t>(c) * _gridHeight + r;
            col[r] = i < _grassGridDatas.size() ? _grassGridDatas[i] : nullptr;
        }
    }
}

void GrassInstanceMetaData::GeneratorGridData(int _wide, int _height) {
    // A refused size changes nothing, so the previous grid and sizes stay in force.
    if (!SizeAllowed(_wide, _height)) return;
    _gridWide = _wide;
    _gridHeight = _height;
    _grassGridDatas.assign(static_cast<size_t>(_wide) * _height, nullptr);
    _hasWorkingGrid = true;
    _gridConsistent = true;
    _serilizeGridDatas.assign(_wide, TwoArray{});
    for (auto& col : _serilizeGridDatas) col._grids.assign(_height, nullptr);
    _hasSerilizeGridDatas = true;
}

void GrassInstanceMetaData::SetInstanceHeightTex(engine::Texture2D* _tex) {
    for (const Batch& b : _metaDataList)
        if (b) b->_heightTexture = _tex;
    SyncListToDataArray();
}

void GrassInstanceMetaData::DeepCopyData(const GrassInstanceMetaData* _grassData) {
    if (!_grassData) return;
    _metaDataList.clear();
    for (const Batch& s : _grassData->_metaDataList) {
        if (!s) {
            _metaDataList.push_back(nullptr);  // keeps the later batches' ids
            continue;
        }
        // The constructor copies the placements, so the new batch can change without touching the
        // source; mesh, material and height texture still refer to the same assets.
        auto b = std::make_shared<GrassInstanceData>(
            s->_mesh.get(), s->_mat.get(), s->_positions, s->_heightTexture.get(), s->_globalWindFrequency_x,
            s->_windIntensity_x, s->_windFrequency_x, s->_globalWindFrequency_y, s->_windIntensity_y,
            s->_windFrequency_y, s->_windVector, s->_dataDone);
        b->SyncPerInstanceData();
        _metaDataList.push_back(std::move(b));
    }
    SyncListToDataArray();
    if (!_grassData->_hasWorkingGrid) return;
    // Comes before the cells are copied: it sets the sizes the loop runs over and allocates the
    // slots it writes into.
    GeneratorGridData(_grassData->_gridWide, _grassData->_gridHeight);
    _max_z = _grassData->_max_z;
    _min_z = _grassData->_min_z;
    _max_x = _grassData->_max_x;
    _min_x = _grassData->_min_x;
    _wide_x = _grassData->_wide_x;
    _height_z = _grassData->_height_z;
    for (int c = 0; c < _gridWide; ++c)
        for (int r = 0; r < _gridHeight; ++r) {
            const GridData* src = _grassData->CellAt(c, r);
            if (!src || src->_gridData.empty()) continue;
            _grassGridDatas[static_cast<size_t>(c) * _gridHeight + r] = std::make_shared<GridData>(*src);
        }
    // GeneratorGridData left the stored columns empty, so the copied cells have to be written
    // there as well.
    SyncArrayGridData2Serilize();
}

std::shared_ptr<engine::Asset> GrassInstanceMetaData::Clone() const {
    // Both forms, the batch and cell records shared as the stored
    // references are; DeepCopyData makes independent records.
    auto c = std::make_shared<GrassInstanceMetaData>();
    c->_hasDatas = _hasDatas;
    c->_datas = _datas;
    c->_max_z = _max_z, c->_min_z = _min_z, c->_max_x = _max_x, c->_min_x = _min_x;
    c->_wide_x = _wide_x, c->_height_z = _height_z;
    c->_gridWide = _gridWide, c->_gridHeight = _gridHeight;
    c->_hasSerilizeGridDatas = _hasSerilizeGridDatas;
    c->_serilizeGridDatas = _serilizeGridDatas;
    c->_metaDataList = _metaDataList;
    c->_hasWorkingGrid = _hasWorkingGrid;
    c->_grassGridDatas = _grassGridDatas;
    c->_gridConsistent = _gridConsistent;
    return c;
}

// A batch in both lists has its assets listed twice; a null batch or unset asset adds nothing.
void GrassInstanceMetaData::CollectReferences(std::vector<const engine::Object*>& out) const {
    auto add = [&](const Batch& b) {
        if (!b) return;
        if (auto* m = b->_mesh.get()) out.push_back(m);
        if (auto* m = b->_mat.get()) out.push_back(m);
        if (auto* t = b->_heightTexture.get()) out.push_back(t);
    };
    for (const Batch& b : _datas) add(b);
    for (const Batch& b : _metaDataList) add(b);
}

}  // namespace vaskor::worldmap::grass
