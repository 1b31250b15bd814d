#pragma once
// The world map's process-wide state, put back as a fresh process has it, so
// that a test finds it the same on every run of its executable (the
// `--gtest_repeat` runs included) whatever ran before.

#include "worldmap/geometry/MapMeshHelpler.h"

namespace vaskor::test {

inline void ResetWorldmapStatics() { worldmap::MapMeshHelpler::ResetSharedState(); }

}  // namespace vaskor::test
