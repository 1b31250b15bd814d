// What scripts see of the scene tools.
//
//   local stage = go:GetComponent("Catwalk")
//   stage.Independent = true   stage.AmbientColor = Color(...)
//   local rt = stage:InitRenderTarget(0, 0, 24, 1)      -- 1024 x 1024
//   stage:AttachModel(model)   stage:AttachModel(model, parent)
//   stage:SetCameraPositonIndex(2)
//
//   local lens = go:GetComponent("Vaskor.LensTransferControl")
//   lens:PlayAnim()  lens:SetRawImageColor_A(0.5)
//   lens:SetMaterialFogPass(obj, Vaskor.FogPass.Pass_A)  lens:StopAnim()
//
//   local masks = go:GetComponent("MeshCombine")
//   masks:AddMeshFilter(mask)  masks:GenerateCompositeMask()  -- nil on failure
//
// Enumerations are tables of numbers.

#include "render/SceneTools.h"

#include <memory>

#include "engine/lua/Lua.h"
#include "render/AvatarFlash.h"
#include "render/CameraRednerControl.h"
#include "render/Catwalk.h"
#include "render/LensTransferControl.h"
#include "render/MeshCombine.h"

namespace vaskor::render {

using namespace engine::lua;

// Catwalk and MeshCombine are described at once, while the other rows are marked lazy. Methods
// bound by member pointer expect their full parameter list from the script, because default
// arguments are not part of a member pointer's type; where a shorter call is wanted, a lambda
// overload provides it.
void RegisterSceneToolsArea(Registry& r) {
    // mRenderTexture has a getter only, so a script cannot replace the texture. AttachModel
    // without a parent relies on the default declared in Catwalk.
    r.Class<Catwalk, engine::Object>("Catwalk")
        .Static("ModelLayerName", [] { return std::string(Catwalk::ModelLayerName); })
        .Field("Camera", &Catwalk::Camera)
        .Field("LightAnimator", &Catwalk::LightAnimator)
        .Field("Independent", &Catwalk::Independent)
        .Field("ModelRoot", &Catwalk::ModelRoot)
        .Field("AmbientColor", &Catwalk::AmbientColor)
        .Field("CameraPosList", &Catwalk::CameraPosList)
        .Property("mRenderTexture", [](const Catwalk& c) { return c.renderTexture(); })
        .Method("AttachModel", [](Catwalk& c, engine::GameObject* model) { c.AttachModel(model); })
        .Method("AttachModel",
                [](Catwalk& c, engine::GameObject* model, engine::Transform* parent) { c.AttachModel(model, parent); })
        .Method("InitRenderTarget", &Catwalk::InitRenderTarget)
        .Method("SetCameraPositonIndex", &Catwalk::SetCameraPositonIndex);

    // `_meshFilters` is bound directly to the member, so a script that assigns the list bypasses
    // AddMeshFilter.
    r.Class<MeshCombine, engine::Object>("MeshCombine")
        .Field("_cam", &MeshCombine::_cam)
        .Field("_mat", &MeshCombine::_mat)
        .Field("_meshFilters", &MeshCombine::_meshFilters)
        .Field("offset_H", &MeshCombine::offset_H)
        .Method("AddMeshFilter", &MeshCombine::AddMeshFilter)
        .Method("GenerateCompositeMask", &MeshCombine::GenerateCompositeMask)
        .Method("SetMaskVisible", &MeshCombine::SetMaskVisible)
        .Method("Destroy", [](MeshCombine& m) { m.Destroy(); });

    using L = LensTransferControl;
    // StopAnim and OnDestroy are two script names for one function, so a change to StopAnim
    // affects both.
    r.Class<L, engine::Object>("Vaskor.LensTransferControl", RowKind::Lazy)
        .Field("_main", &L::_main)
        .Field("_animTranfer", &L::_animTranfer)
        .Field("_image", &L::_image)
        .Field("_assetList", &L::_assetList)
        .Method("PlayAnim", &L::PlayAnim)
        .Method("init", &L::init)
        .Method("StopAnim", &L::StopAnim)
        // Scripts may end the transition the way the component's
        // destruction does.
        .Method("OnDestroy", &L::StopAnim)
        .Method("CreatRT", &L::CreatRT)
        .Method("SetRawImageColor_A", &L::SetRawImageColor_A)
        .Method("SetMaterialFogPass", &L::SetMaterialFogPass)
        .Method("UpdateMaterialFogColor", &L::UpdateMaterialFogColor);

    // A plain record without an engine base, which scripts can construct themselves. Its fogpass
    // takes a value from the Vaskor.FogPass table registered next.
    r.Class<FogData>("Vaskor.FogData", RowKind::Lazy)
        .Constructor<>()
        .Field("_obj", &FogData::_obj)
        .Field("fogpass", &FogData::fogpass)
        .Field("fogColor", &FogData::fogColor);

    struct FogPassValues {};  // an enumeration: a table of its values
    auto passes = r.Class<FogPassValues>("Vaskor.FogPass", RowKind::Lazy);
    passes.info()->staticOnly = true;
    // The names are written out one by one, so a new pass needs a line here before scripts can use
    // it. The getters return the enumerator itself and leave its conversion to the binding.
    passes.Static("System", [] { return FogPass::System; })
        .Static("Pass_A", [] { return FogPass::Pass_A; })
        .Static("Pass_B", [] { return FogPass::Pass_B; });

    using C = CameraRednerControl;
    // All four members are bound directly, so assigning one from a script changes the member and
    // nothing more; ReInit is a separate call that the script has to make itself.
    r.Class<C, engine::Object>("Vaskor.Fluid.CameraRednerControl", RowKind::Lazy)
        .Field("_cam", &C::_cam)
        .Field("_fluid", &C::_fluid)
        .Field("_maskShader", &C::_maskShader)
        .Field("_preRender", &C::_preRender)
        .Method("ReInit", &C::ReInit);

    using A = AvatarFlash;
    // `_rate` is a property where its neighbours are fields, so that a script's write passes
    // through set_rate instead of landing in a member unnoticed.
    r.Class<A, engine::Object>("Vaskor.AvatarFlash", RowKind::Lazy)
        .Field("_avatars", &A::_avatars)
        .Field("AutoSearchRender", &A::AutoSearchRender)
        .Field("InitOnEnable", &A::InitOnEnable)
        .Field("_flashDisplayProccess", &A::_flashDisplayProccess)
        .Property("_rate", [](const A& a) { return a.rate(); }, [](A& a, float rate) { a.set_rate(rate); })
        .Method("Init", &A::Init)
        .Method("AddRenderObject", &A::AddRenderObject)
        .Method("ClearRenderList", &A::ClearRenderList);
}

}  // namespace vaskor::render
