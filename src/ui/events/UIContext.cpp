/*
 * Stores values in a component on the object itself: attaching finds or adds that component,
 * reading only looks it up, so a read never creates one and a dead object is ignored or yields
 * nullptr.
 */
#include "ui/events/UIContext.h"

#include "engine/GameObject.h"

namespace vaskor::ui {

UIContext* UIContext::Of(engine::GameObject* go) {
    return engine::IsAlive(go) ? go->GetComponent<UIContext>() : nullptr;
}

void UIContext::Attach(engine::GameObject* go, std::any value) {
    if (!engine::IsAlive(go)) return;
    UIContext* c = Of(go);
    if (!c) c = go->AddComponent<UIContext>();
    c->context = std::move(value);
}

void UIContext::Attach(engine::GameObject* go, const std::string& name, std::any value) {
    if (!engine::IsAlive(go)) return;
    UIContext* c = Of(go);
    if (!c) c = go->AddComponent<UIContext>();
    if (!c->pairs) c->pairs = std::make_unique<std::map<std::string, std::any>>();
    (*c->pairs)[name] = std::move(value);
}

void UIContext::Dettach(engine::GameObject* go) {
    if (UIContext* c = Of(go)) engine::Object::DestroyImmediate(c);
}

// With only named values attached this returns a pointer to an empty std::any, not nullptr; the
// typed Get turns both into no value.
const std::any* UIContext::Get(engine::GameObject* go) {
    UIContext* c = Of(go);
    return c ? &c->context : nullptr;
}

const std::any* UIContext::Find(engine::GameObject* go, const std::string& name) {
    UIContext* c = Of(go);
    if (!c || !c->pairs) return nullptr;
    auto it = c->pairs->find(name);
    return it == c->pairs->end() ? nullptr : &it->second;
}

}  // namespace vaskor::ui
