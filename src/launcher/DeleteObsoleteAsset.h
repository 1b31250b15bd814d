#pragma once
// Step 4: deletes content left over from an older installation.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class DeleteObsoleteAsset : public LauncherStep {
    LAUNCHER_STEP_CLASS("DeleteObsoleteAsset")
public:
};

}  // namespace vaskor::launcher
