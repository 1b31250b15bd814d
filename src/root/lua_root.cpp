// The root area's registrar: what scripts see of the frame collector and its
// state flags (the idle power saver is reached through LuaUtil).

#include "root/FrameCollector.h"
#include "root/LuaUtil.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "script/LuaBinder.h"

namespace vaskor::root {

using namespace engine::lua;

void RegisterRootArea(Registry& r) {
    RegisterLuaUtil(r);

    // The scene-singleton base as a class of its own: it is what makes
    // FrameCollector.Instance, getInstance and IsDestroy reachable.
    using Base = core::GameObjectSingleton<FrameCollector>;
    r.Class<Base, engine::Object>("Vaskor.Core.Runtime.GameObjectSingleton_Vaskor_Core_Runtime_FrameCollector")
        .Static("Instance", [] { return FrameCollector::Instance(); })
        .Static("getInstance", [] { return FrameCollector::getInstance(); })
        .Static("IsDestroy", [] { return FrameCollector::IsDestroy(); });
    r.Class<FrameCollector, Base>("Vaskor.Core.Runtime.FrameCollector")
        .Method("Init", [](FrameCollector& c, LuaFunction warn, int sampler, int analyzer, int line) {
            c.Init(std::move(warn), sampler, analyzer, line);
        })
        .Method("Mark", [](FrameCollector& c, int32_t s) { c.Mark(static_cast<EFrameState>(s)); })
        .Method("Unmark", [](FrameCollector& c, int32_t s) { c.Unmark(static_cast<EFrameState>(s)); })
        .Method("IsMarked", [](const FrameCollector& c, int32_t s) { return c.IsMarked(static_cast<EFrameState>(s)); })
        .Property("CurrentState", [](const FrameCollector& c) { return static_cast<int32_t>(c.CurrentState()); });

    struct EFrameStateValues {};  // an enumeration: a table of its values
    auto e = r.Class<EFrameStateValues>("Vaskor.Core.Runtime.EFrameState");
    e.info()->staticOnly = true;
    for (EFrameState s : {EFrameState::None, EFrameState::ChangeScene, EFrameState::Idle, EFrameState::Off,
                          EFrameState::Pause, EFrameState::Web})
        e.Static(EFrameStateName(s), [s] { return static_cast<int32_t>(s); });

    // The few engine statics the main script needs to pace and end a run.
    // They belong with the engine's own script classes once those exist.
    struct ApplicationStatics {};
    auto app = r.Class<ApplicationStatics>("Engine.Application");
    app.info()->staticOnly = true;
    app.Method("Quit", [] { engine::Application::Quit(); });
    app.Static("isQuitting", [] { return engine::Application::isQuitting(); });
    app.Static("targetFrameRate", [] { return engine::Application::targetFrameRate(); },
               [](int fps) { engine::Application::set_targetFrameRate(fps); });
    struct TimeStatics {};
    auto time = r.Class<TimeStatics>("Engine.Time");
    time.info()->staticOnly = true;
    time.Static("frameCount", [] { return engine::Time::frameCount(); });
    time.Static("deltaTime", [] { return engine::Time::deltaTime(); });
    time.Static("unscaledDeltaTime", [] { return engine::Time::unscaledDeltaTime(); });
    time.Static("time", [] { return engine::Time::time(); });
    time.Static("realtimeSinceStartup", [] { return engine::Time::realtimeSinceStartup(); });
}

}  // namespace vaskor::root
