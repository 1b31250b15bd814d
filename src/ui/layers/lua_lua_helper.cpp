// What scripts see of the UI layer helper: Vaskor.LuaHelper (eager), all
// static, and the scene operations it hands out (Engine.AsyncOperation,
// lazy, waitable with coroutine.waitop).

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/layers/LuaHelper.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

using namespace engine::lua;
using engine::GameObject;
using ObjList = std::optional<std::vector<GameObject*>>;

// Overloads share one script name and differ by argument count. The shorter form fills in what the
// script left out: guide false for ShowBlur and HideBlur, active true for LoadLevelASync, a null
// exclusion list for IsClickUIObject. Scripts bind to these names and argument orders, so changing
// either breaks their calls.
void RegisterLuaHelper(Registry& r) {
    // The wait test handed to Operation reads the same isDone as the property, so a coroutine
    // waiting on the operation and a script polling it agree on when it has finished.
    r.Class<engine::AsyncOperation>("Engine.AsyncOperation", RowKind::Lazy)
        .Property("isDone", [](const engine::AsyncOperation& op) { return op.isDone(); })
        .Property("progress", [](const engine::AsyncOperation& op) { return op.progress(); })
        .Operation([](const engine::AsyncOperation& op) { return op.isDone(); });
    // Names AsyncOperation as its base and adds no member of its own, so isDone, progress and the
    // wait test come from the row above.
    r.Class<engine::SceneOperation, engine::AsyncOperation>("Engine.SceneManagement.SceneOperation", RowKind::Lazy);

    using H = LuaHelper;
    // A panel a script puts on a layer is a panel that opened.
    auto opened = [](int layer, GameObject* p) {
        // The helper may not exist or may have no hook set, and a script may pass no panel. In
        // these cases just the notification is skipped; the helper call itself has already been
        // made.
        H* h = H::Instance();
        // Layer 3 is reported as the text "layer 3"; the index and scale arguments of the other
        // variants are not passed on.
        if (p && h && h->hooks.panelOpened) h->hooks.panelOpened(p, "layer " + std::to_string(layer));
    };
    auto b = r.Class<LuaHelper, engine::Object>("Vaskor.LuaHelper");
    // Layers and sorting.
    b.Method("AddAllLayer", [](GameObject* root, int n) { H::AddAllLayer(root, n); })
        .Method("GetLayerObject", [](int layer) { return H::GetLayerObject(layer); })
        .Method("AddChild",
                [opened](int layer, GameObject* p) {
                    // The panel is handed to the layer first and reported second, so the hook runs
                    // when the AddChild call has already returned.
                    H::AddChild(layer, p);
                    opened(layer, p);
                })
        .Method("AddChildByIndex",
                [opened](int layer, GameObject* p, int index) {
                    H::AddChildByIndex(layer, p, index);
                    opened(layer, p);
                })
        .Method("AddChildByIndex_SetScale",
                [opened](int layer, GameObject* p, int index, bool s) {
                    H::AddChildByIndex_SetScale(layer, p, index, s);
                    // Same report as the other layer variants; AddChild2 below takes a parent
                    // transform instead of a layer number and reports nothing.
                    opened(layer, p);
                })
        .Method("ResetSortOrderByLayer", [](int layer) { H::ResetSortOrderByLayer(layer); })
        .Method("ResetCanvasOrder", [](engine::Transform* t, int order) { H::ResetCanvasOrder(t, order); })
        .Method("SetLayerActive", [](int layer, bool active) { H::SetLayerActive(layer, active); })
        .Method("GetSortOrderByObj", [](GameObject* o) { return H::GetSortOrderByObj(o); })
        .Method("SetCanvasSortOrder", [](GameObject* o, int order) { H::SetCanvasSortOrder(o, order); })
        .Method("AddChild2", [](engine::Transform* parent, GameObject* p) { H::AddChild2(parent, p); });
    // Blur backgrounds. The script function is released after its one call
    // (or with the blur request when that never completes).
    auto showBlur = [](int layer, GameObject* p, bool includeUI, LuaFunction f, bool guide) {
        // Stays empty when the script passes no function, so ShowBlur gets an empty std::function
        // instead of one that wraps a dead reference.
        std::function<void()> call;
        if (f) {
            // std::function needs a copyable target, so the script function sits behind a shared
            // pointer. Copies of the callback then share one LuaFunction, and clearing it through
            // one copy clears it for the others too.
            call = [fn = std::make_shared<LuaFunction>(std::move(f))] {
                // The reference is emptied after the call, so a second invocation finds nothing to
                // call and does nothing.
                if (*fn) fn->Call();
                *fn = LuaFunction();
            };
        }
        H::ShowBlur(layer, p, includeUI, std::move(call), guide);
    };
    b.Method("ShowBlur", showBlur)
        .Method("ShowBlur", [showBlur](int layer, GameObject* p, bool includeUI, LuaFunction f) {
            showBlur(layer, p, includeUI, std::move(f), false);
        })
        .Method("HideBlur", [](GameObject* p, bool guide) { H::HideBlur(p, guide); })
        .Method("HideBlur", [](GameObject* p) { H::HideBlur(p, false); })
        .Method("HideAllBlur", [] { H::HideAllBlur(); })
        .Method("SetBlurLocalScale", [](float s) { H::SetBlurLocalScale(s); });
    // Scenes.
    b.Method("LoadLevelASync",
             [](const std::string& name, bool additive, LuaTable t, LuaFunction f, bool active) {
                 // The table and function are taken by value and moved on, so this lambda keeps no
                 // script reference of its own.
                 return H::LoadLevelASync(name, additive, std::move(t), std::move(f), active);
             })
        .Method("LoadLevelASync",
                [](const std::string& name, bool additive, LuaTable t, LuaFunction f) {
                    return H::LoadLevelASync(name, additive, std::move(t), std::move(f), true);
                })
        .Method("UnLoadLevelASync",
                [](const std::string& name, LuaTable t, LuaFunction f) {
                    return H::UnLoadLevelASync(name, std::move(t), std::move(f));
                })
        .Method("GetRootGameObjects", [](const std::string& name) { return H::GetRootGameObjects(name); })
        .Method("IsStartScene", [](const std::string& name) { return H::IsStartScene(name); });
    // Pointer tests.
    b.Method("IsPointerOverUIObject", [](float x, float y) { return H::IsPointerOverUIObject(x, y); })
        .Method("IsClickUIObject",
                [](float x, float y, ObjList ex) { return H::IsClickUIObject(x, y, ex ? &*ex : nullptr); })
        .Method("IsClickUIObject", [](float x, float y) { return H::IsClickUIObject(x, y, nullptr); })
        .Method("IsPointerOverUIObjectExpectElse",
                [](float x, float y, GameObject* o) { return H::IsPointerOverUIObjectExpectElse(x, y, o); })
        .Method("IsPointerOverUIObjectsExpectElse", [](float x, float y, ObjList objs) {
            // An absent list becomes a null pointer. Otherwise the pointer refers to this lambda's
            // own parameter, so it is valid just until the call returns and must not be kept.
            return H::IsPointerOverUIObjectsExpectElse(x, y, objs ? &*objs : nullptr);
        });
    // Forwarders and conversions.
    b.Method("RunLauncher", [] { H::RunLauncher(); })
        .Method("SetGameLogoutState", [](bool v) { H::SetGameLogoutState(v); })
        .Method("OpenLaunchPanelOnLayer", [] { H::OpenLaunchPanelOnLayer(); })
        .Method("DestroyLaunchPanel", [] { H::DestroyLaunchPanel(); })
        .Method("SetupLaunchPanelVisible", [](bool v) { H::SetupLaunchPanelVisible(v); })
        .Method("InitLanguage", [] { H::InitLanguage(); })
        .Method("ClearABUnit", [] { H::ClearABUnit(); })
        .Method("RegistCamera", [](engine::Camera* c) { H::RegistCamera(c); })
        .Method("UnRegistCamera", [](engine::Camera* c) { H::UnRegistCamera(c); })
        .Method("LongToInt", [](int64_t n) { return H::LongToInt(n); })
        .Method("DayOfWeekToInt", [](int32_t d) { return H::DayOfWeekToInt(d); })
        // The three world coordinates come back as out values.
        .Method("ScreenToWorldPoint",
                [](engine::Vector3 p, double& x, double& y, double& z) {
                    // Converted once and then split, so the three out values come from one and the
                    // same conversion.
                    engine::Vector3 w = H::ScreenToWorldPoint(p);
                    x = w.x;
                    y = w.y;
                    z = w.z;
                })
        .Method("ForcePlayAnimatorState", [](engine::Object* a, const std::string& name, float t) {
            H::ForcePlayAnimatorState(a, name, t);
        })
        .Method("InitUI3DRoot", [] { H::InitUI3DRoot(); });
    // Properties.
    b.Static("LoadObj", [] { return H::LoadObj(); })
        .Static("UIRoot", [] { return H::UIRoot(); })
        .Static("NameBoardRoot", [] { return H::NameBoardRoot(); })
        .Static("UICamera", [] { return H::UICamera(); })
        .Static("CanvasRectTransform", [] { return H::CanvasRectTransform(); })
        .Static("Resolution", [] { return H::Resolution(); })
        .Static("CachePanel", [] { return H::CachePanel(); })
        .Static("ButtonTweenController", [] { return H::ButtonTweenController(); })
        .StaticVariable("PackerType", &H::PackerType)
        .Field("fps", &LuaHelper::fps);
}

}  // namespace vaskor::ui
