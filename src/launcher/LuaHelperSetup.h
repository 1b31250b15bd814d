#pragma once
// Connects the UI layer helper (LuaHelper, below the launcher in the library
// graph) to the launcher: its launcher and panel forwarders, and the root's
// slots that add it to the application object and re-read the language
// texts. Filled once; a slot someone else filled first is kept.

namespace vaskor::launcher {

void OfferLuaHelper();

}  // namespace vaskor::launcher
