/*
 * Repeats a press, release or click on the other objects under the pointer, guarded by one static
 * flag that all instances share so that passes cannot nest.
 */
#include "ui/events/PassEvent.h"

#include "core/Logman.h"
#include "engine/ui/EventSystem.h"

namespace vaskor::ui {

using namespace engine::ui;

bool PassEvent::passing_ = false;

template <class H, class Arg>
void PassEvent::Pass(PointerEventData& e, void (H::*fn)(Arg&)) {
    EventSystem* es = EventSystem::current();
    if (!es || passing_) return;
    const auto keep = weak_from_this().lock();
    // The destructor lowers the flag even when a receiver throws; left up, it would block every
    // later pass.
    struct Passing {
        Passing() { passing_ = true; }
        ~Passing() { passing_ = false; }
    } passing;
    es->RaycastAll(e, hits_);
    // A copy: a receiver may raycast through another PassEvent's scratch.
    const std::vector<RaycastResult> hits = hits_;
    engine::GameObject* current = e.pointerCurrentRaycast.gameObject.get();
    for (const RaycastResult& r : hits) {
        engine::GameObject* go = r.gameObject.get();
        if (!go || go == current) continue;
        ExecuteEvents::Execute<H>(go, e, fn);
    }
}

void PassEvent::OnPointerDown(PointerEventData& e) { Pass(e, &IPointerDownHandler::OnPointerDown); }

void PassEvent::OnPointerUp(PointerEventData& e) { Pass(e, &IPointerUpHandler::OnPointerUp); }

void PassEvent::OnPointerClick(PointerEventData& e) {
    if (passing_) return;
    core::Logman::Log("******************I点击***********************");
    // Each Pass raycasts anew, so the click goes to what is under the pointer after the submit
    // handlers have run.
    Pass(e, &ISubmitHandler::OnSubmit);
    Pass(e, &IPointerClickHandler::OnPointerClick);
}

}  // namespace vaskor::ui
