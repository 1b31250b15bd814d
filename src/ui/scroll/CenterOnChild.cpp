/*
 * Start collects the scroll rect, its content, its viewport and the content's layout group, and
 * sets isInitSucc only when all four exist. LateUpdate then compares the child count with the last
 * one seen and calls Layout on a change. Layout switches the scroll rect on or off and writes the
 * content's local x.
 */
#include "ui/scroll/CenterOnChild.h"

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::ui {

void CenterOnChild::Start() {
    if (!scrollRect.get()) scrollRect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
    engine::ui::ScrollRect* r = scrollRect.get();
    if (r) {
        scrollContent = r->content;
        viewTrans = r->viewport;
    }
    engine::ui::RectTransform* c = scrollContent.get();
    if (c) horizontalLayout = engine::Ref<engine::ui::HorizontalLayoutGroup>(c->gameObject()->GetComponent<engine::ui::HorizontalLayoutGroup>());
    if (!r || !c || !viewTrans.get() || !horizontalLayout.get()) {
        engine::Debug::LogWarning("CenterOnChild init fail");
        return;
    }
    isInitSucc = true;
}

void CenterOnChild::LateUpdate() {
    if (!isInitSucc) return;
    engine::ui::RectTransform* c = scrollContent.get();
    if (!c) return;
    const int n = c->childCount();
    // Only the count is watched: when children or viewport change size with the count unchanged,
    // the row moves only through a direct call to Layout.
    if (n == lastChildCount || n <= 0) return;
    lastChildCount = n;
    Layout();
}

void CenterOnChild::Layout() {
    engine::ui::RectTransform* c = scrollContent.get();
    engine::ui::RectTransform* view = viewTrans.get();
    engine::ui::HorizontalLayoutGroup* g = horizontalLayout.get();
    engine::ui::ScrollRect* r = scrollRect.get();
    if (!c || !view || !g || !r || c->childCount() <= 0) return;
    const int n = c->childCount();
    auto* first = dynamic_cast<engine::ui::RectTransform*>(c->GetChild(0));
    const float w = first ? first->rect().width : 0;
    // Three children 100 wide with spacing 10 and padding 5 + 5 give 300 + 20 + 10 = 330. In a
    // viewport of 500 the x below becomes 250 - 165 = 85.
    const float total = w * static_cast<float>(n) + g->spacing * static_cast<float>(n - 1) +
                        static_cast<float>(g->padding.left + g->padding.right);
    const float W = view->rect().width;
    r->set_enabled(W < total);
    engine::Vector3 p = c->localPosition();
    p.x = W < total ? 0 : W / 2 - total / 2;
    c->SetLocalPosition(p);
}

void CenterOnChild::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    ApplySerializedFields(j);
    ReadSceneRef(j, "scrollRect", scrollRect, scope);
}

}  // namespace vaskor::ui
