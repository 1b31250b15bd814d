/*
 * Takes the camera's priority from template data; a missing or non-integer value keeps the current
 * one.
 */
#include "engine/render/VirtualCamera.h"

#include <nlohmann/json.hpp>

namespace engine {

void VirtualCamera::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    if (auto it = fields.find("priority"); it != fields.end() && it->is_number_integer()) priority = it->get<int>();
}

}  // namespace engine
