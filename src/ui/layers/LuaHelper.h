#pragma once
// The scripts' helper between a screen and the UI root: eight full-screen
// layers (Layer0..Layer7) under the UI root with the canvas sorting orders of
// their screens, blurred backgrounds behind dialogs, scenes with script
// callbacks, pointer-over-UI tests and a few launcher forwarders.
//
// Sorting orders: the child at sibling index i of layer L gets the order
// i * canvasSortOrderInterval + L * uiLayercSortOrderInterval + 1, so layer 0
// starts at 1 and a layer holds 60 siblings before it reaches the next one.
//
// Blur stack: blurInfoList holds one entry per dialog that has a blurred
// background, oldest first. The one blur image sits directly under the
// newest dialog; a dialog opened over a blurred dialog of the same layer
// reuses that dialog's blurred texture instead of rendering a new one.
//
// A layer number outside the built layers is refused with one console error
// by every operation that takes one (GetLayerObject answers none silently).
//
// Main thread only: the pointer tests share one result list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "engine/lua/Lua.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "render/order/SortOrderFollower.h"

namespace engine::ui {
class RawImage;
class Canvas;
class GraphicRaycaster;
class RectTransform;
}  // namespace engine::ui

namespace vaskor::ui {

class TweenController;

// A component that follows its canvas's sorting order (particle effects,
// nested canvases): the render area's AutoLayerOrder implements it.
using ISortOrderFollower = render::ISortOrderFollower;

// What the helper forwards to the launcher, which sits above this library;
// the launcher hands them to the helper when it adds it to the application
// object. An empty slot logs "[LuaHelper] not available in this build:
// <what>".
struct LuaHelperHooks {
    std::function<void()> runLauncher;                    // Launcher.Init
    std::function<void(bool)> setGameLogoutState;         // Launcher.GameLogoutState
    std::function<engine::GameObject*()> uiRoot;          // UiManager.UIRoot
    std::function<void(int layer)> openLaunchPanelOnLayer;  // the launch panel on a layer
    std::function<void()> destroyLaunchPanel;             // UiManager.CloseUIById(eLaunchPanel)
    std::function<void(bool)> setupLaunchPanelVisible;    // UiManager.ShowUIById(eLaunchPanel, v)
    // A script put a panel on a UI layer (optional: nothing when empty).
    std::function<void(engine::GameObject* panel, std::string_view id)> panelOpened;
};

class LuaHelper : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.LuaHelper")
public:
    static constexpr int32_t uiLayercSortOrderInterval = 3000;
    static constexpr int32_t canvasSortOrderInterval = 50;
    static constexpr std::string_view k3DCanvasPrefab = "Prefabs/ui/start/3DCanvas.prefab";

    // One blur image: its raw image, and the canvas and raycaster the record
    // adds to it. Enabling sets the raycast target, the canvas and the
    // raycaster together; the raw image itself stays enabled.
    class blurInfo {
    public:
        explicit blurInfo(engine::GameObject* go);
        void SetEnable(bool enable);
        void SetAlpha(bool on);
        bool enabled() const { return enabled_; }

        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::ui::RawImage> rawImage;
        engine::Ref<engine::Transform> _transform;
        engine::Ref<engine::ui::Canvas> _canvas;
        engine::Ref<engine::ui::GraphicRaycaster> _graphicRaycaster;

    private:
        bool enabled_ = false;
    };

    struct blurLayerInfo {
        int32_t layer = 0;
        engine::Ref<engine::GameObject> prefab;
        engine::Ref<engine::Object> texture;  // set when the blur is ready
    };

    // The frame-rate panel, drawn over the layers; set before AddAllLayer.
    engine::Ref<engine::GameObject> fps;

    static LuaHelper* Instance() { return _instance.get(); }

    // What the helper forwards to the launcher (set by whoever adds it).
    LuaHelperHooks hooks;
    // Forgets every static (layers, blur records and stack, caches); for a
    // fresh engine in tests.
    static void ResetStatics();

    // --- layers and sorting ---
    static void AddAllLayer(engine::GameObject* root, int layerCount);
    static engine::GameObject* GetLayerObject(int layer);
    static int LayerCount() { return static_cast<int>(_uiLayers.size()); }
    static void AddChild(int layer, engine::GameObject* prefab) { AddChildByIndex(layer, prefab, -1); }
    static void AddChildByIndex(int layer, engine::GameObject* prefab, int index) {
        AddChildByIndex_SetScale(layer, prefab, index, true);
    }
    static void AddChildByIndex_SetScale(int layer, engine::GameObject* prefab, int index, bool ResetScale);
    static void ResetSortOrderByLayer(int layer);
    static void ResetCanvasOrder(engine::Transform* trans, int parentSortOrder);
    static void SetLayerActive(int layer, bool active);
    static int32_t GetSortOrderByObj(engine::GameObject* obj);
    static void SetCanvasSortOrder(engine::GameObject* obj, int order);
    static void AddChild2(engine::Transform* parent, engine::GameObject* prefab);
    static engine::GameObject* CachePanel();
    // The TweenController of the first object named "ButtonTweenController"
    // (ignoring case) among the UI root and its descendants, inactive ones
    // included; cached, and looked up again once the cached one is gone.
    static TweenController* ButtonTweenController();

    // --- blur backgrounds ---
    // func runs once, without arguments, when the background shows.
    static void ShowBlur(int layer, engine::GameObject* prefab, bool includeUI, std::function<void()> func,
                         bool isGuideUI);
    static void HideBlur(engine::GameObject* prefab, bool isGuideUI);
    static void HideAllBlur();
    static void SetBlurLocalScale(float scale);
    static const std::vector<blurLayerInfo>& BlurInfoList() { return blurInfoList; }
    static blurInfo* BlurNormal() { return blurNormal; }

    // --- scenes ---
    static std::shared_ptr<engine::SceneOperation> LoadLevelASync(const std::string& name, bool isAdditive,
                                                                  engine::lua::LuaTable table,
                                                                  engine::lua::LuaFunction luaFunc, bool isActive);
    static std::shared_ptr<engine::SceneOperation> UnLoadLevelASync(const std::string& name,
                                                                    engine::lua::LuaTable table,
                                                                    engine::lua::LuaFunction luaFunc);
    static std::vector<engine::GameObject*> GetRootGameObjects(const std::string& sceneName);
    static bool IsStartScene(const std::string& name);

    // --- pointer tests (screen pixels) ---
    static bool IsPointerOverUIObject(float x, float y);
    static bool IsClickUIObject(float x, float y, const std::vector<engine::GameObject*>* exclusionList);
    static bool IsPointerOverUIObjectExpectElse(float x, float y, engine::GameObject* expectObj);
    static bool IsPointerOverUIObjectsExpectElse(float x, float y, const std::vector<engine::GameObject*>* expectObjs);
    // Raycasts performed by the pointer tests (an off-screen point needs none).
    static int RaycastCount() { return raycastCount_; }

    // --- forwarders and conversions ---
    static void RunLauncher();
    static void SetGameLogoutState(bool logout);
    static void OpenLaunchPanelOnLayer();
    static void DestroyLaunchPanel();
    static void SetupLaunchPanelVisible(bool visible);
    static void InitLanguage();
    static void ClearABUnit();
    static void RegistCamera(engine::Camera* camera);
    static void UnRegistCamera(engine::Camera* camera);
    static int32_t LongToInt(int64_t num) { return static_cast<int32_t>(static_cast<uint32_t>(num)); }
    static int32_t DayOfWeekToInt(int32_t ofWeek) { return ofWeek; }
    static engine::Vector3 ScreenToWorldPoint(engine::Vector3 point);
    // Plays the state on every layer of the animator from normalTime (a
    // fraction of its clip) and evaluates it at once; anything but a live
    // animator logs an error and does nothing.
    static void ForcePlayAnimatorState(engine::Object* animator, const std::string& aniName, float normalTime);
    static engine::GameObject* InitUI3DRoot();

    // --- properties ---
    static engine::GameObject* LoadObj();
    static engine::GameObject* UIRoot();
    static engine::GameObject* NameBoardRoot() { return _nameBoardRoot.get(); }
    static engine::Camera* UICamera();
    static engine::ui::RectTransform* CanvasRectTransform();
    static engine::Vector2 Resolution();
    static int32_t PackerType;

protected:
    void Awake() override;

private:
    static bool CheckLayer(int layer, const char* op);
    static void RefreshFollowers(engine::GameObject* go, bool includeInactive);
    // Puts the blur object directly under `dialog` on `layer`.
    static void PlaceBlurUnder(int layer, engine::GameObject* dialog);
    static void RaycastAt(float x, float y);
    static void ParkBlurUnderRoot();
    static void EnableMainCamera();

    static engine::Ref<LuaHelper> _instance;
    static std::vector<engine::Ref<engine::GameObject>> _uiLayers;
    static std::unique_ptr<blurInfo> _blurInfo;
    static std::unique_ptr<blurInfo> _blurInfoGuide;
    static blurInfo* blurNormal;
    static std::vector<blurLayerInfo> blurInfoList;
    static engine::Ref<engine::GameObject> cachePanel;
    static engine::Ref<engine::Component> _buttonTweenController;
    static engine::Ref<engine::GameObject> mUI3DRoot;
    static engine::Ref<engine::GameObject> _nameBoardRoot;
    static int raycastCount_;
};

}  // namespace vaskor::ui
