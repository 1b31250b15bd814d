#pragma once
// Reading a reference field of a template ("$object" path, with or without
// "$component") as a handle of the wanted class: a named object gives its
// rect transform or its first component of that class.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::ui {

template <class T>
T* AsSceneRef(engine::Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    auto* go = dynamic_cast<engine::GameObject*>(o);
    if (!go) {
        auto* c = dynamic_cast<engine::Component*>(o);
        go = c ? c->gameObject() : nullptr;
    }
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, engine::ui::RectTransform>) return engine::ui::GetRectTransform(go);
    else if constexpr (std::is_same_v<T, engine::GameObject>) return go;
    else return go->GetComponent<T>();
}

// Leaves `out` alone when the key is absent or holds no reference.
template <class T>
void ReadSceneRef(const nlohmann::json& j, const char* key, engine::Ref<T>& out, const engine::TemplateScope& scope) {
    engine::Ref<engine::Object> o;
    std::string error;
    if (engine::fields::ReadObject(j, key, o, scope, error)) out = engine::Ref<T>(AsSceneRef<T>(o.get()));
}

}  // namespace vaskor::ui
