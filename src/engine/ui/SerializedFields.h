#pragma once
// Serialized fields of UI components, as templates describe them: one JSON
// object per component whose keys are the component's field names as this
// API spells them ("anchorMin", "color", "text", ...). Keys a component does
// not know are ignored; a value of the wrong shape leaves the field as it was.
//
// Shapes: a vector is [x, y] (or [x, y, z]); a colour is [r, g, b] or
// [r, g, b, a] in 0..1; a rectangle is [x, y, width, height]; enumerations are
// their integer values; references to other objects are not fields here (the
// template builder wires them after the fields are applied).

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Math.h"

namespace engine::ui {

// Implemented by every UI component that templates can build.
class ISerializedFields {
public:
    virtual ~ISerializedFields() = default;
    virtual void ApplySerializedFields(const nlohmann::json& fields) = 0;
};

namespace fields {

inline bool Read(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}
inline bool Read(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = static_cast<int>(it->get<double>());
    return true;
}
inline bool Read(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_boolean()) out = it->get<bool>();
    else if (it->is_number()) out = it->get<double>() != 0;
    else return false;
    return true;
}
inline bool Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
inline bool Numbers(const nlohmann::json& j, const char* key, float* out, size_t minN, size_t maxN) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < minN || it->size() > maxN) return false;
    for (auto& v : *it)
        if (!v.is_number()) return false;
    for (size_t i = 0; i < it->size(); ++i) out[i] = (*it)[i].get<float>();
    return true;
}
inline bool Read(const nlohmann::json& j, const char* key, Vector2& out) {
    float v[3] = {out.x, out.y, 0};
    if (!Numbers(j, key, v, 2, 3)) return false;
    out = {v[0], v[1]};
    return true;
}
inline bool Read(const nlohmann::json& j, const char* key, Vector3& out) {
    float v[3] = {out.x, out.y, out.z};
    if (!Numbers(j, key, v, 2, 3)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
inline bool Read(const nlohmann::json& j, const char* key, Color& out) {
    float v[4] = {out.r, out.g, out.b, out.a};
    if (!Numbers(j, key, v, 3, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
inline bool Read(const nlohmann::json& j, const char* key, Rect& out) {
    float v[4] = {};
    if (!Numbers(j, key, v, 4, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
template <class E>
    requires std::is_enum_v<E>
bool Read(const nlohmann::json& j, const char* key, E& out) {
    int v = 0;
    if (!Read(j, key, v)) return false;
    out = static_cast<E>(v);
    return true;
}

}  // namespace fields
}  // namespace engine::ui
