/*
 * Runs a row of tabs: Init reads the active children into three parallel lists, and the other
 * methods work on those lists by index. Clicks and SelectOne both end in Choose, which updates the
 * highlights and texts before it calls the callback. Init has to run first, since with empty lists
 * each index is out of range. Public indexes are 1-based and Checked turns them into list
 * positions.
 */
#include "ui/toggles/UITabUtil.h"

#include <stdexcept>
#include <string>

#include "core/Logman.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "script/NotificationCenter.h"
#include "ui/BtnAudioComponent.h"
#include "ui/NoviceGuideComponent.h"
#include "ui/graphics/ImageGray.h"

namespace vaskor::ui {

namespace {
// Accepts null, so tabs without a highlight or text need no check by the caller, and skips
// SetActive when the state already fits.
void SetActiveIfNeeded(engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

TabInfo::TabInfo(engine::GameObject* t) : tab(t) {
    engine::Transform* tr = t->transform();
    for (int i = 0; i < tr->childCount(); ++i)
        if (engine::GameObject* c = tr->GetChild(i)->gameObject(); c->name() == "selected") {
            selected = engine::Ref<engine::GameObject>(c);
            break;
        }
    SetActiveIfNeeded(selected.get(), false);
    auto* b = t->GetComponent<engine::ui::Button>();
    if (!b) b = t->AddComponent<engine::ui::Button>();
    // Keeps a repeated Init from stacking click handlers, but also drops listeners that others
    // added, even when Init is called without addClick.
    b->onClick.RemoveAllListeners();
    tabBtn = engine::Ref<engine::ui::Button>(b);
    if (auto* text = t->GetComponentInChildren<engine::ui::Text>(true)) tabTextObj = engine::Ref<engine::GameObject>(text->gameObject());
    if (auto* a = b->GetComponent<BtnAudioComponent>()) audioId = a->audioID;
}

void UITabUtil::Init(Callback call, bool addClick) {
    // Only logs; the tabs are still built.
    if (!_isAwake) core::Logman::LogErrorFormat("This GameObject({0}) is not activated", gameObject()->name());
    _callBack = nullptr;
    _callBack = std::move(call);
    _tabList.clear();
    _tabInfoList.clear();
    _posList.clear();
    engine::Transform* tr = transform();
    for (int i = 0; i < tr->childCount(); ++i) {
        engine::Transform* child = tr->GetChild(i);
        engine::GameObject* go = child->gameObject();
        // Children inactive now get no index: if the first of three is hidden, the second becomes
        // tab 1.
        if (!go->activeSelf()) continue;
        TabInfo info(go);
        if (addClick) {
            engine::Ref<UITabUtil> self(this);
            engine::Ref<engine::ui::Button> btn = info.tabBtn;
            const int audio = info.audioId;
            info.tabBtn->onClick.AddListener([self, btn, audio] {
                script::NotificationCenter::Instance().Dispatcher("PlayClickAudio", audio);
                if (UITabUtil* u = self.get()) u->Choose(btn.get());
            });
        }
        // The three lists grow together, so one index means the same tab in each of them.
        _tabList.emplace_back(go);
        _tabInfoList.push_back(std::move(info));
        _posList.push_back(child->localPosition());
    }
}

void UITabUtil::Choose(engine::ui::Button* button) {
    _currentBtn = engine::Ref<engine::ui::Button>(button);
    for (size_t i = 0; i < _tabInfoList.size(); ++i) {
        const TabInfo& info = _tabInfoList[i];
        const bool chosen = info.tabBtn.get() == button;
        // Stored 0-based, while the callback below receives it plus one. Choosing the current tab
        // again still runs the callback.
        if (chosen) _currentIndex = static_cast<int>(i);
        SetActiveIfNeeded(info.selected.get(), chosen);
        SetActiveIfNeeded(info.tabTextObj.get(), !chosen);
    }
    if (_callBack) {
        Callback keep = _callBack;  // the script may Init or Dispose from inside
        keep(_currentIndex + 1);
    }
    if (button)
        if (auto* guide = button->GetComponent<NoviceGuideComponent>(); guide && guide->componentId > 0) guide->OnPointerClick();
}

// Returns the 0-based position, so 3 of 3 gives 2; with no tabs, any index throws. The text in
// what names the calling method in the message.
size_t UITabUtil::Checked(int index, const char* what) const {
    if (index < 1 || index > count())
        throw std::out_of_range(std::string(what) + ": tab index " + std::to_string(index) + " is outside 1.." +
                                std::to_string(count()));
    return static_cast<size_t>(index - 1);
}

void UITabUtil::SelectOne(int index) { Choose(_tabInfoList[Checked(index, "SelectOne")].tabBtn.get()); }

void UITabUtil::SetOneVisible(int index, bool visible) {
    const size_t at = Checked(index, "SetOneVisible");
    SetActiveIfNeeded(_tabList[at].get(), visible);
    // k advances only for visible tabs, so they fill the stored positions from the front: with
    // three tabs, hiding the second moves the third to the second position. Showing it again moves
    // the third back.
    size_t k = 0;
    for (auto& t : _tabList)
        if (engine::GameObject* go = t.get(); go && go->activeSelf()) go->transform()->SetLocalPosition(_posList[k++]);
}

void UITabUtil::SetOneEnabled(int index, bool enabled) {
    const TabInfo& info = _tabInfoList[Checked(index, "SetOneEnabled")];
    engine::ui::Button* b = info.tabBtn.get();
    if (!b) return;
    b->set_enabled(enabled);
    // The grey effect is the inverse of the button's state; a tab without ImageGray just stops or
    // resumes reacting.
    if (auto* gray = b->GetComponent<ImageGray>()) gray->set_enabled(!enabled);
}

void UITabUtil::SetAll(bool active) {
    for (size_t i = 0; i < _tabList.size(); ++i) {
        engine::GameObject* go = _tabList[i].get();
        if (!go) continue;
        SetActiveIfNeeded(go, active);
        // Each tab returns to its own stored position, undoing the closing up done by
        // SetOneVisible, also when the tabs are being hidden.
        go->transform()->SetLocalPosition(_posList[i]);
    }
}

}  // namespace vaskor::ui
