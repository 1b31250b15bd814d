/*
 * Simulates event playback in memory: banks of JSON text define events and parameters, instances
 * move between Stopped, Playing and Stopping, and these changes may queue callbacks. Callers hold
 * plain number handles, looked up again under one mutex on each call, so a stale handle yields an
 * error or false and not a dangling pointer. Time moves only in update, which the engine's audio
 * hook calls. EndNow and Destroy keep the Stopped callback ahead of Destroyed. Callbacks run on
 * the callback thread or in RunCallbacksHere, without the system's mutex, so they may use handles
 * themselves.
 */
#include "engine/fmod/Studio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/fmod/CallbackThread.h"

namespace engine::fmod {

const char* ErrorString(Result result) {
    switch (result) {
        case Result::OK: return "No errors.";
        case Result::ERR_FORMAT: return "Unsupported or unreadable bank data.";
        case Result::ERR_INVALID_HANDLE: return "An invalid object handle was used.";
        case Result::ERR_INVALID_PARAM: return "An invalid parameter was passed to this function.";
        case Result::ERR_EVENT_NOTFOUND: return "The requested event, parameter or bank was not found.";
        case Result::ERR_NOT_READY: return "The sound system has been shut down.";
        case Result::ERR_EVENT_ALREADY_LOADED: return "The bank is already loaded.";
    }
    return "Unknown error.";
}

namespace {

// Banks, descriptions and instances draw from this one counter, so a number is never shared
// between kinds or reused after Reset. It starts at 1, which keeps 0 free as the invalid handle.
// Relaxed order is enough, since only uniqueness and growth matter here; the tables themselves are
// under the mutex.
std::atomic<uint64_t> gNextHandle{1};
uint64_t NewHandle() { return gNextHandle.fetch_add(1, std::memory_order_relaxed); }

struct EventDef {
    std::string path;
    bool is3D = false;
    bool loop = false;
    double length = 0;
    double fade = 0;
    uint64_t description = 0;
};

struct ParameterDef {
    std::string name;
    // `value` is the live setting, shared by all callers; ParseBank and setParameterByName clamp
    // it to min..max.
    float min = 0, max = 1, value = 0;
};

struct BankState {
    std::string id;
    std::vector<EventDef> events;
    std::vector<ParameterDef> parameters;
};

// One created instance. `bank` and `event` name its EventDef by bank handle and index rather than
// by pointer, so a bank's `events` must keep their order after loading.
struct InstanceState {
    uint64_t bank = 0;
    size_t event = 0;
    PlaybackState state = PlaybackState::Stopped;
    double elapsed = 0;
    double fadeLeft = 0;
    float volume = 1;
    Attributes3D attributes;
    std::shared_ptr<const EventCallback> callback;
    uint32_t mask = 0;
    bool released = false;
};

bool ReadSeconds(const nlohmann::json& e, const char* key, double& out) {
    auto it = e.find(key);
    if (it == e.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && out >= 0 && out <= kMaxEventSeconds;
}

bool ReadFlag(const nlohmann::json& e, const char* key, bool& out) {
    auto it = e.find(key);
    if (it == e.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Reads bank bytes; false for anything but a well-formed bank within caps.
bool ParseBank(std::span<const uint8_t> bytes, BankState& out) {
    if (bytes.empty() || bytes.size() > kMaxBankBytes) return false;
    nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // With exceptions off, broken JSON parses to a discarded value, which is not an object and so
    // ends here too.
    if (!j.is_object()) return false;
    auto id = j.find("bank");
    if (id == j.end() || !id->is_string() || id->get_ref<const std::string&>().empty() ||
        id->get_ref<const std::string&>().size() > kMaxPathLength)
        return false;
    out.id = *id;
    if (auto ev = j.find("events"); ev != j.end()) {
        if (!ev->is_array() || ev->size() > kMaxEventsPerBank) return false;
        for (const auto& e : *ev) {
            if (!e.is_object()) return false;
            auto p = e.find("path");
            if (p == e.end() || !p->is_string()) return false;
            EventDef d;
            d.path = *p;
            if (d.path.empty() || d.path.size() > kMaxPathLength) return false;
            if (!ReadFlag(e, "3d", d.is3D) || !ReadFlag(e, "loop", d.loop) || !ReadSeconds(e, "length", d.length) ||
                !ReadSeconds(e, "fade", d.fade))
                return false;
            // One repeated path refuses the whole bank. Paths are thus unique within a bank, and
            // only different banks can compete for one in `byPath`.
            for (const auto& other : out.events)
                if (other.path == d.path) return false;
            out.events.push_back(std::move(d));
        }
    }
    if (auto ps = j.find("parameters"); ps != j.end()) {
        if (!ps->is_array() || ps->size() > kMaxParametersPerBank) return false;
        for (const auto& e : *ps) {
            if (!e.is_object()) return false;
            auto n = e.find("name");
            if (n == e.end() || !n->is_string()) return false;
            ParameterDef d;
            d.name = *n;
            if (d.name.empty() || d.name.size() > kMaxPathLength) return false;
            auto num = [&](const char* key, float& v) {
                auto it = e.find(key);
                if (it == e.end()) return true;
                if (!it->is_number()) return false;
                double x = it->get<double>();
                if (!std::isfinite(x)) return false;
                v = static_cast<float>(x);
                return true;
            };
            if (!num("min", d.min) || !num("max", d.max)) return false;
            // A missing "default" means the minimum: with min 2 and max 5 that gives 2, while a
            // default of 9 is clamped to 5. A lone min of 3 fails, because max stays at 1.
            d.value = d.min;
            if (!num("default", d.value) || d.min > d.max) return false;
            d.value = std::min(std::max(d.value, d.min), d.max);
            out.parameters.push_back(std::move(d));
        }
    }
    return true;
}

}  // namespace

struct StudioSystem::Impl {
    // Guards every table below. Raise takes the callback queue's own mutex while holding this one,
    // so code under the queue's mutex must not come back for this one.
    std::mutex mutex;
    bool hooked = false;
    std::map<uint64_t, BankState> banks;  // by handle; load order = handle order
    std::unordered_map<uint64_t, std::pair<uint64_t, size_t>> descriptions;  // -> bank, event index
    std::unordered_map<std::string, uint64_t> byPath;                         // -> description
    std::unordered_map<uint64_t, InstanceState> instances;
    std::vector<uint64_t> ended;  // scratch of update
    CallbackThread callbacks;

    // The first loaded bank holding each path wins.
    void RebuildPaths() {
        // emplace leaves an existing key alone, and `banks` iterates in load order. If two banks
        // share a path, it resolves to the event of the one loaded first; once that bank is
        // unloaded, the rebuild hands the path to the other.
        byPath.clear();
        for (auto& [handle, bank] : banks)
            for (auto& e : bank.events) byPath.emplace(e.path, e.description);
    }
    InstanceState* FindInstance(uint64_t h) {
        if (!h) return nullptr;
        auto it = instances.find(h);
        return it == instances.end() ? nullptr : &it->second;
    }
    const EventDef* EventOf(const InstanceState& s) const {
        auto b = banks.find(s.bank);
        return b == banks.end() ? nullptr : &b->second.events[s.event];
    }
    const EventDef* FindDescription(uint64_t h) const {
        if (!h) return nullptr;
        auto it = descriptions.find(h);
        if (it == descriptions.end()) return nullptr;
        // `at` throws if the bank is gone; unload and Reset drop a bank's descriptions under the
        // same lock as the bank, so the entry is there.
        return &banks.at(it->second.first).events[it->second.second];
    }
    // Queues the callback if one is set and its mask asks for `type`. The queued item shares
    // ownership of the callback, so it can still run after the instance is erased; the handle it
    // receives may be invalid by then.
    void Raise(InstanceState& s, uint64_t handle, uint32_t type) {
        if (s.callback && (s.mask & type)) callbacks.Post({s.callback, type, handle});
    }
    // Playing/Stopping -> Stopped; a released instance is destroyed.
    void EndNow(uint64_t handle) {
        // An unknown or already Stopped handle does nothing, so Stopped is raised once per run. A
        // released instance is erased here, which leaves the caller's pointers and iterators to it
        // dangling.
        auto it = instances.find(handle);
        if (it == instances.end() || it->second.state == PlaybackState::Stopped) return;
        it->second.state = PlaybackState::Stopped;
        Raise(it->second, handle, CallbackType::Stopped);
        if (it->second.released) Destroy(it);
    }
    void Destroy(std::unordered_map<uint64_t, InstanceState>::iterator it) {
        Raise(it->second, it->first, CallbackType::Destroyed);
        instances.erase(it);
    }
    ParameterDef* FindParameter(std::string_view name) {
        // Banks in load order: the first one that declares the name owns the value, for both
        // reading and setting.
        for (auto& [h, bank] : banks)
            for (auto& p : bank.parameters)
                if (p.name == name) return &p;
        return nullptr;
    }
};

StudioSystem::StudioSystem() : impl_(new Impl) {}
StudioSystem::~StudioSystem() { delete impl_; }

StudioSystem& StudioSystem::Instance() {
    // Never destroyed: the callback thread and other threads may reach it
    // while static destructors run.
    static StudioSystem* system = [] {
        // Runs once, on first use, so each hook is added a single time. The audio hook advances
        // playback in unscaled time, and only while the engine is running.
        auto* s = new StudioSystem();
        Engine::AddHook(EngineHook::Audio, [] {
            if (Engine::IsRunning()) StudioSystem::Instance().update(Time::unscaledDeltaTime());
        });
        Engine::AddHook(EngineHook::Shutdown, [] { StudioSystem::Instance().Reset(); });
        return s;
    }();
    return *system;
}

Result StudioSystem::loadBankMemory(std::span<const uint8_t> bytes, LoadBankFlags, Bank* out) {
    if (out) *out = Bank();
    BankState bank;
    if (!ParseBank(bytes, bank)) return Result::ERR_FORMAT;
    std::lock_guard lock(impl_->mutex);
    for (auto& [h, b] : impl_->banks)
        if (b.id == bank.id) return Result::ERR_EVENT_ALREADY_LOADED;
    const uint64_t handle = NewHandle();
    // Each event gets a description handle that maps back to this bank and index. With the counter
    // still at 1, a bank of two events takes 1 for itself and 2 and 3 for them. A path held by an
    // earlier bank keeps its old description, as emplace does not overwrite.
    for (size_t i = 0; i < bank.events.size(); ++i) {
        bank.events[i].description = NewHandle();
        impl_->descriptions.emplace(bank.events[i].description, std::make_pair(handle, i));
        impl_->byPath.emplace(bank.events[i].path, bank.events[i].description);
    }
    impl_->banks.emplace(handle, std::move(bank));
    if (out) *out = Bank(handle);
    return Result::OK;
}

Result StudioSystem::getEvent(std::string_view path, EventDescription* out) {
    if (out) *out = EventDescription();
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->byPath.find(std::string(path));
    if (it == impl_->byPath.end()) return Result::ERR_EVENT_NOTFOUND;
    if (out) *out = EventDescription(it->second);
    return Result::OK;
}

Result StudioSystem::getBank(std::string_view id, Bank* out) {
    if (out) *out = Bank();
    std::lock_guard lock(impl_->mutex);
    for (auto& [h, b] : impl_->banks)
        if (b.id == id) {
            if (out) *out = Bank(h);
            return Result::OK;
        }
    return Result::ERR_EVENT_NOTFOUND;
}

Result StudioSystem::setParameterByName(std::string_view name, float value, bool) {
    if (!std::isfinite(value)) return Result::ERR_INVALID_PARAM;
    std::lock_guard lock(impl_->mutex);
    ParameterDef* p = impl_->FindParameter(name);
    if (!p) return Result::ERR_EVENT_NOTFOUND;
    // Out-of-range values are clamped and still return OK: 7 in a 0..5 parameter stores 5.
    p->value = std::min(std::max(value, p->min), p->max);
    return Result::OK;
}

Result StudioSystem::getParameterByName(std::string_view name, float* out) {
    std::lock_guard lock(impl_->mutex);
    ParameterDef* p = impl_->FindParameter(name);
    if (!p) return Result::ERR_EVENT_NOTFOUND;
    if (out) *out = p->value;
    return Result::OK;
}

// Advances instances by `dt` seconds and ends those that are through; a zero, negative or
// non-finite step does nothing. A one-shot of length 1 ends on the second update of 0.5, and one
// of length 0 on its first. Looping events gather no elapsed time and run until stopped.
void StudioSystem::update(float dt) {
    if (!std::isfinite(dt) || dt <= 0) return;
    std::lock_guard lock(impl_->mutex);
    auto& ended = impl_->ended;
    ended.clear();
    // Only collects handles: EndNow may erase from `instances`, which must not happen during this
    // iteration.
    for (auto& [handle, s] : impl_->instances) {
        if (s.state == PlaybackState::Playing) {
            const EventDef* e = impl_->EventOf(s);
            if (!e || e->loop) continue;
            s.elapsed += dt;
            if (s.elapsed >= e->length) ended.push_back(handle);
        } else if (s.state == PlaybackState::Stopping) {
            s.fadeLeft -= dt;
            if (s.fadeLeft <= 0) ended.push_back(handle);
        }
    }
    // Handles grow with creation: the older instance's callbacks come first.
    std::sort(ended.begin(), ended.end());
    for (uint64_t h : ended) impl_->EndNow(h);
}

// Drops everything without raising Stopped or Destroyed. Old handles stay invalid, as the handle
// counter is not reset.
void StudioSystem::Reset() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->instances.clear();
        impl_->banks.clear();
        impl_->descriptions.clear();
        impl_->byPath.clear();
    }
    // Outside the mutex: Stop waits for a running callback, and that callback may itself be
    // waiting for the mutex in a call to this system.
    impl_->callbacks.SetPaused(false);
    impl_->callbacks.Stop();
}

void StudioSystem::PauseCallbacks(bool paused) { impl_->callbacks.SetPaused(paused); }
size_t StudioSystem::RunCallbacksHere() { return impl_->callbacks.RunHere(); }
bool StudioSystem::FlushCallbacks() { return impl_->callbacks.Flush(); }
uint64_t StudioSystem::CallbacksRun() { return impl_->callbacks.Ran(); }

Result StudioSystem::ForceStop(EventInstance instance) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->FindInstance(instance.handle)) return Result::ERR_INVALID_HANDLE;
    impl_->EndNow(instance.handle);
    return Result::OK;
}

size_t StudioSystem::LoadedBankCount() {
    std::lock_guard lock(impl_->mutex);
    return impl_->banks.size();
}

size_t StudioSystem::LiveInstanceCount() {
    std::lock_guard lock(impl_->mutex);
    return impl_->instances.size();
}

// ------------------------------------------------------------ Bank

bool Bank::isValid() const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    return handle && impl.banks.count(handle) != 0;
}

// Ends and destroys the bank's instances, then drops its descriptions, the bank and last its
// paths. A playing instance raises Stopped and then Destroyed, an idle one only Destroyed, whether
// released or not.
Result Bank::unload() {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    auto b = handle ? impl.banks.find(handle) : impl.banks.end();
    if (b == impl.banks.end()) return Result::ERR_INVALID_HANDLE;
    // Copied out first, since the calls below erase from `instances`, and sorted so that older
    // instances raise first.
    std::vector<uint64_t> owned;
    for (auto& [h, s] : impl.instances)
        if (s.bank == handle) owned.push_back(h);
    std::sort(owned.begin(), owned.end());
    for (uint64_t h : owned) {
        impl.EndNow(h);
        // Looked up again: EndNow has already erased it if it was released while playing.
        auto it = impl.instances.find(h);
        if (it != impl.instances.end()) impl.Destroy(it);
    }
    for (auto& e : b->second.events) impl.descriptions.erase(e.description);
    impl.banks.erase(b);
    impl.RebuildPaths();
    return Result::OK;
}

Result Bank::getId(std::string* out) const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    auto b = handle ? impl.banks.find(handle) : impl.banks.end();
    if (b == impl.banks.end()) return Result::ERR_INVALID_HANDLE;
    // A null `out` is accepted and leaves only the handle check; the other getters do the same.
    if (out) *out = b->second.id;
    return Result::OK;
}

// ------------------------------------------------------------ EventDescription

bool EventDescription::isValid() const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    return impl.FindDescription(handle) != nullptr;
}

Result EventDescription::createInstance(EventInstance* out) const {
    if (out) *out = EventInstance();
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    auto it = handle ? impl.descriptions.find(handle) : impl.descriptions.end();
    if (it == impl.descriptions.end()) return Result::ERR_INVALID_HANDLE;
    // No instance is made without `out`: nobody would hold the handle needed to release it.
    if (!out) return Result::ERR_INVALID_PARAM;
    // Starts out Stopped and lives until it is released, its bank is unloaded or Reset runs.
    InstanceState s;
    s.bank = it->second.first;
    s.event = it->second.second;
    const uint64_t h = NewHandle();
    impl.instances.emplace(h, std::move(s));
    *out = EventInstance(h);
    return Result::OK;
}

Result EventDescription::is3D(bool* out) const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    const EventDef* e = impl.FindDescription(handle);
    if (!e) return Result::ERR_INVALID_HANDLE;
    if (out) *out = e->is3D;
    return Result::OK;
}

Result EventDescription::getPath(std::string* out) const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    const EventDef* e = impl.FindDescription(handle);
    if (!e) return Result::ERR_INVALID_HANDLE;
    if (out) *out = e->path;
    return Result::OK;
}

Result EventDescription::getLength(float* out) const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    const EventDef* e = impl.FindDescription(handle);
    if (!e) return Result::ERR_INVALID_HANDLE;
    // Looping events report 0, even when the bank gives them a length.
    if (out) *out = e->loop ? 0.0f : static_cast<float>(e->length);
    return Result::OK;
}

// ------------------------------------------------------------ EventInstance

bool EventInstance::isValid() const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    return impl.FindInstance(handle) != nullptr;
}

// Begins from time 0 in any state. Starting while Playing or Stopping raises Restarted in place of
// Started, with no Stopped between, and cancels a fade.
Result EventInstance::start() {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    const bool restart = s->state != PlaybackState::Stopped;
    s->state = PlaybackState::Playing;
    s->elapsed = 0;
    s->fadeLeft = 0;
    impl.Raise(*s, handle, restart ? CallbackType::Restarted : CallbackType::Started);
    return Result::OK;
}

Result EventInstance::stop(StopMode mode) {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    if (s->state == PlaybackState::Stopped) return Result::OK;
    const EventDef* e = impl.EventOf(*s);
    // Asking for a fade twice does not lengthen it: with a 2 second fade half gone, a second call
    // leaves 1 second. Any other mode during the fade, or an event without one, ends the instance
    // now.
    if (mode == StopMode::AllowFadeout && e && e->fade > 0) {
        if (s->state == PlaybackState::Playing) {
            s->state = PlaybackState::Stopping;
            s->fadeLeft = e->fade;
        }
        return Result::OK;
    }
    impl.EndNow(handle);
    return Result::OK;
}

// A Stopped instance is destroyed at once, a running one when it stops, so start followed by
// release plays a one-shot to its end with the handle valid meanwhile. A looping event still needs
// a stop.
Result EventInstance::release() {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    auto it = handle ? impl.instances.find(handle) : impl.instances.end();
    if (it == impl.instances.end()) return Result::ERR_INVALID_HANDLE;
    it->second.released = true;
    if (it->second.state == PlaybackState::Stopped) impl.Destroy(it);
    return Result::OK;
}

Result EventInstance::setVolume(float volume) {
    if (!std::isfinite(volume) || volume < 0) return Result::ERR_INVALID_PARAM;
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    s->volume = volume;
    return Result::OK;
}

Result EventInstance::getVolume(float* out) const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    if (out) *out = s->volume;
    return Result::OK;
}

// All twelve components are checked before anything is stored, so one NaN keeps the previous
// attributes whole. Vectors are kept as given, without normalising.
Result EventInstance::set3DAttributes(const Attributes3D& a) {
    for (float v : {a.position.x, a.position.y, a.position.z, a.forward.x, a.forward.y, a.forward.z, a.up.x, a.up.y,
                    a.up.z, a.velocity.x, a.velocity.y, a.velocity.z})
        if (!std::isfinite(v)) return Result::ERR_INVALID_PARAM;
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    s->attributes = a;
    return Result::OK;
}

Result EventInstance::get3DAttributes(Attributes3D* out) const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    if (out) *out = s->attributes;
    return Result::OK;
}

Result EventInstance::getPlaybackState(PlaybackState* out) const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    if (out) *out = s->state;
    return Result::OK;
}

Result EventInstance::getDescription(EventDescription* out) const {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    const EventDef* e = impl.EventOf(*s);
    if (out) *out = EventDescription(e ? e->description : 0);
    return Result::OK;
}

Result EventInstance::setCallback(std::shared_ptr<const EventCallback> callback, uint32_t mask) {
    auto& impl = *StudioSystem::Instance().impl_;
    std::lock_guard lock(impl.mutex);
    InstanceState* s = impl.FindInstance(handle);
    if (!s) return Result::ERR_INVALID_HANDLE;
    // A null pointer and an empty callback both clear the setting, together with the mask. Items
    // already queued hold the previous callback and may still run.
    const bool any = callback && *callback;
    s->callback = any ? std::move(callback) : nullptr;
    s->mask = any ? mask : 0;
    return Result::OK;
}

}  // namespace engine::fmod
