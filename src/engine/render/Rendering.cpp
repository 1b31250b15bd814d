/*
 * Registers the render component types with ComponentFactory in one call, so that templates and
 * scenes held as data can create them by class name. The host has to make this call before it
 * loads such data.
 */
#include "engine/render/Rendering.h"

#include "engine/ComponentFactory.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightProbeGroup.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// The base class Renderer is not registered, only kinds derived from it. A new component type
// needs its own line here and an include that brings in its definition; FlareLayer and
// VirtualCameraBrain arrive through headers named after other types.
void RegisterRenderComponents() {
    ComponentFactory::Register<Camera>();
    ComponentFactory::Register<MeshRenderer>();
    ComponentFactory::Register<LineRenderer>();
    ComponentFactory::Register<MeshFilter>();
    ComponentFactory::Register<ParticleSystemRenderer>();
    ComponentFactory::Register<Projector>();
    ComponentFactory::Register<SkinnedMeshRenderer>();
    ComponentFactory::Register<PostProcessLayer>();
    ComponentFactory::Register<TextMesh>();
    ComponentFactory::Register<Light>();
    ComponentFactory::Register<Skybox>();
    ComponentFactory::Register<FlareLayer>();
    ComponentFactory::Register<ParticleSystem>();
    ComponentFactory::Register<LightProbeGroup>();
    ComponentFactory::Register<SpriteRenderer>();
    ComponentFactory::Register<SortingGroup>();
    ComponentFactory::Register<PostProcessVolume>();
    ComponentFactory::Register<TrailRenderer>();
    ComponentFactory::Register<VirtualCamera>();
    ComponentFactory::Register<VirtualCameraBrain>();
    ComponentFactory::Register<Terrain>();
}

}  // namespace engine
