#pragma once
// Components and their lifecycle.
//
// Order of callbacks, as the content relies on it:
//   Awake          once, when the component is added to an active object or its
//                  object first becomes active in the hierarchy
//   OnEnable       after Awake and whenever it becomes enabled and active
//   Start          once, before the first Update the component receives
//   FixedUpdate    at each fixed step (0 or more per frame, scaled time)
//   Update / LateUpdate   once per frame
//   OnDisable      when it is disabled, its object deactivated or destroyed
//   OnDestroy      when it is destroyed (end of frame, or at quit)
//   OnApplicationPause(paused), OnApplicationQuit
// An exception thrown from any callback is caught by the engine and logged;
// the frame goes on.

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class TemplateScope;
class Transform;

class Component : public Object {
    friend struct detail::Internals;
public:
    static constexpr std::string_view kClassName = "Engine.Component";
    ~Component() override;
    std::string_view ClassName() const override { return "Engine.Component"; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;

    // Behaviours answer their enabled flag; other components are always enabled.
    virtual bool isEnabledComponent() const { return true; }

    // Receives the component's fields as authored in a template or scene
    // (one JSON object), before the component wakes up. Classes that carry
    // authored data override it; the default ignores the fields.
    virtual void ApplyTemplateData(const nlohmann::json& fields) {}
    // The same, for classes whose fields reference engine objects: `scope`
    // resolves references to objects and components of the template being
    // built (TemplateFields.h). Every object and component of the template
    // exists by then; the default passes the fields to the form above.
    virtual void ApplyTemplateData(const nlohmann::json& fields, const TemplateScope& scope) {
        ApplyTemplateData(fields);
    }
    // Called once the component has received its template data, after every
    // component of the same template has received its own and before any of
    // them wakes up.
    virtual void OnAfterDeserialize() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Which per-frame callbacks a class overrides is not knowable in C++, so
    // the frame driver calls them all; keeping them empty costs a virtual call.

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

class Behaviour : public Component {
public:
    static constexpr std::string_view kClassName = "Engine.Behaviour";
    std::string_view ClassName() const override { return "Engine.Behaviour"; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    bool isActiveAndEnabled() const;
    bool isEnabledComponent() const override { return enabled_; }

private:
    bool enabled_ = true;
};

class MonoBehaviour : public Behaviour {
    friend struct detail::Internals;
public:
    static constexpr std::string_view kClassName = "Engine.MonoBehaviour";
    ~MonoBehaviour() override;
    std::string_view ClassName() const override { return "Engine.MonoBehaviour"; }

    // Runs the routine up to its first wait; the frame driver resumes it.
    // Returns {} (and logs an error) when the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Named delayed calls of this component's methods. Methods are made
    // callable by name with RegisterMethod; an unknown name logs an error.
    // A pending call fires when due even while the object is inactive or the
    // behaviour disabled (effects hide their own object and rely on the call
    // to show it again); destroying the component cancels it.
    void RegisterMethod(std::string name, std::function<void()> fn);
    // A method that takes one text (the argument of an animation event or a
    // message); SendMessage prefers it to a plain method of the same name.
    void RegisterMethod(std::string name, std::function<void(const std::string&)> fn);
    // Calls the method registered under `method` with `argument` (the text
    // form, else the plain form); false when this component has neither.
    bool CallMethod(std::string_view method, const std::string& argument);
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    // Authoring: the editor calls OnValidate after a component's settings
    // were changed by hand; the frame driver never does (authoring tools
    // and tests call it). RunsInEditMode marks behaviours that also work
    // while the scene is being edited rather than played.
    virtual void OnValidate() {}
    virtual bool RunsInEditMode() const { return false; }

private:
    friend class Engine;
    std::map<std::string, std::function<void()>, std::less<>> methods_;
    std::map<std::string, std::function<void(const std::string&)>, std::less<>> textMethods_;
};

}  // namespace engine
