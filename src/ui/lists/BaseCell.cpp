/*
 * Ties a data index and a position to a reused scene object and its tween controller. The setters
 * store their value first and touch the object just when there is one. Naming goes through the
 * virtual SetName, and SetCellObj applies the name again but not the stored position.
 */
#include "ui/lists/BaseCell.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

void BaseCell::SetIndex(int index) {
    _index = index;
    SetName();
}

void BaseCell::SetPos(engine::Vector2 pos) {
    _pos = pos;
    if (auto* rt = _cellRtf.get()) rt->SetAnchoredPosition(pos);
    OnSubSetPos();
}

void BaseCell::SetCellObj(engine::GameObject* obj) {
    _cellObj = engine::Ref<engine::GameObject>(obj);
    if (obj) {
        _cellRtf = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(obj));
        SetName();
    } else {
        _cellRtf = {};
    }
}

void BaseCell::SetName() {
    // Short decimal texts stay in the string's own buffer: no allocation.
    if (auto* go = _cellObj.get()) go->set_name(std::to_string(_index));
}

TweenController* BaseCell::GetTween() {
    if (auto* t = dynamic_cast<TweenController*>(_tweenController.get())) return t;
    engine::GameObject* go = _cellObj.get();
    if (!go) return nullptr;
    auto* t = go->GetComponent<TweenController>();
    if (!t) t = go->AddComponent<TweenController>();
    if (!go->GetComponent<engine::ui::CanvasGroup>()) go->AddComponent<engine::ui::CanvasGroup>();
    _tweenController = engine::Ref<engine::Component>(t);
    return t;
}

void BaseCell::StopNormalTween() {
    if (auto* t = dynamic_cast<TweenController*>(_tweenController.get())) t->StopNormalTween();
    _tweenController = {};
}

// The index and position stay as they were, so a record that is used again has to be given new
// ones.
void BaseCell::Clear() {
    StopNormalTween();
    SetCellObj(nullptr);
}

void CellInfo::SetTitleIndex(int titleIndex) {
    _titleIndex = titleIndex;
    SetName();
}

void CellInfo::SetName() {
    engine::GameObject* go = _cellObj.get();
    if (!go) return;
    // Title 2 with index 5 gives "2_5"; the default title of -1 gives plain "5".
    if (_titleIndex >= 0) go->set_name(std::to_string(_titleIndex) + "_" + std::to_string(_index));
    else go->set_name(std::to_string(_index));
}

}  // namespace vaskor::ui
