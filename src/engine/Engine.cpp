/*
 * Keeps the one running engine state and moves it through its life: Boot fills it, Tick advances
 * it by a frame, Quit runs the quit callbacks and destroys the objects, and Shutdown frees it.
 * Code that can do without an engine asks State and copes with null; the rest uses RequireState,
 * which throws. Each Tick phase works on a fresh snapshot of components, tests each one again just
 * before its callback and makes the call through Guarded. Object::Destroy only queues while an
 * engine runs; ProcessDestroys hands due entries to DestroyNow as the frame's last phase. The
 * hooks and the frame watch live outside the state, so a Shutdown leaves them in place.
 */
#include "engine/Engine.h"
#include "engine/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/Console.h"
#include "engine/Engine_private.h"
#include "engine/Input.h"
#include "engine/MainThreadRef.h"
#include "engine/TextInput.h"
#include "engine/PlayerPrefs.h"
#include "engine/ScratchList.h"

namespace engine {
namespace detail {

namespace {
std::unique_ptr<EngineState> gState;
}

EngineState* State() { return gState.get(); }

EngineState& RequireState() {
    if (!gState) throw std::logic_error("engine is not running");
    return *gState;
}

}  // namespace detail

using detail::EngineState;
using detail::Phase;
using detail::RequireState;
using detail::State;
using detail::I;

// ---------------------------------------------------------------- Object

namespace {
// Shutdown does not reset this, so ids keep rising across boots. Relaxed order is enough because
// only uniqueness matters, not the order seen by other threads.
std::atomic<int> gNextInstanceId{1};
std::atomic<uint64_t> gDestroyedObjects{0};
std::vector<std::function<void()>> gRenderHooks;
std::vector<std::function<void()>> gShutdownHooks;
std::vector<std::function<void()>> gAudioHooks;
std::vector<std::function<void()>> gFixedStepHooks;
std::vector<std::function<void()>> gAnimateHooks;
IFrameWatch* gFrameWatch = nullptr;
int gTickDepth = 0;  // a frame is in progress while above 0

void RunHooks(const std::vector<std::function<void()>>& hooks) {
    // Index loop: a hook may register another one.
    for (size_t i = 0; i < hooks.size(); ++i) {
        // Called through a copy, because registering a hook may reallocate the vector and move the
        // function that is running.
        auto fn = hooks[i];
        Engine::Guarded(fn);
    }
}
}  // namespace

void Engine::AddHook(EngineHook when, std::function<void()> fn) {
    switch (when) {
        case EngineHook::Render: gRenderHooks.push_back(std::move(fn)); break;
        case EngineHook::Shutdown: gShutdownHooks.push_back(std::move(fn)); break;
        case EngineHook::Audio: gAudioHooks.push_back(std::move(fn)); break;
        case EngineHook::FixedStep: gFixedStepHooks.push_back(std::move(fn)); break;
        case EngineHook::Animate: gAnimateHooks.push_back(std::move(fn)); break;
    }
}

void Engine::SetFrameWatch(IFrameWatch* watch) {
    // Setting the same watch again must not report a false end and beginning in the middle of a
    // frame.
    if (watch == gFrameWatch) return;
    if (gTickDepth > 0 && gFrameWatch) gFrameWatch->FrameEnds();
    gFrameWatch = watch;
    if (gTickDepth > 0 && watch) watch->FrameBegins(Time::frameCount());
}

IFrameWatch* Engine::frameWatch() { return gFrameWatch; }

Object::Object() : id_(gNextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}
Object::~Object() = default;

void detail::Internals::CountDestroyed() { gDestroyedObjects.fetch_add(1, std::memory_order_relaxed); }
uint64_t DestroyedObjectCount() { return gDestroyedObjects.load(std::memory_order_relaxed); }

void Object::Destroy(Object* obj, float delay) {
    // A null or already destroyed object is accepted and ignored, so callers need not test first.
    if (!obj || I::destroyed(obj)) return;
    EngineState* s = State();
    if (!s) {
        // Without an engine no frame would ever drain the queue, so the object goes at once.
        detail::DestroyNow(obj);
        return;
    }
    // Only an undelayed repeat is folded into the entries already queued. A repeat with a delay
    // adds another entry; the earliest one destroys the object and DestroyNow ignores the rest.
    if (obj->destroyQueued_ && delay <= 0) {
        // An earlier delayed destroy may be replaced by an immediate one.
        for (auto& p : s->destroyQueue)
            if (p.obj.get() == obj) p.due = 0;
        return;
    }
    obj->destroyQueued_ = true;
    // Due times are in scaled game time: a delay of 2.5 asked for at time 10 is due at 12.5, and a
    // time scale of 0 holds it back. Due 0 means the next ProcessDestroys takes it.
    s->destroyQueue.push_back({Ref<Object>(obj), delay > 0 ? s->time.time + delay : 0});
}

void Object::DestroyImmediate(Object* obj) {
    if (obj) detail::DestroyNow(obj);
}

// ---------------------------------------------------------------- lifecycle helpers

namespace detail {

namespace {

// Lists the object first and then its descendants, depth first. Awake therefore reaches a parent
// before its children, and DestroyNow tears down in the same order. The pointers are raw and do
// not keep the objects alive.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectTree(child->gameObject(), out);
}

// Leaves out the enabled flag on purpose: a disabled component on an active object still gets
// Awake, and EnableComponent tests the flag before OnEnable.
bool CanRun(const Component* c) {
    return c && !c->IsDestroyed() && c->gameObject() && c->gameObject()->activeInHierarchy();
}

}  // namespace

void AwakeAndEnable(Component* c) {
    if (!CanRun(c)) return;
    if (!I::awoken(c)) {
        // Set before the call, so neither an exception in Awake nor a nested activation can run
        // Awake twice.
        I::awoken(c) = true;
        Engine::Guarded([c] { I::Awake(c); });
    }
    // EnableComponent tests everything again, since Awake may have destroyed the component,
    // disabled it or deactivated its object.
    EnableComponent(c);
}

void EnableComponent(Component* c) {
    if (!CanRun(c) || !I::awoken(c) || I::enableCalled(c) || !c->isEnabledComponent()) return;
    // This flag pairs the callbacks: OnDisable is sent only while it is set. It changes before the
    // call, so a nested call finds nothing left to do.
    I::enableCalled(c) = true;
    Engine::Guarded([c] { I::OnEnable(c); });
}

// Does not ask CanRun, because OnDisable is still owed when the object has already become
// inactive. A component that never had OnEnable is passed over.
void DisableComponent(Component* c) {
    if (!c || !I::enableCalled(c)) return;
    I::enableCalled(c) = false;
    Engine::Guarded([c] { I::OnDisable(c); });
}

void ActivateTree(GameObject* go) {
    ScratchList<GameObject*> tree;
    ScratchList<std::shared_ptr<Component>> comps;
    CollectTree(go, *tree);
    for (GameObject* g : *tree) {
        // Tested per object as the loop reaches it: a child may be inactive itself, or an earlier
        // Awake may have switched part of the tree off.
        if (!g->activeInHierarchy()) continue;
        // Copy: Awake may add components.
        comps->assign(g->components().begin(), g->components().end());
        for (auto& c : *comps) AwakeAndEnable(c.get());
    }
}

// Ends routines for good but leaves named delayed calls alone; those go on while the object is
// inactive and are cancelled when it is destroyed.
void DeactivateTree(GameObject* go) {
    ScratchList<GameObject*> tree;
    ScratchList<std::shared_ptr<Component>> comps;
    CollectTree(go, *tree);
    for (GameObject* g : *tree) {
        comps->assign(g->components().begin(), g->components().end());
        for (auto& c : *comps) {
            DisableComponent(c.get());
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) StopRoutinesOf(mb);
        }
    }
}

// Only marks the entries. The call may come from inside one of these routines, so freeing its
// coroutine frame or shrinking the list here would break the loop in RunRoutines, which sweeps
// dead entries at its end.
void StopRoutinesOf(MonoBehaviour* mb) {
    EngineState* s = State();
    if (!s) return;
    for (auto& r : s->routines)
        if (r->ownerRaw == mb) r->dead = true;
}

// A null method cancels every delayed call of the behaviour. Entries are only marked, as
// RunInvokes may be walking the list by index.
void CancelInvokesOf(MonoBehaviour* mb, const std::string* method) {
    EngineState* s = State();
    if (!s) return;
    for (auto& inv : s->invokes)
        if (inv.ownerRaw == mb && (!method || inv.method == *method)) inv.dead = true;
}

// Each kept object stores its own slot number, which is base_ plus its index, so lookup needs no
// search. With base_ 10 and three slots, the next object gets number 13.
void StrayAssetList::Add(std::shared_ptr<Object> obj) {
    const Object* key = obj.get();
    if (!key) return;
    size_t& slot = I::keptSlot(key);
    // The subtraction is unsigned: a number below base_ wraps to a huge value and fails the range
    // test. Comparing the pointer as well rules out a number that now belongs to another object.
    if (const size_t at = slot - base_; at < slots_.size() && slots_[at].get() == key) return;  // kept already
    slot = base_ + slots_.size();
    slots_.push_back(std::move(obj));
}

void StrayAssetList::Remove(const Object* obj) {
    size_t& slot = I::keptSlot(obj);
    const size_t at = slot - base_;  // not kept: past the end
    if (at >= slots_.size() || slots_[at].get() != obj) return;
    // Moved out rather than reset in place, because dropping the last reference runs a destructor
    // that may come back into this list.
    std::shared_ptr<Object> released = std::move(slots_[at]);
    slot = I::kNotKept;
    ++empty_;
    // front_ counts the unbroken run of empty slots at the start. With A, B, C kept, removing B
    // leaves it at 0; removing A then moves it to 2, past both gaps.
    if (at == front_)
        while (front_ < slots_.size() && !slots_[front_]) ++front_;
    // Waiting until more than half the slots are empty spreads the cost of squeezing over many
    // removals. In the example above, 2 empty of 3 triggers it, and C keeps its number because
    // base_ grows by 2.
    if (empty_ * 2 > slots_.size()) Squeeze(false);
    released.reset();  // the destructor runs with the list consistent
}

void StrayAssetList::Clear() {
    std::vector<std::shared_ptr<Object>> released;
    // Swapped out first, so destructors that run when released goes out of scope find an empty
    // list.
    released.swap(slots_);
    empty_ = 0;
    front_ = 0;
    // Objects that outlive the list (shared elsewhere) are no longer kept.
    for (auto& o : released)
        if (o) I::keptSlot(o.get()) = I::kNotKept;
}

// Closes gaps while keeping each object's stored number equal to base_ plus its index. With
// destroyedToo it also lets go of destroyed objects that are still listed.
void StrayAssetList::Squeeze(bool destroyedToo) {
    if (!destroyedToo && empty_ == front_) {
        // Only the first slots are empty: the others keep their numbers.
        slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(front_));
        base_ += front_;
        empty_ = 0;
        front_ = 0;
        return;
    }
    // Holds the dropped objects until the function returns, so no destructor runs while slots are
    // being moved and renumbered.
    std::vector<std::shared_ptr<Object>> released;
    size_t kept = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        if (destroyedToo && slots_[i]->IsDestroyed()) {
            I::keptSlot(slots_[i].get()) = I::kNotKept;
            released.push_back(std::move(slots_[i]));
            continue;
        }
        if (kept != i) slots_[kept] = std::move(slots_[i]);
        // Survivors that moved need a new number: with base_ 10 and slots A, empty, C, the last
        // one moves to index 1 and goes from 12 to 11.
        I::keptSlot(slots_[kept].get()) = base_ + kept;
        ++kept;
    }
    slots_.resize(kept);
    empty_ = 0;
    front_ = 0;
}

// Tears down a game object with its whole subtree, a single component, or an asset. For a tree,
// every OnDisable comes before the first OnDestroy, so components still find their neighbours
// undestroyed when they are disabled. Null and already destroyed objects are ignored.
void DestroyNow(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Keep the object alive until teardown ends, whoever else lets go.
        std::shared_ptr<Object> keep = go->weak_from_this().lock();
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        if (go->activeInHierarchy()) {
            for (GameObject* g : tree) {
                // A copy of the list, which keeps the components alive and the loop valid if a
                // callback adds or removes one.
                auto comps = g->components();
                for (auto& c : comps) DisableComponent(c.get());
            }
        }
        for (GameObject* g : tree) {
            auto comps = g->components();
            for (auto& c : comps) {
                // An OnDestroy that ran earlier in this loop may already have destroyed this
                // component.
                if (c->IsDestroyed()) continue;
                if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) {
                    StopRoutinesOf(mb);
                    CancelInvokesOf(mb, nullptr);
                }
                // OnDestroy answers Awake: a component whose object was never active gets neither.
                if (I::awoken(c)) Engine::Guarded([&] { I::OnDestroy(c); });
                I::MarkDestroyed(c);
            }
        }
        // Only the top of the tree is unlinked, since its parent survives and would otherwise keep
        // a pointer to a dead transform. Links inside the tree go down with it.
        if (Transform* p = go->transform()->parent()) {
            auto& sib = I::children(p);
            sib.erase(std::remove(sib.begin(), sib.end(), go->transform()), sib.end());
            I::parent(go->transform()) = nullptr;
            I::worldChanged(go->transform());
            Transform::LayoutChanged();
        }
        // Children first out of the registry, parents last.
        std::vector<std::shared_ptr<Object>> keepTree;
        for (GameObject* g : tree) {
            I::MarkDestroyed(g);
            // The registry may hold the last reference to these objects. Keeping them here leaves
            // the raw pointers in tree valid for the engineDestroy loop below.
            if (auto sp = g->weak_from_this().lock()) keepTree.push_back(sp);
        }
        // During a bulk teardown DestroyAllObjects sweeps the registry once per pass; scanning it
        // here for each object would make the cost quadratic.
        if (EngineState* s = State(); s && !s->bulkTeardown) {
            auto& objs = s->objects;
            objs.erase(std::remove_if(objs.begin(), objs.end(), [](const std::shared_ptr<GameObject>& o) { return o->IsDestroyed(); }),
                       objs.end());
        }
        for (GameObject* g : tree) I::engineDestroy(g);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c) && c->gameObject() && c->gameObject()->transform() == c) {
            Debug::LogError("Destroying the transform component is not permitted; destroy the object instead.");
            return;
        }
        // Erasing the component from its object's list below may drop the last other reference,
        // and c is still compared while that happens.
        std::shared_ptr<Object> keep = c->weak_from_this().lock();
        DisableComponent(c);
        if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) {
            StopRoutinesOf(mb);
            CancelInvokesOf(mb, nullptr);
        }
        if (I::awoken(c)) Engine::Guarded([c] { I::OnDestroy(c); });
        I::MarkDestroyed(c);
        if (GameObject* go = c->gameObject()) {
            auto& list = I::components(go);
            list.erase(std::remove_if(list.begin(), list.end(), [c](const std::shared_ptr<Component>& x) { return x.get() == c; }),
                       list.end());
        }
        return;
    }
    DestroyAssetNow(obj);
}

void DestroyAssetNow(Object* asset) {
    if (!asset || asset->IsDestroyed()) return;
    // Marked first, so a nested destroy of the same asset returns at once. Removing it from
    // strayAssets comes last because that may free it; asset must not be used afterwards.
    I::MarkDestroyed(asset);
    I::engineDestroy(asset);
    if (EngineState* s = State()) {
        s->strayAssets.Remove(asset);
    }
}

}  // namespace detail

// ---------------------------------------------------------------- Engine

namespace {

// An empty path means the folder is not wanted. An existing folder is not an error; a real failure
// throws, and Boot calls this before it has built any state.
void EnsureDir(const std::string& path, const char* what) {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw std::runtime_error(std::string("cannot create the ") + what + " folder " + path + ": " + ec.message());
}

// Destroys every object, newest first, as destroying the last one over and
// over would; an object made by an OnDestroy is taken by the next pass.
// Destroyed objects leave the registry in one sweep per pass.
void DestroyAllObjects(EngineState& s) {
    s.bulkTeardown = true;
    std::vector<std::shared_ptr<GameObject>> pass;
    while (!s.objects.empty()) {
        // Walks a copy, as an OnDestroy may append to the registry. The copy also owns the
        // objects, so the raw pointers passed to DestroyNow stay valid.
        pass = s.objects;
        for (auto it = pass.rbegin(); it != pass.rend(); ++it) detail::DestroyNow(it->get());
        std::erase_if(s.objects, [](const std::shared_ptr<GameObject>& o) { return o->IsDestroyed(); });
    }
    s.bulkTeardown = false;
}

// Collects components in registry order, with shared ownership so that they survive a destroy in
// mid-phase. It filters by active object only; Eligible checks the rest at call time. Components
// added during a phase wait for the next snapshot.
void SnapshotComponents(EngineState& s, std::vector<std::shared_ptr<Component>>& out) {
    out.clear();
    for (auto& go : s.objects) {
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) out.push_back(c);
    }
}

// Asked right before each callback, because an earlier callback in the same phase may have
// destroyed, disabled or deactivated this component since the snapshot.
bool Eligible(const Component* c) {
    return !c->IsDestroyed() && c->gameObject() && c->gameObject()->activeInHierarchy() && c->isEnabledComponent() &&
           I::awoken(c);
}

// One buffer reused by every phase to avoid an allocation each time. Users clear it when done,
// since its entries would otherwise keep destroyed components in memory.
thread_local std::vector<std::shared_ptr<Component>> tScratch;

// A wait begun before the end-of-frame pass is served in the same frame, a later one in the next.
// In frame 7, a routine that waits during Update gets 7, and one that waits during that pass gets
// 8.
int ReadyFrameForEndOfFrame(const EngineState& s) {
    bool beforeEnd = s.phase != Phase::Idle && s.phase != Phase::EndOfFrame && s.phase != Phase::Destroy;
    return beforeEnd ? s.time.frameCount : s.time.frameCount + 1;
}

}  // namespace

namespace detail {

// Describes where a routine waits after it suspended.
void ScheduleRoutine(EngineState& s, RoutineEntry& e) {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Until:
            e.readyFrame = s.time.frameCount + 1;
            break;
        case RoutineWait::Kind::EndOfFrame:
            e.readyFrame = ReadyFrameForEndOfFrame(s);
            break;
        case RoutineWait::Kind::ScaledSeconds:
            // Scaled waits are measured in game time and real waits in time since startup, so only
            // the former stop when the time scale is 0. Waiting 1.5 seconds from time 4.0 resumes
            // on the first frame at 5.5 or later.
            e.readyTime = s.time.time + w.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            e.readyTime = s.time.realtimeSinceStartup + w.seconds;
            break;
    }
}

// Resumes one routine; returns false when it ended.
bool ResumeRoutine(EngineState& s, RoutineEntry& e) {
    // Guards the coroutine frame: the sweep in RunRoutines skips a running entry even when it is
    // marked dead.
    e.running = true;
    // Cleared so that the routine does not inherit the wait it has just finished.
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    // An exception inside the routine is stored in its promise instead of leaving resume. It is
    // logged here and ends the routine.
    if (auto err = e.handle.promise().error) {
        e.handle.promise().error = nullptr;
        Debug::LogException(err);
        e.dead = true;
    }
    if (e.handle.done()) e.dead = true;
    // The routine may also have been stopped from within its own step by StopRoutinesOf; it is
    // then not scheduled again.
    if (e.dead) return false;
    ScheduleRoutine(s, e);
    return true;
}

}  // namespace detail

namespace {

void RunRoutines(EngineState& s, bool endOfFrame) {
    // Index loop: routines started while resuming are appended and wait for
    // their own time.
    const size_t count = s.routines.size();
    // The second bound covers a list that became shorter while a routine was resumed.
    for (size_t i = 0; i < count && i < s.routines.size(); ++i) {
        // Entries are allocated one by one, so this reference stays valid when a new routine makes
        // the vector grow.
        detail::RoutineEntry& e = *s.routines[i];
        if (e.dead) continue;
        MonoBehaviour* owner = e.owner.get();
        // An inactive object ends its routines rather than pausing them. Whether the component is
        // enabled is not asked, so disabling alone lets them continue.
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            e.dead = true;
            continue;
        }
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            ready = w.kind == RoutineWait::Kind::EndOfFrame && e.readyFrame <= s.time.frameCount;
        } else {
            switch (w.kind) {
                case RoutineWait::Kind::None:
                case RoutineWait::Kind::NextFrame:
                    ready = e.readyFrame <= s.time.frameCount;
                    break;
                case RoutineWait::Kind::ScaledSeconds:
                    ready = s.time.time >= e.readyTime;
                    break;
                case RoutineWait::Kind::RealSeconds:
                    ready = s.time.realtimeSinceStartup >= e.readyTime;
                    break;
                case RoutineWait::Kind::Until: {
                    if (e.readyFrame > s.time.frameCount) break;
                    bool ok = false;
                    // An empty predicate counts as true. One that throws is logged and counts as
                    // false, so it is asked again next frame.
                    Engine::Guarded([&] { ok = !w.predicate || w.predicate(); });
                    ready = ok;
                    break;
                }
                case RoutineWait::Kind::EndOfFrame:
                    break;
            }
        }
        if (ready) detail::ResumeRoutine(s, e);
    }
    std::erase_if(s.routines, [](const std::unique_ptr<detail::RoutineEntry>& e) {
        if (!e->dead || e->running) return false;
        e->handle.destroy();
        return true;
    });
}

void RunInvokes(EngineState& s) {
    const size_t count = s.invokes.size();
    // Entries are stored by value and a called method may add more, so they are reached by index
    // each time, never through a reference held across the call.
    for (size_t i = 0; i < count && i < s.invokes.size(); ++i) {
        if (s.invokes[i].dead || s.time.time < s.invokes[i].due) continue;
        MonoBehaviour* owner = s.invokes[i].owner.get();
        if (!owner) {
            s.invokes[i].dead = true;
            continue;
        }
        std::string method = s.invokes[i].method;
        if (s.invokes[i].repeat > 0) {
            // Counts from the planned time, not the actual one, so the rhythm does not drift: due
            // at 1.0 with repeat 0.5 and run at 1.2, the next is due at 1.5. Updating before the
            // call also lets the method cancel itself.
            s.invokes[i].due += s.invokes[i].repeat;
        } else {
            s.invokes[i].dead = true;
        }
        auto it = I::methods(owner).find(method);
        if (it == I::methods(owner).end()) {
            Debug::LogError("Trying to Invoke method: " + std::string(owner->ClassName()) + "." + method + " couldn't be called.");
            continue;
        }
        auto fn = it->second;  // the method may re-register itself
        Engine::Guarded(fn);
    }
    std::erase_if(s.invokes, [](const detail::InvokeEntry& e) { return e.dead; });
}

// The queue is split and replaced before anything is destroyed. A Destroy issued from an OnDestroy
// then lands in the new queue and waits for the next frame's pass.
void ProcessDestroys(EngineState& s) {
    if (s.destroyQueue.empty()) return;
    std::vector<EngineState::PendingDestroy> due;
    std::vector<EngineState::PendingDestroy> later;
    for (auto& p : s.destroyQueue) (p.due <= s.time.time ? due : later).push_back(p);
    s.destroyQueue = std::move(later);
    for (auto& p : due)
        if (Object* o = p.obj.get()) detail::DestroyNow(o);
}

}  // namespace

void Engine::Boot(EngineOptions options) {
    if (detail::State()) throw std::logic_error("engine already running");
    EnsureDir(options.persistentDataPath, "persistent data");
    EnsureDir(options.temporaryCachePath, "temporary cache");
    auto s = std::make_unique<EngineState>();
    // Must come before options is moved into the state, which would leave options.clock empty.
    s->clock = options.clock ? options.clock : std::make_shared<SystemClock>();
    s->options = std::move(options);
    Input::Reset();
    TextInput::Reset();
    s->mainThread = std::this_thread::get_id();
    s->startReal = s->lastReal = s->clock->Now();
    // Must be first and have handle 0: DontDestroyOnLoadScene takes the front of the list, and the
    // other scene functions recognise it by that handle and refuse to unload or activate it.
    s->scenes.push_back(std::make_unique<Scene>(0, "DontDestroyOnLoad", ""));
    auto first = std::make_unique<Scene>(s->nextSceneHandle++, s->options.firstSceneName,
                                         "Assets/Scenes/" + s->options.firstSceneName + ".motor");
    s->activeScene = first.get();
    s->scenes.push_back(std::move(first));
    // Until this line nothing is published, so an exception above leaves the engine not running
    // and Boot can be called again.
    detail::gState = std::move(s);
    detail::SetMainThreadForConsole(std::this_thread::get_id(), true);
    Console::SetEcho(detail::gState->options.echoConsole);
    detail::LoadPrefs();
}

bool Engine::IsRunning() { return detail::State() != nullptr; }

void Engine::Shutdown() {
    EngineState* s = detail::State();
    if (!s) return;
    Quit();
    // Dropping an entry does not appear to be enough for its coroutine: the frame is released
    // explicitly, here as in RunRoutines.
    for (auto& r : s->routines) r->handle.destroy();
    s->routines.clear();
    s->invokes.clear();
    s->frameTasks.clear();
    // Anything created during the quit callbacks goes too.
    DestroyAllObjects(*s);
    AssetBundle::UnloadAllAssetBundles(true);
    RunHooks(gShutdownHooks);
    s->strayAssets.Clear();
    detail::ClearDispatcher();
    detail::ResetPrefs();
    detail::SetMainThreadForConsole({}, false);
    Console::SetEcho(false);
    // Comes last, because the shutdown hooks and the destructors triggered above may still ask for
    // the state.
    detail::gState.reset();
}

void Engine::Tick() {
    EngineState& s = RequireState();
    TimeState& t = s.time;
    const double now = s.clock->Now();
    double realDelta = now - s.lastReal;
    // A clock that steps backwards yields a delta of 0, so game time never runs back.
    if (realDelta < 0) realDelta = 0;
    s.lastReal = now;
    t.frameCount += 1;
    t.realtimeSinceStartup = now - s.startReal;
    t.unscaledDeltaTime = static_cast<float>(realDelta);
    t.unscaledTime += realDelta;
    // The cap applies before scaling and only to game time. A stall of 0.9 seconds with a maximum
    // of 0.3 and a scale of 0.5 gives a deltaTime of 0.15, while unscaledDeltaTime stays 0.9.
    const double capped = std::min<double>(realDelta, t.maximumDeltaTime);
    t.deltaTime = static_cast<float>(capped * t.timeScale);
    t.time += t.deltaTime;

    // The watch in place when the frame ends hears of its end, whatever
    // leaves the frame.
    struct FrameMark {
        explicit FrameMark(int frame) {
            // Only the outermost Tick reports to the watch; a nested one just raises the depth.
            if (gTickDepth++ == 0 && gFrameWatch) gFrameWatch->FrameBegins(frame);
        }
        ~FrameMark() {
            if (--gTickDepth == 0 && gFrameWatch) gFrameWatch->FrameEnds();
        }
    } mark(t.frameCount);

    s.phase = Phase::Dispatch;
    detail::DrainDispatcher();
    detail::RunFrameTasks(s);

    auto& scratch = tScratch;
    s.phase = Phase::Start;
    SnapshotComponents(s, scratch);
    for (auto& c : scratch) {
        if (!Eligible(c.get()) || I::started(c)) continue;
        // Set before the call, so a Start that throws is not repeated. The later phases test this
        // flag: a component created after this snapshot gets no Update until its Start has run
        // next frame.
        I::started(c) = true;
        Guarded([&] { I::Start(c); });
    }

    s.phase = Phase::Fixed;
    if (t.fixedDeltaTime > 0) {
        int guard = 0;
        // The small tolerance absorbs rounding in the summed times, and the guard limits one frame
        // to 1000 steps. With a step of 0.02 and game time at 0.05, steps run at 0.02 and 0.04,
        // and the remaining 0.01 carries over.
        while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9 && guard++ < 1000) {
            t.fixedTime += t.fixedDeltaTime;
            // Makes Time::deltaTime return the fixed step, for the FixedUpdate calls and the
            // fixed-step hooks alike.
            t.inFixedStep = true;
            SnapshotComponents(s, scratch);
            for (auto& c : scratch)
                if (Eligible(c.get()) && I::started(c)) Guarded([&] { I::FixedUpdate(c); });
            RunHooks(gFixedStepHooks);
            t.inFixedStep = false;
        }
    }

    s.phase = Phase::Update;
    SnapshotComponents(s, scratch);
    for (auto& c : scratch)
        if (Eligible(c.get()) && I::started(c)) Guarded([&] { I::Update(c); });

    s.phase = Phase::Routines;
    RunRoutines(s, false);
    RunInvokes(s);
    RunHooks(gAnimateHooks);

    s.phase = Phase::LateUpdate;
    SnapshotComponents(s, scratch);
    for (auto& c : scratch)
        if (Eligible(c.get()) && I::started(c)) Guarded([&] { I::LateUpdate(c); });
    RunHooks(gRenderHooks);
    RunHooks(gAudioHooks);

    s.phase = Phase::EndOfFrame;
    RunRoutines(s, true);

    s.phase = Phase::Destroy;
    ProcessDestroys(s);
    scratch.clear();
    s.phase = Phase::Idle;
}

void Engine::SetPaused(bool paused) {
    EngineState& s = RequireState();
    auto& scratch = tScratch;
    SnapshotComponents(s, scratch);
    for (auto& c : scratch)
        if (!c->IsDestroyed() && I::awoken(c)) Guarded([&] { I::OnApplicationPause(c, paused); });
    scratch.clear();
}

void Engine::RaiseLowMemory() {
    EngineState& s = RequireState();
    // Copied so that a listener may add or remove listeners while being called; one removed during
    // the round is still called in it.
    auto listeners = s.lowMemory;
    for (auto& [id, fn] : listeners) Guarded(fn);
}

void Engine::Quit() {
    EngineState* s = detail::State();
    if (!s || s->quitDone) return;
    // Raised before any callback, so code run during the teardown can see it through
    // Application::isQuitting.
    s->quitting = true;
    auto& scratch = tScratch;
    SnapshotComponents(*s, scratch);
    for (auto& c : scratch)
        if (!c->IsDestroyed() && I::awoken(c)) Guarded([&] { I::OnApplicationQuit(c); });
    scratch.clear();
    // After the quit callbacks, so preferences they set are saved too, and before the objects are
    // destroyed.
    PlayerPrefs::Save();
    DestroyAllObjects(*s);
    s->destroyQueue.clear();
    s->quitDone = true;
}

// Returns true when fn finished and false when it threw. The second handler also catches values
// not derived from std::exception, so nothing thrown by fn passes through.
bool Engine::Guarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    return false;
}

Scene* Engine::ActiveScene() { return RequireState().activeScene; }

void Engine::SetActiveScene(Scene* sc) {
    if (sc && sc->isLoaded() && sc->handle() != 0) RequireState().activeScene = sc;
}

Scene* Engine::CreateScene(std::string name, std::string path) {
    EngineState& s = RequireState();
    auto sc = std::make_unique<Scene>(s.nextSceneHandle++, std::move(name), std::move(path));
    Scene* raw = sc.get();
    s.scenes.push_back(std::move(sc));
    return raw;
}

Scene* Engine::DontDestroyOnLoadScene() { return RequireState().scenes.front().get(); }

std::vector<Scene*> Engine::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& sc : RequireState().scenes)
        if (sc->handle() != 0 && sc->isLoaded()) out.push_back(sc.get());
    return out;
}

void Engine::UnloadScene(Scene* sc) {
    EngineState& s = RequireState();
    if (!sc || sc->handle() == 0) return;
    // The roots come as a separate list, so destroying them does not disturb the loop; children go
    // with their root.
    for (GameObject* root : sc->GetRootGameObjects()) detail::DestroyNow(root);
    I::loaded(sc) = false;
    if (s.activeScene == sc) {
        // The first other loaded scene in list order takes over. If there is none, the active
        // scene stays null.
        s.activeScene = nullptr;
        for (auto& other : s.scenes)
            if (other.get() != sc && other->handle() != 0 && other->isLoaded()) {
                s.activeScene = other.get();
                break;
            }
    }
    std::erase_if(s.scenes, [sc](const std::unique_ptr<Scene>& x) { return x.get() == sc; });
}

void Engine::MoveToScene(GameObject* go, Scene* sc) {
    if (!IsAlive(go) || !sc) return;
    // Detached first, otherwise the tree would hang under a parent that belongs to the old scene,
    // and GetRootGameObjects would not list it in the new one.
    if (go->transform()->parent()) go->transform()->SetParent(nullptr, true);
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        I::scene(t->gameObject()) = sc;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

std::vector<GameObject*> Engine::AllGameObjects() {
    std::vector<GameObject*> out;
    EngineState* s = detail::State();
    if (!s) return out;
    out.reserve(s->objects.size());
    for (auto& o : s->objects)
        if (!o->IsDestroyed()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    EngineState* s = detail::State();
    if (!s) return out;
    for (auto& o : s->objects)
        if (!o->IsDestroyed() && o->scene() == this && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- Time

int Time::frameCount() { return RequireState().time.frameCount; }
float Time::deltaTime() {
    auto& t = RequireState().time;
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return RequireState().time.unscaledDeltaTime; }
double Time::time() { return RequireState().time.time; }
double Time::unscaledTime() { return RequireState().time.unscaledTime; }
float Time::timeScale() { return RequireState().time.timeScale; }
// Negative values become 0, which keeps game time from running backwards. The new scale takes
// effect at the next Tick, as the current deltaTime is already computed.
void Time::set_timeScale(float s) { RequireState().time.timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return RequireState().time.fixedDeltaTime; }
void Time::set_fixedDeltaTime(float s) { RequireState().time.fixedDeltaTime = s; }
double Time::fixedTime() { return RequireState().time.fixedTime; }
double Time::realtimeSinceStartup() {
    EngineState* s = detail::State();
    if (!s) return 0;
    // Reads the clock at the moment of the call, so it advances within a frame, unlike the value
    // Tick stores for real-time waits.
    return s->clock->Now() - s->startReal;
}

// ---------------------------------------------------------------- Application

namespace {
// The path getters return references, so the fallback used while no engine runs must outlive the
// call. References into the options are valid only until Shutdown.
const std::string kEmpty;
}

const std::string& Application::persistentDataPath() { return detail::State() ? detail::State()->options.persistentDataPath : kEmpty; }
const std::string& Application::streamingAssetsPath() { return detail::State() ? detail::State()->options.streamingAssetsPath : kEmpty; }
const std::string& Application::temporaryCachePath() { return detail::State() ? detail::State()->options.temporaryCachePath : kEmpty; }
const std::string& Application::dataPath() { return detail::State() ? detail::State()->options.dataPath : kEmpty; }
const std::string& Application::platform() { return detail::State() ? detail::State()->options.platform : kEmpty; }
bool Application::isAndroid() { return platform() == "Android"; }
bool Application::isIOS() { return platform() == "IPhonePlayer"; }
bool Debug::isDebugBuild() { return detail::State() && detail::State()->options.developmentBuild; }
const std::string& Application::version() { return detail::State() ? detail::State()->options.version : kEmpty; }
const std::string& Application::identifier() { return detail::State() ? detail::State()->options.identifier : kEmpty; }
int Application::targetFrameRate() { return RequireState().time.targetFrameRate; }
void Application::set_targetFrameRate(int fps) { RequireState().time.targetFrameRate = fps; }
bool Application::runInBackground() { return RequireState().runInBackground; }
void Application::set_runInBackground(bool b) { RequireState().runInBackground = b; }
int Application::sleepTimeout() { return RequireState().sleepTimeout; }
void Application::set_sleepTimeout(int t) { RequireState().sleepTimeout = t; }
NetworkReachability Application::internetReachability() { return RequireState().reachability; }
void Application::set_internetReachability(NetworkReachability r) { RequireState().reachability = r; }

uint64_t Application::AddLowMemoryListener(std::function<void()> fn) {
    EngineState& s = RequireState();
    uint64_t id = s.nextListenerId++;
    s.lowMemory.emplace(id, std::move(fn));
    return id;
}
void Application::RemoveLowMemoryListener(uint64_t id) {
    // An unknown id is ignored, and so is a call after Shutdown, so an owner may unregister late.
    if (EngineState* s = detail::State()) s->lowMemory.erase(id);
}
bool Application::isQuitting() { return detail::State() && detail::State()->quitting; }
// Only raises a flag that quitRequested reports; the teardown itself is done by Engine::Quit.
void Application::Quit() { RequireState().quitRequested = true; }
bool Application::quitRequested() { return detail::State() && detail::State()->quitRequested; }

}  // namespace engine
