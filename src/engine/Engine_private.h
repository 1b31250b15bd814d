#pragma once
// State shared by the engine's own sources. Not for client code.

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"

namespace engine::detail {

struct RoutineEntry {
    unsigned long long id = 0;
    Ref<MonoBehaviour> owner;
    MonoBehaviour* ownerRaw = nullptr;  // identity only, never dereferenced
    Routine::Handle handle;
    int readyFrame = 0;       // NextFrame / EndOfFrame: first frame it may resume in
    double readyTime = 0;     // seconds waits
    bool running = false;     // being resumed right now (stop is deferred)
    bool dead = false;
};

struct InvokeEntry {
    Ref<MonoBehaviour> owner;
    MonoBehaviour* ownerRaw = nullptr;
    std::string method;
    double due = 0;
    float repeat = -1;  // < 0: once
    bool dead = false;
};

enum class Phase { Idle, Dispatch, Fixed, Start, Update, Routines, LateUpdate, EndOfFrame, Destroy };

// Non-scene objects kept until destroyed, in keeping order. Each object
// knows its own slot, so removal is O(1) and allocates nothing: the slot is
// emptied at once (the object released then, as before); empty slots are
// squeezed out when they outnumber the kept ones, so an unload of n assets
// costs O(n), not O(n^2). Walks skip the empty slots. An object's number is
// its slot plus base_: when only the first slots are empty (objects released
// in the order they were kept, as closing bundles in the order they opened
// does), the squeeze drops them and raises base_, visiting no object.
class StrayAssetList {
public:
    void Add(std::shared_ptr<Object> obj);
    void Remove(const Object* obj);
    void Clear();
    // Drops the empty slots (and, with `destroyedToo`, those of destroyed
    // objects); renumbers where it must. Released objects go last, with the list already
    // consistent, since their destructors may destroy more.
    void Squeeze(bool destroyedToo);
    void ShrinkToFit() { slots_.shrink_to_fit(); }
    size_t size() const { return slots_.size() - empty_; }
    // In keeping order, with empty slots (nullptr) to skip.
    const std::vector<std::shared_ptr<Object>>& slots() const { return slots_; }

private:
    std::vector<std::shared_ptr<Object>> slots_;
    size_t empty_ = 0;
    size_t front_ = 0;  // the slots before it are empty
    size_t base_ = 0;   // the number of slots_[0]
};

struct EngineState {
    EngineOptions options;
    std::shared_ptr<IClock> clock;
    std::thread::id mainThread;
    TimeState time;
    double startReal = 0;
    double lastReal = 0;
    bool firstFrame = true;
    Phase phase = Phase::Idle;
    bool quitting = false;
    bool quitDone = false;
    // While the quit tears everything down, destroyed objects leave the
    // registry in one sweep per pass instead of one scan per object.
    bool bulkTeardown = false;
    bool quitRequested = false;

    // Objects
    std::vector<std::shared_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Scene>> scenes;  // [0] is DontDestroyOnLoad
    Scene* activeScene = nullptr;
    int nextSceneHandle = 1;
    std::set<int> unloadingScenes;  // handles with an unload running (SceneManager)
    struct PendingDestroy { Ref<Object> obj; double due; };
    std::vector<PendingDestroy> destroyQueue;
    StrayAssetList strayAssets;  // non-scene objects kept until destroyed

    // Routines and delayed calls
    unsigned long long nextRoutineId = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<InvokeEntry> invokes;

    // Application settings
    int sleepTimeout = -2;
    bool runInBackground = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    uint64_t nextListenerId = 1;
    std::map<uint64_t, std::function<void()>> lowMemory;

    // Engine-side work that advances once per frame (asynchronous loads, the
    // asset-pack delivery stand-in); a task answers true when it is finished.
    std::vector<std::function<bool()>> frameTasks;
    std::vector<std::function<bool()>> frameTasksRunning;  // reused between frames
};

// The one door through which the engine's own sources reach the private
// bookkeeping of objects and call their protected callbacks.
struct Internals {
    template <class P> static auto* raw(const P& p) { return const_cast<std::remove_const_t<std::remove_reference_t<decltype(*p)>>*>(&*p); }
    template <class P> static bool& awoken(const P& c) { return raw(c)->awoken_; }
    template <class P> static bool& started(const P& c) { return raw(c)->started_; }
    template <class P> static bool& enableCalled(const P& c) { return raw(c)->enableCalled_; }
    template <class P> static bool& destroyed(const P& o) { return static_cast<Object*>(raw(o))->destroyed_; }
    static constexpr size_t kNotKept = static_cast<size_t>(-1);
    static size_t& keptSlot(const Object* o) { return const_cast<Object*>(o)->keptSlot_; }
    // Every object is marked destroyed here, and counted (DestroyedObjectCount).
    template <class P> static void MarkDestroyed(const P& o) {
        static_cast<Object*>(raw(o))->destroyed_ = true;
        CountDestroyed();
    }
    static void CountDestroyed();
    template <class P> static void engineDestroy(const P& o) { static_cast<Object*>(raw(o))->OnEngineDestroy(); }
    static std::vector<std::shared_ptr<Component>>& components(GameObject* g) { return g->components_; }
    static Transform*& parent(Transform* t) { return t->parent_; }
    static std::vector<Transform*>& children(Transform* t) { return t->children_; }
    static void worldChanged(Transform* t) { t->WorldChanged(); }
    static Scene*& scene(GameObject* g) { return g->scene_; }
    static bool& loaded(Scene* s) { return s->loaded_; }
    static auto& methods(MonoBehaviour* m) { return m->methods_; }
    template <class P> static void Awake(const P& c) { static_cast<Component*>(raw(c))->Awake(); }
    template <class P> static void OnEnable(const P& c) { static_cast<Component*>(raw(c))->OnEnable(); }
    template <class P> static void Start(const P& c) { static_cast<Component*>(raw(c))->Start(); }
    template <class P> static void Update(const P& c) { static_cast<Component*>(raw(c))->Update(); }
    template <class P> static void LateUpdate(const P& c) { static_cast<Component*>(raw(c))->LateUpdate(); }
    template <class P> static void FixedUpdate(const P& c) { static_cast<Component*>(raw(c))->FixedUpdate(); }
    template <class P> static void OnDisable(const P& c) { static_cast<Component*>(raw(c))->OnDisable(); }
    template <class P> static void OnDestroy(const P& c) { static_cast<Component*>(raw(c))->OnDestroy(); }
    template <class P> static void OnApplicationPause(const P& c, bool p) { static_cast<Component*>(raw(c))->OnApplicationPause(p); }
    template <class P> static void OnApplicationQuit(const P& c) { static_cast<Component*>(raw(c))->OnApplicationQuit(); }
};
using I = Internals;

EngineState* State();          // nullptr when not booted
EngineState& RequireState();   // throws when not booted

// Lifecycle helpers used by GameObject / Component / Transform.
void ActivateTree(GameObject* go);    // call after the object became active in hierarchy
void DeactivateTree(GameObject* go);  // call after the object stopped being active
void AwakeAndEnable(Component* c);
void DisableComponent(Component* c);
void EnableComponent(Component* c);
void DestroyNow(Object* obj);
// DestroyNow for an object that is neither a scene object nor a component
// (an asset): no type tests.
void DestroyAssetNow(Object* asset);
bool ResumeRoutine(EngineState& s, RoutineEntry& e);
void ScheduleRoutine(EngineState& s, RoutineEntry& e);
void StopRoutinesOf(MonoBehaviour* mb);
void CancelInvokesOf(MonoBehaviour* mb, const std::string* method);

// Prefs live with the engine state's folders.
void LoadPrefs();
void ResetPrefs();
void SetMainThreadForConsole(std::thread::id id, bool hasMain);
void DrainDispatcher();
// Adds a task run at the start of every later frame (after the dispatcher)
// until it answers true. Main thread only.
void AddFrameTask(std::function<bool()> task);
void RunFrameTasks(EngineState& s);
void ClearDispatcher();

}  // namespace engine::detail
