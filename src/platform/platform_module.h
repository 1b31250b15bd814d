#pragma once
// The platform area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::platform {

const script::AreaModule& Module();

}  // namespace vaskor::platform
