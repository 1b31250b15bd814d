#pragma once
// The scene tools of the render area: the model showcase, the lens
// transfer, mesh combining and projection, and the screen-space fluid.

namespace engine::lua {
class Registry;
}

namespace vaskor::render {

// Makes Catwalk, AvatarFlash, NpcShowHairBackColorConfig, MainSpecularLight,
// LensTransferControl, LineMove, MeshCombine, GameObjectProjection,
// CameraRednerControl, ParticleGenerator, EditorGameHide and ImageAddControl
// creatable by their full class names.
void RegisterSceneToolComponents();

// What scripts see of them (lua_scene_tools.cpp): "Catwalk" and
// "MeshCombine" eagerly; "Vaskor.LensTransferControl" with its records
// "Vaskor.FogData" and "Vaskor.FogPass", "Vaskor.Fluid.CameraRednerControl"
// and "Vaskor.AvatarFlash" lazily.
void RegisterSceneToolsArea(engine::lua::Registry& r);

}  // namespace vaskor::render
