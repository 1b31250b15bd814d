/*
 * Passes a log message to the optional stdout echo, then to the sinks, then, on the main thread
 * alone, to the hooks. Sinks run under the console lock, which keeps messages from different
 * threads apart. Hooks run from a copy once this call has released the lock. Sinks and hooks draw
 * their ids from one shared counter.
 */
#include "engine/Console.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine_private.h"

namespace engine {
namespace {

struct ConsoleState {
    // Recursive because sinks run with it held: a console call made from a sink locks it again on
    // the same thread.
    std::recursive_mutex mutex;
    std::map<uint64_t, LogSink> sinks;
    std::map<uint64_t, LogHook> hooks;
    uint64_t nextId = 1;
    bool echo = false;
    std::thread::id mainThread;
    // While this is false no thread counts as the main one, and hooks receive nothing.
    bool hasMain = false;
};

ConsoleState& CS() {
    static ConsoleState s;
    return s;
}

// Set while this thread runs hooks; a Write nested in one still reaches the echo and the sinks.
thread_local bool tInHook = false;

}  // namespace

std::string_view LogTypeName(LogType t) {
    switch (t) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "Log";
}

namespace detail {
void SetMainThreadForConsole(std::thread::id id, bool hasMain) {
    std::lock_guard lock(CS().mutex);
    CS().mainThread = id;
    CS().hasMain = hasMain;
}
}  // namespace detail

uint64_t Console::AddSink(LogSink sink) {
    std::lock_guard lock(CS().mutex);
    uint64_t id = CS().nextId++;
    CS().sinks.emplace(id, std::move(sink));
    return id;
}

void Console::RemoveSink(uint64_t id) {
    std::lock_guard lock(CS().mutex);
    CS().sinks.erase(id);
}

uint64_t Console::AddLogHook(LogHook hook) {
    std::lock_guard lock(CS().mutex);
    uint64_t id = CS().nextId++;
    CS().hooks.emplace(id, std::move(hook));
    return id;
}

void Console::RemoveLogHook(uint64_t id) {
    std::lock_guard lock(CS().mutex);
    CS().hooks.erase(id);
}

void Console::SetEcho(bool echo) {
    std::lock_guard lock(CS().mutex);
    CS().echo = echo;
}

void Console::Write(LogType type, std::string_view message) {
    ConsoleState& cs = CS();
    std::vector<LogHook> hooks;
    {
        std::lock_guard lock(cs.mutex);
        if (cs.echo) {
            const char* prefix = "";
            switch (type) {
                case LogType::Warning: prefix = "[Warning] "; break;
                case LogType::Error: prefix = "[Error] "; break;
                case LogType::Assert: prefix = "[Assert] "; break;
                case LogType::Exception: prefix = "[Exception] "; break;
                case LogType::Log: break;
            }
            // A string_view need not end in a null byte, so its length is passed as the precision.
            std::fprintf(stdout, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
            std::fflush(stdout);
        }
        for (auto& [id, sink] : cs.sinks) sink(type, message);
        bool onMain = cs.hasMain && std::this_thread::get_id() == cs.mainThread;
        if (onMain && !tInHook && !cs.hooks.empty()) {
            hooks.reserve(cs.hooks.size());
            // Copied so that a hook may add or remove hooks, itself included, without upsetting
            // the loop below; one removed meanwhile still gets this message.
            for (auto& [id, h] : cs.hooks) hooks.push_back(h);
        }
    }
    if (hooks.empty()) return;
    // Hooks run outside the lock; a hook that logs does not re-enter hooks.
    tInHook = true;
    const std::string msg(message);
    const std::string stack;
    for (auto& h : hooks) {
        // Catching here lets the remaining hooks run and makes sure tInHook is reset.
        try {
            h(msg, stack, type);
        } catch (...) {
        }
    }
    tInHook = false;
}

void Debug::LogException(const std::exception& e) { Console::Write(LogType::Exception, e.what()); }

void Debug::LogException(std::exception_ptr e) {
    try {
        // An exception_ptr can only be inspected by rethrowing it; a null one logs nothing.
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        Console::Write(LogType::Exception, "unknown exception");
    }
}

}  // namespace engine
