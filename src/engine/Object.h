#pragma once
// Base of every engine object (scene objects, components, assets) and the weak
// handle through which the client holds them. An object destroyed by the
// engine reads as gone through every handle at once: `Ref<T>::get()` answers
// nullptr, never a dangling pointer.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
namespace detail {
struct Internals;
}

// How an object shows in the editor's lists and whether scenes save it
// (bits; kept as data by the headless engine, read back by tests).
enum class HideFlags : int {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 52,
    HideAndDontSave = 61,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) { return static_cast<HideFlags>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr bool HasFlags(HideFlags v, HideFlags f) { return (static_cast<int>(v) & static_cast<int>(f)) == static_cast<int>(f); }

class Object : public std::enable_shared_from_this<Object> {
    friend struct detail::Internals;
public:
    static constexpr std::string_view kClassName = "Engine.Object";
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return id_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // Full class name with its namespace, as content and logs name the type.
    virtual std::string_view ClassName() const { return "Engine.Object"; }

    bool IsDestroyed() const { return destroyed_; }

    HideFlags hideFlags() const { return hideFlags_; }
    void set_hideFlags(HideFlags f) { hideFlags_ = f; }

    // Destroy at the end of the current frame (after `delay` seconds of scaled
    // time when given). Works on scene objects, components and assets.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);

protected:
    // Called by the engine when the object is torn down; overridden by scene
    // objects and components to run their destroy callbacks.
    virtual void OnEngineDestroy() {}

private:
    friend class Engine;
    int id_;
    // Beside the id, in the object's first bytes: every handle reads it.
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    HideFlags hideFlags_ = HideFlags::None;
    std::string name_;
    // The object's place in the engine's list of kept assets; none: -1.
    size_t keptSlot_ = static_cast<size_t>(-1);
};

// Weak handle of an engine object. Holders that keep an object across frames
// keep a Ref, never a raw pointer.
//
// Engine objects live and die on the main thread, so a handle keeps the
// object's address beside its weak share: while the share has not expired
// the address is the object, and its destroyed flag tells whether the engine
// has torn it down. get() thus reads two words and a flag and takes no
// share of its own (UI and script paths test the same handles many times a
// frame); the pointer it answers is no more owned than before.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if constexpr (std::is_convertible_v<Object*, T*>) {
            // A handle of the base type shares the object's own weak share
            // as it is: one count, no strong share taken and given back.
            if (obj) {
                p_ = const_cast<Object*>(static_cast<const Object*>(obj))->weak_from_this();
                if (!p_.expired()) raw_ = obj;
                else p_.reset();
            }
        } else if (obj) {
            auto w = static_cast<const Object*>(obj)->weak_from_this();
            if (auto s = w.lock()) {
                p_ = std::shared_ptr<T>(s, obj);
                raw_ = obj;
            }
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        if (!raw_ || p_.expired() || static_cast<const Object*>(raw_)->IsDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True once the object has been freed.
    bool expired() const { return p_.expired(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        p_.reset();
        raw_ = nullptr;
    }

private:
    std::weak_ptr<T> p_;
    T* raw_ = nullptr;
};

// Engine test of "is this a live object": false for nullptr and destroyed objects.
inline bool IsAlive(const Object* o) { return o != nullptr && !o->IsDestroyed(); }

}  // namespace engine

// Declares the full class name of an engine class:
//   class Launcher : public engine::MonoBehaviour { ENGINE_CLASS("Vaskor.Core.Launch.Runtime.Launcher") ... };
#define ENGINE_CLASS(fullName)                                                      \
public:                                                                             \
    static constexpr std::string_view kClassName = fullName;                        \
    std::string_view ClassName() const override { return kClassName; }             \
                                                                                    \
private:
