/*
 * Copies template fields into the sound ids and the event name, leaving a member as it was when
 * its field is absent or of another JSON type.
 */
#include "platform/FmodCompanions.h"

#include <nlohmann/json.hpp>

namespace vaskor::platform {

namespace {
void ReadInt(const nlohmann::json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer()) {
        // Read as 64 bits first, so 3000000000 is skipped, not wrapped to a negative id.
        const auto v = it->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int32_t>(v);
    }
}
}  // namespace

void AudioInstall::ApplyTemplateData(const nlohmann::json& fields) {
    ReadInt(fields, "backGroundSound", backGroundSound);
    ReadInt(fields, "soundEffect", soundEffect);
}

void FmodAudioSource::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("eventName");
    if (it != fields.end() && it->is_string()) eventName = it->get<std::string>();
}

}  // namespace vaskor::platform
