// The root area's registrar: what scripts see of the frame collector and its
// state flags (the idle power saver is reached through LuaUtil).

#include "core/root/FrameCollector.h"
#include "script/LuaBinder.h"

namespace vaskor::core::root {

using namespace engine::lua;

void RegisterRootArea(Registry& r) {
    r.Class<FrameCollector, engine::Object>("Vaskor.Core.Runtime.FrameCollector")
        .Static("Instance", [] { return FrameCollector::Instance(); })
        .Static("getInstance", [] { return FrameCollector::getInstance(); })
        .Static("IsDestroy", [] { return FrameCollector::IsDestroy(); })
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
}

}  // namespace vaskor::core::root
