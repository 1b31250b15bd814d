/*
 * Reads typed values out of a component's JSON object. Each reader looks the key up, checks the
 * value's type and writes `out` only after that, so a failed read keeps the caller's value. The
 * vector, colour and rectangle readers share Numbers and differ in the lengths they accept.
 */
#include "engine/ui/SerializedFields.h"

#include <nlohmann/json.hpp>

namespace engine::ui::fields {

bool Read(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}
bool Read(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    // Going through double accepts fractions: 2.9 reads as 2 and -2.9 as -2.
    out = static_cast<int>(it->get<double>());
    return true;
}
bool Read(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_boolean()) out = it->get<bool>();
    else if (it->is_number()) out = it->get<double>() != 0;
    else return false;
    return true;
}
bool Read(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
bool Numbers(const nlohmann::json& j, const char* key, float* out, size_t minN, size_t maxN) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < minN || it->size() > maxN) return false;
    // All elements are checked before the first write, so [1, "a"] leaves `out` untouched instead
    // of half filled.
    for (auto& v : *it)
        if (!v.is_number()) return false;
    for (size_t i = 0; i < it->size(); ++i) out[i] = (*it)[i].get<float>();
    return true;
}
bool Read(const nlohmann::json& j, const char* key, Vector2& out) {
    // The third slot only receives the z of an [x, y, z] array, which is then dropped.
    float v[3] = {out.x, out.y, 0};
    if (!Numbers(j, key, v, 2, 3)) return false;
    out = {v[0], v[1]};
    return true;
}
bool Read(const nlohmann::json& j, const char* key, Vector3& out) {
    // Seeded with the current value, so [1, 2] keeps the old z.
    float v[3] = {out.x, out.y, out.z};
    if (!Numbers(j, key, v, 2, 3)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
bool Read(const nlohmann::json& j, const char* key, Color& out) {
    // Seeded likewise: a three-number colour keeps its alpha.
    float v[4] = {out.r, out.g, out.b, out.a};
    if (!Numbers(j, key, v, 3, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool Read(const nlohmann::json& j, const char* key, Rect& out) {
    float v[4] = {};
    if (!Numbers(j, key, v, 4, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine::ui::fields
