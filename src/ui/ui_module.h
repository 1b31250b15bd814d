#pragma once
// The ui area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::ui {

const script::AreaModule& Module();

}  // namespace vaskor::ui
