/*
 * Ties painted cells to area records through a shared integer id. A scene load rebuilds the cells
 * from the current map file, then painting rewrites the ids of single cells for the current area,
 * and the queries at the end read the cells and the list back for export. The colour map doubles
 * as a register of ids in use, which is why creating an area consults it as well as the list.
 * Painting needs a finished build, since the cells come from there.
 */
#include "authoring/MapAreaManager.h"

#include <algorithm>
#include <limits>

#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/ResourceManager.h"
#include "core/Log.h"
#include "engine/Transform.h"

namespace vaskor::tools {

void MapAreaManager::Init() {
    defaultUnlockArea = 0;
    listArea.clear();
    colors.clear();
    auto self = Shared();
    EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [self](IEvent* e) { self->OnSceneLoaded(e); });
}

void MapAreaManager::OnSceneLoaded(IEvent*) {
    if (const auto& file = DataManager::I().curSceneNodeFile) defaultUnlockArea = file->defaultUnlockArea;
    InitGrids();
    // Has to follow InitGrids: the build replaces the root, so hiding earlier would act on the old
    // one.
    Hide();
}

engine::Color32 MapAreaManager::ColorOf(int32_t id) {
    auto it = colors.find(id);
    // Stored on first request, so later cells of the same id get the same colour. The entry also
    // marks the id as taken for CreateArea.
    if (it == colors.end()) it = colors.emplace(id, core::Log::GetColor32(200)).first;
    return it->second;
}

bool MapAreaManager::Listed(int32_t id) const {
    return std::any_of(listArea.begin(), listArea.end(), [id](const AreaPtr& a) { return a && a->id == id; });
}

void MapAreaManager::InitGrids() {
    const tpl_adventure_point* file = BeginBuild("MapAreaManager");
    if (!file) return;
    if (file->areas) {
        listArea.clear();
        for (const MapAreaData& a : *file->areas) {
            listArea.push_back(std::make_shared<MapAreaData>(a));
            // The maximum is raised, never lowered: after a map with id 7, loading one with ids 1
            // to 3 leaves it at 7.
            m_maxAreaId = std::max(m_maxAreaId, a.id);
        }
    }

    // Checked after the list is filled, so a missing template costs the cells but not the area
    // records.
    if (!ResourceManager::I().pfGrid()) {
        core::Log::e("MapAreaManager: no cell template (ResourceManager.pfGrid), the area grid has no cells");
        return;
    }
    const engine::Vector3 scale{kCellScale, kCellScale, kCellScale};
    engine::Transform* parent = root_->transform();
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            MapGrid* g = MapGridManager::NewCell(parent, r, c, scale);
            if (!g) continue;
            g->SetValue(-1);
            grids.Set(r, c, g);
        }
    }
    if (!file->areaShapes) return;
    // An id in the shape without a record still gets a colour through ColorOf, which reserves it
    // although m_maxAreaId does not rise.
    ForEachCellValue(*file->areaShapes, [this](MapGrid& g, int32_t v) {
        if (v == -1) return;
        g.areaId = v;
        g.SetValue(v);
        g.SetColor(ColorOf(v));
    });
}

MapAreaManager::AreaPtr MapAreaManager::CreateArea() {
    // The next id that neither a colour (cells of an unlisted area) nor a
    // record holds; skipping keeps the editor able to create areas.
    int32_t id = m_maxAreaId;
    // With a maximum of 4 and cells painted 5, the loop tries 5, finds its colour and settles on
    // 6, and the warning names 5 to 5 as taken. Testing the limit before the increment keeps the
    // id from overflowing.
    do {
        if (id == std::numeric_limits<int32_t>::max()) {
            core::Log::e("错误, 区域id重复!!!");
            return nullptr;
        }
        ++id;
    } while (colors.count(id) || Listed(id));
    if (id != m_maxAreaId + 1)
        core::Log::w("MapAreaManager: area ids {0} to {1} are taken by painted cells, the new area is {2}",
                     m_maxAreaId + 1, id - 1, id);

    m_maxAreaId = id;
    m_curAreaId = id;
    auto area = std::make_shared<MapAreaData>();
    area->id = id;
    m_curArea = area;
    // 0 stands for no default area; new ids start at 1, so they cannot collide with it.
    if (defaultUnlockArea == 0) defaultUnlockArea = id;
    // Called for its side effect: the colour is drawn now and the id stays reserved even after the
    // record is removed.
    ColorOf(id);
    listArea.push_back(area);
    // Listeners run inside Dispatch, so the record is already listed and current when they see it.
    // The event lives on this stack frame and its address must not be kept; the any holds an
    // AreaPtr.
    ObjEvent e{std::any(area)};
    EventManager::I().Dispatch(Events::SELECT_MAP_AREA, &e);
    return area;
}

void MapAreaManager::RemoveArea(const MapAreaData& data) {
    const int32_t id = data.id;
    auto it = std::find_if(listArea.begin(), listArea.end(), [id](const AreaPtr& a) { return a && a->id == id; });
    if (it == listArea.end()) {
        core::Log::e("错误, 找不到要删除的区域!!!");
        return;
    }
    for (int32_t r = 0; r < grids.rows(); ++r)
        for (int32_t c = 0; c < grids.cols(); ++c)
            if (MapGrid* g = grids.At(r, c); g && g->areaId == id) {
                g->areaId = -1;
                g->SetColor(defaultColor);
            }
    // This handle keeps the record alive past the erase, which invalidates `it`; `data` may refer
    // to that same record.
    const AreaPtr removed = *it;
    listArea.erase(it);
    // Compares records, not ids, so removing another record with the same id leaves the selection
    // alone.
    if (removed == m_curArea) {
        m_curArea.reset();
        EventManager::I().Dispatch(Events::REMOVE_MAP_AREA, nullptr);
    }
}

void MapAreaManager::OnSelecArea(AreaPtr data) {
    m_curArea = std::move(data);
    // Reads m_curArea because `data` has been moved from; a null selection gives id 0.
    m_curAreaId = m_curArea ? m_curArea->id : 0;
}

void MapAreaManager::OnSetDefaultUnlockArea(const MapAreaData& data, bool isSelect) {
    if (isSelect)
        defaultUnlockArea = data.id;
    else if (defaultUnlockArea == data.id)
        defaultUnlockArea = 0;
}

void MapAreaManager::AddAreaScope(MapGrid* grid) {
    if (!m_curArea || !engine::IsAlive(grid)) return;
    const int32_t id = m_curArea->id;
    // A cell holds one area id, so painting a cell of area 2 while 5 is current moves it to 5.
    grid->areaId = id;
    grid->SetValue(id);
    grid->SetColor(ColorOf(id));
    ObjEvent e{std::any(grid)};
    EventManager::I().Dispatch(Events::ADD_MAP_AREA_SCOPE, &e);
}

void MapAreaManager::DelAreaScope(MapGrid* grid) {
    // Erasing spares cells of other areas; the current one must be selected first.
    if (!m_curArea || !engine::IsAlive(grid) || grid->areaId != m_curArea->id) return;
    grid->areaId = -1;
    grid->SetValue(-1);
    grid->SetColor(defaultColor);
}

MapGrid* MapAreaManager::GetGridByPos(engine::Vector3 pos) const {
    const V2Int rc = MapGridManager::GetRowColByPos({pos.x + offsetX, pos.y, pos.z + offsetZ});
    // V2Int carries the column in x and the row in y, hence the swapped order.
    return grids.At(rc.y, rc.x);
}

int32_t MapAreaManager::GetAreaByPos(int32_t row, int32_t col) const {
    const MapGrid* g = grids.At(row, col);
    return g ? g->areaId : -1;
}

std::vector<MapGrid*> MapAreaManager::GetMapArea(int32_t area) const {
    std::vector<MapGrid*> out;
    for (int32_t r = 0; r < grids.rows(); ++r)
        for (int32_t c = 0; c < grids.cols(); ++c)
            if (MapGrid* g = grids.At(r, c); g && g->areaId == area) out.push_back(g);
    return out;
}

std::vector<std::vector<int32_t>> MapAreaManager::GetAreaShape() const {
    return Table(-1, [](const MapGrid& g) { return g.areaId; });
}

std::map<int32_t, MapAreaManager::AreaPtr> MapAreaManager::GetAreas() const {
    std::map<int32_t, AreaPtr> out;
    for (const AreaPtr& a : listArea)
        if (a) out.emplace(a->id, a);
    return out;
}

}  // namespace vaskor::tools
