/*
 * Keeps a title's background in step with its open state, length and position; the setters store
 * their value even when there is no background.
 */
#include "ui/lists/TitleInfo.h"

namespace vaskor::ui {

void TitleInfo::SetIsExpand(bool open) {
    _isExpand = open;
    if (auto* bg = ExpandBgRtf.get()) bg->SetLocalScale(open ? engine::Vector3::one() : engine::Vector3{});
}

void TitleInfo::SetExpandSize(float size) {
    _expandSize = size;
    if (auto* bg = ExpandBgRtf.get()) {
        const engine::Vector2 s = bg->sizeDelta();
        bg->SetSizeDelta(IsVertical ? engine::Vector2{s.x, size} : engine::Vector2{size, s.y});
    }
}

void TitleInfo::OnSubSetPos() {
    auto* bg = ExpandBgRtf.get();
    if (!bg) return;
    // A vertical title at y -200 with height 50 puts its background at y -250.
    bg->SetAnchoredPosition(IsVertical ? engine::Vector2{_pos.x, _pos.y - TitleSize.y}
                                       : engine::Vector2{_pos.x + TitleSize.x, _pos.y});
}

std::string IrregularTitle::ToString() const {
    return "CellType:" + std::to_string(CellType) + ", CellCount:" + std::to_string(CellCount);
}

}  // namespace vaskor::ui
