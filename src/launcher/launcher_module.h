#pragma once
// The launcher area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::launcher {

const script::AreaModule& Module();

}  // namespace vaskor::launcher
