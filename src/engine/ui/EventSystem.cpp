/*
 * Turns pointer positions and navigation commands into handler calls on UI objects. Enabled
 * raycasters and event systems list themselves in two shared lists. A pointer call raycasts
 * through all active raycasters, sorts the hits topmost first, and lets the first hit drive hover,
 * press, click, drag and drop. What must last between calls stays in one PointerEventData per
 * pointer id, so a drag or click needs PointerDown first, then moves, then PointerUp. Navigation
 * commands go to the selected object instead.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRegistry.h"

namespace engine::ui {

namespace {
std::vector<BaseRaycaster*>& Raycasters() {
    static std::vector<BaseRaycaster*> r;
    return r;
}
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// Sibling indices from the root down; comparing two paths gives draw order.
void PathOf(const Transform* t, std::vector<int>& out) {
    out.clear();
    // The topmost object adds no index of its own: the third child of its first child gives {0,
    // 2}.
    for (; t && t->parent(); t = t->parent()) out.push_back(t->GetSiblingIndex());
    std::reverse(out.begin(), out.end());
}

// While the engine is not running the clock stands at 0, so presses made then are 0 seconds apart
// for the click count.
double Now() { return Engine::IsRunning() ? Time::unscaledTime() : 0.0; }
}  // namespace

// ---------------------------------------------------------------- raycasters

const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return Raycasters(); }
void BaseRaycaster::OnEnable() { Raycasters().push_back(this); }
void BaseRaycaster::OnDisable() { std::erase(Raycasters(), this); }

// Disabled canvases on the object are passed over; null when no enabled one is left.
Canvas* GraphicRaycaster::canvas() const {
    for (Canvas* c : gameObject()->GetComponents<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}

// Appends hits to out in draw order without clearing or sorting it; RaycastAll does both for all
// raycasters together.
void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) {
    Canvas* cv = canvas();
    if (!cv || !cv->isActiveAndEnabled()) return;
    const Camera* cam = EventCamera(cv);
    // A world-space canvas can be hit only through a camera.
    if (cv->renderMode() == RenderMode::WorldSpace && !cam) return;
    // Graphics facing away from the viewer are skipped when asked to.
    const Vector3 viewDir = cam ? cam->transform()->forward() : Vector3{0, 0, 1};
    const Vector2 sp = data.position;
    const int layer = cv->effectiveSortingLayerValue();
    const int order = cv->effectiveSortingOrder();
    // Pre-order walk of the canvas's own subtree; a child object with an
    // enabled canvas of its own starts another canvas and is skipped.
    int depth = 0;
    // The stack is a member, so its memory is reused between raycasts, and one raycaster must not
    // start a second walk during its first.
    stack_.clear();
    stack_.push_back(cv->transform());
    while (!stack_.empty()) {
        Transform* t = stack_.back();
        stack_.pop_back();
        GameObject* go = t->gameObject();
        // An inactive object drops its whole subtree. Its own flag is enough, because the canvas
        // was found active and the walk only goes down from there.
        if (!go->activeSelf()) continue;
        const registry::ObjectEntry* entry = registry::Find(go);
        if (entry) {
            // The canvas's own object is exempt, or the walk would end at its first step.
            if (t != cv->transform() && entry->canvases > 0) continue;  // another canvas's subtree
            for (Graphic* g : entry->graphics) {
                // Counted before the filters, so depth is the place among all graphics walked: if
                // the second of three is no raycast target, the hits have depths 0 and 2.
                const int d = depth++;
                if (!g->raycastTarget || !g->Raycast(sp)) continue;
                // A graphic turned 180 degrees about y, seen without a camera, gives a dot product
                // of -1 and is skipped; one seen exactly edge-on gives 0 and stays.
                if (ignoreReversedGraphics && Vector3::Dot(viewDir, g->transform()->forward()) < 0) continue;
                RaycastResult r;
                r.gameObject = Ref<GameObject>(go);
                r.module = this;
                r.graphic = g;
                r.depth = d;
                // Distance is measured along the view direction, not in a straight line, and stays
                // 0 without a camera.
                if (cam) r.distance = Vector3::Dot(g->transform()->position() - cam->transform()->position(), viewDir);
                r.sortingLayer = layer;
                r.sortingOrder = order;
                r.screenPosition = sp;
                out.push_back(r);
            }
        }
        const auto& kids = t->children();
        // Pushed last to first, so that the first child is popped and numbered first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack_.push_back(*it);
    }
}

void GraphicRaycaster::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "ignoreReversedGraphics", ignoreReversedGraphics);
}

// Sort order for hits, true when a lies on top of b. Sorting layer decides first, then sorting
// order. Within one raycaster depth decides; between raycasters the root canvas enabled later
// wins, and under one root the place in the hierarchy does.
bool DrawnAbove(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.module == b.module) return a.depth > b.depth;
    // From here on a module has to be a GraphicRaycaster or null.
    Canvas* ca = a.module ? static_cast<GraphicRaycaster*>(a.module)->canvas() : nullptr;
    Canvas* cb = b.module ? static_cast<GraphicRaycaster*>(b.module)->canvas() : nullptr;
    Canvas* ra = ca ? ca->rootCanvas() : nullptr;
    Canvas* rb = cb ? cb->rootCanvas() : nullptr;
    if (ra != rb) return (ra ? ra->renderOrder() : 0) > (rb ? rb->renderOrder() : 0);
    GameObject* ga = a.gameObject.get();
    GameObject* gb = b.gameObject.get();
    // Hits whose object is gone go behind those that still have one.
    if (!ga || !gb) return ga != nullptr;
    if (ga == gb) return a.depth > b.depth;
    // The buffers are kept per thread so that a sort does not allocate for each comparison. With a
    // at {0, 2} and b at {0, 1, 5}, b's path is the smaller one, so a is on top.
    thread_local std::vector<int> pa, pb;
    PathOf(ga->transform(), pa);
    PathOf(gb->transform(), pb);
    // Pre-order: an ancestor draws before its descendants, earlier siblings first.
    return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

// ---------------------------------------------------------------- event system

EventSystem* EventSystem::current() {
    // The system enabled first is the current one; when it is disabled, the next in line takes
    // over.
    auto& s = Systems();
    return s.empty() ? nullptr : s.front();
}

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    // Release the pointers' objects; a new enable starts clean.
    pointers_.clear();
    // Cleared directly, so the selected object gets no OnDeselect here.
    selected_.reset();
}

void EventSystem::Update() {
    // Only the current system sends the per-frame event, so several enabled systems do not each
    // send it.
    if (current() != this) return;
    if (GameObject* sel = selected_.get()) {
        BaseEventData d;
        d.eventSystem = this;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, d, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) return;  // a select handler selecting again is ignored, as the engine does
    if (go == selected_.get()) return;
    selecting_ = true;
    BaseEventData d;
    d.eventSystem = this;
    // OnDeselect runs while selected_ still names the old object, OnSelect once it names the new
    // one. A null go only deselects.
    if (GameObject* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, d, &IDeselectHandler::OnDeselect);
    selected_ = Ref<GameObject>(go);
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, d, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) {
    out.clear();
    Canvas::ForceUpdateCanvases();
    const auto list = BaseRaycaster::All();  // copy: a raycast may not, but listeners could, change it
    for (BaseRaycaster* r : list)
        if (IsAlive(r) && r->isActiveAndEnabled()) r->Raycast(data, out);
    // Hits that compare equal keep the order in which their raycasters were enabled.
    std::stable_sort(out.begin(), out.end(), DrawnAbove);
    for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    // Uses throwaway event data, so asking about a point leaves the hover and press state of real
    // pointers alone.
    PointerEventData d;
    d.eventSystem = this;
    d.position = screenPoint;
    RaycastAll(d, results_);
    return !results_.empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Answers from the last hover update without a new raycast; an id that has sent nothing yet
    // gives false.
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter.get() != nullptr;
}

PointerEventData& EventSystem::Pointer(int pointerId) {
    // The first use of an id creates its state, which then lasts until the system is disabled.
    auto [it, fresh] = pointers_.try_emplace(pointerId);
    if (fresh) {
        it->second.pointerId = pointerId;
        it->second.eventSystem = this;
    }
    return it->second;
}

void EventSystem::RaycastPointer(PointerEventData& p) {
    RaycastAll(p, results_);
    // With no hit the result is a default one whose object is null, which callers read as nothing
    // under the pointer.
    p.pointerCurrentRaycast = results_.empty() ? RaycastResult{} : results_.front();
}

// Moves the hover from the last entered object to newEnter, sending exits from the old object
// upwards and then enters from the new one upwards. Null means that the pointer is over nothing,
// and everything hovered gets its exit.
void EventSystem::UpdateHover(PointerEventData& p, GameObject* newEnter) {
    GameObject* old = p.pointerEnter.get();
    if (!newEnter || !old) {
        // Iterates over a copy, because an exit handler may lead to changes in p.hovered.
        auto hovered = p.hovered;
        for (auto& h : hovered)
            if (GameObject* g = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(g, p, &IPointerExitHandler::OnPointerExit);
        p.hovered.clear();
        if (!newEnter) {
            p.pointerEnter.reset();
            return;
        }
    }
    if (old == newEnter && old) return;
    // The deepest common ancestor keeps its hover; below it, old objects get
    // exit and new ones get enter.
    Transform* common = nullptr;
    // From button A to button B in one panel, the panel is the common ancestor: A gets exit, B
    // gets enter and the panel hears nothing. From a button to its child label, only the label
    // gets enter. Without a common ancestor both chains run up to their roots.
    if (old) {
        for (Transform* t = old->transform(); t && !common; t = t->parent())
            if (newEnter->transform()->IsChildOf(t)) common = t;
        for (Transform* t = old->transform(); t && t != common; t = t->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), p, &IPointerExitHandler::OnPointerExit);
            std::erase_if(p.hovered, [t](const Ref<GameObject>& h) { return h.get() == t->gameObject(); });
        }
    }
    p.pointerEnter = Ref<GameObject>(newEnter);
    for (Transform* t = newEnter->transform(); t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), p, &IPointerEnterHandler::OnPointerEnter);
        p.hovered.emplace_back(t->gameObject());
    }
}

void EventSystem::PointerDown(Vector2 pos, int pointerId, InputButton button) {
    PointerEventData& p = Pointer(pointerId);
    p.delta = pos - p.position;
    p.position = pos;
    p.button = button;
    p.used = false;
    RaycastPointer(p);
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    UpdateHover(p, over);

    p.pressed = true;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    // Reset before any press handler runs, so a handler that switches the threshold off, such as
    // OnInitializePotentialDrag, does so for this press only.
    p.useDragThreshold = true;
    p.pressPosition = pos;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // A press outside the selected object's select handler clears the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);

    // The nearest down handler becomes the press target. Failing that, the nearest click handler
    // does, so an object that handles only clicks can still be clicked.
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, p, &IPointerDownHandler::OnPointerDown);
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const double now = Now();
    if (press && press == p.lastPress.get()) {
        // The gap is measured from the previous press on the same target. With multiClickTime at
        // 0.3, presses at 1.0, 1.2 and 2.0 seconds count 1, 2 and 1.
        p.clickCount = (now - p.clickTime < multiClickTime) ? p.clickCount + 1 : 1;
    } else {
        p.clickCount = 1;
    }
    p.clickTime = now;
    p.pointerPress = Ref<GameObject>(press);
    p.rawPointerPress = Ref<GameObject>(over);
    p.lastPress = Ref<GameObject>(press);

    // Looked up apart from the press target, so pressing a button inside a draggable panel can
    // click the one or drag the other.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    p.pointerDrag = Ref<GameObject>(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::PointerMove(Vector2 pos, int pointerId) {
    PointerEventData& p = Pointer(pointerId);
    p.delta = pos - p.position;
    p.position = pos;
    RaycastPointer(p);
    UpdateHover(p, p.pointerCurrentRaycast.gameObject.get());
    // Hover follows every move; the rest concerns only a held pointer that has a drag target.
    if (!p.pressed) return;
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging) {
        const Vector2 d = pos - p.pressPosition;
        // Compares squares to spare a root: with a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
        const bool past = !p.useDragThreshold || d.x * d.x + d.y * d.y >= pixelDragThreshold * pixelDragThreshold;
        if (past) {
            // OnBeginDrag still sees dragging as false, and the same move goes on to send the
            // first OnDrag.
            ExecuteEvents::Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
            p.dragging = true;
        }
    }
    if (p.dragging) {
        // Once another object is being dragged, the pressed one is released early and loses its
        // click. When both are the same object the press stays, and releasing over it still
        // clicks.
        if (GameObject* press = p.pointerPress.get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
            p.eligibleForClick = false;
            p.pointerPress.reset();
            p.rawPointerPress.reset();
        }
        // Fetched again because the handlers above may have destroyed the drag target.
        if (GameObject* d2 = p.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(d2, p, &IDragHandler::OnDrag);
    }
}

void EventSystem::PointerUp(Vector2 pos, int pointerId) {
    PointerEventData& p = Pointer(pointerId);
    // A release without a press does nothing, not even a hover update.
    if (!p.pressed) return;
    p.delta = pos - p.position;
    p.position = pos;
    RaycastPointer(p);
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    GameObject* press = p.pointerPress.get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, p, &IPointerUpHandler::OnPointerUp);
    // A click needs the object under the release to resolve to the press target, so sliding off a
    // button before letting go cancels it.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    press = p.pointerPress.get();  // the up handler may have destroyed it
    if (press && press == clickHandler && p.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, p, &IPointerClickHandler::OnPointerClick);
    } else if (p.pointerDrag.get() && p.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, p, &IDropHandler::OnDrop);
    }
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    // OnEndDrag comes after OnDrop, and both still see dragging and pointerDrag set; these are
    // cleared only afterwards. lastPress is kept for the next click count.
    if (GameObject* d = p.pointerDrag.get(); d && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d, p, &IEndDragHandler::OnEndDrag);
    p.dragging = false;
    p.pointerDrag.reset();
    p.pressed = false;
    UpdateHover(p, over);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    // At least one move is made, and the last one lands exactly on to: 4 steps from x 0 to 100
    // stop at 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(from + (to - from) * t, pointerId);
    }
    PointerUp(to, pointerId);
}

void EventSystem::Scroll(Vector2 pos, Vector2 delta, int pointerId) {
    PointerEventData& p = Pointer(pointerId);
    p.delta = pos - p.position;
    p.position = pos;
    // Holds the amount only while the handlers run and is zeroed after, so later events of this
    // pointer do not carry an old scroll.
    p.scrollDelta = delta;
    RaycastPointer(p);
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    UpdateHover(p, over);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, p, &IScrollHandler::OnScroll);
    p.scrollDelta = {};
}

void EventSystem::Submit() {
    if (!sendNavigationEvents) return;
    BaseEventData d;
    d.eventSystem = this;
    // Goes to the selected object alone and does not climb to its parents; Cancel and Move do the
    // same.
    if (GameObject* s = selected_.get()) ExecuteEvents::Execute<ISubmitHandler>(s, d, &ISubmitHandler::OnSubmit);
}

void EventSystem::Cancel() {
    if (!sendNavigationEvents) return;
    BaseEventData d;
    d.eventSystem = this;
    if (GameObject* s = selected_.get()) ExecuteEvents::Execute<ICancelHandler>(s, d, &ICancelHandler::OnCancel);
}

void EventSystem::Move(MoveDirection dir) {
    if (!sendNavigationEvents) return;
    AxisEventData d;
    d.eventSystem = this;
    d.moveDir = dir;
    // Up is positive y. None still sends OnMove, with a default vector.
    d.moveVector = dir == MoveDirection::Left ? Vector2{-1, 0} : dir == MoveDirection::Right ? Vector2{1, 0}
                 : dir == MoveDirection::Up   ? Vector2{0, 1}  : dir == MoveDirection::Down  ? Vector2{0, -1} : Vector2{};
    if (GameObject* s = selected_.get()) ExecuteEvents::Execute<IMoveHandler>(s, d, &IMoveHandler::OnMove);
}

void EventSystem::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "pixelDragThreshold", pixelDragThreshold);
    fields::Read(j, "sendNavigationEvents", sendNavigationEvents);
}

}  // namespace engine::ui
