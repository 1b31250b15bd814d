/*
 * Turns the engine's UI events into calls of script functions held in one slot per kind of event.
 * Each event method first runs the event trigger's own handling, then fires one or two slots; Fire
 * packs the data and flags into an EventArgs, calls the slot's delegate and reports whether the
 * listener still exists, which decides whether a second slot runs. Drag events then go on to
 * receivers found among the ancestors, whatever the slots did. Registration fills a slot, and
 * destruction empties them all and releases the script references.
 */
#include "ui/events/UIEventListener.h"

#include "core/Logman.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::ui {

using core::Logman;
using engine::lua::LuaFunction;
using engine::lua::LuaTable;
using namespace engine::ui;

namespace {

// Indexed by Slot, so the names must stay in the enum's order; a wrong order would log a failure
// under another event's name.
constexpr const char* kSlotNames[UIEventListener::kSlotCount] = {
    "onClick", "onPointer", "onPointerDown", "onPointerUp", "onHover", "onPointerEnter", "onPointerExit",
    "onDrag", "onBeginDrag", "onDraging", "onEndDrag", "onDrop", "onMove", "onSelect", "onBeginSelect",
    "onUpdateSelected", "onDeselect", "onSubmit", "onCancel", "onScroll"};

// The nearest component implementing H on `from` or one of its ancestors.
template <class H>
engine::Component* FindUp(engine::Transform* from) {
    // The search includes the starting object and, within one object, takes the first match in
    // component order.
    for (engine::Transform* t = from; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (engine::IsAlive(c.get()) && dynamic_cast<H*>(c.get())) return c.get();
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- delegate

engine::lua::LuaRef UIEventListener::LuaEventDelegate::Call(const EventArgs& param) const {
    using namespace engine::lua;
    if (!func.IsAlive()) return {};
    lua_State* L = func.state();
    StackGuard guard(L);
    func.Push(L);
    // Nil holds the place of a missing table, so the arguments passed to ProtectedCall stay two
    // and the event array remains the second.
    if (self.IsAlive()) self.Push(L);
    else lua_pushnil(L);
    Stack<EventArgs>::Push(L, param);
    ProtectedCall(L, 2, 1);
    return LuaRef::FromStack(L, -1);
}

void UIEventListener::LuaEventDelegate::Dispose() {
    if (func.IsAlive()) func.Dispose();
    if (self.IsAlive()) self.Dispose();
}

// ---------------------------------------------------------------- slots

void UIEventListener::SetSlot(Slot s, LuaFunction func, LuaTable self) {
    if (!func.IsAlive()) {
        Logman::LogError("LuaFunction is null");
        return;
    }
    // The new pair is in place before the old one is disposed, so the slot is not left pointing at
    // released references.
    DelegatePtr old = std::move(slots_[s]);
    slots_[s] = std::make_shared<LuaEventDelegate>(std::move(func), std::move(self));
    if (old) old->Dispose();
}

void UIEventListener::AddOnDragListener(LuaTable t, LuaFunction f, bool scroll) {
    // The lookup runs before SetSlot checks the function, so receivers are found even when the
    // function is then rejected.
    if (scroll) FindDragHandlers();
    SetSlot(kOnDrag, std::move(f), std::move(t));
}

void UIEventListener::FindDragHandlers() {
    engine::GameObject* go = gameObject();
    engine::Transform* parent = go ? go->transform()->parent() : nullptr;
    if (!parent) return;
    // Starting at the parent keeps this listener, itself a drag handler, from becoming its own
    // receiver and passing each drag back to itself without end.
    if (!beginDrag_.get()) beginDrag_ = engine::Ref<engine::Component>(FindUp<IBeginDragHandler>(parent));
    if (!drag_.get()) drag_ = engine::Ref<engine::Component>(FindUp<IDragHandler>(parent));
    if (!endDrag_.get()) endDrag_ = engine::Ref<engine::Component>(FindUp<IEndDragHandler>(parent));
}

template <class... Flags>
bool UIEventListener::Fire(Slot s, const BaseEventData& e, Flags... flags) {
    // The event trigger's entries have already run and may have destroyed this listener.
    if (IsDestroyed()) return false;
    // A local share: a handler that refills or clears its own slot releases
    // the old pair only after this call.
    DelegatePtr d = slots_[s];
    // An empty slot counts as success, so an unset onPointer does not keep onPointerDown from
    // running.
    if (!d) return true;
    try {
        // The flags set the array length: no flag gives [data] with length 1, while true, false
        // gives [data, true, false] with length 3.
        d->Call(EventArgs::Of(e, flags...));
    } catch (const std::exception& ex) {
        Logman::LogError(std::string("UIEventListener.") + kSlotNames[s] + ": " + ex.what());
    }
    // A logged failure still returns true here, since only destruction stops the second slot.
    return !IsDestroyed();
}

template <class H>
void UIEventListener::PassOn(engine::Component* receiver, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!engine::IsAlive(receiver)) return;
    // The receiver is stored as a plain Component, so the handler interface is reached by a cast
    // across its bases.
    if (auto* h = dynamic_cast<H*>(receiver)) (h->*fn)(e);
}

// ---------------------------------------------------------------- events

void UIEventListener::OnPointerClick(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnPointerClick(e);
    Fire(kOnClick, e);
}

void UIEventListener::OnPointerDown(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnPointerDown(e);
    Fire(kOnPointer, e, true) && Fire(kOnPointerDown, e);
}

void UIEventListener::OnPointerUp(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnPointerUp(e);
    Fire(kOnPointer, e, false) && Fire(kOnPointerUp, e);
}

void UIEventListener::OnPointerEnter(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnPointerEnter(e);
    Fire(kOnHover, e, true) && Fire(kOnPointerEnter, e);
}

void UIEventListener::OnPointerExit(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnPointerExit(e);
    Fire(kOnHover, e, false) && Fire(kOnPointerExit, e);
}

void UIEventListener::OnBeginDrag(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnBeginDrag(e);
    engine::Ref<engine::Component> receiver = beginDrag_;  // this component may go meanwhile
    Fire(kOnDrag, e, true, true) && Fire(kOnBeginDrag, e);
    // Kept outside the && chain, so the enclosing scroll view still gets the event when a handler
    // has destroyed this listener.
    PassOn(receiver.get(), e, &IBeginDragHandler::OnBeginDrag);
}

void UIEventListener::OnDrag(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnDrag(e);
    engine::Ref<engine::Component> receiver = drag_;
    Fire(kOnDrag, e, true, false) && Fire(kOnDraging, e);
    PassOn(receiver.get(), e, &IDragHandler::OnDrag);
}

void UIEventListener::OnEndDrag(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnEndDrag(e);
    engine::Ref<engine::Component> receiver = endDrag_;
    Fire(kOnDrag, e, false, false) && Fire(kOnEndDrag, e);
    PassOn(receiver.get(), e, &IEndDragHandler::OnEndDrag);
}

void UIEventListener::OnDrop(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnDrop(e);
    Fire(kOnDrop, e);
}

void UIEventListener::OnMove(AxisEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnMove(e);
    Fire(kOnMove, e);
}

void UIEventListener::OnSelect(BaseEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnSelect(e);
    Fire(kOnSelect, e, true, true) && Fire(kOnBeginSelect, e, true, true);
}

void UIEventListener::OnUpdateSelected(BaseEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnUpdateSelected(e);
    Fire(kOnSelect, e, true, false) && Fire(kOnUpdateSelected, e);
}

void UIEventListener::OnDeselect(BaseEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnDeselect(e);
    Fire(kOnSelect, e, false, false) && Fire(kOnDeselect, e);
}

void UIEventListener::OnSubmit(BaseEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnSubmit(e);
    Fire(kOnSubmit, e, true);
}

void UIEventListener::OnCancel(BaseEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnCancel(e);
    Fire(kOnCancel, e, true);
}

void UIEventListener::OnScroll(PointerEventData& e) {
    const auto keep = KeepAlive();
    EventTrigger::OnScroll(e);
    Fire(kOnScroll, e);
}

// ---------------------------------------------------------------- lifecycle

void UIEventListener::Start() {
    // Start reads openScroll once; receivers wanted later come from AddOnDragListener with scroll
    // set or from FindDragHandlers.
    if (openScroll) FindDragHandlers();
}

void UIEventListener::OnDestroy() {
    for (DelegatePtr& d : slots_) {
        if (d) d->Dispose();
        d.reset();
    }
}

void UIEventListener::ApplySerializedFields(const nlohmann::json& j) {
    EventTrigger::ApplySerializedFields(j);
    fields::Read(j, "openScroll", openScroll);
}

}  // namespace vaskor::ui
