#pragma once
// The authoring area's entry: what it hands to the application.

#include "script/AreaModule.h"

namespace vaskor::tools {

// Makes the editor's components ("com.vaskor.tools.Launcher",
// "com.vaskor.tools.MapObjectEvent") creatable by class name, so the
// editor's scene can carry them.
void RegisterAuthoringComponents();

// The area's record. Scripts see nothing of the editor, so it has no
// script registrar.
const script::AreaModule& Module();

}  // namespace vaskor::tools
