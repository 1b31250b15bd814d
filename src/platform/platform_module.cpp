#include "platform/platform_module.h"

#include "platform/PlatformHelper.h"
#include "platform/lua_album.h"
#include "platform/lua_platform.h"
#include "platform/lua_sound.h"

namespace vaskor::platform {

namespace {

void RegisterComponents() {
    // The SDK host object's hub, platform bridges and SDK facade.
    RegisterPlatformComponents();
    RegisterSoundComponents();
    RegisterAlbumComponents();
}

// The area's registrar: each part of the area describes its own rows.
void RegisterScripts(engine::lua::Registry& r) {
    RegisterAlbumArea(r);
    RegisterPlatformHubArea(r);
    RegisterSoundArea(r);
}

}  // namespace

const script::AreaModule& Module() {
    static const script::AreaModule m{"platform", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::platform
