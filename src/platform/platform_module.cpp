#include "platform/platform_module.h"

#include "platform/PlatformHelper.h"
#include "platform/lua_platform.h"

namespace vaskor::platform {

namespace {

void RegisterComponents() {
    // The SDK host object's hub, platform bridges and SDK facade.
    RegisterPlatformComponents();
}

void RegisterScripts(engine::lua::Registry& r) {
    // The platform hub (lua_platform.cpp).
    RegisterPlatformHubArea(r);
}

}  // namespace

const script::AreaModule& Module() {
    static const script::AreaModule m{"platform", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::platform
