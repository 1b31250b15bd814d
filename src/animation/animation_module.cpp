/*
 * Registers the animation area's component and playable asset types and describes the area as one
 * module. Module returns a record with the area's name and two function pointers, the first being
 * the registration function here. Asking for the record registers nothing; the types become known
 * only when that function is called.
 */
#include "animation/animation_module.h"

#include "animation/AnimationAssetKinds.h"
#include "animation/AnimationPlayer.h"
#include "animation/AnimatorEventDispatcher.h"
#include "animation/BlendAndIKController.h"
#include "animation/DynamicBatch.h"
#include "animation/FixEffectH60.h"
#include "animation/FxSetVelocity.h"
#include "animation/GPUAnimationPlayableAsset.h"
#include "animation/GPUDynamicTest.h"
#include "animation/GPUInstanceTag.h"
#include "animation/GPUInstancedSceneManager.h"
#include "animation/GPUInstancingPlayer.h"
#include "animation/GPUInstancingDynamic.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/GPUSkipFrameController.h"
#include "animation/MeshAnimationRenderer.h"
#include "animation/MyActivationPlayableAsset.h"
#include "animation/NativeAnimationRenderer.h"
#include "animation/RigidbodyEventDispatcher.h"
#include "animation/SoliderLineControl.h"
#include "animation/SpringManager.h"
#include "animation/TimeLineInvertedControl.h"
#include "animation/TrigerEventHandlers.h"
#include "animation/UniversalRotationControl.h"
#include "animation/XTimeline.h"
#include "animation/elements/ElementInfo.h"
#include "animation/elements/SceneElementTags.h"
#include "animation/lua_animation.h"
#include "engine/ComponentFactory.h"
#include "engine/timeline/TimelineAsset.h"

namespace vaskor::animation {

// Each component type has one line here, and a new one needs both its include above and a line in
// this list. Types derived from a registered one are not covered by its line.
void RegisterAnimationComponents() {
    engine::ComponentFactory::Register<AnimationPlayer>();
    engine::ComponentFactory::Register<GPUSkinnedAnimationRenderer>();
    engine::ComponentFactory::Register<MeshAnimationRenderer>();
    engine::ComponentFactory::Register<NativeAnimationRenderer>();
    engine::ComponentFactory::Register<AnimatorEventDispatcher>();
    engine::ComponentFactory::Register<RigidbodyEventDispatcher>();
    engine::ComponentFactory::Register<TrigerEventHandlers>();
    engine::ComponentFactory::Register<BlendAndIKController>();
    // The leading :: names types declared outside vaskor::animation, here and further down.
    engine::ComponentFactory::Register<::UniversalRotationControl>();
    // The manager, bone and collider are registered separately because the manager only refers to
    // the other two through its lists and does not create them.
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
    // Both of these work on a PlayableDirector in different ways: XTimeline uses its normal
    // playback, while TimeLineInvertedControl stops that and sets the time itself.
    engine::ComponentFactory::Register<XTimeline>();
    engine::ComponentFactory::Register<TimeLineInvertedControl>();
    engine::ComponentFactory::Register<::GPUSkipFrameController>();
    engine::ComponentFactory::Register<FxSetVelocity>();
    engine::ComponentFactory::Register<::FixEffectH60>();
    engine::ComponentFactory::Register<GPUInstanceTag>();
    // Playable assets are not components, so they go to a factory of their own.
    engine::PlayableAssetFactory::Register<MyActivationPlayableAsset>();
    engine::PlayableAssetFactory::Register<::GPUAnimationPlayableAsset>();
    // These two calls run the area's remaining registrations, so a caller needs only this one
    // function.
    RegisterAnimationAssetKinds();
    RegisterSceneryMetaDataKind();
}

const script::AreaModule& Module() {
    // Built on the first call, which avoids depending on the order in which static objects of
    // different source files are initialised. The returned reference stays valid until the
    // program's static objects are destroyed.
    static const script::AreaModule m{"animation", &RegisterAnimationComponents, &RegisterAnimationArea};
    return m;
}

}  // namespace vaskor::animation
