#pragma once
// Event data and handler interfaces of the UI event system, and the helpers
// that run an event on an object's components.
//
// A handler is a component that implements one of the I...Handler
// interfaces. An event goes to every handler component on the target object
// that is enabled and active (plain components count as enabled), in
// component order. ExecuteHierarchy walks from the object up through its
// parents and stops at the first object that handled the event.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ScratchList.h"
#include "engine/Math.h"

namespace engine::ui {

class EventSystem;
class BaseRaycaster;
class Graphic;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
    virtual ~BaseEventData() = default;
};

struct AxisEventData : BaseEventData {
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

struct RaycastResult {
    Ref<GameObject> gameObject;
    BaseRaycaster* module = nullptr;
    Graphic* graphic = nullptr;
    float distance = 0;
    int index = 0;          // place in the sorted list
    int depth = 0;          // draw order inside its canvas (later draws on top)
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return gameObject.get() != nullptr; }
};

struct PointerEventData : BaseEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // the object that received the down event (or will get the click)
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;
    int clickCount = 0;
    double clickTime = 0;  // unscaled seconds of the last press
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

#define ENGINE_UI_HANDLER(Iface, Method, Data)                     \
    class Iface : public virtual IEventSystemHandler {             \
    public:                                                        \
        virtual void Method(Data& eventData) = 0;                  \
    };

ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
ENGINE_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
ENGINE_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
ENGINE_UI_HANDLER(IMoveHandler, OnMove, AxisEventData)
ENGINE_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
ENGINE_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)

#undef ENGINE_UI_HANDLER

namespace ExecuteEvents {

namespace detail {
inline bool ShouldSend(const Component* c) {
    if (!c || c->IsDestroyed() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) return false;
    return c->isEnabledComponent();
}
}  // namespace detail

template <class H>
bool CanHandle(const GameObject* go) {
    if (!IsAlive(go)) return false;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && detail::ShouldSend(c.get())) return true;
    return false;
}

// Runs the event on the object's own handlers; true when there was one.
template <class H, class D, class Arg>
bool Execute(GameObject* go, D& data, void (H::*fn)(Arg&)) {
    if (!IsAlive(go)) return false;
    // Each handler is held through the dispatch: one may destroy a later one
    // at once, which is then skipped instead of called after it was freed.
    ScratchList<std::shared_ptr<Component>> handlers;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && detail::ShouldSend(c.get())) handlers->push_back(c);
    for (auto& c : *handlers) {
        if (!detail::ShouldSend(c.get())) continue;
        (dynamic_cast<H*>(c.get())->*fn)(data);
    }
    return !handlers->empty();
}

// The first object from go up through its parents with a handler of H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = IsAlive(go) ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Runs the event on the first object up the chain that handles it; that object.
template <class H, class D, class Arg>
GameObject* ExecuteHierarchy(GameObject* go, D& data, void (H::*fn)(Arg&)) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, data, fn);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine::ui
