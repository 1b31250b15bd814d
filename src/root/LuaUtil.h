#pragma once
// LuaUtil: the general static utility class through which scripts do the
// many small operations on scene objects that would be slow or clumsy
// through the engine's own classes: positions, rotations and scales as plain
// numbers, re-parenting and lookup, UI rectangles and texts, device and file
// questions. Scripts reach it as "Vaskor.LuaUtil" (lua_lua_util.cpp); a few
// components call it directly.
//
// Conventions of every member:
//   - Arguments named obj, go, child and target are scene objects. A
//     reference parameter must be given (nil or a destroyed object fails the
//     call); a pointer parameter may be nil where the member says so.
//   - Out values are reference parameters (`float& x`): scripts pass a
//     placeholder in their place and get them back as results, after the
//     member's own result, in parameter order.
//   - Failures are thrown as engine::lua::ScriptError (or the engine's own
//     exceptions) and reach the script as an error of the call.
//   - Main thread only; nothing is kept between calls but the static fields.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/lua/LuaRef.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace engine::lua {
class Registry;
}
namespace vaskor::ui {
class VInputField;
}

namespace vaskor::root {

class LuaUtil {
public:
    // Scripts may build an instance ("New"); it has no state and nothing
    // uses it.
    LuaUtil() = default;

    // ---- The class's static fields --------------------------------------

    // Numbers of the layers "UI" and "UIHide", looked up on first use.
    static int SHOW_UI();
    static int HIDE_UI();

    // ---- Transforms and hierarchy ---------------------------------------

    static void SetPosition(engine::GameObject& obj, float x, float y, float z);
    static void GetPosition(engine::GameObject& obj, float& x, float& y, float& z);
    static float GetPositionX(engine::GameObject& obj);
    static float GetPositionY(engine::GameObject& obj);
    static float GetPositionZ(engine::GameObject& obj);
    static void SetLocalPosition(engine::GameObject& obj, float x, float y, float z);
    static void SetLocalPositionX(engine::GameObject& obj, float x);
    static void SetLocalPositionY(engine::GameObject& obj, float y);
    static void AddLocalPositionX(engine::GameObject& obj, float x);
    static void AddLocalPositionY(engine::GameObject& obj, float y);
    static void AddLocalPositionZ(engine::GameObject& obj, float z);
    static void GetLocalPosition(engine::GameObject& obj, float& x, float& y, float& z);
    static float GetLocalPositionX(engine::GameObject& obj);
    static float GetLocalPositionY(engine::GameObject& obj);

    static void SetEulerRotation(engine::GameObject& obj, float x, float y, float z);
    static void GetEulerRotation(engine::GameObject& obj, float& x, float& y, float& z);
    static void SetLocalEulerRotation(engine::GameObject& obj, float x, float y, float z);
    static void GetLocalEulerRotation(engine::GameObject& obj, float& x, float& y, float& z);
    static void SetLocalRotation(engine::GameObject& obj, float x, float y, float z, float w);
    static void GetLocalRotation(engine::GameObject& obj, float& x, float& y, float& z, float& w);
    static void SetWorldRotation(engine::GameObject& obj, float x, float y, float z, float w);
    static void GetWorldRotation(engine::GameObject& obj, float& x, float& y, float& z, float& w);
    // Turns further about the world axes.
    static void Transform_RotateByWorldSpace(engine::GameObject& target, float x, float y, float z);
    static void GetUpVector3(engine::GameObject& obj, float& x, float& y, float& z);
    static void GetForwardVector3(engine::GameObject& obj, float& x, float& y, float& z);
    static void GetRightVector3(engine::GameObject& obj, float& x, float& y, float& z);
    // Points the forward axis along (x, y, z), world up as the up reference.
    static void SetForward(engine::GameObject& obj, float x, float y, float z);

    static void SetLocalScale(engine::GameObject& obj, float x, float y, float z);
    static void GetLocalScale(engine::GameObject& obj, float& x, float& y, float& z);
    static void GetLossyScale(engine::GameObject& go, float& x, float& y, float& z);

    // The point (x, y, z) of the transform's local space in world space.
    static engine::Vector3 GetRelativePos(engine::Transform& transform, float x, float y, float z);
    static void LocalToWorldPosition(engine::GameObject& go, float x, float y, float z, float& x1, float& y1, float& z1);
    static void WorldToLocalPosition(engine::GameObject& go, float x, float y, float z, float& x1, float& y1, float& z1);
    // Euler angles of (world rotation) x (rotation of x, y, z), and of its
    // inverse's product.
    static void LocalToWorldRotation(engine::GameObject& go, float x, float y, float z, float& x1, float& y1, float& z1);
    static void WorldToLocalRotation(engine::GameObject& go, float x, float y, float z, float& x1, float& y1, float& z1);

    // The parent's object; nullptr at the scene root.
    static engine::GameObject* GetParent(engine::GameObject& obj);
    // Keeps the child's local values (its world placement follows the new
    // parent); a nil parent moves the child to the scene root.
    static void SetParent(engine::GameObject& child, engine::GameObject* parent);
    static void SetParentFix(engine::GameObject& child, engine::GameObject* parent, bool worldPositionStays);
    static void SetParentByTransform(engine::Transform& child, engine::Transform* parent, bool worldPositionStays);
    // obj and its descendants, inactive ones included, depth first with obj
    // first: the first whose name equals `name` (ignoring letter case when
    // isUpper), else nullptr.
    static engine::GameObject* FindChildByName(engine::GameObject& obj, const std::string& name, bool isUpper = true);
    // The descendant named by a child name or a "/"-joined path of them.
    static engine::GameObject* FindSelfChildByName(engine::GameObject& obj, const std::string& name);
    // The first root object of the active scene named exactly `name`.
    static engine::GameObject* FindRootGameObjectByName(const std::string& name);
    // The component of class `type` (full or short class name) on the
    // descendant found as by FindSelfChildByName; a path that finds nothing
    // fails.
    static engine::Component* GetComponentByChildName(engine::GameObject& obj, const std::string& childName,
                                                      const std::string& type);
    // Destroys every direct child at the end of the frame.
    static void RemoveChilden(engine::GameObject& go);
    // Sets the layer of obj and every descendant, inactive ones included;
    // nil: nothing.
    static void SetGameObjectLayer(engine::GameObject* obj, int layer);
    // go and every ancestor are active.
    static bool IsActive(engine::GameObject& go);
    // Replays the delays of a pooled effect: StartDelay on every DelayFx of
    // go and its active descendants.
    static void ResetDelay(engine::GameObject& go);
    // Scene objects only (any other value: nothing): to the scene root
    // keeping its world placement, then local position zero, world rotation
    // identity, local scale one.
    static void ResetGameObject(const engine::lua::LuaRef& obj);
    // The namespace-qualified name of the value's runtime type.
    static std::string GetObjectType(const engine::lua::LuaRef& obj);
    // A new cube primitive; nullptr when it cannot be made (scripts get it
    // as the out value of their one argument).
    static engine::GameObject* NewCube();
    // Length, width and height of the model (x, z and y), scaled by the
    // object's lossy scale: from the first unit animation player, else the
    // skinned renderers, else the mesh renderers, else 1 x 1 x 1 with a
    // warning.
    static void GetModelSize(engine::GameObject& obj, float& L, float& W, float& H);

    // ---- UI layout, canvases and text -----------------------------------

    static engine::Vector2 GetSizeDelta(engine::GameObject& child);
    static float GetSizeDeltaX(engine::GameObject& child);
    static float GetSizeDeltaY(engine::GameObject& child);
    static void SetSizeDelta(engine::GameObject& child, float x, float y);
    // (x, current rect height) and (current rect width, y).
    static void SetSizeDeltaX(engine::GameObject& child, float x);
    static void SetSizeDeltaY(engine::GameObject& child, float y);
    // Grows the rect by x (or y), keeping the anchors.
    static void AddSizeDeltaX(engine::GameObject& child, float x);
    static void AddSizeDeltaY(engine::GameObject& child, float y);
    // 0 and 0 when the object has no layout rectangle.
    static void GetRectTransformRect(engine::GameObject& obj, float& width, float& height);
    static void GetAnchoredPosition(engine::GameObject& child, float& x, float& y);
    static float GetAnchoredPositionX(engine::GameObject& child);
    static float GetAnchoredPositionY(engine::GameObject& child);
    static void SetAnchoredPosition(engine::GameObject& child, float x, float y);
    static void SetAnchoredPositionX(engine::GameObject& child, float x);
    static void SetAnchoredPositionY(engine::GameObject& child, float y);
    static void AddAnchoredPositionX(engine::GameObject& child, float x);
    static void AddAnchoredPositionY(engine::GameObject& child, float y);
    static void SetOffsetMin(engine::GameObject& child, float left, float bottom);
    static void SetOffsetMax(engine::GameObject& child, float right, float top);
    static void SetBottom(engine::GameObject& child, float bottom);
    static float GetBottom(engine::GameObject& obj);
    static void GetUIPosition(engine::GameObject& obj, float& minX, float& minY, float& maxX, float& maxY);
    static void SetPivotMiddle(engine::GameObject& go);
    // Makes the object fill its parent (adding a layout rectangle if needed).
    static void InitRectTransform(engine::GameObject& obj);

    static void SetLayoutElementPHeight(engine::GameObject& obj, float height);
    static void GetLayoutElementPHeight(engine::GameObject& obj, float& height);
    static void SetLayoutElementMinWidth(engine::GameObject& obj, float width);
    static void SetLayoutElementMinHeight(engine::GameObject& obj, float height);
    static engine::Component* GetVerticalLayoutGroup(engine::GameObject* obj);
    static engine::Component* GetHorizontalLayoutGroup(engine::GameObject* obj);
    static float GetHorizontalOrVerticalLayoutGroupSpacing(engine::GameObject& gameObject);
    static void AddContentSizeFitter(engine::GameObject& obj);
    static void SetContentSizeFitterHorizontal(engine::GameObject& obj, bool enable);
    static void SetContentSizeFitterVertical(engine::GameObject& obj, bool enable);
    // Every active layout rectangle of root and below, root first, then
    // root once more; nil: nothing.
    static void ForceRebuildLayout(engine::GameObject* root);
    // Scrolls the object's scroll view to the index-th (1-based) item.
    static void ScrollToIndex(engine::GameObject& gameObject, int index);

    static void SetUIActive(engine::GameObject& obj, bool active);
    static void SetUIRaycasterActive(engine::GameObject& obj, bool active);
    static void UpdateCanvasEnabled(engine::GameObject& go, bool enabled);
    // On go and every descendant, inactive ones too: canvases, then UI
    // ray-cast receivers, then every renderer's object to SHOW_UI / HIDE_UI.
    static void SetAllCanvasActive(engine::GameObject& go, bool isActive);

    // 1 sliced, 2 tiled, 3 filled horizontally, anything else simple.
    static void SetImageType(engine::ui::Image& img, int t);
    static void SetVkInputFieldCharLimit(ui::VInputField& input, int count);
    static void SetTextLowerCenter(engine::ui::Text* text);
    static void SetTextMiddleCenter(engine::ui::Text* text);
    // The label cannot show all of `content` (nil or empty: of its own text).
    static bool CheckTextOverflow(engine::ui::Text* text, const std::optional<std::string>& content);
    // Shows input, cut with "..." to maxWidth pixels.
    static void StripTextWithSuffix(engine::ui::Text& text, const std::string& input, float maxWidth);
    // Width of input in pixels in the label's font, size and style.
    static int CalcTextLength(const std::string& input, const engine::ui::Text& text);
    // Shows or hides the cost part of a cost button and resizes its label.
    static void ShowReqCost(engine::GameObject* button, bool show);

    // ---- Device, files and values ---------------------------------------

    static bool isDebugBuild();
    static bool MOTOR_EDITOR() { return false; }
    static void PCSetWindowSize(int size) {}
    static bool IsCurWndZoomed() { return false; }
    // 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape
    // right, 5 automatic; other values change nothing.
    static void SetScreenOrientation(int orientation);
    static void OpenStandbyProtection(bool vaild, int frame, float brightness, float maxTime);
    static float GetAxisScrollWheel();
    static std::string ConvertByteToBase64(const std::string& bytes);
    // The full paths of the files directly in `path`, into the table at 0,
    // 1, 2...; only inside the client's persistent, temporary and package
    // folders.
    static void DirectoryGetFiles(const std::string& path, const engine::lua::LuaTable& table);
    static std::vector<std::string> DirectoryFiles(const std::string& path);
    // Creation time in whole seconds of local time since 0001-01-01, its
    // low 32 bits; the modification time where the file system keeps no
    // creation time.
    static int32_t FileGetCreateTime(const std::string& path);
    // Deletes a file inside the persistent folder; a missing file is no
    // error.
    static void DeleteFile(const std::string& path);
    static std::string GetGuidString();
    static int32_t MathXor(int32_t a, int32_t b) { return a ^ b; }
};

// The script rows of the class (lua_lua_util.cpp); the root area's
// registrar runs it.
void RegisterLuaUtil(engine::lua::Registry& r);

}  // namespace vaskor::root
