/*
 * Binds timeline assets and playable directors to the script registry, by mapping script names to
 * small lambdas that forward to the C++ object. Properties given two lambdas can be read and
 * written; those given one have a getter alone. Enum values cross as int32 numbers in both
 * directions, so the setters check the range before they cast back to the enum.
 */
#include "engine/timeline/lua_timeline.h"

#include "engine/lua/Lua.h"
#include "engine/timeline/PlayableDirector.h"

namespace engine {

void DescribeTimelineScriptClasses(lua::Registry& r) {
    // One flag serves the whole process, whichever registry is passed: the first call describes
    // the classes in its registry, and later calls return without touching theirs.
    static bool described = false;
    if (described) return;
    described = true;

    using lua::RowKind;
    r.Class<TimelineAsset, Object>("Engine.Timeline.TimelineAsset", RowKind::Lazy)
        .Property("duration", [](const TimelineAsset& a) { return a.duration(); });

    using D = PlayableDirector;
    r.Class<D, Object>("Engine.Playables.PlayableDirector", RowKind::Lazy)
        .Method("Play", [](D& d) { d.Play(); })
        .Method("Pause", [](D& d) { d.Pause(); })
        .Method("Resume", [](D& d) { d.Resume(); })
        .Method("Stop", [](D& d) { d.Stop(); })
        .Method("Evaluate", [](D& d) { d.Evaluate(); })
        .Method("RebuildGraph", [](D& d) { d.RebuildGraph(); })
        .Property("time", [](const D& d) { return d.time(); }, [](D& d, double t) { d.set_time(t); })
        .Property("initialTime", [](const D& d) { return d.initialTime(); },
                  [](D& d, double t) { d.set_initialTime(t); })
        .Property("duration", [](const D& d) { return d.duration(); })
        .Property("state", [](const D& d) { return static_cast<int32_t>(d.state()); })
        .Property("extrapolationMode", [](const D& d) { return static_cast<int32_t>(d.extrapolationMode()); },
                  [](D& d, int32_t m) {
                      // The check has to come before the cast, since static_cast would take other
                      // numbers as well: 3 throws here and the director keeps its mode.
                      if (m < 0 || m > 2) throw lua::ScriptError("extrapolationMode must be 0, 1 or 2");
                      d.set_extrapolationMode(static_cast<DirectorWrapMode>(m));
                  })
        .Property("timeUpdateMode", [](const D& d) { return static_cast<int32_t>(d.timeUpdateMode()); },
                  [](D& d, int32_t m) {
                      // Four modes here, so 3 passes and 4 throws.
                      if (m < 0 || m > 3) throw lua::ScriptError("timeUpdateMode must be 0 to 3");
                      d.set_timeUpdateMode(static_cast<DirectorUpdateMode>(m));
                  })
        .Property("playOnAwake", [](const D& d) { return d.playOnAwake; }, [](D& d, bool v) { d.playOnAwake = v; })
        .Property("enabled", [](const D& d) { return d.enabled(); }, [](D& d, bool v) { d.set_enabled(v); })
        .Property("gameObject", [](const D& d) -> Object* { return d.gameObject(); })
        .Property("playableAsset", [](const D& d) -> Object* { return d.playableAsset().get(); });
}

}  // namespace engine
