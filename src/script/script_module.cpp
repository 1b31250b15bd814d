#include "script/script_module.h"

#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"
#include "script/NotificationCenter.h"

namespace vaskor::script {

namespace {
// The binding layer's own classes and the core's script-visible ones.
void RegisterScripts(engine::lua::Registry& r) {
    RegisterScriptArea(r);
    RegisterCoreScriptingArea(r);
}
}  // namespace

const AreaModule& Module() {
    static const AreaModule m{"script", nullptr, &RegisterScripts};
    return m;
}

}  // namespace vaskor::script
