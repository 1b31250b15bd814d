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

bool LogWrites(const LogSlot& slot) {
    using Silent = void (*)(std::string_view);
    const auto fn = slot.Get();
    if (!fn || !*fn) return false;
    const Silent* target = fn->target<Silent>();
    return !target || *target != &Logman::EmptyLog;
}

bool LogWrites(const LogFormatSlot& slot) {
    using Silent = void (*)(std::string_view, std::span<const engine::FormatArg>);
    const auto fn = slot.Get();
    if (!fn || !*fn) return false;
    const Silent* target = fn->target<Silent>();
    return !target || *target != &Logman::EmptyLogFormat;
}

bool AssetLogWrites() { return Logman::AssetLogEnable.load() && LogWrites(Logman::Log); }

}  // namespace vaskor::core
