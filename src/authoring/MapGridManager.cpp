#include "authoring/MapGridManager.h"

#include <cmath>

#include "authoring/DataManager.h"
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
    layerMask = layer >= 0 ? 1 << layer : 0;
    // The bus keeps the manager alive for its listener (a released manager
    // stays registered, as every listener does).
    auto self = Shared();
    EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [self](IEvent* e) { self->OnSceneLoaded(e); });
}

engine::GameObject* MapGridManager::NewGridLayer() {
    engine::GameObject* go = engine::GameObject::Create(std::string(kGridLayerName));
    go->transform()->SetLocalScale(engine::Vector3::one());
    go->transform()->SetPosition(AdventureConst::MapOffset);
    tfGridLayer = go;
    return go;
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

void MapGridManager::Clear() {
    grids.Clear();
    if (engine::GameObject* go = tfGridLayer.get()) {
        go->SetActive(false);
        engine::Object::Destroy(go);
    }
    tfGridLayer.reset();
}

void MapGridManager::Show() {
    if (engine::GameObject* go = tfGridLayer.get()) go->SetActive(true);
}

void MapGridManager::Hide() {
    if (engine::GameObject* go = tfGridLayer.get()) go->SetActive(false);
}

void MapGridManager::SetPathsVisible(bool visible) {
    // The same switch; a grid that was never built has nothing to switch.
    if (engine::GameObject* go = tfGridLayer.get()) go->SetActive(visible);
}

void MapGridManager::InitGrids() {
    Clear();
    engine::GameObject* layerObject = NewGridLayer();
    const auto& file = DataManager::I().curSceneNodeFile;
    if (!file) {
        core::Log::w("MapGridManager: a scene loaded without a current map file; no grid");
        rows = cols = 0;
        return;
    }
    rows = GridRowsFor(file->height);
    cols = GridColsFor(file->width);
    core::Log::f("scene width:{0}, height:{1}, rows:{2}, cols:{3}", file->width, file->height, rows, cols);

    const engine::Vector3 centre = GetPosByRowCol(rows / 2, cols / 2);
    AdventureConst::MapOffset = {-centre.x, 0, -centre.z};
    layerObject->transform()->SetPosition(AdventureConst::MapOffset);

    grids.Reset(rows, cols);
    if (!ResourceManager::I().pfGrid()) {
        core::Log::e("MapGridManager: no cell template (ResourceManager.pfGrid), the grid has no cells");
        return;
    }
    const engine::Vector3 scale = AdventureConst::GridScale * AdventureConst::GridSize;
    engine::Transform* parent = layerObject->transform();
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            MapGrid* g = NewCell(parent, r, c, scale);
            if (!g) continue;
            g->gameObject()->set_layer(layer);
            grids.Set(r, c, g);
        }
    }

    if (!file->paths) return;
    const auto& paths = *file->paths;
    for (int32_t r = 0; r < rows && r < static_cast<int32_t>(paths.size()); ++r) {
        const auto& line = paths[static_cast<size_t>(r)];
        for (int32_t c = 0; c < cols && c < static_cast<int32_t>(line.size()); ++c) {
            MapGrid* g = grids.At(r, c);
            if (!g) continue;
            const int32_t v = line[static_cast<size_t>(c)];
            g->SetValue(v);
            if (v == 0 || v == -10) g->ChangeState(MapGridState::Road);
        }
    }
}

engine::Vector3 MapGridManager::GetPosByRowCol(int32_t row, int32_t col) {
    return {AdventureConst::GapX * static_cast<float>(col), 0,
            AdventureConst::GapZ * static_cast<float>(row) -
                AdventureConst::GapZ * static_cast<float>(col % 2) * 0.5f};
}

V2Int MapGridManager::GetRowColByPos(engine::Vector3 pos) {
    const int32_t col = RoundHalfEven(pos.x / AdventureConst::GapX);
    const int32_t row =
        RoundHalfEven((pos.z + AdventureConst::GapZ * static_cast<float>(col % 2) * 0.5f) / AdventureConst::GapZ);
    return {col, row};
}

engine::Vector3 MapGridManager::GetPosByWorldPos(engine::Vector3 pos) {
    const V2Int rc = GetRowColByPos(pos);
    return GetPosByRowCol(rc.y, rc.x);
}

MapGrid* MapGridManager::GetGridByPos(engine::Vector3 pos) const { return GetGrid(GetRowColByPos(pos)); }

std::vector<std::vector<int32_t>> MapGridManager::GetMapPaths() const {
    std::vector<std::vector<int32_t>> out(static_cast<size_t>(std::max(rows, 0)));
    for (int32_t r = 0; r < rows; ++r) {
        auto& line = out[static_cast<size_t>(r)];
        line.resize(static_cast<size_t>(std::max(cols, 0)), 1);
        for (int32_t c = 0; c < cols; ++c)
            if (const MapGrid* g = grids.At(r, c); g && g->state == MapGridState::Road) line[static_cast<size_t>(c)] = 0;
    }
    return out;
}

}  // namespace vaskor::tools
