/*
 * Runs a panel's drag callbacks through one call that skips an unset callback and logs a
 * std::exception instead of letting it out; scroll and select write fixed log lines.
 */
#include "ui/events/PanelEventListener.h"

#include "core/Logman.h"

namespace vaskor::ui {

using core::Logman;

void PanelEventListener::Call(const VoidDragDelegate& fn, const char* name, engine::ui::PointerEventData& e) {
    if (!fn) return;
    const auto keep = weak_from_this().lock();  // the callback may destroy this component
    VoidDragDelegate local = fn;                // or replace the callback it runs in
    try {
        // The delegate takes the event data by value, so a callback's changes to it do not reach
        // the engine's event.
        local(gameObject(), e);
    } catch (const std::exception& ex) {
        Logman::LogError(std::string("PanelEventListener.") + name + ": " + ex.what());
    }
}

void PanelEventListener::OnDestroy() {
    initializePotentialDragHandler = nullptr;
    beginDragHandler = nullptr;
    dragHandler = nullptr;
    endDragHandler = nullptr;
}

void PanelEventListener::OnScroll(engine::ui::PointerEventData&) { Logman::Log("OnScroll"); }

void PanelEventListener::OnSelect(engine::ui::BaseEventData&) { Logman::Log("OnSelect"); }

}  // namespace vaskor::ui
