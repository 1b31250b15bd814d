// The script area's registrar: what scripts see of WukDelegateUtil,
// InvokeComponent and Logman's delegates, and their callback types.

#include "core/Logman.h"
#include "script/InvokeComponent.h"
#include "script/LuaBinder.h"
#include "script/WukDelegateUtil.h"

namespace vaskor::script {

using namespace engine::lua;

namespace {

// Scripts see a format delegate as (format, list of argument texts).
using ScriptLogFormatDelegate = std::function<void(std::string, std::vector<std::string>)>;

core::LogFormatDelegate ToCore(ScriptLogFormatDelegate fn) {
    if (!fn) return {};
    return [fn = std::move(fn)](std::string_view format, std::span<const engine::FormatArg> args) {
        std::vector<std::string> texts;
        texts.reserve(args.size());
        for (const auto& a : args) texts.push_back(a.ToString());
        fn(std::string(format), std::move(texts));
    };
}

ScriptLogFormatDelegate FromSlot(const core::LogFormatSlot& slot) {
    return [&slot](std::string format, std::vector<std::string> texts) {
        std::vector<engine::FormatArg> args(texts.begin(), texts.end());
        slot(format, std::span<const engine::FormatArg>(args));
    };
}

core::LogDelegate FromSlot(const core::LogSlot& slot) {
    return [&slot](std::string_view s) { slot(s); };
}

template <class B>
void LogSlots(B& b) {
    b.StaticOnce("Log", [] { return FromSlot(core::Logman::Log); },
             [](core::LogDelegate d) { core::Logman::Log.Set(std::move(d)); });
    b.StaticOnce("LogWarning", [] { return FromSlot(core::Logman::LogWarning); },
             [](core::LogDelegate d) { core::Logman::LogWarning.Set(std::move(d)); });
    b.StaticOnce("LogError", [] { return FromSlot(core::Logman::LogError); },
             [](core::LogDelegate d) { core::Logman::LogError.Set(std::move(d)); });
    b.StaticOnce("LogFormat", [] { return FromSlot(core::Logman::LogFormat); },
             [](ScriptLogFormatDelegate d) { core::Logman::LogFormat.Set(ToCore(std::move(d))); });
    b.StaticOnce("LogWarningFormat", [] { return FromSlot(core::Logman::LogWarningFormat); },
             [](ScriptLogFormatDelegate d) { core::Logman::LogWarningFormat.Set(ToCore(std::move(d))); });
    b.StaticOnce("LogErrorFormat", [] { return FromSlot(core::Logman::LogErrorFormat); },
             [](ScriptLogFormatDelegate d) { core::Logman::LogErrorFormat.Set(ToCore(std::move(d))); });
    // Scripts see an exception as its message text.
    b.Static(
        "LogException",
        [] {
            return std::function<void(std::string)>(
                [](std::string message) { core::Logman::LogException(std::runtime_error(message)); });
        },
        [](std::function<void(std::string)> d) {
            core::Logman::LogException.Set(d ? core::LogExceptionDelegate([d = std::move(d)](const std::exception& e) {
                d(e.what());
            })
                                             : core::LogExceptionDelegate());
        });
    auto flag = [&b](const char* name, std::atomic<bool>* f) {
        b.Static(name, [f] { return f->load(); }, [f](bool v) { f->store(v); });
    };
    flag("LogEnable", &core::Logman::LogEnable);
    flag("WarningEnable", &core::Logman::WarningEnable);
    flag("ErrorEnable", &core::Logman::ErrorEnable);
    flag("ExceptionEnable", &core::Logman::ExceptionEnable);
    flag("SocketLogEnable", &core::Logman::SocketLogEnable);
    flag("AssetLogEnable", &core::Logman::AssetLogEnable);
    flag("DownloadSpeedLogEnable", &core::Logman::DownloadSpeedLogEnable);

    // Init(nil) restores every callback; Init(list) also silences the levels
    // whose letters ("l", "w", "e", "E") it lists.
    b.Method("Init", [] { core::Logman::Init(); });
    b.Method("Init", [](std::vector<std::string> items) {
        std::vector<std::optional<std::string>> entries(items.begin(), items.end());
        core::Logman::Init(entries);
    });
    b.Method("InvokeLog", [](const std::string& log) { core::Logman::InvokeLog(log); });
    b.Method("InvokeLogWarning", [](const std::string& warning) { core::Logman::InvokeLogWarning(warning); });
    b.Method("InvokeLogError", [](const std::string& error) { core::Logman::InvokeLogError(error); });
}

}  // namespace

void RegisterScriptArea(Registry& r) {
    r.Class<WukDelegateUtil>("WukDelegateUtil")
        .Constructor<>()
        .Method("OnLuaCallback", &WukDelegateUtil::OnLuaCallback)
        .Method("OnLuaCallback2", &WukDelegateUtil::OnLuaCallback2)
        .Method("OnLuaVoidCallback", &WukDelegateUtil::OnLuaVoidCallback)
        .ToString([](const WukDelegateUtil&) { return std::string("WukDelegateUtil"); });
    // The project's own callback types take script functions (the callback
    // owns its references).
    r.CallbackType<void(std::string)>("WukDelegateUtil", "StringDelegate", true);
    r.CallbackType<void()>("WukDelegateUtil", "VoidDelegate", true);

    r.Class<InvokeComponent, engine::Object>("Vaskor.InvokeComponent", RowKind::Lazy)
        .Method("luaInvoke", &InvokeComponent::luaInvoke)
        .Method("Release", &InvokeComponent::Release)
        .Method("luaCancelInvoke", &InvokeComponent::luaCancelInvoke);

    struct LogmanStatics {};  // Logman is all static: a plain table of its variables
    auto logman = r.Class<LogmanStatics>("Logman");
    logman.info()->staticOnly = true;
    LogSlots(logman);
    r.CallbackType<void(std::string_view)>("Logman", "LogDelegate", true);
    r.CallbackType<void(std::string, std::vector<std::string>)>("Logman", "LogFormatDelegate", true);
}

}  // namespace vaskor::script
