#pragma once
// The logging switchboard. Seven level callbacks, each pointing at the engine
// console by default; scripts and Init() may swap them at any time while
// worker threads log, so every callback slot holds a shared pointer behind a
// lock: a call copies the pointer under the lock and runs outside it, so a
// swap never tears a call in progress and a callback may itself log or swap.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Format.h"

namespace vaskor::core {

using LogDelegate = std::function<void(std::string_view log)>;
using LogFormatDelegate = std::function<void(std::string_view format, std::span<const engine::FormatArg> args)>;
using LogExceptionDelegate = std::function<void(const std::exception& e)>;

// A callback slot that can be replaced from one thread while others call it.
template <class Fn>
class DelegateSlot {
public:
    DelegateSlot() = default;
    explicit DelegateSlot(Fn fn) { Set(std::move(fn)); }
    void Set(Fn fn) {
        std::shared_ptr<const Fn> next = std::make_shared<const Fn>(std::move(fn));
        {
            std::lock_guard lock(lock_);
            fn_.swap(next);
            version_.fetch_add(1, std::memory_order_release);
        }
        // The callback replaced goes here, outside the lock (or with the
        // last call still running it).
    }
    std::shared_ptr<const Fn> Get() const {
        std::lock_guard lock(lock_);
        return fn_;
    }
    bool IsSet() const {
        auto f = Get();
        return f && *f;
    }
    // Grows with every Set: what is worked out from the callback (whether it
    // writes anything) holds while the version stays.
    uint64_t Version() const { return version_.load(std::memory_order_acquire); }

protected:
    template <class... A>
    void Invoke(A&&... a) const {
        auto f = Get();
        if (f && *f) (*f)(std::forward<A>(a)...);
    }

private:
    mutable std::mutex lock_;
    std::shared_ptr<const Fn> fn_;
    std::atomic<uint64_t> version_{0};
};

class LogSlot : public DelegateSlot<LogDelegate> {
public:
    using DelegateSlot::DelegateSlot;
    void operator()(std::string_view log) const { Invoke(log); }
    // LogWrites' last answer, as (Version() + 1) << 1 | writes; 0: none yet.
    mutable std::atomic<uint64_t> WritesAnswer{0};
};

class LogFormatSlot : public DelegateSlot<LogFormatDelegate> {
public:
    using DelegateSlot::DelegateSlot;
    // As LogSlot's.
    mutable std::atomic<uint64_t> WritesAnswer{0};
    void operator()(std::string_view format, std::span<const engine::FormatArg> args) const { Invoke(format, args); }
    template <class... A>
    void operator()(std::string_view format, A&&... args) const {
        const engine::FormatArg list[] = {engine::FormatArg(std::forward<A>(args))..., engine::FormatArg()};
        Invoke(format, std::span<const engine::FormatArg>(list, sizeof...(A)));
    }
};

class LogExceptionSlot : public DelegateSlot<LogExceptionDelegate> {
public:
    using DelegateSlot::DelegateSlot;
    void operator()(const std::exception& e) const { Invoke(e); }
};

class Logman {
public:
    static LogSlot Log;
    static LogFormatSlot LogFormat;
    static LogSlot LogWarning;
    static LogFormatSlot LogWarningFormat;
    static LogSlot LogError;
    static LogFormatSlot LogErrorFormat;
    static LogExceptionSlot LogException;

    static std::atomic<bool> LogEnable;
    static std::atomic<bool> WarningEnable;
    static std::atomic<bool> ErrorEnable;
    static std::atomic<bool> ExceptionEnable;
    static std::atomic<bool> SocketLogEnable;
    static std::atomic<bool> AssetLogEnable;
    static std::atomic<bool> DownloadSpeedLogEnable;

    // Restores every callback to the console and every level flag to true,
    // then silences the levels listed by letter: "l" information, "w"
    // warnings, "e" errors, "E" exceptions. Absent entries and other texts
    // are ignored.
    static void Init();
    static void Init(std::span<const std::optional<std::string>> disableItems);
    static void Init(std::initializer_list<const char*> disableItems);

    static void InvokeLog(std::string_view log) { Log(log); }
    static void InvokeLogWarning(std::string_view warning) { LogWarning(warning); }
    static void InvokeLogError(std::string_view error) { LogError(error); }

    static void EmptyLog(std::string_view) {}
    static void EmptyLogFormat(std::string_view, std::span<const engine::FormatArg>) {}
    static void EmptyException(const std::exception&) {}
};

}  // namespace vaskor::core
