#include "launcher/InitEnvironment.h"

#include "content/GameLoader.h"
#include "launcher/AssetLoaderSetup.h"
#include "launcher/Launcher.h"

namespace vaskor::launcher {

LauncherOperation InitEnvironment::Init(bool first) {
    Launcher* launcher = Launcher::getInstance();
    SetupAssetLoader(launcher ? launcher->gameObject() : nullptr);
    return LauncherOperation::NextStep;
}

void InitEnvironment::ResetStep() {
    UiManager::Instance().Reset();
    if (content::GameLoader* loader = content::GameLoader::Instance()) loader->Reset();
}

}  // namespace vaskor::launcher
