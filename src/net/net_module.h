#pragma once
// The net area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::net {

const script::AreaModule& Module();

}  // namespace vaskor::net
