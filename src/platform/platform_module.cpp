#include "platform/platform_module.h"

#include "platform/PlatformHelper.h"

namespace vaskor::platform {

const script::AreaModule& Module() {
    static const script::AreaModule m{"platform", &RegisterPlatformComponents, nullptr};
    return m;
}

}  // namespace vaskor::platform
