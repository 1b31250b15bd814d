/*
 * Drops a delegate's script references, skipping whichever is already absent.
 */
#include "script/LuaDelegate.h"

namespace vaskor::script {

void LuaDelegate::Dispose() {
    if (func.IsAlive()) func.Dispose();
    if (self.IsAlive()) self.Dispose();
}

}  // namespace vaskor::script
