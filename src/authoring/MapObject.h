#pragma once
// A map node's object (a creature, building, chest, ...): its model under
// the object's scene object, and the ring of neighbouring cells around the
// node's shape, shown as small cells in the Edge state. The 3-D sound kind
// has no model and shows a small cube instead.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "authoring/AdventureMap.h"
#include "authoring/BaseGameObject.h"
#include "authoring/MapGrid.h"

namespace vaskor::tools {

class MapObject : public BaseGameObject {
public:
    // Ring offsets (column, row) around a cell in an odd / even column.
    static constexpr std::array<std::pair<int32_t, int32_t>, 6> kCloseIndexOdd = {
        {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}};
    static constexpr std::array<std::pair<int32_t, int32_t>, 6> kCloseIndexEven = {
        {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}}};
    static constexpr float kRingScale = 0.7f;
    static constexpr float kSoundCubeScale = 0.5f;

    MapObject(int32_t objType, int32_t objId);

    // The ring cells (column, row) of a shape on `baseGrid`, in the order
    // they were first found; the shape's own cells are left out.
    std::vector<V2Int> CalcCloseGrids(const MapGrid* baseGrid, const std::vector<engine::Ref<MapGrid>>& shape,
                                      int32_t offsetZ) const;
    // Rebuilds the ring under `parent` (none without a base cell or for kind 0).
    void SetCloseGrid(engine::Transform* parent, const MapGrid* baseGrid, const std::vector<engine::Ref<MapGrid>>& shape,
                      int32_t offsetZ);
    // Shows the model (or the sound cube); see the source.
    void Render();
    std::vector<V2Int> GetObjArea() const;
    // With a model: the ring and the object's scene object go. Without one
    // nothing goes.
    void Dispose() override;

    bool IsMonster() const { return objType == 1; }

    int32_t objType = 0;
    int32_t objId = 0;
    int32_t resId = 0;
    std::string resPath;
    engine::Ref<engine::GameObject> res;
    std::vector<engine::Ref<MapGrid>> closeGrids;

private:
    void DestroyRing();
};

}  // namespace vaskor::tools
