#pragma once
// Process-wide instances.
//
// Singleton<T>: a plain class created on first use of Instance() under a
// per-type lock. The instance lives until the process ends; DestroyInstance()
// exists for the host's orderly shutdown and for tests.
//
// GameObjectSingleton<T>: a scene component that exists once. Instance()
// answers the known live instance, else the first T among the active objects
// of the loaded scenes, else a new object "(singleton) <full class name>" that
// survives scene loads. IsDestroy() tells that a T was destroyed during this
// run; the flag is never cleared.

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace vaskor::core {

template <class T>
class Singleton {
public:
    static T& Instance() {
        // Once made, the instance is read without the lock: a manager asked
        // for on every asset load should not pay a lock for it.
        if (T* made = mInstance.load(std::memory_order_acquire)) return *made;
        std::lock_guard lock(mLock);
        if (!mInstance.load(std::memory_order_relaxed)) {
            // The lock is recursive so that a constructor may ask for other
            // singletons; asking for its own type would recurse for ever.
            if (mConstructing) throw std::logic_error("singleton constructor asked for its own instance");
            mConstructing = true;
            try {
                mInstance.store(new T(), std::memory_order_release);
            } catch (...) {
                mConstructing = false;
                throw;
            }
            mConstructing = false;
        }
        return *mInstance.load(std::memory_order_relaxed);
    }
    static bool HasInstance() {
        std::lock_guard lock(mLock);
        return mInstance.load(std::memory_order_relaxed) != nullptr;
    }
    static void DestroyInstance() {
        T* old = nullptr;
        {
            std::lock_guard lock(mLock);
            old = mInstance.exchange(nullptr, std::memory_order_acq_rel);
        }
        delete old;
    }

protected:
    Singleton() = default;

private:
    // Deliberately never freed at exit: worker threads may still reach a
    // manager while static destructors run.
    static inline std::atomic<T*> mInstance{nullptr};
    static inline std::recursive_mutex mLock;
    static inline bool mConstructing = false;
};

template <class T>
class GameObjectSingleton : public engine::MonoBehaviour {
public:
    static constexpr std::string_view mName = "(singleton) ";

    static T* Instance() {
        std::lock_guard lock(mLock);
        T* inst = mInstance.get();
        if (!inst) {
            inst = engine::Engine::FindObjectOfType<T>();
            if (!inst) {
                auto* go = engine::GameObject::Create(std::string(mName) + std::string(T::kClassName));
                inst = go->template AddComponent<T>();
                engine::DontDestroyOnLoad(go);
            }
            mInstance = engine::Ref<T>(inst);
        }
        return inst;
    }
    static T* getInstance() { return mInstance.get(); }
    static bool IsDestroy() { return mApplicationIsQuitting.load(); }

protected:
    virtual void onDestroy() {}
    void OnDestroy() final {
        mApplicationIsQuitting = true;
        onDestroy();
    }

private:
    static inline engine::Ref<T> mInstance;
    static inline std::recursive_mutex mLock;
    static inline std::atomic<bool> mApplicationIsQuitting{false};
};

}  // namespace vaskor::core
