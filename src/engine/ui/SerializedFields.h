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

#include <cstddef>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace engine::ui {

// Implemented by every UI component that templates can build.
class ISerializedFields {
public:
    virtual ~ISerializedFields() = default;
    virtual void ApplySerializedFields(const nlohmann::json& fields) = 0;
};

namespace fields {

// Each reader leaves `out` as it was and answers false when the key is absent
// or its value has the wrong shape.
bool Read(const nlohmann::json& j, const char* key, float& out);
// Any JSON number, truncated toward zero.
bool Read(const nlohmann::json& j, const char* key, int& out);
// A boolean, or a number (non-zero is true).
bool Read(const nlohmann::json& j, const char* key, bool& out);
bool Read(const nlohmann::json& j, const char* key, std::string& out);
// An array of minN..maxN numbers into out[0..size).
bool Numbers(const nlohmann::json& j, const char* key, float* out, size_t minN, size_t maxN);
bool Read(const nlohmann::json& j, const char* key, Vector2& out);
bool Read(const nlohmann::json& j, const char* key, Vector3& out);
bool Read(const nlohmann::json& j, const char* key, Color& out);
bool Read(const nlohmann::json& j, const char* key, Rect& out);
// Enumerations: their integer value (read as an int).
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
