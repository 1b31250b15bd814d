/*
 * Fills clip records from JSON, checking each value's type before it is converted. ReadClipFields
 * takes the name first and then passes the numbers and the flag through one shared template, which
 * ReadInt32 exposes for single integers.
 */
#include "animation/ClipRecordReader.h"

#include <nlohmann/json.hpp>

namespace vaskor::animation {

using nlohmann::json;

namespace {
// The field's C++ type picks the accepted JSON type. An explicit null is refused, unlike an absent
// key.
template <class T>
bool ReadNumber(const json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return false;
        const auto v = it->get<int64_t>();
        // Checked in 64 bits before narrowing: 2147483648 is refused instead of wrapping to a
        // negative number.
        if (v < INT32_MIN || v > INT32_MAX) return false;
    } else {
        if (!it->is_number()) return false;
    }
    out = it->get<T>();
    return true;
}
}  // namespace

bool ReadInt32(const json& j, const char* key, int32_t& out) { return ReadNumber(j, key, out); }

bool ReadClipFields(const json& j, AnimationMetadataBase& c, std::string& why) {
    if (!j.is_object()) {
        why = "a clip record is not an object";
        return false;
    }
    if (auto n = j.find("AnimationName"); n != j.end()) {
        if (!n->is_string()) {
            why = "AnimationName is not a text";
            return false;
        }
        c.AnimationName = n->get<std::string>();
    }
    // Reading stops at the first bad value, and fields read before it stay changed.
    if (!ReadNumber(j, "Loop", c.Loop) || !ReadNumber(j, "TotalFrame", c.TotalFrame) ||
        !ReadNumber(j, "FrameRate", c.FrameRate) || !ReadNumber(j, "Length", c.Length) ||
        !ReadNumber(j, "FrameStep", c.FrameStep)) {
        why = "clip " + c.AnimationName + " has a value of the wrong type";
        return false;
    }
    return true;
}

}  // namespace vaskor::animation
