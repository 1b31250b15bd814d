// What scripts see of the effect helpers.
//
//   fx:SetDestroyFunction(function() ... end)   -- Vaskor.ParticleAutoDestruction
//   fx:Reset()                                  -- Vaskor.EffectStatusReset
//   require('Vaskor.ParticleScaler')            -- a marker: the engine object's members only
//   Vaskor.VirtualCameraUtil.SetVirtualCamera(vcamObj, followObj, lookAtObj)
//   Vaskor.VirtualCameraUtil.AddVirtualCameraBrain(cameraObj)
// nil stands for an absent object.

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "render/EffectHelpers.h"
#include "render/animators/AboutVFXGhostTrail.h"
#include "render/animators/AdditiveAlphaController.h"
#include "render/animators/BaseMaterial.h"
#include "render/animators/FX_Light.h"
#include "render/animators/Script_FadeInOut_new.h"
#include "render/animators/UVAnimation.h"
#include "render/animators/Vortex.h"
#include "render/cameras/CameraMove.h"
#include "render/cameras/VirtualCameraUtil.h"
#include "render/order/AutoLayerOrder.h"
#include "render/order/EffectStatusReset.h"
#include "render/order/ParticleAutoDestruction.h"
#include "render/order/ParticleMask.h"
#include "render/order/ParticleScaler.h"

namespace vaskor::render {

using namespace engine::lua;

// Makes the component types known to the engine's factory. This is separate from the script rows
// below: Vortex or FX_Light, for example, is listed here without having a row there.
// VirtualCameraUtil is absent because scripts reach it through functions and not as a component. A
// new helper component has to be added to this list to be registered by this call.
void RegisterEffectHelperComponents() {
    using engine::ComponentFactory;
    ComponentFactory::Register<AutoLayerOrder>();
    ComponentFactory::Register<RendererAutoResetOrder>();
    ComponentFactory::Register<ParticleMask>();
    ComponentFactory::Register<ParticleAutoDestruction>();
    ComponentFactory::Register<EffectStatusReset>();
    ComponentFactory::Register<ParticleScaler>();
    ComponentFactory::Register<CameraMove>();
    ComponentFactory::Register<BaseMaterial>();
    ComponentFactory::Register<UVAnimation>();
    ComponentFactory::Register<Script_FadeInOut_new>();
    ComponentFactory::Register<Script_FadeInOut_new_Material>();
    ComponentFactory::Register<AdditiveAlphaController>();
    ComponentFactory::Register<FX_Light>();
    ComponentFactory::Register<Vortex>();
    ComponentFactory::Register<AboutVFXGhostTrail>();
}

void RegisterEffectHelpersArea(Registry& r) {
    // The script function is taken by value and moved on, so the binding keeps no reference of its
    // own to it.
    r.Class<ParticleAutoDestruction, engine::Object>("Vaskor.ParticleAutoDestruction", RowKind::Lazy)
        .Method("SetDestroyFunction",
                [](ParticleAutoDestruction& p, LuaFunction fn) { p.SetDestroyFunction(std::move(fn)); });

    r.Class<EffectStatusReset, engine::Object>("Vaskor.EffectStatusReset", RowKind::Lazy)
        .Method("Reset", &EffectStatusReset::Reset);

    r.Class<ParticleScaler, engine::Object>("Vaskor.ParticleScaler", RowKind::Lazy);

    // Unlike the rows above, this one names no engine::Object base. Its two methods have no
    // receiver parameter, so scripts call them with a dot; a colon would pass the table as an
    // extra first argument and shift the objects by one place.
    r.Class<VirtualCameraUtil>("Vaskor.VirtualCameraUtil", RowKind::Lazy)
        .Constructor<>()
        .Method("SetVirtualCamera",
                [](engine::GameObject* vcam, engine::GameObject* follow, engine::GameObject* lookAt) {
                    // A nil argument arrives here as a null pointer and is handed on as it is, so
                    // a script can leave out the follow or look-at object.
                    VirtualCameraUtil::SetVirtualCamera(vcam, follow, lookAt);
                })
        .Method("AddVirtualCameraBrain", [](engine::GameObject* go) { VirtualCameraUtil::AddVirtualCameraBrain(go); });
}

}  // namespace vaskor::render
