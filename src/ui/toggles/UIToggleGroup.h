#pragma once
// Several toggle buttons made exclusive (single choice: turning one on turns
// the others off, and a member cannot be turned off by itself) or not
// (multiple choice). Members join once, when they wake, and stay.

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace vaskor::ui {

class UIToggleButton;

class UIToggleGroup : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.UIToggleGroup")
public:
    bool multiple = false;
    std::function<void(UIToggleButton*)> callBack;

    void AddListener(std::function<void(UIToggleButton*)> fn) { callBack = std::move(fn); }
    void Join(UIToggleButton* member);
    // A member asks to go to `stage` (a click).
    void Request(UIToggleButton* member, bool stage);
    void SetTab(int tab);
    void SetToggle(int siblingIndex);
    void SetAllToggle(bool stage);
    std::vector<UIToggleButton*> members() const;

private:
    template <class Match>
    void Choose(Match match);
    std::vector<engine::Ref<UIToggleButton>> toggleList;
};

}  // namespace vaskor::ui
