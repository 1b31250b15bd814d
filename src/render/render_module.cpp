/*
 * Bundles the render area's component and script registration into one module record that the
 * caller can run.
 */
#include "render/render_module.h"

#include "render/DepthAndBloom.h"
#include "render/EffectHelpers.h"
#include "render/LSettings.h"
#include "render/QualityUnits.h"
#include "render/SceneTools.h"
#include "render/cameras/CameraManager.h"
#include "render/effects/EffectServices.h"
#include "render/lua_render.h"

namespace vaskor::render {

namespace {
void RegisterComponents() {
    RegisterLightComponents();
    RegisterQualityComponents();
    RegisterCameraComponents();
    RegisterDepthAndBloomComponents();
    // With null services the effect components can be registered before the application has any to
    // offer; a later call with real services replaces this registration.
    RegisterEffectComponents(nullptr);  // the application passes its services later
    RegisterEffectHelperComponents();
    RegisterSceneToolComponents();
}

void RegisterScripts(engine::lua::Registry& r) {
    RegisterRenderArea(r);
    RegisterCoreCamerasArea(r);
    RegisterSceneToolsArea(r);
}
}  // namespace

const script::AreaModule& Module() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const script::AreaModule m{"render", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::render
