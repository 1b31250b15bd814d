/*
 * Connects class names to constructors so that effect components can be created by name.
 * Components that need the application's services are registered through a factory that holds the
 * pointer; the others use the plain form.
 */
#include <memory>

#include "engine/ComponentFactory.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/DeviceShake.h"
#include "render/effects/EffectBehaviours.h"
#include "render/effects/EffectServices.h"
#include "render/effects/PositionShake.h"
#include "render/effects/ReceiveShadowPlaneControl.h"
#include "render/effects/SMEffectGenerator.h"
#include "render/effects/VororShakeControl.h"

namespace vaskor::render {

namespace {
// The lambda keeps the raw pointer and passes it to each T it creates, so T needs a constructor
// taking IEffectServices*.
template <class T>
void WithServices(IEffectServices* services) {
    engine::ComponentFactory::Register(std::string(T::kClassName), [services] { return std::make_shared<T>(services); });
}
}  // namespace

// The constructors of the components registered through WithServices default to null services, so
// creating one without that pointer gives a component that quietly does less.
void RegisterEffectComponents(IEffectServices* services) {
    using engine::ComponentFactory;
    ComponentFactory::Register<Delay>();
    ComponentFactory::Register<DelayFx>();
    ComponentFactory::Register<ETDelayEffect>();
    ComponentFactory::Register<HitPlay>();
    ComponentFactory::Register<HaloAutoRotation>();
    ComponentFactory::Register<LockRotation>();
    ComponentFactory::Register<RandomPosition>();
    ComponentFactory::Register<Billboard>();
    WithServices<FXHolographic>(services);
    ComponentFactory::Register<ReceiveShadowPlaneControl>();
    ComponentFactory::Register<SMEffectGenerator>();
    WithServices<DeviceShake>(services);
    WithServices<PositionShake>(services);
    ComponentFactory::Register<VororShakeControl>();
    WithServices<BuildEffect>(services);
    ComponentFactory::Register<BuildUpgradeEffAnim>();
}

}  // namespace vaskor::render
