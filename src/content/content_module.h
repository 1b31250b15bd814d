#pragma once
// The content area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::content {

const script::AreaModule& Module();

}  // namespace vaskor::content
