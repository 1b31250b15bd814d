/*
 * Takes a frame rate from the template fields and hands it to the engine in Awake.
 */
#include "root/LockFrameRate.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"

namespace vaskor::root {

void LockFrameRate::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("FrameRate");
    if (it != fields.end() && it->is_number_integer()) {
        auto v = it->get<int64_t>();
        // Read as 64 bits so that 3000000000 is dropped, not wrapped.
        if (v >= INT32_MIN && v <= INT32_MAX) FrameRate = static_cast<int32_t>(v);
    }
}

void LockFrameRate::Awake() { engine::Application::set_targetFrameRate(FrameRate); }

}  // namespace vaskor::root
