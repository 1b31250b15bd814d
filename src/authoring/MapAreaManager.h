#pragma once
// The map's areas, which the player unlocks one by one: the list of area
// records, a colour per area id, the current area that painting works on,
// the area open from the start, and a second grid of cells (the area grid:
// the map grid's size and positions, at scale 0.7, built hidden) whose
// cells carry their area id (-1 for none).
//
// The area list holds the records by handle: the panels and the bus
// (SELECT_MAP_AREA) edit the same records. On a scene load the list is
// taken from the current map file when the file has one (copied into new
// records); otherwise the list stays as it was. The map file itself is not
// written here: an export takes the areas from GetAreas and the shape from
// GetAreaShape.
//
// Area ids grow from the largest id seen since the editor started and are
// never reused within a run. An id that already has a colour (the cells of
// an area the list lacks) or a record is skipped, with a warning.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "authoring/AdventureMap.h"
#include "authoring/Events.h"
#include "authoring/MapCellLayer.h"
#include "authoring/MapGrid.h"
#include "authoring/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace vaskor::tools {

class MapAreaManager : public Singleton<MapAreaManager>, public MapCellLayer {
public:
    MapAreaManager() : MapCellLayer(kAreaLayerName) {}

    using AreaPtr = std::shared_ptr<MapAreaData>;
    static constexpr std::string_view kAreaLayerName = "AreaLayer";
    static constexpr float kCellScale = 0.7f;
    static constexpr engine::Color32 defaultColor{255, 255, 255, 40};

    void OnSceneLoaded(IEvent* ievt);
    void InitGrids();
    // A new root "AreaLayer" at MapOffset with unit scale; becomes tfAreaLayer.
    // (Show, Hide and Clear come with the layer.)
    engine::GameObject* NewLayer() { return NewRoot(); }
    engine::GameObject* tfAreaLayer() const { return root_.get(); }

    // A new current area with the next id (see above); dispatches
    // SELECT_MAP_AREA with it. None only when no id is left.
    AreaPtr CreateArea();
    // Removes the first area with data's id: its cells leave it (their shown
    // value stays); REMOVE_MAP_AREA when it was the current one. Its colour,
    // the default area and the largest id stay.
    void RemoveArea(const MapAreaData& data);
    void OnSelecArea(AreaPtr data);
    void OnSetDefaultUnlockArea(const MapAreaData& data, bool isSelect);
    // Painting works on the current area only; both do nothing without one.
    void AddAreaScope(MapGrid* grid);
    void DelAreaScope(MapGrid* grid);

    MapGrid* GetGridByPos(engine::Vector3 pos) const;
    // The cell's area id; -1 outside the grid.
    int32_t GetAreaByPos(int32_t row, int32_t col) const;
    // The cells of an area, row by row.
    std::vector<MapGrid*> GetMapArea(int32_t area) const;
    // `rows` lists of `cols` area ids (-1 for none).
    std::vector<std::vector<int32_t>> GetAreaShape() const;
    // Id -> area, from the list in order (the first of a repeated id).
    std::map<int32_t, AreaPtr> GetAreas() const;

    const AreaPtr& curArea() const { return m_curArea; }

    std::vector<AreaPtr> listArea;
    std::map<int32_t, engine::Color32> colors;
    AreaPtr m_curArea;
    int32_t m_curAreaId = 0;
    int32_t m_maxAreaId = 0;
    int32_t defaultUnlockArea = 0;
    float offsetX = 0;
    float offsetZ = 0;

protected:
    void Init() override;
    void Dispose() override {}

private:
    // The area's colour, drawn when it has none yet.
    engine::Color32 ColorOf(int32_t id);
    bool Listed(int32_t id) const;
};

}  // namespace vaskor::tools
