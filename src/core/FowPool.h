#pragma once
// An older set of pools and singletons, kept for completeness; nothing in the
// client uses them.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace vaskor::core::fow {

class ClassObjPoolBase {
public:
    virtual ~ClassObjPoolBase() = default;
    static void AddInstance(ClassObjPoolBase* pool) { instanceList().push_back(pool); }
    // OnDispose() on every listed pool in order, then empties the list.
    static void Dispose() {
        auto list = instanceList();
        for (auto* p : list) p->OnDispose();
        instanceList().clear();
    }
    static std::vector<ClassObjPoolBase*>& instanceList() {
        static std::vector<ClassObjPoolBase*> list;
        return list;
    }

protected:
    virtual void OnDispose() = 0;
};

class PooledClassObject;

class ClassObjPoolHolder : public ClassObjPoolBase {
public:
    virtual void Release(PooledClassObject* obj) = 0;
};

class PooledClassObject {
public:
    virtual ~PooledClassObject() = default;
    bool bChkReset = true;
    ClassObjPoolHolder* holder = nullptr;
    int usingSeq = 0;
    void Release() {
        OnRelease();
        if (holder) holder->Release(this);
    }
    virtual void OnRelease() = 0;
    virtual void OnInit() = 0;
    virtual void Dispose() {}
};

template <class T>
class ClassObjPool : public ClassObjPoolHolder {
public:
    static T* Get() {
        if (!instance) {
            instance = new ClassObjPool<T>();
            AddInstance(instance);
        }
        T* obj;
        if (instance->pool.empty()) {
            obj = new T();
        } else {
            obj = instance->pool.front();
            instance->pool.pop_front();
        }
        obj->usingSeq = ++instance->reqSeq;
        obj->holder = instance;
        obj->OnInit();
        return obj;
    }
    void Release(PooledClassObject* obj) override {
        obj->usingSeq = 0;
        pool.push_back(static_cast<T*>(obj));
    }
    static inline ClassObjPool<T>* instance = nullptr;
    int reqSeq = 0;
    std::deque<T*> pool;

protected:
    void OnDispose() override {
        while (!pool.empty()) {
            T* o = pool.front();
            pool.pop_front();
            o->Dispose();
            delete o;
        }
    }
};

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    static T* instance() {
        if (!m_instance) {
            m_instance = new T();
            m_instance->Init();
        }
        return m_instance;
    }
    // Forgets the instance without disposing it.
    static void Release() { m_instance = nullptr; }
    void Startup() {}
    virtual void Init() {}
    virtual void Dispose() = 0;

private:
    static inline T* m_instance = nullptr;
};

// The scene-component form: T derives from MonoSingleton<T>. A T created in
// any way claims the slot when it is free, survives scene loads and runs
// Init(); `instance` finds the first T of the loaded scenes or makes one on
// an object named with T's short class name, under "Boot" when that exists.
template <class T>
class MonoSingleton : public engine::MonoBehaviour {
public:
    static T* instance() {
        if (T* t = m_instance.get()) return t;
        if (T* found = engine::Engine::FindObjectOfType<T>()) {
            m_instance = engine::Ref<T>(found);
            return found;
        }
        std::string_view name = T::kClassName;
        if (auto dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
        engine::GameObject* go = engine::GameObject::Create(std::string(name));
        if (engine::GameObject* boot = engine::GameObject::Find("Boot")) go->transform()->SetParent(boot->transform(), false);
        T* t = go->AddComponent<T>();
        m_instance = engine::Ref<T>(t);
        return t;
    }
    // Dispose(), forget the instance, destroy its scene object.
    void DestroySelf() {
        Dispose();
        if (m_instance.get() == this) m_instance = engine::Ref<T>();
        engine::Object::Destroy(gameObject());
    }
    void Startup() {}
    virtual void Init() {}
    virtual void Dispose() {}

protected:
    void Awake() override {
        if (!m_instance.get()) m_instance = engine::Ref<T>(static_cast<T*>(this));
        engine::DontDestroyOnLoad(gameObject());
        Init();
    }

private:
    static inline engine::Ref<T> m_instance;
};

}  // namespace vaskor::core::fow
