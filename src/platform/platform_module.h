#pragma once
// The platform area's entry: its components (the SDK host object's bridges)
// and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::platform {

const script::AreaModule& Module();

}  // namespace vaskor::platform
