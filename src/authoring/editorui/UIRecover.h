#pragma once
// A side bar that folds away by its own width or height and back, with an
// arrow button (the child "btnRecover") whose scale mirrors on each change.
//
// Template fields: "direction" (1 left, 2 right, 3 up, 4 down) and
// "isRecover" (folded at start; the bar's position is authored as it is).

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

enum class RecoverDirection : int32_t { Left = 1, Right = 2, Up = 3, Down = 4 };

class UIRecover : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.UIRecover";
    std::string_view ClassName() const override { return kClassName; }

    void OnClickRecover();
    // Activates the bar, unfolding it when it is folded.
    void Show();
    // Folds an unfolded bar, then deactivates it; nothing on an inactive bar.
    void Hide();

    void ApplyTemplateData(const nlohmann::json& fields) override;

    RecoverDirection direction = RecoverDirection::Left;
    bool isRecover = false;
    engine::Ref<engine::ui::Button> btnRecover;
    engine::Ref<engine::ui::RectTransform> rt;
    engine::Vector3 scale{1, 1, 1};

protected:
    void Awake() override;

private:
    void Refresh();
};

}  // namespace vaskor::tools
