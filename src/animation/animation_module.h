#pragma once
// The animation area's entry (see script/AreaModule.h).

#include "script/AreaModule.h"

namespace vaskor::animation {

// Component classes (the player, the renderers, the script event bridges,
// the unit controllers and spring bones) and the bake data asset kinds 13
// and 14.
void RegisterAnimationComponents();
const script::AreaModule& Module();

}  // namespace vaskor::animation
