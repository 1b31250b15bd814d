/*
 * Tests tab rows, toggle groups and slider switches from the C++ side, by pressing buttons,
 * calling setters or clicking through the event system. The two fixtures build their objects on a
 * shared UI scene and collect callbacks in vectors, so both the order and the number of calls can
 * be compared. Most state is set before a component starts or is initialised, because that is when
 * it picks up its children, group or slider.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "../graphics/GraphicsScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/graphics/ImageGray.h"
#include "ui/toggles/UITabUtil.h"
#include "ui/toggles/UIToggleButton.h"
#include "ui/toggles/UIToggleGroup.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector3;

class TabsTest : public test::GraphicsTest {
protected:
    // Builds four children at x = 0, 100, 200 and 300 and switches the third off before the tab
    // component is added. The remaining tabs are numbered 1, 2 and 3 and stand for tabs_[0],
    // tabs_[1] and tabs_[3].
    void SetUp() override {
        GraphicsTest::SetUp();
        bar_ = MakeUi("Tabs", {400, 50});
        for (int i = 0; i < 4; ++i) {
            GameObject* t = MakeUi(("Tab" + std::to_string(i)).c_str(), {100, 50}, bar_->transform());
            t->transform()->SetLocalPosition({100.0f * static_cast<float>(i), 0, 0});
            // The highlight must be created before the label, since Selected and Label find them
            // as child 0 and child 1.
            MakeUi("selected", {100, 50}, t->transform());
            MakeUi("Label", {100, 50}, t->transform())->AddComponent<engine::ui::Text>();
            tabs_.push_back(t);
        }
        tabs_[2]->SetActive(false);  // not a tab
        util_ = bar_->AddComponent<ui::UITabUtil>();
    }
    GameObject* Selected(int i) { return tabs_[static_cast<size_t>(i)]->transform()->GetChild(0)->gameObject(); }
    GameObject* Label(int i) { return tabs_[static_cast<size_t>(i)]->transform()->GetChild(1)->gameObject(); }
    engine::ui::Button* ButtonOf(int i) { return tabs_[static_cast<size_t>(i)]->GetComponent<engine::ui::Button>(); }

    GameObject* bar_ = nullptr;
    std::vector<GameObject*> tabs_;
    ui::UITabUtil* util_ = nullptr;
    std::vector<int> calls_;
};

TEST_F(TabsTest, ActiveChildrenBecomeTabsAndAClickReportsTheOneBasedIndex) {
    util_->Init([this](int i) { calls_.push_back(i); });
    ASSERT_EQ(util_->count(), 3);
    EXPECT_FALSE(Selected(0)->activeSelf()) << "highlights start hidden";
    ButtonOf(3)->Press();  // the third tab
    EXPECT_EQ(calls_, (std::vector<int>{3}));
    EXPECT_TRUE(Selected(3)->activeSelf());
    EXPECT_FALSE(Label(3)->activeSelf()) << "the text hides under the highlight";
    EXPECT_TRUE(Label(0)->activeSelf());
    // Choosing by code reports to the callback just as a click does, and moves the highlight from
    // the third tab to the second.
    util_->SelectOne(2);
    EXPECT_EQ(calls_, (std::vector<int>{3, 2}));
    EXPECT_FALSE(Selected(3)->activeSelf());
    EXPECT_TRUE(Label(3)->activeSelf());
    EXPECT_TRUE(Selected(1)->activeSelf());
}

TEST_F(TabsTest, WithoutClickBindingsOnlySelectOneChooses) {
    util_->Init([this](int i) { calls_.push_back(i); }, false);
    ButtonOf(1)->Press();
    EXPECT_TRUE(calls_.empty());
    util_->SelectOne(1);
    EXPECT_EQ(calls_, (std::vector<int>{1}));
}

TEST_F(TabsTest, HidingATabClosesUpTheRowAndDisplayAllRestoresIt) {
    util_->Init(nullptr);
    // The three tabs own the places 0, 100 and 300. With the first one hidden, the other two move
    // up into places 0 and 100.
    util_->SetOneVisible(1, false);
    EXPECT_FALSE(tabs_[0]->activeSelf());
    EXPECT_EQ(tabs_[1]->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(tabs_[3]->transform()->localPosition(), (Vector3{100, 0, 0}));
    util_->DisplayAll();
    EXPECT_TRUE(tabs_[0]->activeSelf());
    EXPECT_EQ(tabs_[1]->transform()->localPosition(), (Vector3{100, 0, 0}));
    EXPECT_EQ(tabs_[3]->transform()->localPosition(), (Vector3{300, 0, 0}));
    EXPECT_FALSE(tabs_[2]->activeSelf()) << "not a tab";
}

TEST_F(TabsTest, DisablingATabGreysItAndIndicesOutsideTheRowThrow) {
    // The grey effect is added switched off, so that finding it on later shows SetOneEnabled did
    // it.
    auto* gray = tabs_[3]->AddComponent<ui::ImageGray>();
    gray->set_enabled(false);
    util_->Init(nullptr);
    util_->SetOneEnabled(3, false);
    EXPECT_FALSE(ButtonOf(3)->enabled());
    EXPECT_TRUE(gray->enabled());
    util_->SetOneEnabled(3, true);
    EXPECT_FALSE(gray->enabled());
    // The bar has four children but only three tabs, so 4 is already out of range, and 0 is too
    // because counting starts at one.
    for (int bad : {0, 4, -1}) {
        EXPECT_THROW(util_->SelectOne(bad), std::out_of_range) << bad;
        EXPECT_THROW(util_->SetOneVisible(bad, true), std::out_of_range) << bad;
        EXPECT_THROW(util_->SetOneEnabled(bad, true), std::out_of_range) << bad;
    }
}

class ToggleGroupTest : public test::GraphicsTest {
protected:
    // Members wake after the group is set, as authored.
    ui::UIToggleButton* Member(ui::UIToggleGroup* g, const char* name, bool on, int tab = 0) {
        GameObject* go = MakeUi(name, {10, 10}, g->transform());
        // An active object would wake its component as soon as it is added, before the fields
        // below are filled in.
        go->SetActive(false);
        auto* b = go->AddComponent<ui::UIToggleButton>();
        b->isGroup = true;
        b->toggleGroup = engine::Ref<ui::UIToggleGroup>(g);
        b->isOn = on;
        b->tab = tab;
        // Logs the name with + for on and - for off. The lambda keeps only the pointer to the
        // name, so callers must pass a string that outlives the button, such as a literal.
        b->callBack = [this, name](bool v) { own_.push_back(std::string(name) + (v ? "+" : "-")); };
        go->SetActive(true);
        return b;
    }
    // Logs the name of the member that the group reports, whether that member was turned on or
    // off.
    ui::UIToggleGroup* Group(bool multiple) {
        auto* g = MakeUi("Group", {10, 10})->AddComponent<ui::UIToggleGroup>();
        g->multiple = multiple;
        g->callBack = [this](ui::UIToggleButton* b) { group_.push_back(b->gameObject()->name()); };
        return g;
    }
    std::vector<std::string> own_, group_;
};

TEST_F(ToggleGroupTest, SingleChoiceKeepsTheOnMemberAndSwitchesTheOthers) {
    auto* g = Group(false);
    auto* a = Member(g, "a", true);
    auto* b = Member(g, "b", false);
    // Pressing the chosen member leaves it on. Its own callback still runs, with true, but the
    // group's does not.
    a->Press();
    EXPECT_TRUE(a->isOn);
    EXPECT_TRUE(group_.empty()) << "a request to turn off is ignored";
    EXPECT_EQ(own_, (std::vector<std::string>{"a+"}));
    b->Press();
    EXPECT_FALSE(a->isOn);
    EXPECT_TRUE(b->isOn);
    EXPECT_EQ(group_, (std::vector<std::string>{"b"}));
    EXPECT_EQ(g->members().size(), 2u);
}

TEST_F(ToggleGroupTest, MultipleChoiceTurnsAMemberOffAndTellsTheGroup) {
    auto* g = Group(true);
    auto* a = Member(g, "a", true);
    auto* b = Member(g, "b", true);
    // With several choices allowed, a press flips only the pressed member, and the group's
    // callback runs even though the member went off.
    a->Press();
    EXPECT_FALSE(a->isOn);
    EXPECT_TRUE(b->isOn);
    EXPECT_EQ(group_, (std::vector<std::string>{"a"}));
    EXPECT_EQ(own_, (std::vector<std::string>{"a-"}));
}

TEST_F(ToggleGroupTest, SetTabAndSetToggleChooseWithoutScriptCalls) {
    auto* g = Group(false);
    auto* a = Member(g, "a", true, 7);
    auto* b = Member(g, "b", false, 9);
    // SetTab looks for the member whose tab value matches, while SetToggle further down takes a
    // zero-based place in the group.
    g->SetTab(9);
    EXPECT_FALSE(a->isOn);
    EXPECT_TRUE(b->isOn);
    g->SetToggle(0);
    EXPECT_TRUE(a->isOn);
    EXPECT_FALSE(b->isOn);
    EXPECT_TRUE(group_.empty());
    EXPECT_TRUE(own_.empty());
}

TEST_F(ToggleGroupTest, RepeatStaysOnAndShowsTheStateOnItsLists) {
    GameObject* go = MakeUi("r", {10, 10});
    GameObject* onMark = MakeUi("on", {10, 10});
    GameObject* offMark = MakeUi("off", {10, 10});
    auto* t = go->AddComponent<ui::UIToggleButton>();
    t->activate = {engine::Ref<GameObject>(onMark)};
    t->deactivate = {engine::Ref<GameObject>(offMark)};
    std::vector<bool> seen;
    t->AddListener([&](bool v) { seen.push_back(v); });
    t->Press();
    EXPECT_TRUE(onMark->activeSelf());
    EXPECT_FALSE(offMark->activeSelf());
    // The first press turned the toggle on. With repeat set, the next two leave it on and still
    // tell the listener, which makes three calls with true.
    t->repeat = true;
    t->Press();
    t->Press();
    EXPECT_TRUE(t->isOn);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
    // ResetToggle can turn the toggle off even with repeat set, and the two lists follow.
    t->ResetToggle(false);
    EXPECT_FALSE(onMark->activeSelf());
    EXPECT_TRUE(offMark->activeSelf());
}

TEST_F(ToggleGroupTest, SliderToggleTurnsOnOnlyWithinAMillionthOfTheMaximum) {
    GameObject* go = MakeUi("s", {100, 10});
    auto* slider = go->AddComponent<engine::ui::Slider>();
    auto* t = go->AddComponent<ui::UIToggleSlider>();
    t->slider = engine::Ref<engine::ui::Slider>(slider);
    // This value is two millionths short of 1 and stays off. The next one is about half a
    // millionth short, which counts as on and moves the slider to exactly 1.
    t->SetValue(0.999998f);
    EXPECT_FALSE(t->isOn);
    t->SetValue(0.9999995f);
    EXPECT_TRUE(t->isOn);
    EXPECT_FLOAT_EQ(slider->value(), 1) << "shown at the maximum";
    EXPECT_EQ(t->Value(), 1);
    t->SetState(false);
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(ToggleGroupTest, AClickThroughTheEventSystemFlipsASliderClick) {
    // A click needs the whole chain: an event system, a raycaster on the canvas and an image on
    // the switch that the ray can hit.
    auto* events = GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    canvasGo_->AddComponent<engine::ui::GraphicRaycaster>();
    GameObject* go = MakeUi("Switch", {100, 20});
    go->AddComponent<engine::ui::Image>();  // what the raycast hits
    auto* slider = go->AddComponent<engine::ui::Slider>();
    go->AddComponent<ui::SliderClick>();
    Frame();  // it takes its slider when it starts
    // The switch is 100 wide, so its centre lies at 0.5 of the slider and a point 40 to the right
    // at (50 + 40) / 100 = 0.9.
    const engine::Vector2 centre = ScreenOf(go, {0, 0});      // press point 0.5
    const engine::Vector2 nearEnd = ScreenOf(go, {40, 0});    // press point 0.9
    struct Case {
        float before, after;
        engine::Vector2 at;
    };
    // An interactable slider first moves to the press point; the flip goes
    // from the value the press found either way.
    for (bool interactable : {false, true}) {
        slider->set_interactable(interactable);
        // Only a slider at 1 flips to 0; 0, 0.5, 0.9 and 0.999 all go to 1. The case from 1 near
        // the end is the telling one: an interactable slider moves to 0.9 first, and a flip from
        // there would give 1 instead of 0.
        for (Case c : {Case{0, 1, centre}, Case{1, 0, centre}, Case{0.5f, 1, centre}, Case{0.999f, 1, centre},
                       Case{1, 0, nearEnd}, Case{0.9f, 1, nearEnd}}) {
            slider->set_value(c.before);
            events->Click(c.at);
            EXPECT_EQ(slider->value(), c.after) << "interactable " << interactable << ", from " << c.before;
        }
        // These clicks follow each other without a reset, so each one must start from the value
        // the last one left.
        std::vector<float> seen;
        slider->set_value(0);
        for (int i = 0; i < 3; ++i) {
            events->Click(centre);
            seen.push_back(slider->value());
        }
        EXPECT_EQ(seen, (std::vector<float>{1, 0, 1})) << "interactable " << interactable;
        slider->set_value(0);
        // The point lies 200 away from a switch that is only 20 high, so the ray misses it and the
        // value must stay.
        events->Click(ScreenOf(go, {0, 200}));  // beside it: nothing
        EXPECT_EQ(slider->value(), 0) << "interactable " << interactable;
    }
}

}  // namespace
