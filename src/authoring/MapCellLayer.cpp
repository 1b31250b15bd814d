/*
 * Prepares a cell layer for its owner and walks its cells afterwards. A build starts with
 * BeginBuild, which drops the old layer, makes a root and sizes the empty grid; the owner then
 * fills in the cells. ForEachCellValue carries a saved table into the cells and Table reads one
 * back, both bounded by rows and cols, which therefore have to match the grid.
 */
#include "authoring/MapCellLayer.h"

#include <algorithm>

#include "authoring/AdventureMap.h"
#include "authoring/DataManager.h"
#include "core/Log.h"
#include "engine/Transform.h"

namespace vaskor::tools {

void MapCellLayer::SetLayerActive(bool active) {
    if (engine::GameObject* go = root_.get()) go->SetActive(active);
}

void MapCellLayer::Clear() {
    grids.Clear();
    if (engine::GameObject* go = root_.get()) {
        // Destruction waits for the frame's end, so without this the old cells would show beside
        // the new ones until then.
        go->SetActive(false);
        engine::Object::Destroy(go);
    }
    root_.reset();
}

// Does not destroy an earlier root, it just replaces the handle; call Clear first, as BeginBuild
// does.
engine::GameObject* MapCellLayer::NewRoot() {
    engine::GameObject* go = engine::GameObject::Create(rootName_);
    go->transform()->SetLocalScale(engine::Vector3::one());
    go->transform()->SetPosition(AdventureConst::MapOffset);
    root_ = go;
    return go;
}

const tpl_adventure_point* MapCellLayer::BeginBuild(std::string_view owner) {
    Clear();
    NewRoot();
    // A borrowed pointer: DataManager's handle owns the file, so use the result during the build
    // and do not store it.
    const tpl_adventure_point* file = DataManager::I().curSceneNodeFile.get();
    if (!file) {
        core::Log::w(std::string(owner) + ": a scene loaded without a current map file; the layer is empty");
        // Clear leaves the sizes alone; zeroing them keeps Table from answering rows of the
        // previous map.
        rows = cols = 0;
        return nullptr;
    }
    const std::optional<int32_t> needRows = GridRowsFor(file->height), needCols = GridColsFor(file->width);
    if (!needRows || !needCols) {
        core::Log::e(std::string(owner) + ": a scene of width {0} and height {1} gives no grid (extents from 0, at most " +
                         std::to_string(AdventureConst::MaxGridSide) + " rows and columns); the layer is empty",
                     file->width, file->height);
        rows = cols = 0;
        return nullptr;
    }
    rows = *needRows;
    cols = *needCols;
    core::Log::f("scene width:{0}, height:{1}, rows:{2}, cols:{3}", file->width, file->height, rows, cols);
    grids.Reset(rows, cols);
    return file;
}

void MapCellLayer::ForEachCellValue(const std::vector<std::vector<int32_t>>& table,
                                    const std::function<void(MapGrid&, int32_t)>& fn) const {
    // A table larger than the layer is cut and a smaller one leaves the remaining cells untouched:
    // 12 lines on 10 rows visit 10. The clamp to 0 comes before the cast because a negative size
    // would become a huge unsigned one.
    const auto n = std::min<size_t>(table.size(), static_cast<size_t>(std::max(rows, 0)));
    for (size_t r = 0; r < n; ++r) {
        const auto& line = table[r];
        const auto m = std::min<size_t>(line.size(), static_cast<size_t>(std::max(cols, 0)));
        for (size_t c = 0; c < m; ++c)
            if (MapGrid* g = grids.At(static_cast<int32_t>(r), static_cast<int32_t>(c))) fn(*g, line[c]);
    }
}

std::vector<std::vector<int32_t>> MapCellLayer::Table(int32_t none,
                                                      const std::function<int32_t(const MapGrid&)>& fn) const {
    std::vector<std::vector<int32_t>> out(static_cast<size_t>(std::max(rows, 0)));
    for (int32_t r = 0; r < rows; ++r) {
        auto& line = out[static_cast<size_t>(r)];
        // Filled to full width first, so the result stays rectangular even where cells are
        // missing.
        line.assign(static_cast<size_t>(std::max(cols, 0)), none);
        for (int32_t c = 0; c < cols; ++c)
            if (const MapGrid* g = grids.At(r, c)) line[static_cast<size_t>(c)] = fn(*g);
    }
    return out;
}

}  // namespace vaskor::tools
