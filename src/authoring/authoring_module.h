#pragma once
// The authoring area's entry: what it hands to the application that
// composes it.
//
// The adventure-map editor is a development tool of its own: it is entered
// only through its own scene, which carries "com.vaskor.tools.Launcher", and
// the client offers no entry into it. So the client's list of areas
// (src/app/ClientModules.cpp) does not name this module: the client cannot
// create the editor's components, and scripts never see the editor. An
// editor build composes the client's areas, then this one, and hands the
// client's registrars to tools::DataManager::SetScriptInterface.

#include "script/AreaModule.h"

namespace vaskor::authoring {

// Makes the editor's components ("com.vaskor.tools.Launcher",
// "com.vaskor.tools.MapObjectEvent") and those of the battle-level trees
// ("RTSLevel.*", "Vaskor.Tovra.*") and of the hex-map prototype
// ("HexMapEditor.*") creatable by class name, so the editor's scenes can
// carry them.
void RegisterAuthoringComponents();

// The area's record: components, no script registrar.
const script::AreaModule& Module();

}  // namespace vaskor::authoring
