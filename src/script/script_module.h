#pragma once
// The script area's entry: its components and its script registrar.

#include "script/AreaModule.h"

namespace vaskor::script {

const script::AreaModule& Module();

}  // namespace vaskor::script
