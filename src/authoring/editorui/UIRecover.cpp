/*
 * Flips the fold flag, then moves the bar by its own size along one axis and mirrors the button
 * from the scale taken in Awake. Changes of state go through Refresh, which moves relative to the
 * present position, so it must run once for each flip of the flag.
 */
#include "authoring/editorui/UIRecover.h"

#include "engine/GameObject.h"
#include "engine/ui/SerializedFields.h"

namespace vaskor::tools {

void UIRecover::ApplyTemplateData(const nlohmann::json& fields) {
    engine::ui::fields::Read(fields, "direction", direction);
    engine::ui::fields::Read(fields, "isRecover", isRecover);
}

void UIRecover::Awake() {
    rt = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(gameObject()));
    engine::Transform* b = transform()->Find("btnRecover");
    btnRecover = engine::Ref<engine::ui::Button>(b ? b->gameObject()->GetComponent<engine::ui::Button>() : nullptr);
    if (engine::ui::Button* btn = btnRecover.get()) {
        btn->onClick.AddListener([this] { OnClickRecover(); });
        scale = btn->transform()->localScale();
    }
}

void UIRecover::OnClickRecover() {
    isRecover = !isRecover;
    Refresh();
}

void UIRecover::Show() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // The toggle unfolds a folded bar; the check keeps Show from folding an open one.
    if (isRecover) OnClickRecover();
}

void UIRecover::Hide() {
    if (!gameObject()->activeSelf()) return;
    if (!isRecover) {
        isRecover = true;
        Refresh();
    }
    gameObject()->SetActive(false);
}

void UIRecover::Refresh() {
    // With direction Left and width 200, folding (d = 1) takes x from 0 to -200, and unfolding (d
    // = -1) brings it back to 0.
    const float d = isRecover ? 1.0f : -1.0f;
    const float e = -d;
    const engine::Rect r = rt ? rt->rect() : engine::Rect{};
    const float w = r.width, h = r.height;
    engine::Vector3 pos = transform()->localPosition();
    // Starting from the stored scale keeps repeated mirroring from building up.
    engine::Vector3 s = scale;
    switch (direction) {
        case RecoverDirection::Left: pos.x -= w * d; s.x = scale.x * d; break;
        case RecoverDirection::Right: pos.x += w * d; s.x = scale.x * e; break;
        case RecoverDirection::Up: pos.y += h * d; s.y = scale.y * d; break;
        case RecoverDirection::Down: pos.y -= h * d; s.y = scale.y * e; break;
        default: return;
    }
    transform()->SetLocalPosition(pos);
    if (engine::ui::Button* btn = btnRecover.get()) btn->transform()->SetLocalScale(s);
}

}  // namespace vaskor::tools
