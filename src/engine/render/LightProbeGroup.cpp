/*
 * Loads probe positions from authored JSON, skipping entries that are not three numbers.
 */
#include "engine/render/LightProbeGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

// {"probePositions": [[x, y, z], ...]}
void LightProbeGroup::ApplyTemplateData(const nlohmann::json& f) {
    auto it = f.find("probePositions");
    if (it == f.end() || !it->is_array()) return;
    // Cleared only once an array is found; an empty array therefore removes the old positions.
    probePositions.clear();
    for (const auto& p : *it) {
        if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) continue;
        probePositions.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
}

}  // namespace engine
