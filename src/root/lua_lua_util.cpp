// What scripts see of LuaUtil: the class "Vaskor.LuaUtil", built on its
// first require. Every member keeps its own name; the helpers that serve
// only other members (CalcTextLength among them) stay hidden. The members
// are listed family by family; a new family adds its block below the last.
//
// A call that fits no member form fails with
// "invalid arguments to method: Vaskor.LuaUtil.<member>"; out values take a
// placeholder argument each and come back as results.

#include "engine/lua/Lua.h"
#include "root/LuaUtil.h"
#include "ui/VInputField.h"  // the field SetVkInputFieldCharLimit takes

namespace vaskor::root {

using namespace engine::lua;

namespace {

using U = LuaUtil;

void ClassAndTransforms(ClassBuilder<LuaUtil>& c) {
    c.Constructor<>().ToString([](const LuaUtil&) { return std::string("Vaskor.LuaUtil"); });

    // Positions.
    c.Method("SetPosition", &U::SetPosition)
        .Method("GetPosition", &U::GetPosition)
        .Method("GetPositionX", &U::GetPositionX)
        .Method("GetPositionY", &U::GetPositionY)
        .Method("GetPositionZ", &U::GetPositionZ)
        .Method("SetLocalPosition", &U::SetLocalPosition)
        .Method("SetLocalPositionX", &U::SetLocalPositionX)
        .Method("SetLocalPositionY", &U::SetLocalPositionY)
        .Method("AddLocalPositionX", &U::AddLocalPositionX)
        .Method("AddLocalPositionY", &U::AddLocalPositionY)
        .Method("AddLocalPositionZ", &U::AddLocalPositionZ)
        .Method("GetLocalPosition", &U::GetLocalPosition)
        .Method("GetLocalPositionX", &U::GetLocalPositionX)
        .Method("GetLocalPositionY", &U::GetLocalPositionY);
    // Rotations and directions.
    c.Method("SetEulerRotation", &U::SetEulerRotation)
        .Method("GetEulerRotation", &U::GetEulerRotation)
        .Method("SetLocalEulerRotation", &U::SetLocalEulerRotation)
        .Method("GetLocalEulerRotation", &U::GetLocalEulerRotation)
        .Method("SetLocalRotation", &U::SetLocalRotation)
        .Method("GetLocalRotation", &U::GetLocalRotation)
        .Method("SetWorldRotation", &U::SetWorldRotation)
        .Method("GetWorldRotation", &U::GetWorldRotation)
        .Method("Transform_RotateByWorldSpace", &U::Transform_RotateByWorldSpace)
        .Method("GetUpVector3", &U::GetUpVector3)
        .Method("GetForwardVector3", &U::GetForwardVector3)
        .Method("GetRightVector3", &U::GetRightVector3)
        .Method("SetForward", &U::SetForward);
    // Scales.
    c.Method("SetLocalScale", &U::SetLocalScale)
        .Method("GetLocalScale", &U::GetLocalScale)
        .Method("GetLossyScale", &U::GetLossyScale);
    // Conversions between spaces.
    c.Method("GetRelativePos", &U::GetRelativePos)
        .Method("LocalToWorldPosition", &U::LocalToWorldPosition)
        .Method("WorldToLocalPosition", &U::WorldToLocalPosition)
        .Method("LocalToWorldRotation", &U::LocalToWorldRotation)
        .Method("WorldToLocalRotation", &U::WorldToLocalRotation);
    // Hierarchy, lookup and measure.
    c.Method("GetParent", &U::GetParent)
        .Method("SetParent", &U::SetParent)
        .Method("SetParentFix", &U::SetParentFix)
        .Method("SetParentByTransform", &U::SetParentByTransform)
        .Method("FindChildByName", [](engine::GameObject& obj, const std::string& name) { return U::FindChildByName(obj, name); })
        .Method("FindChildByName", &U::FindChildByName)
        .Method("FindSelfChildByName", &U::FindSelfChildByName)
        .Method("FindRootGameObjectByName", &U::FindRootGameObjectByName)
        .Method("GetComponentByChildName", &U::GetComponentByChildName)
        .Method("RemoveChilden", &U::RemoveChilden)
        .Method("SetGameObjectLayer", &U::SetGameObjectLayer)
        .Method("IsActive", &U::IsActive)
        .Method("ResetGameObject", &U::ResetGameObject)
        .Method("GetObjectType", &U::GetObjectType)
        .Method("NewCube", [](Out<engine::GameObject*>& cube) { cube.value = U::NewCube(); })
        .Method("GetModelSize", &U::GetModelSize);
}

void UiLayoutAndText(ClassBuilder<LuaUtil>& c) {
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

void DeviceFilesAndValues(ClassBuilder<LuaUtil>& c) {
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

}  // namespace

void RegisterLuaUtil(Registry& r) {
    auto c = r.Class<LuaUtil>("Vaskor.LuaUtil", RowKind::Lazy);
    ClassAndTransforms(c);
    UiLayoutAndText(c);
    DeviceFilesAndValues(c);
}

}  // namespace vaskor::root
