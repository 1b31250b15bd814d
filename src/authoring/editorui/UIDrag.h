#pragma once
// Hands the pointer's begin-drag, drag and end-drag to its target window's
// OnDrag, all three: the target follows the pointer from the first event.
// Template field "target": a reference to the window.

#include <string_view>

#include "authoring/editorui/UIBase.h"
#include "engine/Component.h"
#include "engine/ui/EventData.h"

namespace vaskor::tools {

class UIDrag : public engine::MonoBehaviour,
               public engine::ui::IBeginDragHandler,
               public engine::ui::IDragHandler,
               public engine::ui::IEndDragHandler {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.UIDrag";
    std::string_view ClassName() const override { return kClassName; }

    void OnBeginDrag(engine::ui::PointerEventData& e) override { Forward(e); }
    void OnDrag(engine::ui::PointerEventData& e) override { Forward(e); }
    void OnEndDrag(engine::ui::PointerEventData& e) override { Forward(e); }

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<UIBase> target;

private:
    void Forward(const engine::ui::PointerEventData& e);
};

}  // namespace vaskor::tools
