/*
 * Resolves the target and passes it pointer positions as screen points; with no target the event
 * is dropped.
 */
#include "authoring/editorui/UIDrag.h"

#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void UIDrag::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "target", target, scope);
}

void UIDrag::Forward(const engine::ui::PointerEventData& e) {
    if (UIBase* t = target.get()) t->OnDrag({e.position.x, e.position.y, 0});
}

}  // namespace vaskor::tools
