/*
 * Puts screens into layers under the UI root and derives each screen's canvas order from its layer
 * and sibling index, keeps a blurred image beneath the newest dialog, and passes scene, camera and
 * launcher calls on to their managers. Nearly all state is static; the component instance supplies
 * the hooks, through which the UI root and the launcher are reached, and the frame-rate panel.
 * Awake must run before the hooks can be found, and AddAllLayer before a call that takes a layer
 * number. The blur code adds its image through the same path as a screen, so image and dialog are
 * sorted together. Cached objects sit in refs that test false once the object is gone, so they are
 * checked on use and fetched again.
 */
#include "ui/layers/LuaHelper.h"

#include <algorithm>
#include <cctype>

#include "content/AssetBundleManager.h"
#include "content/GameLoader.h"
#include "content/GameSceneManager.h"
#include "content/LanguageResources.h"
#include "core/CachePool.h"
#include "render/cameras/BlurManager.h"
#include "render/cameras/CameraManager.h"
#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/Screen.h"
#include "engine/animator/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "script/LuaCallbacker.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Canvas;
using engine::ui::GraphicRaycaster;
using engine::ui::RectTransform;

Ref<LuaHelper> LuaHelper::_instance;
// The index is the layer number. Only AddAllLayer fills the list; ResetStatics empties it.
std::vector<Ref<GameObject>> LuaHelper::_uiLayers;
std::unique_ptr<LuaHelper::blurInfo> LuaHelper::_blurInfo;
std::unique_ptr<LuaHelper::blurInfo> LuaHelper::_blurInfoGuide;
// Not an owner: points at the record in _blurInfo or _blurInfoGuide that was used last, or is
// null. It has to be set again whenever those records are replaced or reset.
LuaHelper::blurInfo* LuaHelper::blurNormal = nullptr;
std::vector<LuaHelper::blurLayerInfo> LuaHelper::blurInfoList;
Ref<GameObject> LuaHelper::cachePanel;
// Held as the base type because the header only forward-declares TweenController;
// ButtonTweenController() casts it back on use.
Ref<engine::Component> LuaHelper::_buttonTweenController;
Ref<GameObject> LuaHelper::mUI3DRoot;
Ref<GameObject> LuaHelper::_nameBoardRoot;
int32_t LuaHelper::PackerType = 0;
int LuaHelper::raycastCount_ = 0;

namespace {
// One result list for every pointer test (main thread only).
std::vector<engine::ui::RaycastResult>& UiRaycastResults() {
    // Callers get a reference to the one list, so the next RaycastAt overwrites what they read.
    // Hits must be used before another pointer test runs.
    static std::vector<engine::ui::RaycastResult> results;
    return results;
}

// Only logs; the calling forwarder then returns normally, so a script sees no failure beyond the
// console error.
void Missing(const char* what) {
    engine::Debug::LogError(std::string("[LuaHelper] not available in this build: ") + what);
}

// Anchors on the parent's corners with zero offsets make the rect follow the parent's size. Null
// is accepted because callers pass the result of a dynamic_cast.
void StretchFull(RectTransform* rt) {
    if (!rt) return;
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

bool Contains(const std::vector<GameObject*>& list, const GameObject* go) {
    return std::find(list.begin(), list.end(), go) != list.end();
}

// The object itself or its first descendant (inactive ones included, depth
// first) whose name equals `name` ignoring case.
GameObject* FindIgnoringCase(GameObject* go, std::string_view name) {
    if (!go) return nullptr;
    // The sizes are compared first because std::equal is given only the start of `name` and would
    // read past the end of a shorter one.
    const std::string& n = go->name();
    if (n.size() == name.size() &&
        std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
            // std::tolower is undefined for negative values, so bytes above 127 go through
            // unsigned char first.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
        return go;
    // Each child's whole subtree is searched before the next sibling, so a deep match under the
    // first child wins over a shallow one under the second.
    for (Transform* c : go->transform()->children())
        if (GameObject* g = FindIgnoringCase(c->gameObject(), name)) return g;
    return nullptr;
}
}  // namespace

// --- blur record ---

LuaHelper::blurInfo::blurInfo(GameObject* go) : gameObject(go) {
    // `go` must not be null; AddAllLayer builds a record only for an image it has found.
    _transform = Ref<Transform>(go->transform());
    // The raw image may be absent. The record then still works as a canvas and raycaster, which is
    // why each later use of rawImage is guarded.
    rawImage = Ref<engine::ui::RawImage>(go->GetComponent<engine::ui::RawImage>());
    if (rawImage) rawImage->set_enabled(true);
    auto* canvas = go->AddComponent<Canvas>();
    // Without the override the canvas would take its order from the parent canvas, and the order
    // ResetSortOrderByLayer assigns would have no effect.
    canvas->set_overrideSorting(true);
    _canvas = Ref<Canvas>(canvas);
    _graphicRaycaster = Ref<GraphicRaycaster>(go->AddComponent<GraphicRaycaster>());
    // A new record starts switched off, so the image neither shows nor takes clicks until ShowBlur
    // enables it.
    SetEnable(false);
}

void LuaHelper::blurInfo::SetEnable(bool enable) {
    enabled_ = enable;
    if (rawImage) rawImage->raycastTarget = enable;
    if (_canvas) _canvas->set_enabled(enable);
    if (_graphicRaycaster) _graphicRaycaster->set_enabled(enable);
}

// Changes only the alpha and keeps the tint. The raycast target is left alone, so an enabled
// record with alpha 0 is unseen but still a target for pointer tests.
void LuaHelper::blurInfo::SetAlpha(bool on) {
    if (!rawImage) return;
    engine::Color c = rawImage->color();
    c.a = on ? 1.0f : 0.0f;
    rawImage->set_color(c);
}

// --- component ---

void LuaHelper::Awake() { _instance = Ref<LuaHelper>(this); }

// Drops the references and records without destroying the game objects explicitly. blurNormal is
// cleared together with the two records it may point into, so it cannot dangle.
void LuaHelper::ResetStatics() {
    _instance = {};
    _uiLayers.clear();
    _blurInfo.reset();
    _blurInfoGuide.reset();
    blurNormal = nullptr;
    blurInfoList.clear();
    cachePanel = {};
    _buttonTweenController = {};
    mUI3DRoot = {};
    _nameBoardRoot = {};
    PackerType = 0;
    raycastCount_ = 0;
    UiRaycastResults().clear();
}

// Also refuses a layer whose object has since been destroyed, so after a true result
// GetLayerObject(layer) is not null. Before any layer is built LayerCount() is 0 and the message
// shows the range as 0..-1.
bool LuaHelper::CheckLayer(int layer, const char* op) {
    if (layer >= 0 && layer < LayerCount() && _uiLayers[static_cast<size_t>(layer)]) return true;
    engine::Debug::LogError(engine::FormatV("[LuaHelper] {0}: layer {1} is not a built layer (0..{2})", op, layer,
                                           LayerCount() - 1));
    return false;
}

// --- layers and sorting ---

void LuaHelper::AddAllLayer(GameObject* root, int layerCount) {
    if (!root) {
        engine::Debug::LogError("[LuaHelper] AddAllLayer: no UI root");
        return;
    }
    // Once per process: a relaunch reuses the layers. Layers that died with
    // their root (an engine restart) are built again.
    if (!_uiLayers.empty() && std::all_of(_uiLayers.begin(), _uiLayers.end(), [](auto& l) { return bool(l); })) return;
    _uiLayers.clear();
    // The entries name layers of the old set, so they go with it.
    blurInfoList.clear();
    for (int i = 0; i < layerCount; ++i) {
        GameObject* go = GameObject::Create(engine::FormatV("Layer{0}", i), std::make_shared<RectTransform>());
        // This is the engine layer of the object, copied from the root, and not the UI layer
        // number `i`.
        go->set_layer(root->layer());
        // Layers are parented in ascending order, so Layer0 comes first among them and higher
        // numbers follow as later siblings.
        go->transform()->SetParent(root->transform(), false);
        StretchFull(dynamic_cast<RectTransform*>(go->transform()));
        _uiLayers.emplace_back(go);
    }
    GameObject* blur = GameObject::Find("BlurImage");
    GameObject* guide = GameObject::Find("BlurImageGuide");
    if (blur) _blurInfo = std::make_unique<blurInfo>(blur);
    else engine::Debug::LogError("[LuaHelper] AddAllLayer: no \"BlurImage\" under the UI root");
    if (guide) _blurInfoGuide = std::make_unique<blurInfo>(guide);
    else engine::Debug::LogError("[LuaHelper] AddAllLayer: no \"BlurImageGuide\" under the UI root");
    // The normal record is the default until ShowBlur or HideBlur picks one by its isGuideUI
    // argument.
    blurNormal = _blurInfo.get();
    // Done after the loop because each new layer is appended behind the existing children, which
    // would leave the panel before the layers.
    if (LuaHelper* self = Instance(); self && self->fps) self->fps->transform()->SetAsLastSibling();
}

// Returns null for a number out of range and also for a layer whose object is gone. The callers
// here that dereference the result run CheckLayer first.
GameObject* LuaHelper::GetLayerObject(int layer) {
    if (layer < 0 || layer >= LayerCount()) return nullptr;
    return _uiLayers[static_cast<size_t>(layer)].get();
}

// Moves an existing object into the layer; despite the parameter name nothing is instantiated. An
// index of -1 means last, and other values go to SetSiblingIndex as they are.
void LuaHelper::AddChildByIndex_SetScale(int layer, GameObject* prefab, int index, bool ResetScale) {
    if (!prefab) return;
    if (!CheckLayer(layer, "AddChildByIndex")) return;
    // A child needs its own canvas to be sorted, since ResetSortOrderByLayer skips children
    // without one, and a raycaster for its graphics to receive pointer hits.
    if (!prefab->GetComponent<GraphicRaycaster>()) {
        if (!prefab->GetComponent<Canvas>()) prefab->AddComponent<Canvas>();
        prefab->AddComponent<GraphicRaycaster>();
    }
    Transform* t = prefab->transform();
    GameObject* layerObj = GetLayerObject(layer);
    prefab->set_layer(layerObj->layer());
    // Reset after re-parenting: a rect transform's local position follows
    // its new parent's rect.
    t->SetParent(layerObj->transform(), false);
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    if (ResetScale) t->SetLocalScale(Vector3::one());
    if (index == -1) t->SetAsLastSibling();
    else t->SetSiblingIndex(index);
    // The whole layer is sorted again because an insertion shifts the siblings behind it. A screen
    // pushed from index 0 to 1 in layer 0 goes from order 1 to 51.
    ResetSortOrderByLayer(layer);
}

// Gives each active child with a canvas the order that its position calls for. The child at index
// 3 of layer 2 gets 3 * 50 + 2 * 3000 + 1 = 6151.
void LuaHelper::ResetSortOrderByLayer(int layer) {
    if (!CheckLayer(layer, "ResetSortOrderByLayer")) return;
    Transform* lt = GetLayerObject(layer)->transform();
    const std::vector<Transform*> children = lt->children();  // followers may re-parent
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* go = children[i]->gameObject();
        Canvas* canvas = go->GetComponent<Canvas>();
        // Skipped children still count in `i`, so hiding a screen leaves a gap and does not move
        // the orders of the others. A screen activated later has no fresh order until the layer is
        // sorted again.
        if (!canvas || !go->activeSelf()) continue;
        canvas->set_overrideSorting(true);
        ResetCanvasOrder(children[i], static_cast<int>(i) * canvasSortOrderInterval + layer * uiLayercSortOrderInterval + 1);
    }
}

void LuaHelper::ResetCanvasOrder(Transform* trans, int parentSortOrder) {
    if (!trans) return;
    Canvas* canvas = trans->gameObject()->GetComponent<Canvas>();
    // An unchanged order ends here, so followers are told only about real changes. A follower
    // added later under a canvas that keeps its order is not refreshed by this call.
    if (!canvas || canvas->sortingOrder() == parentSortOrder) return;
    canvas->set_sortingOrder(parentSortOrder);
    RefreshFollowers(trans->gameObject(), false);
}

// Asks each sort-order follower below `go` to read its order again. With includeInactive false,
// inactive objects and disabled behaviours are left out; with true, both are refreshed as well.
void LuaHelper::RefreshFollowers(GameObject* go, bool includeInactive) {
    for (engine::Component* c : go->GetComponentsInChildren<engine::Component>(includeInactive)) {
        auto* f = dynamic_cast<ISortOrderFollower*>(c);
        if (!f) continue;
        if (!includeInactive) {
            auto* b = dynamic_cast<engine::Behaviour*>(c);
            if (b && !b->enabled()) continue;
        }
        f->ResetOrder();
    }
}

// Switching a layer on also turns on overrideSorting for the canvases below it that lack it,
// whether active or not. The layer object itself is left out. No order is computed here;
// ResetSortOrderByLayer does that.
void LuaHelper::SetLayerActive(int layer, bool active) {
    if (!CheckLayer(layer, "SetLayerActive")) return;
    GameObject* go = GetLayerObject(layer);
    go->SetActive(active);
    if (!active) return;
    for (Canvas* c : go->GetComponentsInChildren<Canvas>(true))
        if (c->gameObject() != go && !c->overrideSorting()) c->set_overrideSorting(true);
}

// Returns 0 both for a missing object or canvas and for a canvas whose order really is 0, so the
// result cannot tell these apart.
int32_t LuaHelper::GetSortOrderByObj(GameObject* obj) {
    if (!obj) return 0;
    Canvas* c = obj->GetComponent<Canvas>();
    return c ? c->sortingOrder() : 0;
}

// Sets an explicit order outside the layer formula, adding a canvas and raycaster where needed.
// For a direct child of a layer the value lasts only until ResetSortOrderByLayer next runs on that
// layer while the child is active.
void LuaHelper::SetCanvasSortOrder(GameObject* obj, int order) {
    if (!obj) return;
    const bool wasActive = obj->activeSelf();
    // The object is active while its canvas is changed and gets its own active state back
    // afterwards, so a hidden object ends up hidden.
    if (!wasActive) obj->SetActive(true);
    Canvas* c = obj->GetComponent<Canvas>();
    if (!c) c = obj->AddComponent<Canvas>();
    c->set_overrideSorting(true);
    c->set_sortingOrder(order);
    if (!obj->GetComponent<GraphicRaycaster>()) obj->AddComponent<GraphicRaycaster>();
    obj->SetActive(wasActive);
    // Inactive followers are included because the object may have just been hidden again; a search
    // of active ones only could miss them.
    RefreshFollowers(obj, true);
}

// Plain re-parenting with a reset transform, with no canvas and no sorting. With a null parent the
// object becomes a root and keeps its engine layer.
void LuaHelper::AddChild2(Transform* parent, GameObject* prefab) {
    if (!prefab) return;
    if (parent) prefab->set_layer(parent->gameObject()->layer());
    Transform* t = prefab->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(Vector3::one());
    if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->SetAnchoredPosition({0, 0});
}

// Created on first use and again once the cached panel is gone. As first sibling it comes before
// the layers in the root's child order.
GameObject* LuaHelper::CachePanel() {
    if (cachePanel) return cachePanel.get();
    GameObject* root = UIRoot();
    GameObject* go = GameObject::Create("CacheUIPanel", std::make_shared<RectTransform>());
    if (root) {
        go->set_layer(root->layer());
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetAsFirstSibling();
    }
    StretchFull(dynamic_cast<RectTransform*>(go->transform()));
    go->transform()->SetLocalScale(Vector3::one());
    cachePanel = Ref<GameObject>(go);
    return go;
}

TweenController* LuaHelper::ButtonTweenController() {
    // The cast of an empty or dead reference gives null, so a failed search is not remembered and
    // the next call looks again.
    if (auto* c = dynamic_cast<TweenController*>(_buttonTweenController.get())) return c;
    GameObject* go = FindIgnoringCase(UIRoot(), "ButtonTweenController");
    TweenController* c = go ? go->GetComponent<TweenController>() : nullptr;
    _buttonTweenController = Ref<engine::Component>(c);
    return c;
}

// --- blur backgrounds ---

void LuaHelper::PlaceBlurUnder(int layer, GameObject* dialog) {
    // blurNormal and its object must be valid: ShowBlur checks the record and selects it before
    // coming here, and HideBlur selects the record first too.
    GameObject* blur = blurNormal->gameObject.get();
    GameObject* layerObj = GetLayerObject(layer);
    // The blur takes the dialog's own index, which pushes the dialog one place up. Without a
    // dialog, -1 puts the blur last in the layer.
    int index = dialog ? std::max(0, dialog->transform()->GetSiblingIndex()) : -1;
    // Taking the blur out of the same layer below the dialog moves the
    // dialog down by one first.
    if (dialog && blur->transform()->parent() == layerObj->transform() &&
        blur->transform()->GetSiblingIndex() < index)
        --index;
    // Example within one layer: blur at 1, dialog at 3. The index drops to 2, so the blur lands at
    // 2 and the dialog stays at 3; with 3 the blur would end up over the dialog. The call also
    // resets the blur's scale to one and sorts the layer.
    AddChildByIndex_SetScale(layer, blur, index, true);
}

void LuaHelper::ShowBlur(int layer, GameObject* prefab, bool includeUI, std::function<void()> func, bool isGuideUI) {
    blurInfo* rec = isGuideUI ? _blurInfoGuide.get() : _blurInfo.get();
    if (!rec || !rec->gameObject) {
        engine::Debug::LogError("[LuaHelper] ShowBlur: no blur image (layers not built)");
        return;
    }
    if (!CheckLayer(layer, "ShowBlur")) return;
    blurNormal = rec;
    // Enabled but transparent: the image already acts as a raycast target while the blurred frame
    // is being made, yet shows no stale picture.
    rec->SetEnable(true);
    rec->SetAlpha(false);
    // The texture stays empty until the frame is ready or the previous entry's texture is copied
    // in. The entry is pushed before the test below, so n counts it and n - 2 is the dialog
    // underneath.
    blurInfoList.push_back({layer, Ref<GameObject>(prefab), {}});
    const size_t n = blurInfoList.size();
    if (n >= 2 && blurInfoList[n - 2].layer == layer) {
        // Over a blurred dialog of the same layer: the same blurred image.
        PlaceBlurUnder(layer, prefab);
        blurInfoList[n - 1].texture = blurInfoList[n - 2].texture;
        if (rec->rawImage) rec->rawImage->SetTexture(blurInfoList[n - 1].texture.get());
        rec->SetAlpha(true);
        // On this path the dialog is never hidden, and func runs before ShowBlur returns, without
        // waiting for a frame.
        if (func) {
            auto f = std::move(func);
            f();
        }
        return;
    }
    PlaceBlurUnder(layer, prefab);
    // Hidden after the blur is placed and until the frame arrives. The callback does not activate
    // it again itself; it leaves that to func.
    if (prefab) prefab->SetActive(false);
    GameObject* dialog = prefab;
    // Shared with the frame's callback: a blur that cannot be made runs it
    // here instead. Either way it runs once.
    auto pending = std::make_shared<std::function<void()>>(std::move(func));
    // The function is moved out and the slot cleared before the call, so a second or nested call
    // finds it empty and does nothing.
    auto runOnce = [](std::function<void()>& f) {
        if (!f) return;
        auto once = std::move(f);
        f = nullptr;
        once();
    };
    // The record is looked up again when the frame is ready: the layers
    // (and their records) may have been rebuilt meanwhile.
    auto callback = [isGuideUI, dialog, pending, runOnce] {
        blurInfo* rec = isGuideUI ? _blurInfoGuide.get() : _blurInfo.get();
        if (!rec) return;
        // The picture is read back from the raw image, where ShowBlur puts the texture that Blur
        // returns.
        engine::Object* shot = rec->rawImage ? rec->rawImage->texture.get() : nullptr;
        // Searched from the newest entry, so if the same dialog is listed twice the later one gets
        // the texture. `dialog` is only compared and never dereferenced, so it may have been
        // destroyed by now.
        for (auto it = blurInfoList.rbegin(); it != blurInfoList.rend(); ++it) {
            if (it->prefab.get() == dialog) {
                it->texture = Ref<engine::Object>(shot);
                break;
            }
        }
        rec->SetAlpha(true);
        runOnce(*pending);
    };
    engine::RenderTexture* tex = render::BlurManager::Instance()->Blur(1, 2, includeUI, std::move(callback));
    if (rec->rawImage) rec->rawImage->SetTexture(tex);
    if (!tex) {
        // No camera, no camera unit or no shader: the blurred frame never
        // comes, and with it neither the function that shows the dialog. The
        // dialog shows without the blur (the image stays transparent) rather
        // than stay hidden for good.
        engine::Debug::LogError(engine::FormatV("[LuaHelper] ShowBlur: no blurred background for {0}; shown without it",
                                                prefab ? prefab->name() : std::string()));
        if (prefab) prefab->SetActive(true);
        runOnce(*pending);
    }
}

// Removes the dialog's newest entry and then either moves the blur under the dialog that is now on
// top or puts it away.
void LuaHelper::HideBlur(GameObject* prefab, bool isGuideUI) {
    blurNormal = isGuideUI ? _blurInfoGuide.get() : _blurInfo.get();
    if (!blurNormal) return;
    // With at most one entry left nothing remains to show a blur for, so everything is cleared
    // whichever prefab was passed.
    if (blurInfoList.size() < 2) {
        HideAllBlur();
        return;
    }
    bool removed = false;
    for (size_t i = blurInfoList.size(); i-- > 0;) {
        if (blurInfoList[i].prefab.get() == prefab) {
            blurInfoList.erase(blurInfoList.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            break;
        }
    }
    // The list had at least two entries and lost one, so back() is valid below. The guide image
    // and an unlisted prefab skip this and are put away instead.
    if (!isGuideUI && removed) {
        const blurLayerInfo top = blurInfoList.back();
        if (CheckLayer(top.layer, "HideBlur")) PlaceBlurUnder(top.layer, top.prefab.get());
        // The uncovered dialog gets the texture stored in its own entry, so no new frame is
        // rendered.
        if (blurNormal->rawImage) blurNormal->rawImage->SetTexture(top.texture.get());
        blurNormal->SetEnable(static_cast<bool>(top.texture));
        return;
    }
    blurNormal->SetEnable(false);
    ParkBlurUnderRoot();
    EnableMainCamera();
}

// Clears the entries of both images but switches off and parks only the record blurNormal points
// to. HideBlur sets that pointer before calling this.
void LuaHelper::HideAllBlur() {
    if (blurNormal) blurNormal->SetEnable(false);
    blurInfoList.clear();
    ParkBlurUnderRoot();
    // Can yield null, in which case there is nothing to release.
    if (auto* bm = render::BlurManager::getInstance()) bm->Release();
    EnableMainCamera();
}

// Takes the image out of its layer so that it no longer occupies a sibling index there. Does
// nothing when the record, its object or the root is missing.
void LuaHelper::ParkBlurUnderRoot() {
    GameObject* root = UIRoot();
    if (!blurNormal || !blurNormal->gameObject || !root) return;
    blurNormal->gameObject->transform()->SetParent(root->transform(), false);
}

void LuaHelper::EnableMainCamera() {
    // Only the camera registered as main is switched on; without one the call has no effect.
    if (engine::Camera* main = render::CameraManager::Instance().Main()) main->set_enabled(true);
}

// Acts on the record used last. Placing the blur under a dialog resets the scale to one, so a
// custom scale must be set after ShowBlur or HideBlur.
void LuaHelper::SetBlurLocalScale(float scale) {
    if (blurNormal && blurNormal->gameObject)
        blurNormal->gameObject->transform()->SetLocalScale({scale, scale, scale});
}

// --- scenes ---

namespace {
// Packs the script table and function into a callback object taken from the cache pool. Init runs
// on each use, so an object served from the pool carries this call's values.
std::shared_ptr<script::LuaCallbacker> TakeCallbacker(engine::lua::LuaTable table, engine::lua::LuaFunction func) {
    auto cb = core::CachePool::Instance().GetCache<script::LuaCallbacker>();
    cb->Init(std::move(table), std::move(func));
    return cb;
}
}  // namespace

std::shared_ptr<engine::SceneOperation> LuaHelper::LoadLevelASync(const std::string& name, bool isAdditive,
                                                                  engine::lua::LuaTable table,
                                                                  engine::lua::LuaFunction luaFunc, bool isActive) {
    return content::GameSceneManager::Instance().LoadScene(
        name, isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single,
        TakeCallbacker(std::move(table), std::move(luaFunc)), isActive);
}

std::shared_ptr<engine::SceneOperation> LuaHelper::UnLoadLevelASync(const std::string& name,
                                                                    engine::lua::LuaTable table,
                                                                    engine::lua::LuaFunction luaFunc) {
    return content::GameSceneManager::Instance().UnloadScene(name, TakeCallbacker(std::move(table), std::move(luaFunc)));
}

std::vector<GameObject*> LuaHelper::GetRootGameObjects(const std::string& sceneName) {
    return content::GameSceneManager::Instance().GetRootGameObjects(sceneName);
}

bool LuaHelper::IsStartScene(const std::string& name) {
    // Scene paths are compared, not names: build index 0 is the first scene of the build, and the
    // given name is turned into its path first.
    return engine::SceneManager::GetScenePathByBuildIndex(0) == content::GameSceneManager::GetScenePathBySceneName(name);
}

// --- pointer tests ---

void LuaHelper::RaycastAt(float x, float y) {
    auto& results = UiRaycastResults();
    // Cleared before the event system check, so without an event system the list is empty and the
    // tests see no hit instead of the previous one's.
    results.clear();
    ++raycastCount_;
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    if (!es) return;
    engine::ui::PointerEventData data;
    data.position = Vector2{x, y};
    es->RaycastAll(data, results);
}

// A point off the screen counts as over UI and is answered without a raycast. The edges are
// inside: at a width of 1920, x = 1920 is still tested and x = 1921 returns true at once.
bool LuaHelper::IsPointerOverUIObject(float x, float y) {
    if (x < 0 || y < 0 || x > static_cast<float>(engine::Screen::width()) ||
        y > static_cast<float>(engine::Screen::height()))
        return true;
    RaycastAt(x, y);
    return !UiRaycastResults().empty();
}

// One excluded object anywhere among the hits makes the result false, even if other UI was hit
// too. A null list excludes nothing.
bool LuaHelper::IsClickUIObject(float x, float y, const std::vector<GameObject*>* exclusionList) {
    RaycastAt(x, y);
    const auto& results = UiRaycastResults();
    if (results.empty()) return false;
    if (exclusionList)
        for (const auto& r : results)
            if (Contains(*exclusionList, r.gameObject.get())) return false;
    return true;
}

// True when expectObj is among the hits at any depth; it need not be the topmost, and other
// objects may be hit as well.
bool LuaHelper::IsPointerOverUIObjectExpectElse(float x, float y, GameObject* expectObj) {
    if (!expectObj) return false;
    RaycastAt(x, y);
    for (const auto& r : UiRaycastResults())
        if (r.gameObject.get() == expectObj) return true;
    return false;
}

// The same test for a list: one listed object among the hits is enough. A null or empty list
// returns false without a raycast.
bool LuaHelper::IsPointerOverUIObjectsExpectElse(float x, float y, const std::vector<GameObject*>* expectObjs) {
    if (!expectObjs || expectObjs->empty()) return false;
    RaycastAt(x, y);
    for (const auto& r : UiRaycastResults())
        if (Contains(*expectObjs, r.gameObject.get())) return true;
    return false;
}

// --- forwarders ---

namespace {
// Without a live helper this returns a set of empty slots, so forwarders log through Missing
// instead of dereferencing null.
const LuaHelperHooks& Hooks() {
    static const LuaHelperHooks none;
    LuaHelper* helper = LuaHelper::Instance();
    return helper ? helper->hooks : none;
}
}  // namespace

void LuaHelper::RunLauncher() {
    const LuaHelperHooks& h = Hooks();
    if (h.runLauncher) h.runLauncher();
    else Missing("Launcher.Init");
}

void LuaHelper::SetGameLogoutState(bool logout) {
    const LuaHelperHooks& h = Hooks();
    if (h.setGameLogoutState) h.setGameLogoutState(logout);
    else Missing("Launcher.GameLogoutState");
}

void LuaHelper::OpenLaunchPanelOnLayer() {
    const LuaHelperHooks& h = Hooks();
    // Layer 7 is the last of the eight layers the header describes.
    if (h.openLaunchPanelOnLayer) h.openLaunchPanelOnLayer(7);
    else Missing("UiManager.OpenLaunchPanelOnLayer");
}

void LuaHelper::DestroyLaunchPanel() {
    const LuaHelperHooks& h = Hooks();
    if (h.destroyLaunchPanel) h.destroyLaunchPanel();
    else Missing("UiManager.CloseUIById");
}

void LuaHelper::SetupLaunchPanelVisible(bool visible) {
    const LuaHelperHooks& h = Hooks();
    if (h.setupLaunchPanelVisible) h.setupLaunchPanelVisible(visible);
    else Missing("UiManager.ShowUIById");
}

void LuaHelper::InitLanguage() {
    content::PrefabString::Instance().Init();
}

void LuaHelper::ClearABUnit() { content::AssetBundleManager::Instance().ClearABUnit(); }

void LuaHelper::RegistCamera(engine::Camera* camera) {
    // Scripts can register only the main camera this way; null is ignored.
    if (camera) render::CameraManager::Instance().RegistCamera(render::CameraManager::ECameraType::Main, camera);
}

void LuaHelper::UnRegistCamera(engine::Camera* camera) {
    if (camera) render::CameraManager::Instance().UnRegistCamera(render::CameraManager::ECameraType::Main, camera);
}

// Converts through the UI root's canvas camera, not the main camera. The zero vector returned on
// failure is also a possible result, so only the log tells them apart.
Vector3 LuaHelper::ScreenToWorldPoint(Vector3 point) {
    engine::Camera* cam = UICamera();
    if (!cam) {
        engine::Debug::LogError("[LuaHelper] ScreenToWorldPoint: the UI root's canvas has no camera");
        return Vector3::zero();
    }
    return cam->ScreenToWorldPoint(point);
}

void LuaHelper::ForcePlayAnimatorState(engine::Object* animator, const std::string& aniName, float normalTime) {
    auto* a = dynamic_cast<engine::Animator*>(animator);
    if (!engine::IsAlive(a)) {
        engine::Debug::LogError(engine::FormatV("[LuaHelper] ForcePlayAnimatorState {0}: no animator", aniName));
        return;
    }
    // Every layer, from the given point of the clip; evaluated now so that the
    // state (and its events at that time) shows in this frame.
    a->Play(aniName, -1, normalTime);
    a->Update(0);
}

// Loaded synchronously on first use and kept. A failed load is not cached, so the next call tries
// again.
GameObject* LuaHelper::InitUI3DRoot() {
    if (mUI3DRoot) return mUI3DRoot.get();
    engine::Debug::Log("Init UI3DRoot");
    content::GameLoader* loader = content::GameLoader::Instance();
    if (!loader) {
        Missing("GameLoader (3D UI canvas)");
        return nullptr;
    }
    auto* go = dynamic_cast<GameObject*>(loader->LoadAssetSync(std::string(k3DCanvasPrefab), {}, true, false));
    if (!go) return nullptr;
    // Detached first so that the object is a scene root when it is marked to survive scene loads.
    go->transform()->SetParent(nullptr, true);
    go->transform()->SetPosition(Vector3::zero());
    engine::DontDestroyOnLoad(go);
    mUI3DRoot = Ref<GameObject>(go);
    return go;
}

// --- properties ---

GameObject* LuaHelper::LoadObj() { return _instance ? _instance->gameObject() : nullptr; }

// Asked from the hook on each call and not cached, so a replaced root is picked up at once.
// Callers must handle null.
GameObject* LuaHelper::UIRoot() {
    const LuaHelperHooks& h = Hooks();
    return h.uiRoot ? h.uiRoot() : nullptr;
}

// Null when the root, its canvas or the canvas's world camera is missing.
engine::Camera* LuaHelper::UICamera() {
    GameObject* root = UIRoot();
    Canvas* c = root ? root->GetComponent<Canvas>() : nullptr;
    return c ? dynamic_cast<engine::Camera*>(c->worldCamera.get()) : nullptr;
}

RectTransform* LuaHelper::CanvasRectTransform() {
    GameObject* root = UIRoot();
    Canvas* c = root ? root->GetComponent<Canvas>() : nullptr;
    return c ? dynamic_cast<RectTransform*>(c->gameObject()->transform()) : nullptr;
}

// The scaler's design resolution, not the screen's pixel size; a default Vector2 when there is no
// root or scaler.
Vector2 LuaHelper::Resolution() {
    GameObject* root = UIRoot();
    auto* s = root ? root->GetComponent<engine::ui::CanvasScaler>() : nullptr;
    return s ? s->referenceResolution : Vector2{};
}

}  // namespace vaskor::ui
