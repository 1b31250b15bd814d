#pragma once
// What the launcher is built with: the services its start step hands to the
// application root (completed with the launcher's own UI and the content
// pieces), and the other areas' parts its environment step drives. The
// application builds them and gives them to the launch agent of the first
// scene, which configures the launcher when it starts it; tests configure
// the launcher directly.

#include <functional>
#include <string_view>

#include "launcher/InitEnvironment.h"
#include "root/RootServices.h"

namespace vaskor::launcher {

struct LauncherServices {
    root::RootServices root;
    EnvironmentHooks environment = EnvironmentHooks::Defaults();
    // Told of every panel or dialog that opens: the launcher's own panels
    // (with the id's name) and those scripts put on a UI layer ("layer N").
    std::function<void(engine::GameObject* panel, std::string_view id)> panelOpened;
};

}  // namespace vaskor::launcher
