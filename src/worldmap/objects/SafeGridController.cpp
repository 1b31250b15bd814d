/*
 * Stores the given grid data and writes it to the labels and renderers of a fixed set of cells.
 */
#include "worldmap/objects/SafeGridController.h"

#include "engine/Format.h"

namespace vaskor::worldmap {

void SafeGridController::OnInit(SafeGridData d) {
    data = std::move(d);
    for (size_t i = 0; i < kCells; ++i) {
        // The two lists are bounded separately since their lengths may differ: two indices with
        // four flags recolour four cells but relabel two.
        if (i < data.gridIndex.size())
            if (engine::TextMesh* label = textArray[i].get()) {
                const engine::Vector3& c = data.gridIndex[i];
                label->set_text("(x:" + engine::NumberToText(c.x, true) + "_y" + engine::NumberToText(c.z, true) + ")");
            }
        if (i < data.canBuilds.size())
            if (engine::Renderer* r = renderers[i].get())
                r->set_sharedMaterial(materials[data.canBuilds[i] ? 0 : 1].get());
    }
}

}  // namespace vaskor::worldmap
