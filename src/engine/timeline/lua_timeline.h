#pragma once
// The script classes of the engine's timelines, described once per process
// by whichever area's registrar hands directors to scripts first (repeats do
// nothing):
//   director.time, director.initialTime, director.duration, director.state
//   director.extrapolationMode (0 hold, 1 loop, 2 none), director.timeUpdateMode
//   director:Play() :Pause() :Resume() :Stop() :Evaluate() :RebuildGraph()
//   director.playableAsset.duration

namespace engine::lua {
class Registry;
}

namespace engine {
void DescribeTimelineScriptClasses(lua::Registry& r);
}  // namespace engine
