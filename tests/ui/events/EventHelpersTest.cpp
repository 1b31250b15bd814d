#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "support/EngineFixture.h"
#include "ui/events/EventScene.h"
#include "ui/events/PassEvent.h"
#include "ui/events/UIButton.h"
#include "ui/events/UIContext.h"
#include "ui/events/UISelector.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

class EventHelpersTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const test::EventScene scene = test::EventScene::Build();
        events_ = scene.events;
        canvas_ = scene.canvas;
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    // A button with an image at the screen's centre; clicks and submits
    // counted in `hits`.
    Button* MakeButton(const char* name, std::string& hits) {
        GameObject* go = CreateUIObject(name, canvas_->transform());
        GetRectTransform(go)->SetSizeDelta({100, 100});
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([&hits, name] { hits += std::string(name) + " "; });
        return b;
    }

    EventSystem* events_ = nullptr;
    Canvas* canvas_ = nullptr;
    const Vector2 centre_{960, 540};
};

TEST_F(EventHelpersTest, PassEventHandsTheClickToTheButtonBelowOnce) {
    std::string hits;
    MakeButton("Lower", hits);
    Button* upper = MakeButton("Upper", hits);  // later sibling: drawn on top
    upper->gameObject()->AddComponent<ui::PassEvent>();
    events_->Click(centre_);
    // The lower button gets a submit (which presses it) and then the click.
    EXPECT_EQ(hits, "Upper Lower Lower ");
    EXPECT_EQ(console_->Count("******************I点击***********************"), 1u);
}

TEST_F(EventHelpersTest, PassEventsDoNotNest) {
    std::string hits;
    Button* lower = MakeButton("Lower", hits);
    lower->gameObject()->AddComponent<ui::PassEvent>();
    Button* upper = MakeButton("Upper", hits);
    upper->gameObject()->AddComponent<ui::PassEvent>();
    events_->Click(centre_);
    EXPECT_EQ(hits, "Upper Lower Lower ") << "the lower PassEvent does not pass the passed click back to itself";
}

TEST_F(EventHelpersTest, HoverControlsFollowThePointer) {
    GameObject* go = CreateUIObject("Item", canvas_->transform());
    GetRectTransform(go)->SetSizeDelta({100, 100});
    go->AddComponent<Image>();
    GameObject* box = CreateUIObject("Box", go->transform());
    go->SetActive(false);
    auto* sel = go->AddComponent<ui::UISelector>();
    sel->container = engine::Ref<GameObject>(box);
    go->SetActive(true);
    Frame();
    EXPECT_FALSE(box->activeSelf()) << "at start the container shows isSelected";
    events_->PointerMove(centre_);
    EXPECT_TRUE(sel->isSelected);
    EXPECT_TRUE(box->activeSelf());
    events_->PointerMove({10, 10});
    EXPECT_FALSE(sel->isSelected);
    EXPECT_FALSE(box->activeSelf());

    GameObject* bgo = CreateUIObject("UiButton", canvas_->transform());
    GetRectTransform(bgo)->SetAnchoredPosition({400, 0});
    GetRectTransform(bgo)->SetSizeDelta({100, 100});
    bgo->AddComponent<Image>();
    auto* b = bgo->AddComponent<ui::UIButton>();
    std::string seen;
    b->onPointerEnter = [&] { seen += "enter "; };
    events_->PointerMove({1360, 540});
    events_->PointerMove({10, 10});  // no exit action: nothing
    b->onPointerExit = [&] { seen += "exit "; };
    events_->PointerMove({1360, 540});
    events_->PointerMove({10, 10});
    EXPECT_EQ(seen, "enter enter exit ");
}

TEST_F(EventHelpersTest, ContextValuesAreCheckedByType) {
    GameObject* go = CreateUIObject("Holder");
    EXPECT_EQ(ui::UIContext::Get(go), nullptr);
    EXPECT_EQ(ui::UIContext::Get<int>(go), std::nullopt);
    ui::UIContext::Attach(go, 7);
    ui::UIContext::Attach(go, "title", std::string("Ann"));
    ASSERT_EQ(go->GetComponents<ui::UIContext>().size(), 1u) << "one context component per object";
    EXPECT_EQ(ui::UIContext::Get<int>(go), 7);
    EXPECT_EQ(ui::UIContext::Get<std::string>(go, "title"), "Ann");
    EXPECT_EQ(ui::UIContext::Get<std::string>(go, "other"), std::nullopt);
    EXPECT_THROW(ui::UIContext::Get<std::string>(go), ui::UIContext::TypeError);
    EXPECT_THROW(ui::UIContext::Get<int>(go, "title"), ui::UIContext::TypeError);
    ui::UIContext::Attach(go, "title", std::any());
    EXPECT_EQ(ui::UIContext::Get<int>(go, "title"), std::nullopt) << "an empty entry reads as none";
    ui::UIContext::Dettach(go);
    EXPECT_EQ(go->GetComponent<ui::UIContext>(), nullptr) << "removed at once";
    EXPECT_EQ(ui::UIContext::Get(go), nullptr);
}

}  // namespace
