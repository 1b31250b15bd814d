/*
 * Keeps the buttons that joined and settles which of them are on. A member's click arrives in
 * Request, which changes members with ChangeDirect, as their SetToggle would lead back here.
 * SetTab, SetToggle and SetAllToggle change members the same way but do not call callBack.
 */
#include "ui/toggles/UIToggleGroup.h"

#include "ui/toggles/UIToggleButton.h"

namespace vaskor::ui {

void UIToggleGroup::Join(UIToggleButton* member) {
    for (auto& m : toggleList)
        if (m.get() == member) return;
    toggleList.emplace_back(member);
}

std::vector<UIToggleButton*> UIToggleGroup::members() const {
    // Callers loop over this copy, so a Join during ChangeDirect cannot disturb their iteration.
    std::vector<UIToggleButton*> out;
    for (auto& m : toggleList)
        if (UIToggleButton* b = m.get()) out.push_back(b);
    return out;
}

void UIToggleGroup::Request(UIToggleButton* member, bool stage) {
    if (!multiple) {
        // A refused switch-off also skips the callback.
        if (!stage) return;
        // The others go off first, so two members are not on together in between.
        for (UIToggleButton* other : members())
            if (other != member && other->isOn) other->ChangeDirect(false);
        member->ChangeDirect(true);
    } else {
        member->ChangeDirect(stage);
    }
    if (callBack) callBack(member);
}

template <class Match>
void UIToggleGroup::Choose(Match match) {
    for (UIToggleButton* b : members()) {
        if (match(b))
            b->ChangeDirect(true);
        else if (!multiple)
            b->ChangeDirect(false);
    }
}

void UIToggleGroup::SetTab(int tab) {
    Choose([tab](UIToggleButton* b) { return b->tab == tab; });
}

void UIToggleGroup::SetToggle(int index) {
    Choose([index](UIToggleButton* b) { return b->Index() == index; });
}

void UIToggleGroup::SetAllToggle(bool stage) {
    for (UIToggleButton* b : members()) b->ChangeDirect(stage);
}

}  // namespace vaskor::ui
