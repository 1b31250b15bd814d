#pragma once
// The script side of an object's UI events: one script function per kind of
// event, each called as func(self, args) with one array of values (see
// EventArgs). The event trigger's own entries run first for every event;
// then the filled slots, in this order:
//
//   click            onClick [data]
//   pointer down     onPointer [data, true];        onPointerDown [data]
//   pointer up       onPointer [data, false];       onPointerUp [data]
//   pointer enter    onHover [data, true];          onPointerEnter [data]
//   pointer exit     onHover [data, false];         onPointerExit [data]
//   begin drag       onDrag [data, true, true];     onBeginDrag [data]   then beginDragHandler
//   drag             onDrag [data, true, false];    onDraging [data]     then dragHandler
//   end drag         onDrag [data, false, false];   onEndDrag [data]     then endDragHandler
//   drop             onDrop [data]
//   move             onMove [axis data]
//   select           onSelect [data, true, true];   onBeginSelect [data, true, true]
//   update selected  onSelect [data, true, false];  onUpdateSelected [data]
//   deselect         onSelect [data, false, false]; onDeselect [data]
//   submit           onSubmit [data, true]
//   cancel           onCancel [data, true]
//   scroll           onScroll [data]
//
// The drag receivers are the nearest begin-drag, drag and end-drag handlers
// on the parent or its ancestors (the enclosing scroll view): a list cell
// that listens to drags still scrolls its list. They are looked up at start
// when openScroll is set, or by AddOnDragListener(..., true).
//
// A handler that fails is logged with its traceback and the dispatch goes on
// (the other slots, the drag pass-on, the engine's other handlers). A
// listener destroyed by one of its handlers calls no further slot.

#include <array>
#include <memory>

#include "engine/lua/Lua.h"
#include "engine/ui/EventTrigger.h"
#include "ui/events/EventArgs.h"

namespace vaskor::ui {

class UIEventListener : public engine::ui::EventTrigger {
    ENGINE_CLASS("Vaskor.UIEventListener")
public:
    // A script function with the table passed back to it first.
    class LuaEventDelegate {
    public:
        LuaEventDelegate(engine::lua::LuaFunction f, engine::lua::LuaTable s) : func(std::move(f)), self(std::move(s)) {}
        // func(self, param) (self nil without a table); the first result, an
        // empty reference when there is none or the function is released.
        // A script error comes back as engine::lua::LuaException.
        engine::lua::LuaRef Call(const EventArgs& param) const;
        void Dispose();

        engine::lua::LuaFunction func;
        engine::lua::LuaTable self;
    };
    using DelegatePtr = std::shared_ptr<LuaEventDelegate>;

    enum Slot {
        kOnClick, kOnPointer, kOnPointerDown, kOnPointerUp, kOnHover, kOnPointerEnter, kOnPointerExit, kOnDrag,
        kOnBeginDrag, kOnDraging, kOnEndDrag, kOnDrop, kOnMove, kOnSelect, kOnBeginSelect, kOnUpdateSelected,
        kOnDeselect, kOnSubmit, kOnCancel, kOnScroll, kSlotCount
    };

    bool openScroll = false;

    // The slot's delegate, or nullptr when empty.
    LuaEventDelegate* slot(Slot s) const { return slots_[s].get(); }
    // Fills a slot; a missing or released function logs "LuaFunction is
    // null" and leaves the slot as it was.
    void SetSlot(Slot s, engine::lua::LuaFunction func, engine::lua::LuaTable self);

    // Registration, in each method's own argument order.
    void AddOnClickListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnClick, std::move(f), std::move(t)); }
    void AddOnPressListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnPointer, std::move(f), std::move(t)); }
    void AddDownListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnPointerDown, std::move(f), std::move(t)); }
    void AddUpListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnPointerUp, std::move(f), std::move(t)); }
    void AddOnHoverListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnHover, std::move(f), std::move(t)); }
    void AddEnterListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnPointerEnter, std::move(f), std::move(t)); }
    void AddExitListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnPointerExit, std::move(f), std::move(t)); }
    void AddOnDragListener(engine::lua::LuaTable t, engine::lua::LuaFunction f, bool scroll = false);
    void AddBeginDragListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnBeginDrag, std::move(f), std::move(t)); }
    void AddDragListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnDraging, std::move(f), std::move(t)); }
    void AddEndDragListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnEndDrag, std::move(f), std::move(t)); }
    void AddOnDropListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnDrop, std::move(f), std::move(t)); }
    void AddOnMoveListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnMove, std::move(f), std::move(t)); }
    void AddOnSelectListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnSelect, std::move(f), std::move(t)); }
    void AddSelectListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnBeginSelect, std::move(f), std::move(t)); }
    void AddUpdateSelectedListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnUpdateSelected, std::move(f), std::move(t)); }
    void AddDeselectListener(engine::lua::LuaFunction f, engine::lua::LuaTable t) { SetSlot(kOnDeselect, std::move(f), std::move(t)); }
    void AddOnSubmitListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnSubmit, std::move(f), std::move(t)); }
    void AddOnCancelListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnCancel, std::move(f), std::move(t)); }
    void AddOnScrollListener(engine::lua::LuaTable t, engine::lua::LuaFunction f) { SetSlot(kOnScroll, std::move(f), std::move(t)); }

    // Looks up every drag receiver that is still empty.
    void FindDragHandlers();
    engine::Component* beginDragHandler() const { return beginDrag_.get(); }
    engine::Component* dragHandler() const { return drag_.get(); }
    engine::Component* endDragHandler() const { return endDrag_.get(); }

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnDrop(engine::ui::PointerEventData& e) override;
    void OnMove(engine::ui::AxisEventData& e) override;
    void OnSelect(engine::ui::BaseEventData& e) override;
    void OnUpdateSelected(engine::ui::BaseEventData& e) override;
    void OnDeselect(engine::ui::BaseEventData& e) override;
    void OnSubmit(engine::ui::BaseEventData& e) override;
    void OnCancel(engine::ui::BaseEventData& e) override;
    void OnScroll(engine::ui::PointerEventData& e) override;

    // Fields: "enabled", "openScroll".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Held through an event: a handler may destroy this component at once.
    std::shared_ptr<engine::Object> KeepAlive() { return weak_from_this().lock(); }
    // Calls the slot, when filled, with the event data and the flags; false
    // when the listener was destroyed meanwhile (the caller stops calling).
    template <class... Flags>
    bool Fire(Slot s, const engine::ui::BaseEventData& e, Flags... flags);
    // Passes a drag event on to a receiver that is still there.
    template <class H>
    static void PassOn(engine::Component* receiver, engine::ui::PointerEventData& e,
                       void (H::*fn)(engine::ui::PointerEventData&));

    std::array<DelegatePtr, kSlotCount> slots_;
    engine::Ref<engine::Component> beginDrag_, drag_, endDrag_;
};

}  // namespace vaskor::ui
