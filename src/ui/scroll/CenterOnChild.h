#pragma once
// Centres a short horizontal row: when the row of the content's children
// (each taken as wide as the first, with the layout group's spacing and
// padding) is narrower than the viewport, scrolling is switched off and the
// row is centred; otherwise it scrolls from x = 0. Re-laid out after the
// frame's updates whenever the child count changed.

#include <nlohmann/json_fwd.hpp>

#include "engine/TemplateFields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class CenterOnChild : public engine::ui::UIBehaviour {
    ENGINE_CLASS("Vaskor.CenterOnChild")
public:
    engine::Ref<engine::ui::ScrollRect> scrollRect;  // the own object's when not set
    engine::Ref<engine::ui::RectTransform> scrollContent;
    engine::Ref<engine::ui::RectTransform> viewTrans;
    engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalLayout;
    bool isInitSucc = false;
    int lastChildCount = -1;

    // Lays the row out now.
    void Layout();

    // Reference "scrollRect" (an object of the template).
    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace vaskor::ui
