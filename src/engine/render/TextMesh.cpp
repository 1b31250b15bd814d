/*
 * Fills a text label from template data field by field, so a rejected value keeps its old setting
 * and does not stop the others.
 */
#include "engine/render/TextMesh.h"

#include <nlohmann/json.hpp>

namespace engine {

void TextMesh::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    if (auto it = fields.find("text"); it != fields.end() && it->is_string()) text_ = it->get<std::string>();
    if (auto it = fields.find("color"); it != fields.end() && it->is_array() && (it->size() == 3 || it->size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        // One entry that is not a number rejects the whole colour. With three entries c[3] stays
        // 1, so [1, 0, 0] is opaque red.
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number()) ok = false;
            else c[i] = (*it)[i].get<float>();
        }
        if (ok) color_ = Color(c[0], c[1], c[2], c[3]);
    }
    if (auto it = fields.find("characterSize"); it != fields.end() && it->is_number())
        characterSize_ = it->get<float>();
    if (auto it = fields.find("fontSize"); it != fields.end() && it->is_number_integer()) {
        // Read as 64 bits so that 4294967298 fails the range check instead of being narrowed to 2
        // first.
        auto v = it->get<int64_t>();
        if (v >= 0 && v <= 4096) fontSize_ = static_cast<int>(v);
    }
    if (auto it = fields.find("anchor"); it != fields.end() && it->is_number_integer()) {
        auto v = it->get<int64_t>();
        if (v >= 0 && v <= static_cast<int64_t>(Anchor::LowerRight)) anchor_ = static_cast<Anchor>(v);
    }
}

}  // namespace engine
