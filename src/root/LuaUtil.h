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

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/lua/LuaRef.h"

namespace engine {
class Animation;
class Animator;
class Camera;
class Component;
class GameObject;
class LineRenderer;
class Material;
class Mesh;
class NavMeshAgent;
class NavMeshPath;
class PlayableDirector;
class RenderTexture;
class Renderer;
class Rigidbody;
class Shader;
class SortingGroup;
class Sprite;
class Texture2D;
class Transform;
class ChromaticAberration;
class ColorGrading;
class Vignette;
struct Plane;
struct RaycastHit;
}  // namespace engine
namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui
namespace engine::lua {
class Registry;
}
namespace vaskor::ui {
class VInputField;
}
namespace vaskor::worldmap {
struct URect;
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

    // ---- Sort orders, materials, textures and meshes --------------------
    // "Active descendants": the object and its descendants active in the
    // hierarchy (none when the object is inactive); "all descendants": the
    // object and every descendant, inactive ones included.

    // The shared mesh buffers scripts fill element by element; a mesh gets
    // a copy, so a buffer can be refilled at once.
    static std::vector<engine::Vector3> tempVertices;
    static std::vector<engine::Vector2> tempUvs;
    static std::array<engine::Vector3, 4> vertices4;
    static std::array<engine::Vector2, 4> uvs4;
    static std::array<int, 6> triangles;

    // The own renderer's sorting order; 0 without one.
    static int GetRendererSortingOrder(engine::GameObject& go);
    // Every renderer of the active descendants.
    static void SetRendererSortingOrder(engine::GameObject& parent, int sortOrder);
    static void SetParticleSystemRenderOrder(engine::GameObject& obj, int order);
    // Every sprite renderer of all descendants: set to sortOrder, or one up
    // (isAdd) or down.
    static void SetSpriteRendererSortingOrder(engine::GameObject& parent, int sortOrder);
    static void SetSpriteRendererSortingOrder(engine::GameObject& gameObject, bool isAdd);
    // All descendants: canvases, then renderers, then sorting groups.
    static void SetEffectSortOrder(engine::GameObject& parent, int sortOrder);
    static void SetCanvasSortOrder(engine::GameObject& obj, int sortingOrder);
    // The own canvas (fails without one) and, with includeChildren, every
    // canvas of the active descendants.
    static void SetCanvasOverrideSorting(engine::GameObject& gameObject, bool overrideSorting, bool includeChildren);
    // The own sorting group, else the first of the active descendants.
    static void SetSortingGroupValue(engine::GameObject& go, int sortOrder);
    static void SetSortOrderCanvas(const std::vector<engine::ui::Canvas*>* canvases, int sortOrder);
    static void SetSortOrderRenderer(const std::vector<engine::Renderer*>* renderers, int sortOrder);
    static void SetSortOrderSortingGroup(const std::vector<engine::SortingGroup*>* groups, int sortOrder);
    // Replaces the object's particle mask with a fresh one; nil: nothing.
    static void SetParticleMask(engine::GameObject* gameObject);

    // The own renderer's (else the first active descendant renderer's) own
    // material, else its first material; a warning and nullptr without one.
    static engine::Material* GetMaterial(engine::GameObject& obj);
    static void SetShaderColor(engine::Material* material, const std::string& propertyName, float r, float g, float b);
    static void SetShaderColor(engine::Material* material, int propertyId, float r, float g, float b);
    // On the shared materials of the own renderer and each direct child's.
    static void SetWarObjColor(engine::GameObject* obj, const std::string& propertyName, float r, float g, float b);
    static engine::Material* CreatMaterial(engine::GameObject* obj);
    static void ChangeMaterial(engine::GameObject* obj, engine::Material* material);
    // mat first, then the previous shared materials.
    static void AddMaterial(engine::GameObject* go, engine::Material* mat);
    static void DelMaterial(engine::GameObject* go, int index);
    // Turns a "vaskor/PBR/Standard..." material premultiplied-transparent in
    // place; logs and answers nullptr for anything else.
    static engine::Material* GetTransparentPBR(engine::Material* origin);
    static void SetRenderQueue(engine::GameObject& go, int renderQueue);
    // The "-Clip" shader variants on the own materials of renderers whose
    // object name contains "DUD".
    static void SetDUDMaterials(engine::GameObject& go, const std::string& shaderName);
    static engine::Shader* ShaderFind(const std::string& shaderName);
    static void SetSpriteRenderColor(engine::GameObject& gameObject, float r, float g, float b, float a);
    static void SetLightColor(engine::GameObject* go, engine::Color color);
    // The first directional light of the layer "Default".
    static engine::Transform* GetLight();
    // The sprite's region of its texture on the first active mesh renderer's
    // own material; nil go: nothing.
    static void SetTexture(engine::GameObject* go, const std::string& propName, engine::Sprite& sp);
    // The sprite's texture itself when the sprite covers all of it, else a
    // new texture of the sprite's pixels (the source must be readable).
    static engine::Texture2D* ConvertSprite2Texture(engine::Sprite& sp);
    static void SetLandLine(engine::LineRenderer& line, float width);
    static void SetLinesWidth(const std::vector<engine::LineRenderer*>& lines, float width);

    // The own mesh filter's mesh; nullptr without a filter.
    static engine::Mesh* GetMesh(engine::GameObject& obj);
    static void SetMesh(engine::GameObject& obj, engine::Mesh* mesh);
    // Buffer calls: an index outside the buffer fails and changes nothing;
    // the End calls fail on an object without a mesh filter or mesh.
    static void SetVerticesBegin(int capacity);
    static void SetVerticesXYZ(int index, float x, float y, float z);
    static void SetVerticesEnd(engine::GameObject& obj);
    static void SetMeshVerticesEnd(engine::Mesh& mesh);
    static void SetUVsBegin(int capacity);
    static void SetUVsXY(int index, float x, float y);
    static void SetUvsEnd(engine::GameObject& obj);
    static void SetMeshUvsEnd(engine::Mesh& mesh);
    static void SetVertices4XYZ(int index, float x, float y, float z);
    static void SetVertices4Mesh(engine::Mesh& mesh);
    static void SetUvs4(int index, float x, float y);
    static void SetUvs4Mesh(engine::Mesh& mesh);
    static void SetTriangles6(engine::GameObject& obj, int tri1, int tri2, int tri3, int tri4, int tri5, int tri6);
    static void SetMeshTriangles6(engine::Mesh& mesh, int tri1, int tri2, int tri3, int tri4, int tri5, int tri6);
    // Static batch under gameObject of the active mesh renderers' objects
    // whose names lack "_Shadow".
    static void Combine(engine::GameObject& gameObject);

    // ---- Cameras, render targets, capture and post-processing -----------

    // The settings of the scene's volume "PostProcessingVolume", kept from
    // the last GetDUDPostProcessVolumeObj that found it.
    static std::shared_ptr<engine::Vignette> dudPostVignette;
    static std::shared_ptr<engine::ChromaticAberration> dudPostChromaticAberration;
    static std::shared_ptr<engine::ColorGrading> dudColorGrading;

    static engine::RenderTexture* CreateRenderTexture(int width, int height, int depth, int antiAliasing);
    static void ReleaseRenderTexture(engine::RenderTexture* rt);
    // One render of the camera (nil: the UI camera) into a new temporary.
    static engine::RenderTexture* CreateCameraRenderTexture(engine::Camera* camera, int textureWidth, int textureHeight);
    // Renders the camera (nil: the UI camera) at the rectangle's size times
    // the ratios and writes it as PNG to path (nil or empty: the persistent
    // folder's "zandor.png"), which must lie inside the persistent folder;
    // answers the path.
    static std::string CaptureScreenshot(const std::optional<std::string>& path, engine::Rect rect, engine::Camera* camera,
                                         float widthRatio, float heightRatio);
    static void SetCameraRect(engine::Camera* camera, float x, float y, float w, float h);
    // Layer bits are 1 << (layer & 31).
    static void SetCullingMask(engine::Camera& camera, int layer);
    static void AddMask(engine::Camera& camera, int layer);
    // Also drops every layer the registry's main camera does not see.
    static void RemoveMask(engine::Camera& camera, int layer);
    static void AddCameraCullingMask(engine::Camera& camera, const std::string& layerName);
    static void AddCameraUnit(engine::GameObject* go);
    // The unit is Main from its wake-up on.
    static void AddMainCameraUnit(engine::GameObject* go);
    static void SetDepthRendererEnable(engine::GameObject* camera, bool enable);
    static void SetDUDCameraPostProcessLayerEnable(bool bEnable);
    static void GetDUDPostProcessVolumeObj(bool bEnable);
    static void SetDUDPostProcessingParam(float param1, float param2);
    static void SetDUDPostProcessingParam(float param1, float param2, float param3);

    // ---- Ground projection, ray casts and world geometry ----------------

    // The one-hit buffer of Raycast.
    static std::array<engine::RaycastHit, 1>& results();

    // Where the line from the screen point (pixels, z the depth) meets the
    // plane y = planeHeight; non-finite when parallel to it.
    static engine::Vector3 CalcPlanePosition(engine::Camera& camera, engine::Vector3 screenPos, float planeHeight);
    // (x, y) as fractions of the camera's pixel size.
    static engine::Vector3 CalcScreenToPlanePosition(engine::Camera& camera, float x, float y, float planeHeight);
    static engine::Vector3 CalcScreenPositionToPlanePosition(engine::Camera& camera, float x, float y, float planeHeight);
    static void CalcScreenPositionToPlanePosition_xyz(engine::Camera& camera, float pointX, float pointY, float planeHeight,
                                                      float& x, float& y, float& z);
    // The nearest collider hit by the camera's ray through the screen point.
    static bool Raycast(engine::Camera& camera, engine::Vector3 pos, engine::Vector3& hitPoint, float maxDistance, int layerMask);
    // The ground's y under (x, z) between heights 50 and -1; 0 on a miss.
    static float GetHeight(float x, float z, int layerMask);
    static void GetRandomPosInCircleArea(float radius, float inradius, float& x, float& z);
    static void GetPlaneByTwoPoint(engine::Vector3 leftBottom, engine::Vector3 rightTop, engine::Plane& plane);
    static void GetCrossPoint(const engine::Plane& plane, engine::Vector3 center, engine::Vector3 direction, float& time,
                              engine::Vector3& crossPoint);
    static bool IsVisible(float x, float y, float z, float sizeX, float sizeY, float sizeZ);
    // How many rectangles of rects2 do not overlap the area of rects
    // (touching edges do not overlap).
    static int GetDeltaArea(const std::vector<worldmap::URect>& rects, const std::vector<worldmap::URect>& rects2);
    // The path to (x, y, z) and its status (0 complete, 1 partial, 2 invalid).
    static std::shared_ptr<engine::NavMeshPath> CalcNavMeshPath(engine::NavMeshAgent& agent, float x, float y, float z,
                                                                int& status);
    static void LookAt(engine::GameObject& camera, engine::GameObject& target, float height, float distance,
                       float moveDamping, float rotateDamping);
    static void Follow(engine::GameObject& camera, engine::GameObject& target, float x, float y, float z);
    static void GetCameraVisualArea();
    static void DrawLine(float screenX, float screenY, float worldX, float worldY, float worldZ);
    static void DrawLine(float originX, float originY, float originZ, float worldX, float worldY, float worldZ);
    static void RigidbodySetCollisionDetection(engine::Rigidbody& body, int typ);

    // ---- Animation, timelines and effects -------------------------------

    static bool IsCurrentAnimatorStateName(engine::Animator* animator, const std::string& name);
    static std::string GetAnimName(engine::Animator* animator);
    static float GetAnimationClipLength(engine::Animator* animator, int idx);
    static float GetAnimatorClipCount(engine::Animator* animator);
    static float GetAnimationClipLength(engine::Animation* animation, const std::string& state);
    // Plays the index-th (1-based) state of the first active legacy
    // animation as its default clip.
    static void PlayAnimation(engine::GameObject& go, int index);
    // The first timeline player of go's active descendants, go first.
    static double GetTimelineDuration(engine::GameObject& go);
    static void PlayTimeline(engine::GameObject& go, bool isInverted);
    static void StopTimeline(engine::GameObject& go);
    static void SetTimelineInitialTime(engine::GameObject& go, double time, bool isInverted);
    // Rewinds from the end to `time`.
    static void SetTimelineCurTime(engine::GameObject& go, double time);
    // Switches the player's rewind component on (adding one) and starts it,
    // or off.
    static void SetTimeLineInverted(engine::PlayableDirector& player, double time, bool isInverted, double targetTime);
    static void TrailRendererClear(engine::GameObject& gameObject);
};

// The script rows of the class (lua_lua_util.cpp); the root area's
// registrar runs it.
void RegisterLuaUtil(engine::lua::Registry& r);

}  // namespace vaskor::root
