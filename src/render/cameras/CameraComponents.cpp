// Runtime classes of this folder, by full class name.

#include "render/cameras/BlurManager.h"
#include "render/cameras/CameraManager.h"
#include "render/cameras/CameraUnit.h"
#include "render/cameras/UI3DRoot.h"
#include "engine/ComponentFactory.h"

namespace vaskor::render {

void RegisterCameraComponents() {
    engine::ComponentFactory::Register<CameraUnit>();
    engine::ComponentFactory::Register<BlurManager>();
    engine::ComponentFactory::Register<UI3DRoot>();
}

}  // namespace vaskor::render
