/*
 * Builds the map's cells when a scene has loaded and converts between positions and cells for the
 * other layers. InitGrids first publishes AdventureConst::MapOffset, then fills the table with
 * cells and marks roads from the file's path values. The conversions depend on the gap constants
 * alone, so they work even when no cells exist. Code that turns a world position into a cell needs
 * MapOffset, and so has to run after the build.
 */
#include "authoring/MapGridManager.h"

#include <cmath>

#include "authoring/EventManager.h"
#include "authoring/ResourceManager.h"
#include "core/Log.h"
#include "engine/Assets.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LayerMask.h"

namespace vaskor::tools {

int32_t RoundHalfEven(float v) {
    // The default rounding mode rounds halves to even.
    return static_cast<int32_t>(std::nearbyint(v));
}

namespace {

engine::GameObject* CopyOfTemplate(engine::Transform* parent) {
    engine::Object* tmpl = ResourceManager::I().pfGrid();
    if (!tmpl) return nullptr;
    return dynamic_cast<engine::GameObject*>(engine::Instantiate(tmpl, parent));
}

}  // namespace

void MapGridManager::Init() {
    layer = engine::LayerMask::NameToLayer(kLayerName);
    // A layer name that is not found gives a negative index, which must not be used as a shift
    // count; the mask is then 0 and selects no layer. Layer 8 would give 256.
    layerMask = layer >= 0 ? 1 << layer : 0;
    // The bus keeps the manager alive for its listener (a released manager
    // stays registered, as every listener does).
    auto self = Shared();
    EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [self](IEvent* e) { self->OnSceneLoaded(e); });
}

MapGrid* MapGridManager::NewMapGrid() {
    engine::GameObject* go = CopyOfTemplate(nullptr);
    if (!go) {
        core::Log::e("MapGridManager: no cell template (ResourceManager.pfGrid), no cell made");
        return nullptr;
    }
    return go->AddComponent<MapGrid>();
}

MapGrid* MapGridManager::NewCell(engine::Transform* parent, int32_t row, int32_t col, engine::Vector3 scale) {
    engine::GameObject* go = CopyOfTemplate(parent);
    if (!go) return nullptr;
    go->set_name(std::to_string(col) + "-" + std::to_string(row));
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalPosition(GetPosByRowCol(row, col));
    go->AddComponent<engine::MeshCollider>();
    auto* g = go->AddComponent<MapGrid>();
    g->SetSite(row, col);
    return g;
}

void MapGridManager::InitGrids() {
    const tpl_adventure_point* file = BeginBuild("MapGridManager");
    if (!file) return;
    // The centre cell on the world origin.
    const engine::Vector3 centre = GetPosByRowCol(rows / 2, cols / 2);
    // Set before the template check, so the frame is right even for a grid without cells. With 5
    // rows and 7 columns the centre is row 2, column 3, at (3 GapX, 0, 1.5 GapZ), and the root
    // moves by the negative of that.
    AdventureConst::MapOffset = {-centre.x, 0, -centre.z};
    root_->transform()->SetPosition(AdventureConst::MapOffset);

    // Checked once here because NewCell fails silently; otherwise a missing template would go
    // unreported.
    if (!ResourceManager::I().pfGrid()) {
        core::Log::e("MapGridManager: no cell template (ResourceManager.pfGrid), the grid has no cells");
        return;
    }
    const engine::Vector3 scale = AdventureConst::GridScale * AdventureConst::GridSize;
    engine::Transform* parent = root_->transform();
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            MapGrid* g = NewCell(parent, r, c, scale);
            if (!g) continue;
            // NewCell leaves the layer to its caller.
            g->gameObject()->set_layer(layer);
            grids.Set(r, c, g);
        }
    }
    if (!file->paths) return;
    ForEachCellValue(*file->paths, [](MapGrid& g, int32_t v) {
        g.SetValue(v);
        // Both values end as the same Road state, so GetMapPaths answers 0 for either and the
        // difference is not kept.
        if (v == 0 || v == -10) g.ChangeState(MapGridState::Road);
    });
}

engine::Vector3 MapGridManager::GetPosByRowCol(int32_t row, int32_t col) {
    // Row 2, column 3 lies at x = 3 GapX, z = 2 GapZ - 0.5 GapZ = 1.5 GapZ; the even column 4
    // keeps z = 2 GapZ.
    return {AdventureConst::GapX * static_cast<float>(col), 0,
            AdventureConst::GapZ * static_cast<float>(row) -
                AdventureConst::GapZ * static_cast<float>(col % 2) * 0.5f};
}

V2Int MapGridManager::GetRowColByPos(engine::Vector3 pos) {
    // The column has to be found first, since its parity decides the shift to undo in z. From x =
    // 3 GapX, z = 1.5 GapZ: column 3, then row (1.5 + 0.5) = 2.
    const int32_t col = RoundHalfEven(pos.x / AdventureConst::GapX);
    const int32_t row =
        RoundHalfEven((pos.z + AdventureConst::GapZ * static_cast<float>(col % 2) * 0.5f) / AdventureConst::GapZ);
    return {col, row};
}

engine::Vector3 MapGridManager::GetPosByWorldPos(engine::Vector3 pos) {
    // The argument is already in the grid frame; a caller holding a true world position subtracts
    // MapOffset first, as MapNode::OnMove does.
    const V2Int rc = GetRowColByPos(pos);
    return GetPosByRowCol(rc.y, rc.x);
}

MapGrid* MapGridManager::GetGridByPos(engine::Vector3 pos) const { return GetGrid(GetRowColByPos(pos)); }

std::vector<std::vector<int32_t>> MapGridManager::GetMapPaths() const {
    return Table(1, [](const MapGrid& g) { return g.state == MapGridState::Road ? 0 : 1; });
}

}  // namespace vaskor::tools
