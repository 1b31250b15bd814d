#pragma once
// Scene objects: a name, an instance id, a layer, an active flag, one
// Transform (always the first component) and any number of other components.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
struct TemplateNode;

class GameObject final : public Object {
    friend struct detail::Internals;
public:
    static constexpr std::string_view kClassName = "Engine.GameObject";
    std::string_view ClassName() const override { return "Engine.GameObject"; }

    // A new, active object at the root of the active scene.
    static GameObject* Create(std::string name = "New Game Object");
    // The same with a transform of a derived class in place of the plain one
    // (UI objects are made with a rect transform this way).
    static GameObject* Create(std::string name, std::shared_ptr<Transform> transform);
    // The first active object with that name, or with that '/'-separated path
    // from a root; nullptr when none.
    static GameObject* Find(std::string_view nameOrPath);
    // Whether `tag` is built in or one of the project's tags.
    static bool IsTagDefined(std::string_view tag);
    // Every active object carrying `tag`, in creation order; nullopt (and an
    // error logged) when the tag is not defined, which an empty list of a
    // defined tag is told apart from.
    static std::optional<std::vector<GameObject*>> FindGameObjectsWithTag(std::string_view tag);
    // The first of those; nullptr when none or the tag is not defined.
    static GameObject* FindWithTag(std::string_view tag);

    Transform* transform() const { return transform_; }
    // Puts `t` in place of the object's transform: it takes the local
    // position, rotation and scale, the parent, the sibling place and the
    // children; handles to the old transform then read as gone. Returns `t`.
    Transform* ReplaceTransform(std::shared_ptr<Transform> t);
    Scene* scene() const { return scene_; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component by its registered full class name; nullptr when the
    // name is unknown (logged).
    Component* AddComponent(std::string_view className);
    // Adds an already constructed component (from a template loader).
    Component* AddComponent(std::shared_ptr<Component> c) { Component* r = c.get(); Attach(std::move(c)); return r; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    // By full class name: a class registered with the component factory
    // matches components of its derived classes too; other names match a
    // component's own full or short class name.
    Component* GetComponent(std::string_view className) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad() const;

    // The authored form the object was built from (a template or a scene),
    // or none for an object made by code. Instantiate copies a scene object
    // from it: the copy is the object as authored, not its current state.
    const std::shared_ptr<const TemplateNode>& authoredForm() const { return authored_; }
    void set_authoredForm(std::shared_ptr<const TemplateNode> node) { authored_ = std::move(node); }

    // Calls the named method (MonoBehaviour::RegisterMethod) on every enabled
    // behaviour of this object, in component order; answers how many had it.
    // Allocates nothing.
    int SendMessage(std::string_view method, const std::string& argument = {});

protected:
    void OnEngineDestroy() override;

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    void Attach(std::shared_ptr<Component> c);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    std::shared_ptr<const TemplateNode> authored_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace engine
