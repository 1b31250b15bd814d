#include "core/Logman.h"
#include "core/LogWrites.h"

#include "engine/Console.h"

namespace vaskor::core {
namespace {

using engine::Console;
using engine::LogType;

LogDelegate ConsoleAt(LogType t) {
    return [t](std::string_view m) { Console::Write(t, m); };
}
LogFormatDelegate ConsoleFormatAt(LogType t) {
    return [t](std::string_view f, std::span<const engine::FormatArg> a) { Console::Write(t, engine::Format(f, a)); };
}


}  // namespace

LogSlot Logman::Log{ConsoleAt(LogType::Log)};
LogFormatSlot Logman::LogFormat{ConsoleFormatAt(LogType::Log)};
LogSlot Logman::LogWarning{ConsoleAt(LogType::Warning)};
LogFormatSlot Logman::LogWarningFormat{ConsoleFormatAt(LogType::Warning)};
LogSlot Logman::LogError{ConsoleAt(LogType::Error)};
LogFormatSlot Logman::LogErrorFormat{ConsoleFormatAt(LogType::Error)};
LogExceptionSlot Logman::LogException{LogExceptionDelegate([](const std::exception& e) { engine::Debug::LogException(e); })};

std::atomic<bool> Logman::LogEnable{true};
std::atomic<bool> Logman::WarningEnable{true};
std::atomic<bool> Logman::ErrorEnable{true};
std::atomic<bool> Logman::ExceptionEnable{true};
std::atomic<bool> Logman::SocketLogEnable{true};
std::atomic<bool> Logman::AssetLogEnable{true};
std::atomic<bool> Logman::DownloadSpeedLogEnable{false};

void Logman::Init() { Init(std::span<const std::optional<std::string>>{}); }

void Logman::Init(std::initializer_list<const char*> items) {
    std::vector<std::optional<std::string>> list;
    for (const char* i : items) list.push_back(i ? std::optional<std::string>(i) : std::nullopt);
    Init(list);
}

void Logman::Init(std::span<const std::optional<std::string>> disableItems) {
    Log.Set(ConsoleAt(LogType::Log));
    LogFormat.Set(ConsoleFormatAt(LogType::Log));
    LogWarning.Set(ConsoleAt(LogType::Warning));
    LogWarningFormat.Set(ConsoleFormatAt(LogType::Warning));
    LogError.Set(ConsoleAt(LogType::Error));
    LogErrorFormat.Set(ConsoleFormatAt(LogType::Error));
    LogException.Set([](const std::exception& e) { engine::Debug::LogException(e); });
    LogEnable = WarningEnable = ErrorEnable = ExceptionEnable = true;
    for (const auto& item : disableItems) {
        if (!item) continue;
        if (*item == "l") {
            Log.Set(&Logman::EmptyLog);
            LogFormat.Set(&Logman::EmptyLogFormat);
            LogEnable = false;
        } else if (*item == "w") {
            LogWarning.Set(&Logman::EmptyLog);
            LogWarningFormat.Set(&Logman::EmptyLogFormat);
            WarningEnable = false;
        } else if (*item == "e") {
            LogError.Set(&Logman::EmptyLog);
            LogErrorFormat.Set(&Logman::EmptyLogFormat);
            ErrorEnable = false;
        } else if (*item == "E") {
            LogException.Set(&Logman::EmptyException);
            ExceptionEnable = false;
        }
    }
}

namespace {

// The answer of the slot's callback of this version, worked out once per
// version: asked before every "[AB]" line, a lock and a callback copy each
// time were most of a silenced line's cost. A Set racing with this leaves an
// answer tagged with the older version, which the next call works out again.
template <class Slot, class Silent>
bool CachedWrites(const Slot& slot, Silent silent) {
    const uint64_t version = slot.Version();
    const uint64_t known = slot.WritesAnswer.load(std::memory_order_relaxed);
    if (known >> 1 == version + 1) return (known & 1) != 0;
    const auto fn = slot.Get();
    bool writes = false;
    if (fn && *fn) {
        const Silent* target = fn->template target<Silent>();
        writes = !target || *target != silent;
    }
    slot.WritesAnswer.store((version + 1) << 1 | (writes ? 1 : 0), std::memory_order_relaxed);
    return writes;
}

}  // namespace

bool LogWrites(const LogSlot& slot) {
    using Silent = void (*)(std::string_view);
    return CachedWrites<LogSlot, Silent>(slot, &Logman::EmptyLog);
}

bool LogWrites(const LogFormatSlot& slot) {
    using Silent = void (*)(std::string_view, std::span<const engine::FormatArg>);
    return CachedWrites<LogFormatSlot, Silent>(slot, &Logman::EmptyLogFormat);
}

bool AssetLogWrites() { return Logman::AssetLogEnable.load() && LogWrites(Logman::Log); }

}  // namespace vaskor::core
