#pragma once
// References of a component to other objects of its template, as templates
// give them: a field holds the path of the object below the component's own
// object ("" names the object itself). ApplyTemplateData reads the paths;
// Awake, when the whole tree is built, resolves them. A path that does not
// resolve, or an object without the wanted component, leaves the reference
// empty; a reference already set is kept.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

class TemplateRefs {
public:
    // Keeps the text value of each key present.
    void Read(const nlohmann::json& fields, std::initializer_list<const char*> keys);

    // The object, transform or component that the path under `key` names.
    template <class T>
    void Resolve(Transform* self, std::string_view key, Ref<T>& out) const {
        if (out) return;
        Transform* t = Find(self, key);
        if (!t) return;
        if constexpr (std::is_same_v<T, GameObject>) out = Ref<T>(t->gameObject());
        else if constexpr (std::is_same_v<T, Transform>) out = Ref<T>(t);
        else out = Ref<T>(t->gameObject()->template GetComponent<T>());
    }

private:
    Transform* Find(Transform* self, std::string_view key) const;
    std::map<std::string, std::string, std::less<>> paths_;
};

}  // namespace engine
