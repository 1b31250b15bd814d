#pragma once
// The world map area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::worldmap {

const script::AreaModule& Module();

}  // namespace vaskor::worldmap
