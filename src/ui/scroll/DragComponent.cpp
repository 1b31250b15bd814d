/*
 * Turns drags of a content rectangle into a choice of page. BuildPages fills listPageValue once at
 * Start, and OnBeginDrag records where content and mouse stood. OnDrag places the content from
 * those two values, and OnEndDrag picks a page and stores it in targetPos. Update eases towards
 * targetPos while isDrag is false, so the drag and the easing do not both write the position.
 */
#include "ui/scroll/DragComponent.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Input.h"
#include "engine/Time.h"

namespace vaskor::ui {

void DragComponent::Start() {
    rectTrans = engine::Ref<engine::ui::RectTransform>(rectTransform());
    if (engine::ui::RectTransform* rt = rectTrans.get()) {
        panel = engine::Ref<engine::ui::RectTransform>(rt->parentRectTransform());
        if (engine::ui::RectTransform* p = panel.get(); p && p->parent())
            scroolRect = engine::Ref<engine::ui::ScrollRect>(p->parent()->gameObject()->GetComponent<engine::ui::ScrollRect>());
    }
    BuildPages();
}

float DragComponent::ContentLength() const {
    engine::ui::RectTransform* rt = rectTrans.get();
    return rt ? (Vertical() ? rt->rect().height : rt->rect().width) : 0;
}

float DragComponent::PanelLength() const {
    engine::ui::RectTransform* p = panel.get();
    return p ? (Vertical() ? p->rect().height : p->rect().width) : 0;
}

void DragComponent::BuildPages() {
    engine::ui::RectTransform* rt = rectTrans.get();
    if (!rt) return;
    // With pivot and anchors at the top left, the anchored position is 0 at the first page; later
    // pages need a positive y or a negative x.
    rt->SetPivot({0, 1});
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    const float length = ContentLength();
    const float page = PanelLength();
    // A panel without length shows one page.
    const int n = page > 0 ? std::max(1, static_cast<int>(std::ceil(length / page))) : 1;
    listPageValue.clear();
    for (int i = 0; i < n; ++i) {
        const float v = static_cast<float>(i) * page;
        listPageValue.push_back(Vertical() ? v : -v);
    }
    // For a horizontal content of 1000 in a panel of 400, n is 3 and the pages are 0, -400 and
    // -800; the limit turns the last into -600.
    if (isLimitSlideRange && n > 1) listPageValue.back() = Vertical() ? length - page : -(length - page);
    allPageCount = n;
}

float DragComponent::Along() const {
    engine::ui::RectTransform* rt = rectTrans.get();
    if (!rt) return 0;
    return Vertical() ? rt->anchoredPosition().y : rt->anchoredPosition().x;
}

void DragComponent::SetAlong(float v) {
    engine::ui::RectTransform* rt = rectTrans.get();
    if (!rt) return;
    engine::Vector2 p = rt->anchoredPosition();
    if (Vertical()) p.y = v;
    else p.x = v;
    rt->SetAnchoredPosition(p);
}

float DragComponent::MouseAlong() const {
    const engine::Vector3 m = engine::Input::mousePosition();
    return Vertical() ? m.y : m.x;
}

void DragComponent::Update() {
    if (!gameObject()->activeInHierarchy() || isDrag) return;
    // At speed 5 a frame of 0.02 s covers a tenth of the remaining way; the clamp keeps a long
    // frame from overshooting the target.
    const float t = engine::Clamp01(engine::Time::deltaTime() * dragSpeed);
    SetAlong(Along() + (targetPos - Along()) * t);
}

void DragComponent::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (engine::ui::ScrollRect* r = scroolRect.get()) r->OnBeginDrag(e);
    beginPos = Along();
    beginMousePos = MouseAlong();
    isDrag = true;
}

void DragComponent::OnDrag(engine::ui::PointerEventData& e) {
    if (engine::ui::ScrollRect* r = scroolRect.get()) r->OnDrag(e);
    if (!gameObject()->activeInHierarchy() || !isDrag) return;
    float a = beginPos + (MouseAlong() - beginMousePos);
    if (isLimitSlideRange) {
        // Content shorter than the panel has no room, which pins it at 0.
        const float room = std::max(0.0f, ContentLength() - PanelLength());
        a = Vertical() ? std::clamp(a, 0.0f, room) : std::clamp(a, -room, 0.0f);
    }
    SetAlong(a);
}

void DragComponent::OnEndDrag(engine::ui::PointerEventData& e) {
    if (engine::ui::ScrollRect* r = scroolRect.get()) r->OnEndDrag(e);
    if (!gameObject()->activeInHierarchy() || listPageValue.empty()) return;
    const float p = Along();
    const bool forward = Vertical() ? p > beginPos : p < beginPos;
    dragRange = std::clamp(dragRange, 0.1f, 1.0f);
    const float pull = 1 - dragRange;
    size_t best = 0;
    float bestDistance = std::fabs(p - listPageValue[0]);
    for (size_t i = 0; i < listPageValue.size(); ++i) {
        const float v = listPageValue[i];
        // With dragRange 0.5, a horizontal drag from 0 to -250 over pages 0, -400 and -800
        // compares with 0, -200 and -400. The distances are 250, 50 and 150, so page 1 wins and
        // the target is its full value, -400. A dragRange of 1 compares with the plain page
        // values.
        const float candidate = forward ? v - v * pull : v + v * pull;
        const float d = std::fabs(p - candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    isDrag = false;
    targetPos = listPageValue[best];
}

void DragComponent::ApplySerializedFields(const nlohmann::json& j) {
    namespace f = engine::ui::fields;
    UIBehaviour::ApplySerializedFields(j);
    f::Read(j, "isLimitSlideRange", isLimitSlideRange);
    f::Read(j, "dragSpeed", dragSpeed);
    f::Read(j, "dragRange", dragRange);
    f::Read(j, "direciton", direciton);
}

}  // namespace vaskor::ui
