#pragma once
// The sound system's runtime (our stand-in for FMOD Studio): banks, event
// descriptions, event instances, global parameters and event callbacks.
// Nothing is mixed or heard; what runs is the bookkeeping a game relies on:
// which banks are loaded, which instances exist, their playback state over
// time, their volume and 3-D attributes, and the callbacks they raise.
//
// Bank bytes (UTF-8 JSON, at most kMaxBankBytes):
//   {"bank": "Music",                                   the bank's id
//    "events": [{"path": "event:/Music/Theme",          unique in the bank
//                "3d": false,                           default false
//                "loop": true,                          plays until stopped
//                "length": 2.5,                         seconds (not looping)
//                "fade": 1.0}],                         fade-out seconds
//    "parameters": [{"name": "Weather", "min": 0, "max": 1, "default": 0}]}
// Every key but "bank" is optional. A bank whose id is loaded already
// answers ERR_EVENT_ALREADY_LOADED (70) and loads nothing; bytes that do not
// read as such a bank, or break a cap, answer ERR_FORMAT.
//
// Handles (banks, descriptions, instances) are 64-bit values taken from one
// counter that never goes back, so a handle is never reused; 0 is none. An
// instance stays valid until it is released and has stopped (or its bank is
// unloaded); a description until its bank is unloaded.
//
// Playback: start() -> Playing. A non-looping event stops by itself when
// its length has run out; stop(AllowFadeout) fades for the event's fade
// time (Stopping) before Stopped; stop(Immediate) stops at once. Time only
// moves in update(dt), which the engine's frame driver calls once per frame
// with the unscaled frame time (the Audio hook).
//
// Callbacks: an instance's callback is raised for the kinds in its mask
// (Started, Restarted, Stopped, Destroyed). Raised callbacks are queued and
// run in order on one callback thread, never under a lock of this system:
// a callback may call any operation, release() included. Test hooks pause
// the thread, run the queue on the calling thread, wait for it to drain,
// and force an instance to stop.
//
// Thread safety: every operation may be called from any thread; one lock
// guards the system's state.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine::fmod {

enum class Result : int32_t {
    OK = 0,
    ERR_FORMAT = 1,                 // unreadable bank bytes, or a cap broken
    ERR_INVALID_HANDLE = 2,         // none, released or unloaded
    ERR_INVALID_PARAM = 3,          // a value out of its domain (NaN, negative volume)
    ERR_EVENT_NOTFOUND = 4,         // no loaded bank holds the event or parameter
    ERR_NOT_READY = 5,              // the system was shut down
    ERR_EVENT_ALREADY_LOADED = 70,  // a bank of that id is loaded already
};
// The text of a result, for messages ("Unknown error" for other values).
const char* ErrorString(Result result);

enum class PlaybackState : int32_t { Playing = 0, Stopping = 1, Stopped = 2 };
enum class StopMode : int32_t { AllowFadeout = 0, Immediate = 1 };
enum class LoadBankFlags : uint32_t { Normal = 0 };

// Callback kinds, a bit each; a mask of -1 (All) asks for every kind.
namespace CallbackType {
inline constexpr uint32_t Started = 8;
inline constexpr uint32_t Restarted = 16;
inline constexpr uint32_t Stopped = 32;
inline constexpr uint32_t Destroyed = 64;
inline constexpr uint32_t All = 0xFFFFFFFFu;
}  // namespace CallbackType

struct Attributes3D {
    Vector3 position;
    Vector3 velocity;
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
};

inline constexpr size_t kMaxBankBytes = 16u << 20;
inline constexpr size_t kMaxEventsPerBank = 4096;
inline constexpr size_t kMaxParametersPerBank = 256;
inline constexpr size_t kMaxPathLength = 512;
inline constexpr double kMaxEventSeconds = 24 * 3600.0;

class EventInstance;
// (kind, instance, kind-specific parameters or null) -> OK to go on.
using EventCallback = std::function<Result(uint32_t type, EventInstance event, void* parameters)>;

class EventDescription {
public:
    EventDescription() = default;
    explicit EventDescription(uint64_t handle) : handle(handle) {}
    bool isValid() const;
    Result createInstance(EventInstance* out) const;
    Result is3D(bool* out) const;
    Result getPath(std::string* out) const;
    // Seconds; 0 for a looping event.
    Result getLength(float* out) const;

    uint64_t handle = 0;
};

class EventInstance {
public:
    EventInstance() = default;
    explicit EventInstance(uint64_t handle) : handle(handle) {}
    bool isValid() const;
    Result start();
    Result stop(StopMode mode);
    Result release();
    Result setVolume(float volume);
    Result getVolume(float* out) const;
    Result set3DAttributes(const Attributes3D& attributes);
    Result get3DAttributes(Attributes3D* out) const;
    Result getPlaybackState(PlaybackState* out) const;
    Result getDescription(EventDescription* out) const;
    // The callback object is shared, not copied: its owner makes it once
    // and may set it on many instances without allocating.
    Result setCallback(std::shared_ptr<const EventCallback> callback, uint32_t mask);

    bool operator==(const EventInstance&) const = default;
    uint64_t handle = 0;
};

class Bank {
public:
    Bank() = default;
    explicit Bank(uint64_t handle) : handle(handle) {}
    bool isValid() const;
    // Unloads the bank: its descriptions become invalid and its instances
    // stop at once (Stopped is raised) and are destroyed.
    Result unload();
    Result getId(std::string* out) const;

    uint64_t handle = 0;
};

class StudioSystem {
public:
    // The process-wide system, made on first use. Its first use also joins
    // it to the engine's frame (update) and shutdown (Reset).
    static StudioSystem& Instance();

    Result loadBankMemory(std::span<const uint8_t> bytes, LoadBankFlags flags, Bank* out);
    Result getEvent(std::string_view path, EventDescription* out);
    Result getBank(std::string_view id, Bank* out);
    // Sets a global parameter (clamped to its range); ignoreSeekSpeed has no
    // effect here, values are taken at once.
    Result setParameterByName(std::string_view name, float value, bool ignoreSeekSpeed = false);
    Result getParameterByName(std::string_view name, float* out);
    // Advances every playing instance by dt seconds (ignored unless finite
    // and positive) and raises the callbacks of those that stopped.
    void update(float dt);

    // Drops every bank and instance (no callbacks), drops queued callbacks,
    // waits for a running one and stops the callback thread; the next use
    // starts afresh. Run at engine shutdown.
    void Reset();

    // Test hooks.
    // Holds the callback thread (queued callbacks wait) or lets it go.
    void PauseCallbacks(bool paused);
    // Runs the queued callbacks on the calling thread, in order; the count.
    size_t RunCallbacksHere();
    // Waits until the queue is empty and no callback runs; false when the
    // thread is paused with callbacks queued (they would never run).
    bool FlushCallbacks();
    // Ends an instance now, as if its length had run out (no fade).
    Result ForceStop(EventInstance instance);
    size_t LoadedBankCount();
    size_t LiveInstanceCount();
    uint64_t CallbacksRun();

    struct Impl;

private:
    StudioSystem();
    ~StudioSystem();
    friend class EventDescription;
    friend class EventInstance;
    friend class Bank;
    Impl* impl_;
};

}  // namespace engine::fmod
