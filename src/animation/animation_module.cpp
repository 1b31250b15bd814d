#include "animation/animation_module.h"

#include "animation/AnimationAssetKinds.h"
#include "animation/AnimationPlayer.h"
#include "animation/AnimatorEventDispatcher.h"
#include "animation/BlendAndIKController.h"
#include "animation/DynamicBatch.h"
#include "animation/GPUDynamicTest.h"
#include "animation/GPUInstancedSceneManager.h"
#include "animation/GPUInstancingPlayer.h"
#include "animation/GPUInstancingDynamic.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/MeshAnimationRenderer.h"
#include "animation/NativeAnimationRenderer.h"
#include "animation/RigidbodyEventDispatcher.h"
#include "animation/SoliderLineControl.h"
#include "animation/SpringManager.h"
#include "animation/TrigerEventHandlers.h"
#include "animation/UniversalRotationControl.h"
#include "animation/elements/ElementInfo.h"
#include "animation/elements/SceneElementTags.h"
#include "animation/lua_animation.h"
#include "engine/ComponentFactory.h"

namespace vaskor::animation {

void RegisterAnimationComponents() {
    engine::ComponentFactory::Register<AnimationPlayer>();
    engine::ComponentFactory::Register<GPUSkinnedAnimationRenderer>();
    engine::ComponentFactory::Register<MeshAnimationRenderer>();
    engine::ComponentFactory::Register<NativeAnimationRenderer>();
    engine::ComponentFactory::Register<AnimatorEventDispatcher>();
    engine::ComponentFactory::Register<RigidbodyEventDispatcher>();
    engine::ComponentFactory::Register<TrigerEventHandlers>();
    engine::ComponentFactory::Register<BlendAndIKController>();
    engine::ComponentFactory::Register<::UniversalRotationControl>();
    engine::ComponentFactory::Register<::SpringManager>();
    engine::ComponentFactory::Register<::SpringBone>();
    engine::ComponentFactory::Register<::SpringCollider>();
    engine::ComponentFactory::Register<GPUInstancingDynamic>();
    engine::ComponentFactory::Register<SoliderLineControl>();
    engine::ComponentFactory::Register<GPUDynamicTest>();
    engine::ComponentFactory::Register<ElementInfo>();
    engine::ComponentFactory::Register<ElementInfo2>();
    engine::ComponentFactory::Register<UDynObjectComp>();
    engine::ComponentFactory::Register<Tovra3Collider>();
    engine::ComponentFactory::Register<WarCurve>();
    engine::ComponentFactory::Register<EditorElementInfo>();
    engine::ComponentFactory::Register<TovraEnv>();
    engine::ComponentFactory::Register<TovraEnv2>();
    engine::ComponentFactory::Register<SoldierToolData>();
    engine::ComponentFactory::Register<GPUInstancedSceneManager>();
    engine::ComponentFactory::Register<GPUInstancingPlayer>();
    engine::ComponentFactory::Register<GPUinstancingAssistant>();
    engine::ComponentFactory::Register<ScanInstancedObject>();
    engine::ComponentFactory::Register<DynamicBatch>();
    RegisterAnimationAssetKinds();
    RegisterSceneryMetaDataKind();
}

const script::AreaModule& Module() {
    static const script::AreaModule m{"animation", &RegisterAnimationComponents, &RegisterAnimationArea};
    return m;
}

}  // namespace vaskor::animation
