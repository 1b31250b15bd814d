#pragma once
// Reading the authored settings of the effect components: one value per
// key of a component's template fields. Each reader leaves `out` alone when
// the key is absent or holds a value of another shape (the component keeps
// its default), so a partly authored template is still taken.
//
//   number        1.5
//   flag          true
//   2/3/4-vector  [x, y] / [x, y, z] / [x, y, z, w], or {"x": .., "y": ..}
//   colour        [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..}
//   curve         the animation curve form (engine/AnimationCurve.h)
//   reference     {"$asset": path} / {"$object": path[, "$component": c]}

#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class TemplateScope;
}

namespace vaskor::render::fields {

bool HasKey(const nlohmann::json& j, const char* key);
void Read(const nlohmann::json& j, const char* key, float& out);
void Read(const nlohmann::json& j, const char* key, int& out);
void Read(const nlohmann::json& j, const char* key, bool& out);
void Read(const nlohmann::json& j, const char* key, engine::Vector2& out);
void Read(const nlohmann::json& j, const char* key, engine::Vector3& out);
void Read(const nlohmann::json& j, const char* key, engine::Color& out);
void Read(const nlohmann::json& j, const char* key, engine::AnimationCurve& out);
void Read(const nlohmann::json& j, const char* key, engine::Ref<engine::Object>& out,
          const engine::TemplateScope& scope);
void Read(const nlohmann::json& j, const char* key, std::vector<engine::Ref<engine::Object>>& out,
          const engine::TemplateScope& scope);

// A reference to an object of class T; one that names an object of another
// class reads as none. A list takes its entries the same way.
template <class T>
void ReadRef(const nlohmann::json& j, const char* key, engine::Ref<T>& out, const engine::TemplateScope& scope) {
    engine::Ref<engine::Object> o;
    Read(j, key, o, scope);
    if (HasKey(j, key)) out = engine::Ref<T>(dynamic_cast<T*>(o.get()));
}
template <class T>
void ReadRefs(const nlohmann::json& j, const char* key, std::vector<engine::Ref<T>>& out,
              const engine::TemplateScope& scope) {
    std::vector<engine::Ref<engine::Object>> list;
    Read(j, key, list, scope);
    if (!HasKey(j, key)) return;
    out.clear();
    for (const auto& o : list) out.emplace_back(dynamic_cast<T*>(o.get()));
}

}  // namespace vaskor::render::fields
