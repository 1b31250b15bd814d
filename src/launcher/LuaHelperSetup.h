#pragma once
// Connects the UI layer helper (LuaHelper, below the launcher in the library
// graph) to the launcher: the forwarders it is added with, and the root's
// slots that add it to the application object and re-read the language
// texts. A slot someone else filled first is kept.

#include "root/RootServices.h"

namespace vaskor::launcher {

void OfferLuaHelper(root::RootServices& services);

}  // namespace vaskor::launcher
