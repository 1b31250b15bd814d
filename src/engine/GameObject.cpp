/*
 * Implements game objects, their component lists and the behaviour calls that reach into the
 * engine state. The state owns the objects, each object owns its components, and the transform is
 * always the first of them. Changes are written to the fields first and then handed to the detail
 * helpers, which run the lifecycle callbacks. Coroutines and delayed calls live in the state's own
 * lists, tied to their behaviour by its raw pointer, so stopping one means marking its entry
 * there.
 */
#include "engine/GameObject.h"

#include "engine/ComponentFactory.h"
#include "engine/Console.h"
#include "engine/Engine_private.h"

namespace engine {

GameObject* GameObject::Create(std::string name) { return Create(std::move(name), std::make_shared<Transform>()); }

GameObject* GameObject::Create(std::string name, std::shared_ptr<Transform> t) {
    auto& s = detail::RequireState();
    if (!t) t = std::make_shared<Transform>();
    auto go = std::make_shared<GameObject>();
    go->set_name(std::move(name));
    // Without an active scene the object goes to scenes[0], the DontDestroyOnLoad scene, so that
    // one must exist before any object is created.
    go->scene_ = s.activeScene ? s.activeScene : s.scenes.front().get();
    t->gameObject_ = go.get();
    go->transform_ = t.get();
    // The transform has to stay at the front: ReplaceTransform swaps components_.front() on that
    // assumption.
    go->components_.push_back(t);
    GameObject* raw = go.get();
    s.objects.push_back(std::move(go));
    // Comes last, so that whatever the wake-up reaches finds the object registered, placed in a
    // scene and linked to its transform.
    detail::AwakeAndEnable(raw->transform_);
    return raw;
}

// A bare name matches an active object at any depth, and "/Name" only a root. With "A/B/C" an
// active root named A is sought and "B/C" is left to Transform::Find; if that yields nothing
// active, the next root named A is tried. The leading slash makes no difference to such paths.
GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    bool rooted = path.front() == '/';
    if (rooted) path.remove_prefix(1);
    size_t slash = path.find('/');
    for (GameObject* go : Engine::AllGameObjects()) {
        if (!go->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (go->name() == path && (!rooted || !go->transform()->parent())) return go;
            continue;
        }
        if (go->transform()->parent() || go->name() != path.substr(0, slash)) continue;
        if (Transform* t = go->transform()->Find(path.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

namespace {
constexpr std::string_view kBuiltInTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly",
                                             "MainCamera", "Player", "GameController"};
}

// The built-in tags are known even when the engine is not booted; those from the options need its
// state.
bool GameObject::IsTagDefined(std::string_view tag) {
    for (std::string_view t : kBuiltInTags)
        if (t == tag) return true;
    auto* s = detail::State();
    if (!s) return false;
    for (const std::string& t : s->options.tags)
        if (t == tag) return true;
    return false;
}

// nullopt means the tag is not defined, while an empty list means that no active object carries
// it. FindWithTag answers nullptr for both.
std::optional<std::vector<GameObject*>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    if (!IsTagDefined(tag)) {
        Debug::LogError("Tag: " + std::string(tag) + " is not defined.");
        return std::nullopt;
    }
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::AllGameObjects())
        if (go->tag_ == tag && go->activeInHierarchy()) out.push_back(go);
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all && !all->empty() ? all->front() : nullptr;
}

// Swaps in another transform while keeping the local pose, the parent and the children. A null,
// identical or too late replacement changes nothing, and the current transform is returned.
Transform* GameObject::ReplaceTransform(std::shared_ptr<Transform> t) {
    if (!t || IsDestroyed() || t.get() == transform_) return transform_;
    Transform* old = transform_;
    Transform* raw = t.get();
    raw->gameObject_ = this;
    raw->localPosition_ = old->localPosition_;
    raw->localRotation_ = old->localRotation_;
    raw->localScale_ = old->localScale_;
    raw->parent_ = old->parent_;
    raw->children_ = std::move(old->children_);
    old->children_.clear();
    // The children still point at the old transform, which is about to be released.
    for (Transform* c : raw->children_) c->parent_ = raw;
    if (old->parent_) {
        // The new transform takes over the same slot in the parent's list, so the order of
        // siblings does not change.
        for (Transform*& sib : old->parent_->children_)
            if (sib == old) sib = raw;
        old->parent_ = nullptr;
        old->WorldChanged();
    }
    // The children's kept values came through the old transform.
    raw->MarkStale();
    transform_ = raw;
    Transform::LayoutChanged();
    // Keep the old one alive until the swap is done; it leaves as destroyed.
    std::shared_ptr<Component> keep = components_.front();
    components_.front() = std::move(t);
    // This sets the destroyed flag and counts the object; neither OnDisable nor OnDestroy is
    // called on the old transform here.
    detail::I::MarkDestroyed(keep.get());
    detail::AwakeAndEnable(raw);
    return raw;
}

// One inactive object on the way up to the root is enough to make everything below it inactive.
bool GameObject::activeInHierarchy() const {
    if (IsDestroyed()) return false;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    // Under an inactive parent the object is inactive before and after, so only its own flag
    // changes and no callbacks run. The flag must be written before the tree helpers are called,
    // as they expect the new state to be in place.
    bool before = activeInHierarchy();
    activeSelf_ = active;
    bool after = activeInHierarchy();
    if (before == after) return;
    if (after) {
        detail::ActivateTree(this);
    } else {
        detail::DeactivateTree(this);
    }
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    // The back pointer and the list entry are set before the wake-up, so Awake can already use its
    // game object and find itself among the components.
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    detail::AwakeAndEnable(raw);
}

Component* GameObject::AddComponent(std::string_view className) {
    auto c = ComponentFactory::Create(className);
    if (!c) {
        Debug::LogError("Can't add component because class '" + std::string(className) + "' doesn't exist!");
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

// Searches in up to three passes, from type to full name to short name. A full-name match later in
// the list therefore beats a short-name match earlier in it.
Component* GameObject::GetComponent(std::string_view className) const {
    // A class the factory knows by name is matched by type, so a component
    // of a derived class answers for its base (the first in component order).
    if (ComponentFactory::TypeTest isA = ComponentFactory::TypeTestOf(className)) {
        for (auto& c : components_)
            if (!c->IsDestroyed() && isA(c.get())) return c.get();
    }
    for (auto& c : components_)
        if (!c->IsDestroyed() && c->ClassName() == className) return c.get();
    // Short names match too ("Launcher" for "Vaskor.Core.Launch.Runtime.Launcher").
    for (auto& c : components_) {
        if (c->IsDestroyed()) continue;
        std::string_view full = c->ClassName();
        size_t dot = full.rfind('.');
        if (dot != std::string_view::npos && full.substr(dot + 1) == className) return c.get();
    }
    return nullptr;
}

// Handle 0 belongs to the DontDestroyOnLoad scene; nextSceneHandle starts at 1 for the others.
bool GameObject::dontDestroyOnLoad() const { return scene_ && scene_->handle() == 0; }

void GameObject::OnEngineDestroy() {}

void DontDestroyOnLoad(GameObject* obj) {
    if (!IsAlive(obj)) return;
    if (obj->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Engine::MoveToScene(obj, Engine::DontDestroyOnLoadScene());
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Behaviour::set_enabled(bool e) {
    // Setting the same value again must not repeat the enable or disable callbacks.
    if (enabled_ == e) return;
    enabled_ = e;
    if (e) {
        detail::EnableComponent(this);
    } else {
        detail::DisableComponent(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

MonoBehaviour::~MonoBehaviour() = default;

// Takes over the routine and runs it at once up to its first wait. An empty routine is ignored
// silently, whereas an inactive or destroyed owner, or an engine that is not booted, logs an
// error.
Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    auto* s = detail::State();
    if (!routine) return {};
    if (!s || !gameObject() || !gameObject()->activeInHierarchy() || IsDestroyed()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + (gameObject() ? gameObject()->name() : std::string()) +
                        "' is inactive!");
        return {};
    }
    auto e = std::make_unique<detail::RoutineEntry>();
    e->id = s->nextRoutineId++;
    e->owner = Ref<MonoBehaviour>(this);
    e->ownerRaw = this;
    // From here on the entry holds the coroutine frame, and whoever removes the entry has to
    // destroy the handle.
    e->handle = routine.release();
    detail::RoutineEntry* raw = e.get();
    Coroutine id{e->id};
    // Listed before it first runs, so the body can already be stopped by its owner. The unique_ptr
    // keeps raw valid when the body starts more routines and the vector grows.
    s->routines.push_back(std::move(e));
    // Runs synchronously up to the first wait.
    detail::ResumeRoutine(*s, *raw);
    // A routine that ended or was stopped before its first wait is removed right away. The id
    // returned below then matches no entry, and stopping it does nothing.
    if (raw->dead && !raw->running) {
        raw->handle.destroy();
        std::erase_if(s->routines, [raw](const std::unique_ptr<detail::RoutineEntry>& x) { return x.get() == raw; });
    }
    return id;
}

void MonoBehaviour::StopCoroutine(Coroutine c) {
    auto* s = detail::State();
    if (!s || !c) return;
    // Only marks the entry, because a routine may be stopping itself and its frame must not be
    // destroyed while it runs. An id belonging to another behaviour is ignored.
    for (auto& r : s->routines)
        if (r->id == c.id && r->ownerRaw == this) r->dead = true;
}

void MonoBehaviour::StopAllCoroutines() { detail::StopRoutinesOf(this); }

void MonoBehaviour::RegisterMethod(std::string name, std::function<void()> fn) { methods_[std::move(name)] = std::move(fn); }

void MonoBehaviour::RegisterMethod(std::string name, std::function<void(const std::string&)> fn) {
    textMethods_[std::move(name)] = std::move(fn);
}

// A method registered with a text parameter wins over a plain one of the same name; the plain one
// is called without the argument. True means that a method was found, not that it succeeded.
bool MonoBehaviour::CallMethod(std::string_view method, const std::string& argument) {
    if (auto it = textMethods_.find(method); it != textMethods_.end()) {
        auto& fn = it->second;
        Engine::Guarded([&] { fn(argument); });
        return true;
    }
    if (auto it = methods_.find(method); it != methods_.end()) {
        auto& fn = it->second;
        Engine::Guarded([&] { fn(); });
        return true;
    }
    return false;
}

// Calls the method on every enabled behaviour of this object, not on its children, and returns how
// many had it. The size is read again on each turn, so a component added by a method gets the
// message too.
int GameObject::SendMessage(std::string_view method, const std::string& argument) {
    int called = 0;
    // Index loop: a method may add or remove components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyed() || !c->isEnabledComponent()) continue;
        if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) {
            // Holds the component alive until its method returns, even if the method takes it out
            // of the list.
            std::shared_ptr<Component> keep = components_[i];
            if (mb->CallMethod(method, argument)) ++called;
        }
    }
    return called;
}

// A negative repeat rate marks the call as one that runs once.
void MonoBehaviour::Invoke(const std::string& method, float delaySeconds) { InvokeRepeating(method, delaySeconds, -1); }

void MonoBehaviour::InvokeRepeating(const std::string& method, float delaySeconds, float repeatRate) {
    auto& s = detail::RequireState();
    detail::InvokeEntry e;
    e.owner = Ref<MonoBehaviour>(this);
    e.ownerRaw = this;
    e.method = method;
    // A delay below zero counts as zero. At time 10 a delay of 2.5 makes the call due at 12.5.
    // Whether the method name is registered is not checked here.
    e.due = s.time.time + (delaySeconds > 0 ? delaySeconds : 0);
    e.repeat = repeatRate;
    s.invokes.push_back(std::move(e));
}

// A null name cancels the calls of every method of this behaviour.
void MonoBehaviour::CancelInvoke() { detail::CancelInvokesOf(this, nullptr); }
void MonoBehaviour::CancelInvoke(const std::string& method) { detail::CancelInvokesOf(this, &method); }

bool MonoBehaviour::IsInvoking(const std::string& method) const {
    auto* s = detail::State();
    if (!s) return false;
    // Cancelled calls can still sit in the list marked dead, so they must be passed over. The
    // owner is compared by address only and never dereferenced.
    for (auto& inv : s->invokes)
        if (!inv.dead && inv.ownerRaw == this && inv.method == method) return true;
    return false;
}

}  // namespace engine
