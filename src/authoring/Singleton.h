#pragma once
// The editor's own manager base: one plain instance per class, made on first
// use and then initialised, with no lock (the editor runs on the main thread
// only). Distinct from the client's core singletons, which it must not share
// state with.
//
//   class GridManager : public vaskor::tools::Singleton<GridManager> {
//       void Init() override { ... vaskor::tools::EventManager::I().AddListener(...); }
//       void Dispose() override {}
//   };
//   GridManager::I().StartUp();
//
// The instance is stored before Init runs, so Init may itself reach I().
// Release forgets the instance without Dispose: listeners or callbacks that
// hold it (through Shared()) keep the old one alive; the next I() makes and
// initialises a new one.

#include <memory>

namespace vaskor::tools {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& I() {
        if (!m_instance) {
            m_instance = std::make_shared<T>();
            // Init may throw; the instance stays stored, as it was made.
            static_cast<Singleton&>(*m_instance).Init();
        }
        return *m_instance;
    }
    // The stored instance, shared (none before the first I()). For
    // callbacks that must keep their manager alive past a Release.
    static std::shared_ptr<T> Shared() { return m_instance; }
    static bool Exists() { return m_instance != nullptr; }
    static void Release() { m_instance.reset(); }

    // Nothing: calling it on I() only forces creation.
    void StartUp() {}

protected:
    // Builds the manager's state; runs once per creation.
    virtual void Init() {}
    virtual void Dispose() = 0;

private:
    static inline std::shared_ptr<T> m_instance;
};

}  // namespace vaskor::tools
