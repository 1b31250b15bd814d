#include "platform/platform_module.h"

#include "platform/PlatformHelper.h"
#include "platform/lua_platform.h"

namespace vaskor::platform {

const script::AreaModule& Module() {
    static const script::AreaModule m{"platform", &RegisterPlatformComponents, &RegisterPlatformArea};
    return m;
}

}  // namespace vaskor::platform
