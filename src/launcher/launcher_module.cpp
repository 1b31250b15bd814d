/*
 * Hands out one static description of the launcher area, built on the first call.
 */
#include "launcher/launcher_module.h"

#include "launcher/Launcher.h"

namespace vaskor::launcher {

const script::AreaModule& Module() {
    static const script::AreaModule m{"launcher", &RegisterLauncherComponents, nullptr};
    return m;
}

}  // namespace vaskor::launcher
