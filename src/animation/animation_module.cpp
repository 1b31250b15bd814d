#include "animation/animation_module.h"

#include "animation/AnimationAssetKinds.h"
#include "animation/AnimationPlayer.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/lua_animation.h"
#include "engine/ComponentFactory.h"

namespace vaskor::animation {

void RegisterAnimationComponents() {
    engine::ComponentFactory::Register<AnimationPlayer>();
    engine::ComponentFactory::Register<GPUSkinnedAnimationRenderer>();
    RegisterAnimationAssetKinds();
}

const script::AreaModule& Module() {
    static const script::AreaModule m{"animation", &RegisterAnimationComponents, &RegisterAnimationArea};
    return m;
}

}  // namespace vaskor::animation
