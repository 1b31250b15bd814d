#pragma once
// Reading the authored fields of the scene tools (a component's "data"
// object): flags, numbers, colours as [r, g, b] or [r, g, b, a], and
// references to engine objects ({"$object": path} or {"$asset": path}, see
// engine/TemplateFields.h). An absent field leaves the value alone; a
// reference of the wrong shape or kind is logged and leaves it alone too.
// Private to the render area's .cpp files (includes the full JSON header).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Logman.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"

namespace vaskor::render::authored {

inline void Flag(const nlohmann::json& f, const char* key, bool& out) {
    if (auto it = f.find(key); it != f.end() && it->is_boolean()) out = it->get<bool>();
}

inline void Number(const nlohmann::json& f, const char* key, float& out) { engine::fields::ReadFloat(f, key, out); }
inline void Number(const nlohmann::json& f, const char* key, int& out) { engine::fields::ReadInt(f, key, out); }

inline void Text(const nlohmann::json& f, const char* key, std::string& out) {
    if (auto it = f.find(key); it != f.end() && it->is_string()) out = it->get<std::string>();
}

inline void Colour(const nlohmann::json& f, const char* key, engine::Color& out) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() < 3 || it->size() > 4) return;
    for (const auto& v : *it)
        if (!v.is_number()) return;
    const auto& j = *it;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

inline void Vector(const nlohmann::json& f, const char* key, engine::Vector3& out) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() != 3) return;
    for (const auto& x : *it)
        if (!x.is_number()) return;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

inline void LogRejected(const engine::Component& owner, const char* key, const std::string& why) {
    core::Logman::LogError(std::string(owner.ClassName()) + " on " +
                           (owner.gameObject() ? owner.gameObject()->name() : owner.name()) + ": " + key +
                           " not taken: " + why);
}

// A reference to a T: a scene object stands for its T component and its
// transform, so a field may name the object itself.
template <class T>
T* As(engine::Object* o) {
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) {
        if constexpr (std::is_same_v<T, engine::Transform>) return go->transform();
        else if constexpr (std::is_base_of_v<engine::Component, T>) return go->GetComponent<T>();
    }
    return nullptr;
}

template <class T>
void Reference(const nlohmann::json& f, const char* key, engine::Ref<T>& out, const engine::TemplateScope& scope,
               const engine::Component& owner) {
    if (!f.is_object() || !f.contains(key)) return;
    engine::Ref<engine::Object> o;
    std::string error;
    if (!engine::fields::ReadObject(f, key, o, scope, error)) return LogRejected(owner, key, error);
    T* t = As<T>(o.get());
    if (o && !t) return LogRejected(owner, key, "it names no " + std::string(T::kClassName));
    out = engine::Ref<T>(t);
}

template <class T>
void References(const nlohmann::json& f, const char* key, std::vector<engine::Ref<T>>& out,
                const engine::TemplateScope& scope, const engine::Component& owner) {
    std::vector<engine::Ref<engine::Object>> objects;
    std::string error;
    if (!f.is_object() || !f.contains(key)) return;
    if (!engine::fields::ReadList(f, key, objects, scope, error)) return LogRejected(owner, key, error);
    out.clear();
    for (auto& o : objects) out.emplace_back(As<T>(o.get()));
}

}  // namespace vaskor::render::authored
