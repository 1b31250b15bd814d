#pragma once
// The render area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::render {

const script::AreaModule& Module();

}  // namespace vaskor::render
