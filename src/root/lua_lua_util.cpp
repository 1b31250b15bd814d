// What scripts see of LuaUtil: the class "Vaskor.LuaUtil", built on its
// first require. Every member keeps its own name; the helpers that serve
// only other members (CalcTextLength among them) stay hidden. The members
// are listed family by family; a new family adds its block below the last.
//
// A call that fits no member form fails with
// "invalid arguments to method: Vaskor.LuaUtil.<member>"; out values take a
// placeholder argument each and come back as results.

#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/animator/Animation.h"
#include "engine/animator/Animator.h"
#include "engine/lua/Lua.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "root/LuaUtil.h"
#include "ui/VInputField.h"  // the field SetVkInputFieldCharLimit takes
#include "worldmap/geometry/URect.h"

namespace vaskor::root {

using namespace engine::lua;

namespace {

using U = LuaUtil;

// Adds the transform members to the builder that RegisterLuaUtil passes by reference, so the rows
// land in one class entry. The function address is a template argument here and must name exactly
// one function: giving a bound helper an overload makes its row ambiguous until the row casts to
// one signature. The quoted string is what scripts look up, so it has to stay as it is even when
// the C++ function is renamed. FindChildByName has two rows because a function pointer drops
// default arguments: the lambda gives the two-argument form, the pointer the full one.
void ClassAndTransforms(ClassBuilder<LuaUtil>& c) {
    // The empty constructor lets scripts make an instance, although the lambdas in these rows
    // reach the helpers as U::Name, without any object. The text ignores the instance, so two
    // different objects print alike.
    c.Constructor<>().ToString([](const LuaUtil&) { return std::string("Vaskor.LuaUtil"); });

    // Positions.
    c.Method<&U::SetPosition>("SetPosition")
        .Method<&U::GetPosition>("GetPosition")
        .Method<&U::GetPositionX>("GetPositionX")
        .Method<&U::GetPositionY>("GetPositionY")
        .Method<&U::GetPositionZ>("GetPositionZ")
        .Method<&U::SetLocalPosition>("SetLocalPosition")
        .Method<&U::SetLocalPositionX>("SetLocalPositionX")
        .Method<&U::SetLocalPositionY>("SetLocalPositionY")
        .Method<&U::AddLocalPositionX>("AddLocalPositionX")
        .Method<&U::AddLocalPositionY>("AddLocalPositionY")
        .Method<&U::AddLocalPositionZ>("AddLocalPositionZ")
        .Method<&U::GetLocalPosition>("GetLocalPosition")
        .Method<&U::GetLocalPositionX>("GetLocalPositionX")
        .Method<&U::GetLocalPositionY>("GetLocalPositionY");
    // Rotations and directions.
    c.Method<&U::SetEulerRotation>("SetEulerRotation")
        .Method<&U::GetEulerRotation>("GetEulerRotation")
        .Method<&U::SetLocalEulerRotation>("SetLocalEulerRotation")
        .Method<&U::GetLocalEulerRotation>("GetLocalEulerRotation")
        .Method<&U::SetLocalRotation>("SetLocalRotation")
        .Method<&U::GetLocalRotation>("GetLocalRotation")
        .Method<&U::SetWorldRotation>("SetWorldRotation")
        .Method<&U::GetWorldRotation>("GetWorldRotation")
        .Method<&U::Transform_RotateByWorldSpace>("Transform_RotateByWorldSpace")
        .Method<&U::GetUpVector3>("GetUpVector3")
        .Method<&U::GetForwardVector3>("GetForwardVector3")
        .Method<&U::GetRightVector3>("GetRightVector3")
        .Method<&U::SetForward>("SetForward");
    // Scales.
    c.Method<&U::SetLocalScale>("SetLocalScale")
        .Method<&U::GetLocalScale>("GetLocalScale")
        .Method<&U::GetLossyScale>("GetLossyScale");
    // Conversions between spaces.
    c.Method<&U::GetRelativePos>("GetRelativePos")
        .Method<&U::LocalToWorldPosition>("LocalToWorldPosition")
        .Method<&U::WorldToLocalPosition>("WorldToLocalPosition")
        .Method<&U::LocalToWorldRotation>("LocalToWorldRotation")
        .Method<&U::WorldToLocalRotation>("WorldToLocalRotation");
    // Hierarchy, lookup and measure.
    c.Method<&U::GetParent>("GetParent")
        .Method<&U::SetParent>("SetParent")
        .Method<&U::SetParentFix>("SetParentFix")
        .Method<&U::SetParentByTransform>("SetParentByTransform")
        .Method("FindChildByName", [](engine::GameObject& obj, const std::string& name) { return U::FindChildByName(obj, name); })
        .Method<&U::FindChildByName>("FindChildByName")
        .Method<&U::FindSelfChildByName>("FindSelfChildByName")
        .Method<&U::FindRootGameObjectByName>("FindRootGameObjectByName")
        .Method<&U::GetComponentByChildName>("GetComponentByChildName")
        .Method<&U::RemoveChilden>("RemoveChilden")
        .Method<&U::SetGameObjectLayer>("SetGameObjectLayer")
        .Method<&U::IsActive>("IsActive")
        .Method<&U::ResetGameObject>("ResetGameObject")
        .Method<&U::GetObjectType>("GetObjectType")
        .Method("NewCube", [](Out<engine::GameObject*>& cube) { cube.value = U::NewCube(); })
        .Method<&U::GetModelSize>("GetModelSize");
}

// Adds the rectangle, layout, canvas and text members. The addresses are ordinary arguments here,
// unlike the template form used for the transforms, yet the same limit holds: once a helper has an
// overload, Method can't deduce which function is meant and the row stops compiling. The type of a
// function pointer doesn't carry default arguments either, so a shorter call for scripts needs a
// lambda row of its own, as FindChildByName has.
void UiLayoutAndText(ClassBuilder<LuaUtil>& c) {
    // Both go in as functions that fetch the value, not as values worked out at this point.
    // U::SHOW_UI() runs when the lambda is run, so nothing here stores its result.
    c.Static("SHOW_UI", [] { return U::SHOW_UI(); }).Static("HIDE_UI", [] { return U::HIDE_UI(); });

    // Layout rectangle.
    c.Method("GetSizeDelta", &U::GetSizeDelta)
        .Method("GetSizeDeltaX", &U::GetSizeDeltaX)
        .Method("GetSizeDeltaY", &U::GetSizeDeltaY)
        .Method("SetSizeDelta", &U::SetSizeDelta)
        .Method("SetSizeDeltaX", &U::SetSizeDeltaX)
        .Method("SetSizeDeltaY", &U::SetSizeDeltaY)
        .Method("AddSizeDeltaX", &U::AddSizeDeltaX)
        .Method("AddSizeDeltaY", &U::AddSizeDeltaY)
        .Method("GetRectTransformRect", &U::GetRectTransformRect)
        .Method("GetAnchoredPosition", &U::GetAnchoredPosition)
        .Method("GetAnchoredPositionX", &U::GetAnchoredPositionX)
        .Method("GetAnchoredPositionY", &U::GetAnchoredPositionY)
        .Method("SetAnchoredPosition", &U::SetAnchoredPosition)
        .Method("SetAnchoredPositionX", &U::SetAnchoredPositionX)
        .Method("SetAnchoredPositionY", &U::SetAnchoredPositionY)
        .Method("AddAnchoredPositionX", &U::AddAnchoredPositionX)
        .Method("AddAnchoredPositionY", &U::AddAnchoredPositionY)
        .Method("SetOffsetMin", &U::SetOffsetMin)
        .Method("SetOffsetMax", &U::SetOffsetMax)
        .Method("SetBottom", &U::SetBottom)
        .Method("GetBottom", &U::GetBottom)
        .Method("GetUIPosition", &U::GetUIPosition)
        .Method("SetPivotMiddle", &U::SetPivotMiddle)
        .Method("InitRectTransform", &U::InitRectTransform);
    // Layout components.
    c.Method("SetLayoutElementPHeight", &U::SetLayoutElementPHeight)
        .Method("GetLayoutElementPHeight", &U::GetLayoutElementPHeight)
        .Method("SetLayoutElementMinWidth", &U::SetLayoutElementMinWidth)
        .Method("SetLayoutElementMinHeight", &U::SetLayoutElementMinHeight)
        .Method("GetVerticalLayoutGroup", &U::GetVerticalLayoutGroup)
        .Method("GetHorizontalLayoutGroup", &U::GetHorizontalLayoutGroup)
        .Method("GetHorizontalOrVerticalLayoutGroupSpacing", &U::GetHorizontalOrVerticalLayoutGroupSpacing)
        .Method("AddContentSizeFitter", &U::AddContentSizeFitter)
        .Method("SetContentSizeFitterHorizontal", &U::SetContentSizeFitterHorizontal)
        .Method("SetContentSizeFitterVertical", &U::SetContentSizeFitterVertical)
        .Method("ForceRebuildLayout", &U::ForceRebuildLayout)
        .Method("ScrollToIndex", &U::ScrollToIndex);
    // Canvases and ray-cast receivers.
    c.Method("SetUIActive", &U::SetUIActive)
        .Method("SetUIRaycasterActive", &U::SetUIRaycasterActive)
        .Method("UpdateCanvasEnabled", &U::UpdateCanvasEnabled)
        .Method("SetAllCanvasActive", &U::SetAllCanvasActive);
    // Images, input fields and texts.
    c.Method("SetImageType", &U::SetImageType)
        .Method("SetVkInputFieldCharLimit", &U::SetVkInputFieldCharLimit)
        .Method("SetTextLowerCenter", &U::SetTextLowerCenter)
        .Method("SetTextMiddleCenter", &U::SetTextMiddleCenter)
        .Method("CheckTextOverflow", &U::CheckTextOverflow)
        .Method("StripTextWithSuffix", &U::StripTextWithSuffix)
        .Method("ShowReqCost", &U::ShowReqCost);
}

// Adds the device, window, file and small value helpers. Each name has a single row bound straight
// to its function, so a script's argument list follows the C++ parameter list, and changing a
// parameter in LuaUtil changes the script call without any edit here.
void DeviceFilesAndValues(ClassBuilder<LuaUtil>& c) {
    // isDebugBuild and MOTOR_EDITOR are Method rows, so scripts call them as functions, even
    // though MOTOR_EDITOR is spelled like SHOW_UI, which goes in through Static.
    c.Method("isDebugBuild", &U::isDebugBuild)
        .Method("MOTOR_EDITOR", &U::MOTOR_EDITOR)
        .Method("PCSetWindowSize", &U::PCSetWindowSize)
        .Method("IsCurWndZoomed", &U::IsCurWndZoomed)
        .Method("SetScreenOrientation", &U::SetScreenOrientation)
        .Method("OpenStandbyProtection", &U::OpenStandbyProtection)
        .Method("GetAxisScrollWheel", &U::GetAxisScrollWheel)
        .Method("ConvertByteToBase64", &U::ConvertByteToBase64)
        .Method("DirectoryGetFiles", &U::DirectoryGetFiles)
        .Method("FileGetCreateTime", &U::FileGetCreateTime)
        .Method("DeleteFile", &U::DeleteFile)
        .Method("GetGuidString", &U::GetGuidString)
        .Method("MathXor", &U::MathXor)
        .Method("ResetDelay", &U::ResetDelay);
}

// SetSortOrderCanvas, SetSortOrderRenderer and SetSortOrderSortingGroup
// serve other C++ code only.
void SortOrdersMaterialsAndMeshes(ClassBuilder<LuaUtil>& c) {
    using engine::GameObject;
    using engine::Material;
    // Sort orders.
    c.Method("GetRendererSortingOrder", &U::GetRendererSortingOrder)
        .Method("SetRendererSortingOrder", &U::SetRendererSortingOrder)
        .Method("SetParticleSystemRenderOrder", &U::SetParticleSystemRenderOrder)
        .Method("SetSpriteRendererSortingOrder", static_cast<void (*)(GameObject&, int)>(&U::SetSpriteRendererSortingOrder))
        .Method("SetSpriteRendererSortingOrder", static_cast<void (*)(GameObject&, bool)>(&U::SetSpriteRendererSortingOrder))
        .Method("SetEffectSortOrder", &U::SetEffectSortOrder)
        .Method("SetCanvasSortOrder", &U::SetCanvasSortOrder)
        .Method("SetCanvasOverrideSorting", &U::SetCanvasOverrideSorting)
        .Method("SetSortingGroupValue", &U::SetSortingGroupValue)
        .Method("SetParticleMask", &U::SetParticleMask);
    // Materials and colours.
    c.Method("GetMaterial", &U::GetMaterial)
        .Method("SetShaderColor",
                static_cast<void (*)(Material*, const std::string&, float, float, float)>(&U::SetShaderColor))
        .Method("SetShaderColor", static_cast<void (*)(Material*, int, float, float, float)>(&U::SetShaderColor))
        .Method("SetWarObjColor", &U::SetWarObjColor)
        .Method("CreatMaterial", &U::CreatMaterial)
        .Method("ChangeMaterial", &U::ChangeMaterial)
        .Method("AddMaterial", &U::AddMaterial)
        .Method("DelMaterial", &U::DelMaterial)
        .Method("GetTransparentPBR", &U::GetTransparentPBR)
        .Method("SetRenderQueue", &U::SetRenderQueue)
        .Method("SetDUDMaterials", &U::SetDUDMaterials)
        .Method("ShaderFind", &U::ShaderFind)
        .Method("SetSpriteRenderColor", &U::SetSpriteRenderColor)
        .Method("SetLightColor", &U::SetLightColor)
        .Method("GetLight", &U::GetLight);
    // Textures and lines.
    c.Method("SetTexture", &U::SetTexture)
        .Method("ConvertSprite2Texture", &U::ConvertSprite2Texture)
        .Method("SetLandLine", &U::SetLandLine)
        .Method("SetLinesWidth", &U::SetLinesWidth);
    // Meshes and their shared buffers.
    c.Method("GetMesh", &U::GetMesh)
        .Method("SetMesh", &U::SetMesh)
        .Method("SetVerticesBegin", &U::SetVerticesBegin)
        .Method("SetVerticesXYZ", &U::SetVerticesXYZ)
        .Method("SetVerticesEnd", &U::SetVerticesEnd)
        .Method("SetMeshVerticesEnd", &U::SetMeshVerticesEnd)
        .Method("SetUVsBegin", &U::SetUVsBegin)
        .Method("SetUVsXY", &U::SetUVsXY)
        .Method("SetUvsEnd", &U::SetUvsEnd)
        .Method("SetMeshUvsEnd", &U::SetMeshUvsEnd)
        .Method("SetVertices4XYZ", &U::SetVertices4XYZ)
        .Method("SetVertices4Mesh", &U::SetVertices4Mesh)
        .Method("SetUvs4", &U::SetUvs4)
        .Method("SetUvs4Mesh", &U::SetUvs4Mesh)
        .Method("SetTriangles6", &U::SetTriangles6)
        .Method("SetMeshTriangles6", &U::SetMeshTriangles6)
        .Method("Combine", &U::Combine);
}

// Adds the render texture, camera and post-processing members. SetDUDPostProcessingParam is
// overloaded, so each row casts the address to one exact signature; without the cast the compiler
// couldn't choose. The two forms differ in the number of floats: a call with (0.5, 1) fits the
// first row and one with (0.5, 1, 2) fits the second. A third overload in C++ stays unknown to
// scripts until it gets its own cast and row.
void CamerasCaptureAndPostProcessing(ClassBuilder<LuaUtil>& c) {
    c.Method("CreateRenderTexture", &U::CreateRenderTexture)
        .Method("ReleaseRenderTexture", &U::ReleaseRenderTexture)
        .Method("CreateCameraRenderTexture", &U::CreateCameraRenderTexture)
        .Method("CaptureScreenshot", &U::CaptureScreenshot)
        .Method("SetCameraRect", &U::SetCameraRect)
        .Method("SetCullingMask", &U::SetCullingMask)
        .Method("AddMask", &U::AddMask)
        .Method("RemoveMask", &U::RemoveMask)
        .Method("AddCameraCullingMask", &U::AddCameraCullingMask)
        .Method("AddCameraUnit", &U::AddCameraUnit)
        .Method("AddMainCameraUnit", &U::AddMainCameraUnit)
        .Method("SetDepthRendererEnable", &U::SetDepthRendererEnable)
        .Method("SetDUDCameraPostProcessLayerEnable", &U::SetDUDCameraPostProcessLayerEnable)
        .Method("GetDUDPostProcessVolumeObj", &U::GetDUDPostProcessVolumeObj)
        .Method("SetDUDPostProcessingParam", static_cast<void (*)(float, float)>(&U::SetDUDPostProcessingParam))
        .Method("SetDUDPostProcessingParam", static_cast<void (*)(float, float, float)>(&U::SetDUDPostProcessingParam));
}

// The plane GetPlaneByTwoPoint hands out and GetCrossPoint takes, by value.
void PlaneValue(Registry& r) {
    using engine::Plane;
    using engine::Vector3;
    // The builder is kept in a variable because the class record is still needed after the chain
    // ends. Scripts can make a plane in two ways: with no arguments through Constructor, or from a
    // normal and a distance through Factory, which returns a shared_ptr so that the new plane has
    // an owner. Factory's d ends up as the second constructor argument of Plane, and the fields
    // are bound by member pointer, so they act on the plane object itself.
    auto plane = r.Class<Plane>("Engine.Plane", RowKind::Lazy)
                     .Constructor<>()
                     .Factory([](Vector3 normal, float d) { return std::make_shared<Plane>(normal, d); })
                     .Field("normal", &Plane::normal)
                     .Field("distance", &Plane::distance)
                     .Method("GetDistanceToPoint", &Plane::GetDistanceToPoint)
                     .ToString([](const Plane& p) {
                         // The normal is formatted by its own ToString and the bare float goes
                         // through FormatArg, which supplies the string needed for the
                         // concatenation. The result has the shape (normal:N, distance:D).
                         return "(normal:" + p.normal.ToString() + ", distance:" + engine::FormatArg(p.distance).ToString() + ")";
                     });
    // Set on the class record directly, as the last step of the registration. It keeps the record
    // in line with how the plane travels: a value handed over, not an object shared between C++
    // and scripts.
    plane.info()->valueType = true;
}

// CalcPlanePosition serves the other projections only.
void GroundRaysAndGeometry(ClassBuilder<LuaUtil>& c) {
    using engine::Camera;
    using engine::Vector3;
    // Mixes direct pointers with lambdas. A lambda stands where a result has to pass through an
    // Out wrapper, because the helpers themselves work with plain references and return values.
    // CalcNavMeshPath is the reverse of Raycast: the helper returns the path and the lambda stores
    // it in path.value, so scripts give a placeholder for it as the fifth argument, after the
    // agent and x, y, z. The path is a shared_ptr, so it lives as long as any holder keeps it. Its
    // status stays a plain int& and is passed straight on.
    c.Method("CalcScreenToPlanePosition", &U::CalcScreenToPlanePosition)
        .Method("CalcScreenPositionToPlanePosition", &U::CalcScreenPositionToPlanePosition)
        .Method("CalcScreenPositionToPlanePosition_xyz", &U::CalcScreenPositionToPlanePosition_xyz)
        .Method("Raycast",
                [](Camera& camera, Vector3 pos, Out<Vector3>& hitPoint, float maxDistance, int layerMask) {
                    // The helper gets the Vector3 inside the wrapper, and its own return value is
                    // passed on, so a script receives both the answer and the point. The
                    // placeholder still takes its place in the call: camera, pos, placeholder,
                    // maxDistance, layerMask, five arguments in all.
                    return U::Raycast(camera, pos, hitPoint.value, maxDistance, layerMask);
                })
        .Method("GetHeight", &U::GetHeight)
        .Method("GetRandomPosInCircleArea", &U::GetRandomPosInCircleArea)
        .Method("GetPlaneByTwoPoint",
                [](Vector3 leftBottom, Vector3 rightTop, Out<engine::Plane>& plane) {
                    // The lambda returns nothing itself; the plane leaves through the wrapper in
                    // third place. Scripts can then read its fields or give it to GetCrossPoint,
                    // whose first parameter is the same Plane type.
                    U::GetPlaneByTwoPoint(leftBottom, rightTop, plane.value);
                })
        .Method("GetCrossPoint",
                [](const engine::Plane& plane, Vector3 center, Vector3 direction, float& time, Out<Vector3>& crossPoint) {
                    // time and crossPoint are passed differently on purpose of their types: time
                    // is a plain float&, so the value the caller gives reaches the helper and may
                    // be replaced by it, while crossPoint is an Out whose argument is a mere
                    // placeholder. Making time an Out as well would lose the incoming value.
                    U::GetCrossPoint(plane, center, direction, time, crossPoint.value);
                })
        .Method("IsVisible", &U::IsVisible)
        .Method("GetDeltaArea", &U::GetDeltaArea)
        .Method("CalcNavMeshPath",
                [](engine::NavMeshAgent& agent, float x, float y, float z, Out<std::shared_ptr<engine::NavMeshPath>>& path,
                   int& status) { path.value = U::CalcNavMeshPath(agent, x, y, z, status); })
        .Method("LookAt", &U::LookAt)
        .Method("Follow", &U::Follow)
        .Method("GetCameraVisualArea", &U::GetCameraVisualArea)
        .Method("DrawLine", static_cast<void (*)(float, float, float, float, float)>(&U::DrawLine))
        .Method("DrawLine", static_cast<void (*)(float, float, float, float, float, float)>(&U::DrawLine))
        .Method("RigidbodySetCollisionDetection", &U::RigidbodySetCollisionDetection);
}

// SetTimeLineInverted serves the timeline members only.
void AnimationTimelinesAndEffects(ClassBuilder<LuaUtil>& c) {
    // Adds the animator, animation, timeline and trail members. GetAnimationClipLength has two
    // forms, told apart by both parameters: an Animator with an int, or an Animation with a
    // string. A call with (animator, 0) fits the first and one with (animation, "run") the second.
    // The casts pick the overloads, and the two rows need not be neighbours, since they are tied
    // together by the name alone.
    c.Method("IsCurrentAnimatorStateName", &U::IsCurrentAnimatorStateName)
        .Method("GetAnimName", &U::GetAnimName)
        .Method("GetAnimationClipLength", static_cast<float (*)(engine::Animator*, int)>(&U::GetAnimationClipLength))
        .Method("GetAnimatorClipCount", &U::GetAnimatorClipCount)
        .Method("GetAnimationClipLength",
                static_cast<float (*)(engine::Animation*, const std::string&)>(&U::GetAnimationClipLength))
        .Method("PlayAnimation", &U::PlayAnimation)
        .Method("GetTimelineDuration", &U::GetTimelineDuration)
        .Method("PlayTimeline", &U::PlayTimeline)
        .Method("StopTimeline", &U::StopTimeline)
        .Method("SetTimelineInitialTime", &U::SetTimelineInitialTime)
        .Method("SetTimelineCurTime", &U::SetTimelineCurTime)
        .Method("TrailRendererClear", &U::TrailRendererClear);
}

}  // namespace

// Registers two classes, the plane and then LuaUtil, whose single builder goes through six helpers
// in turn. Every name with two forms gets both of them inside one helper, so no family relies on
// another having run before it. A family function that isn't called here still compiles, but its
// members are absent for scripts.
void RegisterLuaUtil(Registry& r) {
    // The plane needs a class entry of its own because LuaUtil's rows only pass it along; they say
    // nothing about its fields or how to construct one.
    PlaneValue(r);
    // Kept as a named variable because the helpers take a non-const reference, which can't bind to
    // a temporary.
    auto c = r.Class<LuaUtil>("Vaskor.LuaUtil", RowKind::Lazy);
    // NewCube returns its object in C++, but its row hands it out through an Out parameter.
    // Scripts therefore pass one placeholder; binding the function directly would change that call
    // to no arguments.
    ClassAndTransforms(c);
    UiLayoutAndText(c);
    DeviceFilesAndValues(c);
    // Two names here have two forms each. SetSpriteRendererSortingOrder takes an int or a bool,
    // which are separate types in Lua too, so passing 1 is not the same as passing true.
    // SetShaderColor takes a string or an int as its second argument, followed by three floats in
    // both forms.
    SortOrdersMaterialsAndMeshes(c);
    CamerasCaptureAndPostProcessing(c);
    // DrawLine has two forms here that differ only in count, five floats or six, so one argument
    // too many or too few selects the other form instead of failing.
    GroundRaysAndGeometry(c);
    AnimationTimelinesAndEffects(c);
}

}  // namespace vaskor::root
