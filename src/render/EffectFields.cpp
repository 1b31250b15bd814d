/*
 * Turns single keys of a component's JSON template fields into typed values. The vector and colour
 * overloads share Numbers, which accepts or refuses a value as a whole, while floats, integers and
 * references go through engine::fields. No overload tells its caller that a value was refused, so
 * code that must know whether a key was authored asks HasKey, as ReadRef and ReadRefs do.
 */
#include "render/EffectFields.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/TemplateFields.h"

namespace vaskor::render::fields {

namespace {
// Up to n numbers of an array, or of an object under the given names.
bool Numbers(const nlohmann::json& j, const char* key, float* out, size_t n, const char* const* names) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    // The callers ask for 2, 3 or 4 numbers, and a larger n would overrun this buffer. Values wait
    // here so that a bad last component leaves out untouched.
    float v[4];
    if (it->is_array()) {
        // An array needs exactly n entries, so [1, 2, 3] is refused for a Vector2. An object may
        // carry extra names: {"x": 1, "y": 2, "z": 3} reads as (1, 2).
        if (it->size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!(*it)[i].is_number()) return false;
            v[i] = (*it)[i].get<float>();
        }
    } else if (it->is_object()) {
        for (size_t i = 0; i < n; ++i) {
            auto c = it->find(names[i]);
            if (c == it->end() || !c->is_number()) return false;
            v[i] = c->get<float>();
        }
    } else {
        return false;
    }
    for (size_t i = 0; i < n; ++i) out[i] = v[i];
    return true;
}
const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};
}  // namespace

bool HasKey(const nlohmann::json& j, const char* key) { return j.is_object() && j.contains(key); }

void Read(const nlohmann::json& j, const char* key, float& out) { engine::fields::ReadFloat(j, key, out); }
void Read(const nlohmann::json& j, const char* key, int& out) {
    int32_t v = 0;
    if (engine::fields::ReadInt(j, key, v)) out = v;
}
void Read(const nlohmann::json& j, const char* key, bool& out) {
    if (!j.is_object()) return;
    // Only a JSON boolean counts; 1 or "true" leaves the default.
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}
void Read(const nlohmann::json& j, const char* key, engine::Vector2& out) {
    float v[2];
    if (Numbers(j, key, v, 2, kXyzw)) out = {v[0], v[1]};
}
void Read(const nlohmann::json& j, const char* key, engine::Vector3& out) {
    float v[3];
    if (Numbers(j, key, v, 3, kXyzw)) out = {v[0], v[1], v[2]};
}
void Read(const nlohmann::json& j, const char* key, engine::Color& out) {
    float v[4];
    if (Numbers(j, key, v, 4, kRgba)) out = {v[0], v[1], v[2], v[3]};
}
void Read(const nlohmann::json& j, const char* key, engine::AnimationCurve& out) {
    if (!j.is_object()) return;
    if (auto it = j.find(key); it != j.end()) out.Read(*it);
}
void Read(const nlohmann::json& j, const char* key, engine::Ref<engine::Object>& out,
          const engine::TemplateScope& scope) {
    std::string error;
    engine::Ref<engine::Object> v;
    // The error text is dropped and a failed lookup keeps the old reference.
    if (engine::fields::ReadObject(j, key, v, scope, error)) out = v;
}
void Read(const nlohmann::json& j, const char* key, std::vector<engine::Ref<engine::Object>>& out,
          const engine::TemplateScope& scope) {
    std::string error;
    engine::fields::ReadList(j, key, out, scope, error);
}

}  // namespace vaskor::render::fields
