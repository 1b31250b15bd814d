/*
 * Stores object paths by field name and later looks them up from a given transform.
 */
#include "engine/TemplateRefs.h"

#include <nlohmann/json.hpp>

namespace engine {

void TemplateRefs::Read(const nlohmann::json& fields, std::initializer_list<const char*> keys) {
    if (!fields.is_object()) return;
    for (const char* key : keys)
        if (auto it = fields.find(key); it != fields.end() && it->is_string()) paths_[key] = it->get<std::string>();
}

// An unknown key, a null `self` and an unmatched path are alike to Resolve: nothing is set.
Transform* TemplateRefs::Find(Transform* self, std::string_view key) const {
    auto it = paths_.find(key);
    if (it == paths_.end() || !self) return nullptr;
    return it->second.empty() ? self : self->Find(it->second);
}

}  // namespace engine
