#pragma once
// Passes pointer events on to everything under the pointer: each press,
// release and click on this object is also run on every other object the
// event system's raycast hits at the pointer (on the object itself, not its
// parents). A click first passes a submit event, then the click.
//
// A pass never nests: an object that receives a passed event and carries a
// PassEvent of its own does not pass it again (it would reach itself and the
// same objects over and over).

#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class PassEvent : public engine::ui::UIBehaviour,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IPointerClickHandler {
    ENGINE_CLASS("Vaskor.PassEvent")
public:
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    template <class H, class Arg>
    void Pass(engine::ui::PointerEventData& e, void (H::*fn)(Arg&));

    std::vector<engine::ui::RaycastResult> hits_;
    static bool passing_;
};

}  // namespace vaskor::ui
