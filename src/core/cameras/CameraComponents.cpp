// Runtime classes of this folder, by full class name.

#include "core/cameras/BlurManager.h"
#include "core/cameras/CameraManager.h"
#include "core/cameras/CameraUnit.h"
#include "core/cameras/UI3DRoot.h"
#include "engine/ComponentFactory.h"

namespace vaskor::core {

void RegisterCameraComponents() {
    engine::ComponentFactory::Register<CameraUnit>();
    engine::ComponentFactory::Register<BlurManager>();
    engine::ComponentFactory::Register<UI3DRoot>();
}

}  // namespace vaskor::core
