#pragma once
// Context values hung on a UI object: one unnamed value and any number of
// named ones. Attach adds the component when the object has none; Dettach
// removes it at once. The typed reads check the stored type: a value of
// another type raises UIContext::TypeError, never a blind cast.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Component.h"

namespace vaskor::ui {

class UIContext : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.UIContext")
public:
    class TypeError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    std::any context;
    // Created at the first named attach.
    std::unique_ptr<std::map<std::string, std::any>> pairs;

    static void Attach(engine::GameObject* go, std::any value);
    static void Attach(engine::GameObject* go, const std::string& name, std::any value);
    static void Dettach(engine::GameObject* go);
    // The unnamed value, or nullptr without a UIContext.
    static const std::any* Get(engine::GameObject* go);

    // Nothing without a UIContext or an empty value; the value when it is a T.
    template <class T>
    static std::optional<T> Get(engine::GameObject* go) {
        const std::any* v = Get(go);
        if (!v) return std::nullopt;
        return As<T>(*v, "context");
    }
    template <class T>
    static std::optional<T> Get(engine::GameObject* go, const std::string& name) {
        const std::any* v = Find(go, name);
        if (!v) return std::nullopt;
        return As<T>(*v, name);
    }

private:
    static UIContext* Of(engine::GameObject* go);
    static const std::any* Find(engine::GameObject* go, const std::string& name);
    template <class T>
    static std::optional<T> As(const std::any& v, const std::string& what) {
        if (!v.has_value()) return std::nullopt;
        if (const T* p = std::any_cast<T>(&v)) return *p;
        throw TypeError("UIContext: the value '" + what + "' is a " + v.type().name() + ", not a " + typeid(T).name());
    }
};

}  // namespace vaskor::ui
