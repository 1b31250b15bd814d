#include "render/render_module.h"

#include "render/LSettings.h"
#include "render/cameras/CameraManager.h"

namespace vaskor::render {

namespace {
void RegisterComponents() {
    RegisterLightComponents();
    RegisterCameraComponents();
}
}  // namespace

const script::AreaModule& Module() {
    static const script::AreaModule m{"render", &RegisterComponents, &RegisterCoreCamerasArea};
    return m;
}

}  // namespace vaskor::render
