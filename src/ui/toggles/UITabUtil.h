#pragma once
// A row of tabs made from the active children of an object: choosing one
// (a click or SelectOne) shows its "selected" child, hides its text while
// chosen, and reports its 1-based position. Tabs can be hidden (the visible
// ones close up from the first stored position), shown, greyed out and
// restored to their stored positions. The tab list is fixed at Init.

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

struct TabInfo {
    engine::Ref<engine::GameObject> tab;
    engine::Ref<engine::GameObject> selected;    // the highlight; hidden when made
    engine::Ref<engine::ui::Button> tabBtn;      // added when the tab has none
    engine::Ref<engine::GameObject> tabTextObj;  // first text on or below the tab
    int audioId = -1;
    // Reads the tab; removes every click listener of its button.
    explicit TabInfo(engine::GameObject* tabObject);
};

class UITabUtil : public engine::ui::UIBehaviour {
    ENGINE_CLASS("Vaskor.UITabUtil")
public:
    // Called with the chosen tab's 1-based index.
    using Callback = std::function<void(int)>;

    // Builds the tabs from the children active now; with `addClick` each
    // tab's click posts "PlayClickAudio" with its sound id and chooses it.
    void Init(Callback call, bool addClick = true);
    // The 1-based index functions throw std::out_of_range outside 1..count.
    void SelectOne(int index);
    void SetOneVisible(int index, bool visible);
    void SetOneEnabled(int index, bool enabled);
    void DisplayAll() { SetAll(true); }
    void HiddenAll() { SetAll(false); }
    void DisposeAll() { _callBack = nullptr; }

    int count() const { return static_cast<int>(_tabList.size()); }
    int currentIndex() const { return _currentIndex; }
    const std::vector<TabInfo>& tabs() const { return _tabInfoList; }

protected:
    void Awake() override { _isAwake = true; }
    void OnDestroy() override { DisposeAll(); }

private:
    void Choose(engine::ui::Button* button);
    size_t Checked(int index, const char* what) const;
    void SetAll(bool active);

    std::vector<engine::Ref<engine::GameObject>> _tabList;
    std::vector<TabInfo> _tabInfoList;
    std::vector<engine::Vector3> _posList;
    engine::Ref<engine::ui::Button> _currentBtn;
    int _currentIndex = 0;
    Callback _callBack;
    bool _isAwake = false;
};

}  // namespace vaskor::ui
