#include "platform/platform_module.h"

#include "platform/PlatformHelper.h"
#include "platform/lua_sound.h"

namespace vaskor::platform {

namespace {

void RegisterComponents() {
    RegisterPlatformComponents();
    RegisterSoundComponents();
}

// The area's registrar: each part of the area describes its own rows.
void RegisterScripts(engine::lua::Registry& r) {
    RegisterSoundArea(r);
}

}  // namespace

const script::AreaModule& Module() {
    static const script::AreaModule m{"platform", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::platform
