#pragma once
// One cell of the editor's hexagonal grid, as the component on the cell's
// scene object (the map grid, the area grid, and the markers of nodes,
// rings and triggers all use it), and the [rows, cols] table of cells that
// the grid managers keep.
//
// A cell object is a copy of the cell template: a renderer whose material
// has the colour property "_TintColor", and the children "Site" and "Value"
// with 3-D text labels. The cell colours its own copy of the material (so
// one cell's colour is not every cell's) and destroys that copy with itself.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/TextMesh.h"

namespace vaskor::tools {

enum class MapGridState : int32_t {
    Default = 0,
    Road = 1,
    Node = 2,
    Object = 3,
    Edge = 4,
    Trigger = 5,
};

class MapGrid : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapGrid";
    std::string_view ClassName() const override { return kClassName; }

    static constexpr std::string_view kTintColor = "_TintColor";
    // A cell's colour per state, in state order.
    static constexpr std::array<engine::Color32, 6> kStateColors = {{
        {255, 255, 255, 40},   // Default
        {0, 255, 0, 80},       // Road
        {255, 200, 0, 100},    // Node
        {255, 255, 0, 100},    // Object
        {137, 207, 240, 120},  // Edge
        {255, 0, 255, 50},     // Trigger
    }};

    // Site: both stored, the site text "col,row", key = col + row * 10000.
    void SetSite(int32_t row, int32_t col);
    void SetValue(int32_t value);
    void ChangeState(MapGridState s);
    static engine::Color32 GetColorByState(MapGridState s);
    // Sets "_TintColor" on the cell's material; nothing without one.
    void SetColor(engine::Color32 c);
    void SetColor(int r, int g, int b, int a);
    // `other` exists and has the same row and column.
    bool Equal(const MapGrid* other) const;
    // A new cell (MapGridManager::NewMapGrid) with this cell's state (not
    // recoloured), site, parent and local scale, rotation and position;
    // none when there is no cell template.
    MapGrid* Clone() const;
    // The map node whose base cell this is; the node layer keeps the link.
    void SetMapNode(engine::MonoBehaviour* n) { node = engine::Ref<engine::MonoBehaviour>(n); }

    int32_t row = 0;
    int32_t col = 0;
    int32_t key = 0;
    int32_t areaId = -1;  // -1: in no area (the area grid)
    MapGridState state = MapGridState::Default;
    engine::Ref<engine::Material> mat;
    engine::Ref<engine::TextMesh> txtSite;
    engine::Ref<engine::TextMesh> txtValue;
    engine::Ref<engine::MonoBehaviour> node;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Cells by (row, column); every lookup outside the table answers none.
class MapGridArray {
public:
    void Reset(int32_t rows, int32_t cols);
    void Clear() { Reset(0, 0); }
    MapGrid* At(int32_t row, int32_t col) const;
    void Set(int32_t row, int32_t col, MapGrid* g);
    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }

private:
    int32_t rows_ = 0, cols_ = 0;
    std::vector<engine::Ref<MapGrid>> cells_;
};

engine::Color ToColor(engine::Color32 c);

}  // namespace vaskor::tools
