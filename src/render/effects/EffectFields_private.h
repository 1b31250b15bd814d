#pragma once
// Reading the effect components' authored settings (.cpp files only).

#include <nlohmann/json.hpp>

#include <string>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"

namespace vaskor::render::effect_fields {

inline void Read(const nlohmann::json& f, const char* key, float& out) { engine::fields::ReadFloat(f, key, out); }

inline void Read(const nlohmann::json& f, const char* key, int& out) {
    int32_t v = 0;
    if (engine::fields::ReadInt(f, key, v)) out = v;
}

inline void Read(const nlohmann::json& f, const char* key, bool& out) {
    if (!f.is_object()) return;
    if (auto it = f.find(key); it != f.end() && it->is_boolean()) out = it->get<bool>();
}

// A reference to a transform, or to an object (its transform); none otherwise.
inline void Read(const nlohmann::json& f, const char* key, engine::Ref<engine::Transform>& out,
                 const engine::TemplateScope& scope) {
    engine::Ref<engine::Object> ref;
    std::string error;
    if (!engine::fields::ReadObject(f, key, ref, scope, error)) return;
    if (auto* t = dynamic_cast<engine::Transform*>(ref.get())) {
        out = t;
    } else if (auto* go = dynamic_cast<engine::GameObject*>(ref.get())) {
        out = go->transform();
    } else {
        out = nullptr;
    }
}

}  // namespace vaskor::render::effect_fields
