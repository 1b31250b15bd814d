/*
 * Reads the marker's flag from template data; a missing or non-boolean value changes nothing.
 */
#include "animation/GPUInstanceTag.h"

#include <nlohmann/json.hpp>

namespace vaskor::animation {

void GPUInstanceTag::ApplyTemplateData(const nlohmann::json& f) {
    if (auto d = f.find("DisableInstance"); d != f.end() && d->is_boolean()) DisableInstance = d->get<bool>();
}

}  // namespace vaskor::animation
