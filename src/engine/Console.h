#pragma once
// The engine console. Callable from any thread: writes are serialised under
// one lock. Sinks see every message; the log-message hook (what the engine
// reports to listeners registered with AddLogHook) sees only messages logged
// on the main thread, with a stack-trace text and the type.

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Format.h"
#include "engine/Math.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType t);

using LogSink = std::function<void(LogType, std::string_view message)>;
using LogHook = std::function<void(const std::string& message, const std::string& stackTrace, LogType)>;

class Console {
public:
    // Ids are > 0; 0 means "none".
    static uint64_t AddSink(LogSink sink);
    static void RemoveSink(uint64_t id);
    static uint64_t AddLogHook(LogHook hook);
    static void RemoveLogHook(uint64_t id);
    // Echo to standard output ("[Warning] ", "[Error] ", "[Exception] " prefixes).
    static void SetEcho(bool echo);

    static void Write(LogType type, std::string_view message);
};

struct Debug {
    static void Log(std::string_view m) { Console::Write(LogType::Log, m); }
    static void LogWarning(std::string_view m) { Console::Write(LogType::Warning, m); }
    static void LogError(std::string_view m) { Console::Write(LogType::Error, m); }
    static void LogException(const std::exception& e);
    static void LogException(std::exception_ptr e);
    static void LogFormat(std::string_view fmt, std::span<const FormatArg> args) { Log(Format(fmt, args)); }
    static void LogWarningFormat(std::string_view fmt, std::span<const FormatArg> args) { LogWarning(Format(fmt, args)); }
    static void LogErrorFormat(std::string_view fmt, std::span<const FormatArg> args) { LogError(Format(fmt, args)); }
    // Editor scene-view lines: the headless engine has no scene view, so
    // they draw nothing.
    static void DrawLine(const Vector3& /*start*/, const Vector3& /*end*/) {}
    static void DrawLine(const Vector3& /*start*/, const Vector3& /*end*/, const Color& /*color*/) {}
    static void DrawLine(const Vector3& /*start*/, const Vector3& /*end*/, const Color& /*color*/, float /*duration*/) {}
    // Whether the running engine was booted as a development build.
    static bool isDebugBuild();
};

}  // namespace engine
