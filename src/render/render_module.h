#pragma once
// The render-quality area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::render {

// Makes the area's components creatable by class name: the light settings,
// the benchmark, the quality units, the effect-detail markers and the
// reflection cameras' shadow switch.
void RegisterRenderComponents();

const script::AreaModule& Module();

}  // namespace vaskor::render
