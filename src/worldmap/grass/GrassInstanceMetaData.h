#pragma once
// The baked grass of one terrain area, a data asset of our bundle format:
// the batches, the bounds of their placements and the cell grid over them.
// Two forms of each: the stored one (`_datas`, `_serilizeGridDatas`, columns
// of cells) and the working one the drawing reads (`_metaDataList`,
// `_grassGridDatas`); the Sync* operations copy between them. Cells and
// batches are shared objects, as the stored form's references are.
//
// Bundle entry (kind kGrassMetaDataKind), its metadata a JSON object:
//   {"_datas": [{"_mesh": {"$asset": ...}, "_positions": [16 floats a
//      matrix, row by row, ...], "_drawCount": 0, "_dataDone": true,
//      "_mat": {"$asset": ...}, "_heightTexture": {"$asset": ...} | null,
//      "_globalWindFrequency_x": 1, ... "_windVector": [x, y, z, w]}, ...],
//    "_max_z": .., "_min_z": .., "_max_x": .., "_min_x": .., "_wide_x": ..,
//    "_height_z": .., "_gridWide": 3, "_gridHeight": 2,
//    "_serilizeGridDatas": [{"_grids": [{"_gridData": [{"_instanceID": 0,
//      "_posIndexList": [0, 4]}]} | null, ...]}, ...]}

#include <memory>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "worldmap/grass/GrassInstanceData.h"

namespace vaskor::worldmap::grass {

inline constexpr engine::AssetKind kGrassMetaDataKind = static_cast<engine::AssetKind>(24);

// Caps on what a downloaded asset may ask for, checked before allocating.
inline constexpr size_t kMaxGrassBatches = 4096;
inline constexpr size_t kMaxGrassPlacements = 65536;        // one stored batch
inline constexpr long long kMaxGrassCells = 1 << 22;        // columns x rows
inline constexpr size_t kMaxGrassCellIndices = 1 << 16;     // one element's list

class GrassInstanceMetaData final : public engine::Asset {
    ENGINE_CLASS("Vaskor.CustomGrass.GrassInstanceMetaData")
public:
    using Batch = std::shared_ptr<GrassInstanceData>;
    using Cell = std::shared_ptr<GridData>;

    // Stored form. `_datas` absent (not set) differs from empty.
    bool _hasDatas = false;
    std::vector<Batch> _datas;
    float _max_z = 0, _min_z = 0, _max_x = 0, _min_x = 0, _wide_x = 0, _height_z = 0;
    int _gridWide = 0, _gridHeight = 0;
    bool _hasSerilizeGridDatas = false;
    std::vector<TwoArray> _serilizeGridDatas;

    // Working form: batches in list order (the order gives each its
    // instance id) and the grid, column-major ([c * _gridHeight + r]).
    std::vector<Batch> _metaDataList;
    bool _hasWorkingGrid = false;
    std::vector<Cell> _grassGridDatas;
    bool _gridConsistent = false;

    std::vector<Batch>& GetGrassDataList() { return _metaDataList; }
    // Cell (c, r) of the working grid; null for an absent cell or one
    // outside the grid.
    GridData* CellAt(int c, int r) const;
    // The working grid exists and was built from stored columns that agree
    // with _gridWide and _gridHeight (or made by GeneratorGridData).
    bool gridUsable() const { return _hasWorkingGrid && _gridConsistent; }

    void SyncDataArrayToList();
    void SyncListToDataArray();
    void SyncSerilizeGridData2Array();
    void SyncArrayGridData2Serilize();
    void GeneratorGridData(int _wide, int _height);
    void SetInstanceHeightTex(engine::Texture2D* _tex);
    void DeepCopyData(const GrassInstanceMetaData* _grassData);

    std::shared_ptr<engine::Asset> Clone() const override;
    void CollectReferences(std::vector<const engine::Object*>& out) const override;
};

// Registers the asset kind's decoder (main thread, before bundles open).
void RegisterGrassAssetKind();

}  // namespace vaskor::worldmap::grass
