#include "animation/animation_module.h"

#include "animation/AnimationAssetKinds.h"
#include "animation/AnimationPlayer.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/MeshAnimationRenderer.h"
#include "animation/lua_animation.h"
#include "engine/ComponentFactory.h"

namespace vaskor::animation {

void RegisterAnimationComponents() {
    engine::ComponentFactory::Register<AnimationPlayer>();
    engine::ComponentFactory::Register<GPUSkinnedAnimationRenderer>();
    engine::ComponentFactory::Register<MeshAnimationRenderer>();
    RegisterAnimationAssetKinds();
}

const script::AreaModule& Module() {
    static const script::AreaModule m{"animation", &RegisterAnimationComponents, &RegisterAnimationArea};
    return m;
}

}  // namespace vaskor::animation
