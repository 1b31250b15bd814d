#pragma once
// What the launcher is built with: the services its start step hands to the
// application root (completed with the launcher's own UI and the content
// pieces), and the other areas' parts its environment step drives. The
// application builds them and gives them to the launch agent of the first
// scene, which configures the launcher when it starts it; tests configure
// the launcher directly.

#include "launcher/InitEnvironment.h"
#include "root/RootServices.h"

namespace vaskor::launcher {

struct LauncherServices {
    root::RootServices root;
    EnvironmentHooks environment = EnvironmentHooks::Defaults();
};

}  // namespace vaskor::launcher
