#pragma once
// Reading the effect components' authored settings (.cpp files only): the
// render area's readers, plus a transform reference that may name the
// object itself.

#include <nlohmann/json.hpp>

#include <string>

#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "render/AuthoredFields.h"
#include "render/EffectFields.h"

namespace vaskor::render::effect_fields {

using fields::Read;

// A reference to a transform, or to an object (its transform); none otherwise.
inline void Read(const nlohmann::json& f, const char* key, engine::Ref<engine::Transform>& out,
                 const engine::TemplateScope& scope) {
    engine::Ref<engine::Object> ref;
    std::string error;
    if (!engine::fields::ReadObject(f, key, ref, scope, error)) return;
    out = authored::As<engine::Transform>(ref.get());
}

}  // namespace vaskor::render::effect_fields
