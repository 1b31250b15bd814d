#pragma once
// Drag callbacks a script sets on a panel: each is called with the panel's
// object and the pointer event data. The initialize-potential-drag callback
// is only stored; no event calls it. Scroll and select only log a line.

#include <functional>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class PanelEventListener : public engine::ui::UIBehaviour,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IEndDragHandler,
                           public engine::ui::IScrollHandler,
                           public engine::ui::ISelectHandler {
    ENGINE_CLASS("Vaskor.PanelEventListener")
public:
    using VoidDragDelegate = std::function<void(engine::GameObject* obj, engine::ui::PointerEventData data)>;

    VoidDragDelegate initializePotentialDragHandler;
    VoidDragDelegate beginDragHandler;
    VoidDragDelegate dragHandler;
    VoidDragDelegate endDragHandler;

    void OnBeginDrag(engine::ui::PointerEventData& e) override { Call(beginDragHandler, "beginDragHandler", e); }
    void OnDrag(engine::ui::PointerEventData& e) override { Call(dragHandler, "dragHandler", e); }
    void OnEndDrag(engine::ui::PointerEventData& e) override { Call(endDragHandler, "endDragHandler", e); }
    void OnScroll(engine::ui::PointerEventData& e) override;
    void OnSelect(engine::ui::BaseEventData& e) override;

protected:
    // Releases the callbacks (and the script functions they hold).
    void OnDestroy() override;

private:
    // A failing script callback is logged; the engine's dispatch goes on.
    void Call(const VoidDragDelegate& fn, const char* name, engine::ui::PointerEventData& e);
};

}  // namespace vaskor::ui
