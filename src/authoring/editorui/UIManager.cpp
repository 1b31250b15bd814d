/*
 * Turns bus events into window operations. Init finds the canvas nodes, sets the default loader
 * and subscribes; after that the handlers pass events on to Open, Close and CloseAll. The panels
 * map ties these together: Open reuses a window it finds there, Close leaves the entry so that the
 * hidden window can come back, and CloseAll empties the map.
 */
#include "authoring/editorui/UIManager.h"

#include "authoring/EventManager.h"
#include "authoring/LoaderManager.h"
#include "core/Log.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"

namespace vaskor::tools {

namespace {
// A null parent gives null, so a missing canvas leaves both roots empty. The cast also turns down
// a child that is not a RectTransform.
engine::ui::RectTransform* ChildRect(engine::ui::RectTransform* parent, std::string_view name) {
    engine::Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? dynamic_cast<engine::ui::RectTransform*>(t) : nullptr;
}
}  // namespace

void UIManager::Init() {
    if (engine::GameObject* go = engine::GameObject::Find("Canvas"))
        canvas = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(go));
    uiRoot = engine::Ref<engine::ui::RectTransform>(ChildRect(canvas.get(), "UIRoot"));
    uiHide = engine::Ref<engine::ui::RectTransform>(ChildRect(canvas.get(), "UIHide"));
    if (!canvas || !uiRoot || !uiHide)
        core::Log::e("com.vaskor.tools.UIManager: no \"Canvas\" with \"UIRoot\" and \"UIHide\"; windows open at the scene's root");
    // This overwrites a loader set earlier, so set_loader has a lasting effect only after Init.
    loader_ = [](std::string_view path) { return LoaderManager::Load<engine::Object>(path); };
    // The bus keeps the manager alive for its listeners.
    auto self = Shared();
    EventManager::I().AddListener(Events::UI_OPEN, [self](IEvent* e) { self->OnOpenUI(e); });
    EventManager::I().AddListener(Events::UI_CLOSE, [self](IEvent* e) { self->OnCloseUI(e); });
    EventManager::I().AddListener(Events::UI_CLOSE_ALL, [self](IEvent* e) { self->OnCloseAllUI(e); });
    panels.clear();
}

void UIManager::set_loader(TemplateLoader loader) { loader_ = std::move(loader); }

void UIManager::OnOpenUI(IEvent* ievt) {
    if (auto* e = dynamic_cast<UIEvent*>(ievt)) Open(*e);
}

void UIManager::OnCloseUI(IEvent* ievt) {
    if (auto* e = dynamic_cast<UIEvent*>(ievt)) Close(e->name);
}

void UIManager::OnCloseAllUI(IEvent*) { CloseAll(); }

// The map's std::less<> lets a string_view be looked up without building a string.
UIBase* UIManager::Get(std::string_view name) const {
    auto it = panels.find(name);
    return it == panels.end() ? nullptr : it->second.get();
}

void UIManager::Open(const UIEvent& e) {
    const engine::Vector2 at{e.pos.x, e.pos.y};
    if (UIBase* window = Get(e.name)) {
        window->transform()->SetParent(uiRoot.get(), false);
        if (auto* rt = engine::ui::GetRectTransform(window->gameObject())) rt->SetAnchoredPosition(at);
        window->Init(e.obj);
        return;
    }
    // A window destroyed behind the manager's back is forgotten and made again.
    panels.erase(e.name);
    std::string path;
    path.reserve(UI_ROOT_PATH.size() + e.name.size() + UI_EXTENSION.size());
    // The name SaveMapDataWindow gives
    // "Assets/Tools/AdventureMapEditor/Prefabs/SaveMapDataWindow.prefab".
    path.append(UI_ROOT_PATH).append(e.name).append(UI_EXTENSION);
    engine::Object* tmpl = loader_ ? loader_(path) : nullptr;
    if (!tmpl) return;
    auto* go = dynamic_cast<engine::GameObject*>(engine::Instantiate(tmpl, uiRoot.get()));
    if (!go) return;
    engine::Transform* t = go->transform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion::identity());
    if (auto* rt = engine::ui::GetRectTransform(go)) rt->SetAnchoredPosition(at);
    auto* window = go->GetComponent<UIBase>();
    if (!window) {
        core::Log::e(std::string(kNoUIBaseError) + e.name);
        return;
    }
    window->Init(e.obj);
    // emplace does not overwrite an existing key; the erase above is what lets a remade window
    // take its name again.
    panels.emplace(e.name, engine::Ref<UIBase>(window));
}

void UIManager::Close(std::string_view name) {
    if (UIBase* window = Get(name)) window->transform()->SetParent(uiHide.get(), false);
}

void UIManager::CloseAll() {
    // Forgotten windows are destroyed: a hidden copy per close-all would pile
    // up under "UIHide" with every pan of the view.
    auto forgotten = std::move(panels);
    // A moved-from map is valid but not guaranteed to be empty. With the old entries in a local, a
    // Dispose that opens or closes windows does not disturb the loop.
    panels.clear();
    for (auto& [name, window] : forgotten) {
        if (!window) continue;
        window->transform()->SetParent(uiHide.get(), false);
        window->Dispose();
        engine::Object::Destroy(window->gameObject());
    }
}

}  // namespace vaskor::tools
