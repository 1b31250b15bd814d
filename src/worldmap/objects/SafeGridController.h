#pragma once
// Labels and colours four grid cells: each label shows the cell's index as
// "(x:<x>_y<z>)", each renderer the material for a cell that can (0) or
// cannot (1) be built on. Nothing in the client uses it; scripts cannot
// reach it.

#include <array>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace vaskor::worldmap {

struct SafeGridData {
    SafeGridData() = default;
    SafeGridData(std::vector<engine::Vector3> indexs, std::vector<bool> canBuilds)
        : gridIndex(std::move(indexs)), canBuilds(std::move(canBuilds)) {}
    std::vector<engine::Vector3> gridIndex;
    std::vector<bool> canBuilds;
};

class SafeGridController final : public engine::MonoBehaviour {
    ENGINE_CLASS("SafeGridController")
public:
    static constexpr int kCells = 4;
    std::array<engine::Ref<engine::Material>, 2> materials;
    std::array<engine::Ref<engine::TextMesh>, kCells> textArray;
    std::array<engine::Ref<engine::Renderer>, kCells> renderers;
    SafeGridData data;

    // Keeps the data and shows its four cells. A cell the data do not hold,
    // or a label or renderer the template left empty, is skipped.
    void OnInit(SafeGridData d);
};

}  // namespace vaskor::worldmap
