/*
 * Reads the two sorting values from template data; a key that is missing or of the wrong JSON type
 * leaves the current value.
 */
#include "engine/render/SortingGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

void SortingGroup::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    if (auto it = fields.find("sortingOrder"); it != fields.end() && it->is_number_integer())
        sortingOrder_ = it->get<int>();
    if (auto it = fields.find("sortingLayerName"); it != fields.end() && it->is_string())
        sortingLayerName_ = it->get<std::string>();
}

}  // namespace engine
