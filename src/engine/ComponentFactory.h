#pragma once
// Runtime classes of components by full class name, so that templates and
// scenes described as data can be built. Each area registers its classes
// explicitly (static libraries would drop self-registering objects).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentFactory {
public:
    using Creator = std::function<std::shared_ptr<Component>()>;
    // Whether a component is of a class (or of one derived from it).
    using TypeTest = bool (*)(const Component*);

    static void Register(std::string className, Creator creator);
    template <class T>
    static void Register() {
        Register(std::string(T::kClassName), [] { return std::make_shared<T>(); });
        RegisterType<T>();
    }
    // Names a class for lookups by class name, which then find components
    // of derived classes too (GameObject::GetComponent(name)); for abstract
    // classes, which cannot be created, this is all they register.
    template <class T>
    static void RegisterType() {
        RegisterTypeTest(std::string(T::kClassName), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    static void RegisterTypeTest(std::string className, TypeTest test);
    static TypeTest TypeTestOf(std::string_view className);

    static std::shared_ptr<Component> Create(std::string_view className);
    static bool IsRegistered(std::string_view className);
    static std::vector<std::string> Names();
};

}  // namespace engine
