#pragma once
// Readers of clip records in template data (downloaded content). Each
// leaves a field alone when its key is absent and answers false, with the
// reason, when a value has the wrong shape.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "animation/AnimationRecords.h"

namespace vaskor::animation {

// A whole number that fits 32 bits.
bool ReadInt32(const nlohmann::json& j, const char* key, int32_t& out);
// AnimationName, Loop, TotalFrame, FrameRate, Length and FrameStep.
bool ReadClipFields(const nlohmann::json& j, AnimationMetadataBase& c, std::string& why);

}  // namespace vaskor::animation
