/*
 * Registers the scene tools' component classes with the component factory in a single call.
 */
#include "render/SceneTools.h"

#include "engine/ComponentFactory.h"
#include "render/AvatarFlash.h"
#include "render/CameraRednerControl.h"
#include "render/Catwalk.h"
#include "render/FluidTestComponents.h"
#include "render/GameObjectProjection.h"
#include "render/LensTransferControl.h"
#include "render/LineMove.h"
#include "render/MeshCombine.h"
#include "render/ShowcaseScene.h"

namespace vaskor::render {

// Register is instantiated with each concrete type, so the header defining the type has to be
// included above. A new tool needs both its include and a line here; without the line, this call
// does not make it creatable by name.
void RegisterSceneToolComponents() {
    using engine::ComponentFactory;
    ComponentFactory::Register<Catwalk>();
    ComponentFactory::Register<AvatarFlash>();
    ComponentFactory::Register<NpcShowHairBackColorConfig>();
    ComponentFactory::Register<MainSpecularLight>();
    ComponentFactory::Register<LensTransferControl>();
    ComponentFactory::Register<LineMove>();
    ComponentFactory::Register<MeshCombine>();
    ComponentFactory::Register<GameObjectProjection>();
    ComponentFactory::Register<CameraRednerControl>();
    ComponentFactory::Register<ParticleGenerator>();
    ComponentFactory::Register<EditorGameHide>();
    ComponentFactory::Register<ImageAddControl>();
}

}  // namespace vaskor::render
