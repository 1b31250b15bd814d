#pragma once
// The root area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::root {

const script::AreaModule& Module();

}  // namespace vaskor::root
