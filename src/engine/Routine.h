#pragma once
// Routines: C++ coroutines that a behaviour starts and the frame driver resumes.
//
//   engine::Routine Fade(Ref<Panel> p) {
//       co_await engine::WaitForEndOfFrame{};
//       co_await engine::WaitForSeconds{0.5f};   // scaled time: never ends at time scale 0
//   }
//   behaviour->StartCoroutine(Fade(panel));
//
// A routine runs synchronously up to its first wait when started. It ends when
// its body returns, when it is stopped, when its behaviour is destroyed or its
// scene object deactivated. Pass parameters by value: the frame is resumed long
// after the caller's locals are gone.

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

namespace detail {
template <class Self>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = static_cast<const Self*>(this)->Describe(); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume after the Update phase of the next frame.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
    RoutineWait Describe() const { return {RoutineWait::Kind::NextFrame, 0, {}}; }
};
// Resume at the end of the current frame (the next one when already there).
struct WaitForEndOfFrame : detail::WaitAwaiter<WaitForEndOfFrame> {
    RoutineWait Describe() const { return {RoutineWait::Kind::EndOfFrame, 0, {}}; }
};
// Resume once this many seconds of scaled game time have passed.
struct WaitForSeconds : detail::WaitAwaiter<WaitForSeconds> {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    RoutineWait Describe() const { return {RoutineWait::Kind::ScaledSeconds, seconds, {}}; }
};
// Resume once this many seconds of real time have passed.
struct WaitForSecondsRealtime : detail::WaitAwaiter<WaitForSecondsRealtime> {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    RoutineWait Describe() const { return {RoutineWait::Kind::RealSeconds, seconds, {}}; }
};
// Resume in the first frame (checked after Update) in which the predicate holds.
// The awaiter is trivially destructible on purpose: GCC 12 may destroy a
// co_await temporary twice, which would drop the predicate's captures (a
// captured shared_ptr would lose a reference). The predicate lives on the heap
// until await_suspend hands it to the routine.
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
    explicit WaitUntil(std::function<bool()> p) : predicate_(new std::function<bool()>(std::move(p))) {}
    RoutineWait Describe() const {
        RoutineWait w{RoutineWait::Kind::Until, 0, {}};
        if (predicate_) {
            w.predicate = std::move(*predicate_);
            delete predicate_;
            predicate_ = nullptr;
        }
        return w;
    }

private:
    mutable std::function<bool()>* predicate_;
};
static_assert(std::is_trivially_destructible_v<WaitUntil>);

// Id of a started routine, for StopCoroutine. 0 is "none".
struct Coroutine {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
