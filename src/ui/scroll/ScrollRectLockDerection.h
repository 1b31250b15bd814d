#pragma once
// Locks a two-way scroll rect to the axis of a drag's first movement: once
// either normalised position has moved by more than 0.001 since the drag
// began, only vertical scrolling stays on when the horizontal one did not
// move, else only horizontal (a diagonal start locks horizontal). Both axes
// come back at the drag's end.

#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class ScrollRectLockDerection : public engine::ui::UIBehaviour,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IEndDragHandler {
    ENGINE_CLASS("Vaskor.ScrollRectLockDerection")
public:
    engine::Ref<engine::ui::ScrollRect> rect;
    bool isDrag = false;
    bool isChoose = false;
    float x = 0, y = 0;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnValueChanged(engine::Vector2 value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::ui::ListenerId listener_ = 0;
};

}  // namespace vaskor::ui
