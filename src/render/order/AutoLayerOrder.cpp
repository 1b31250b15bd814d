/*
 * Aligns drawing order with a canvas. ResetOrder first has CheckRootOrder read the order of the
 * canvas found from orderRoot, then has SetLayerOrder write that order plus the offset to the
 * kinds of component orderType selects. RendererAutoResetOrder does a simpler job once, at Start:
 * it copies a canvas's order to one renderer without an offset.
 */
#include "render/order/AutoLayerOrder.h"

#include <nlohmann/json.hpp>

#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "render/EffectFields.h"

namespace vaskor::render {

using engine::GameObject;

int32_t AutoLayerOrder::WrappedSum(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, so the sum is made unsigned and wraps: 2147483647 + 1
    // gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void AutoLayerOrder::ResetOrder() {
    CheckRootOrder();
    SetLayerOrder();
}

void AutoLayerOrder::CheckRootOrder() {
    if (!orderRoot) orderRoot = engine::Ref<GameObject>(gameObject());
    // When no canvas is found, rootOrder keeps its earlier value.
    if (auto* canvas = orderRoot->GetComponentInParent<engine::ui::Canvas>()) rootOrder = canvas->sortingOrder();
}

void AutoLayerOrder::SetLayerOrder() {
    if (rootOrder == kNoCanvas) return;
    const int32_t order = WrappedSum(orderOffset, rootOrder);
    GameObject* go = gameObject();
    const bool all = orderType == OrderType::All;
    if (all || orderType == OrderType::Canvas)
        for (auto* c : go->GetComponentsInChildren<engine::ui::Canvas>(true)) c->set_sortingOrder(order);
    if (all || orderType == OrderType::Render)
        for (auto* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->set_sortingOrder(order);
    if (all || orderType == OrderType::SortingGroup)
        for (auto* g : go->GetComponentsInChildren<engine::SortingGroup>(true)) g->set_sortingOrder(order);
}

void AutoLayerOrder::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    fields::ReadRef(j, "orderRoot", orderRoot, scope);
    int type = static_cast<int>(orderType);
    fields::Read(j, "orderType", type);
    orderType = static_cast<OrderType>(type);  // other values change nothing when applied
    fields::Read(j, "orderOffset", orderOffset);
}

void RendererAutoResetOrder::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    // Starts at the parent, so a canvas on the renderer's own object is passed over and the
    // nearest one above wins.
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::ui::Canvas>()) {
            renderer->set_sortingOrder(canvas->sortingOrder());
            return;
        }
}

}  // namespace vaskor::render
