/*
 * Covers three UI parts on a running engine: the input field, the novice guide marker and the safe
 * screen layout. The field tests record its events as strings and compare the whole sequence, so a
 * missing, extra or misplaced event fails. The marker tests do the same with notifications,
 * gathered by observers written in Lua. The safe screen keeps static state, so its fixture resets
 * it before and after each test, then checks anchors and sizes for several screen shapes.
 */
#include <gtest/gtest.h>

#include "script/NotificationCenter.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "script/ScriptFixture.h"
#include "ui/NoviceGuideComponent.h"
#include "ui/events/EventBridgeClasses.h"
#include "ui/UISafeScreen.h"
#include "ui/VkInputField.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Rect;
using engine::Screen;
using engine::Vector2;
using engine::ui::CreateUIObject;
using engine::ui::GetRectTransform;
using ui::UISafeScreen;

// ---------------------------------------------------------------- input field

class VkInputFieldTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        field_ = CreateUIObject("Field")->AddComponent<ui::VkInputField>();
        field_->set_textComponent(CreateUIObject("Label", field_->transform())->AddComponent<engine::ui::Text>());
        field_->onValueChanged.AddListener([this](const std::string& t) { events_.push_back("change " + t); });
        // The flag tells the two endings apart: true is logged as "done" for the confirming key,
        // false as "lost" for an edit that ended otherwise.
        field_->onEndEdit.AddListener(
            [this](const std::string& t, bool fin) { events_.push_back("end " + t + (fin ? " done" : " lost")); });
    }
    ui::VkInputField* field_ = nullptr;
    // Both listeners write here, so the order between changes and ends is checked too.
    std::vector<std::string> events_;
};

// On the default platform (a phone) the field edits through the on-screen
// keyboard; activation happens in the next late update.
TEST_F(VkInputFieldTest, EndEditTellsTheConfirmingKeyFromLostFocus) {
    field_->SendText("ignored");  // not focused
    field_->ActivateInputField();
    // Activation waits for the late update, so text sent before this frame would be dropped like
    // the first one.
    Frame();
    field_->SendText("ab");
    Frame();
    field_->SendReturn();
    Frame();
    field_->SendReturn();  // no longer editing: no second end
    Frame();
    field_->ActivateInputField();
    Frame();
    // The earlier text stays when the field is activated again, so "c" is added to "ab" and the
    // event carries "abc".
    field_->SendText("c");
    Frame();
    // Ends the edit at once. The events are compared without another frame.
    field_->DeactivateInputField(false);
    EXPECT_EQ(events_, (std::vector<std::string>{"change ab", "end ab done", "change abc", "end abc lost"}));

    events_.clear();
    // With this line type the return key adds a line feed and raises a change, and the edit goes
    // on.
    field_->set_lineType(ui::VkInputField::LineType::MultiLineNewline);
    field_->ActivateInputField();
    Frame();
    field_->SendReturn();  // a line break, not the end
    Frame();
    // Hiding the object while it is being edited ends the edit as lost, with the line break kept
    // in the text.
    field_->gameObject()->SetActive(false);
    EXPECT_EQ(events_, (std::vector<std::string>{"change abc\n", "end abc\n lost"}));
}

TEST_F(VkInputFieldTest, CharacterLimitCountsUtf16UnitsFromTheEnd) {
    // The limit is in UTF-16 units, not bytes: the three ideographs take nine bytes but three
    // units, so limit 2 keeps two of them. The text with the emoji in the middle has 1 + 2 + 1
    // units, and limit 3 drops just the "b".
    struct Case {
        int limit;
        std::string text, kept;
    } cases[] = {
        {3, "abcdef", "abc"},
        {0, "abcdef", "abcdef"},
        {-2, "abcdef", "abcdef"},                       // stored as 0: no limit
        {3, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80"},  // the emoji is two units
        {2, "a\xF0\x9F\x98\x80", "a"},                  // a unit short: the whole emoji goes
        {2, "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", "\xE4\xBD\xA0\xE5\xA5\xBD"},
    };
    for (const Case& c : cases) {
        // The limit is lifted and the text emptied first, so nothing of the previous case affects
        // the next one.
        field_->set_characterLimit(0);
        field_->SetTextWithoutNotify("");
        field_->set_characterLimit(c.limit);
        field_->set_text(c.text);
        EXPECT_EQ(field_->text(), c.kept) << "limit " << c.limit << " on " << c.text;
        // A negative limit must not be readable afterwards.
        EXPECT_GE(field_->characterLimit(), 0);
    }
}

// ---------------------------------------------------------------- guide marker

class NoviceGuideTest : public test::ScriptTest {
protected:
    // The registrars are added before the base SetUp and the script runs after it, so that the
    // chunk can require the notification centre. Each observer adds a line made of the id, the
    // first argument and, if there is one, the second.
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&script::RegisterCoreScriptingArea);
        script::LuaBinder::AddRegistrar(&ui::RegisterUiEventsArea);
        ScriptTest::SetUp();
        Do(R"(
            notes = {}
            local NC = require('Vaskor.NotificationCenter').Instance
            local function on(id)
                NC:RegisterObserver(id, function(_, a, b)
                    notes[#notes + 1] = id .. ' ' .. tostring(a) .. (b and (' ' .. tostring(b)) or '')
                end, { name = id })
            end
            on('addGuideGameObject') on('startNextGuide') on('removeGuideGameObject')
        )");
    }
    // The observers are Lua functions held by a centre shared by the whole process. They are
    // removed while the script state still exists, and the next test starts without them.
    void TearDown() override {
        script::NotificationCenter::Instance().ClearObservers();
        ScriptTest::TearDown();
    }
    // Joins the notes with "|" through the Lua global `r`. This overwrites `r`, so a test that
    // keeps a result of its own there has to read it before calling this.
    std::string Notes() {
        Do("r = table.concat(notes, '|')");
        return Global("r");
    }
};

TEST_F(NoviceGuideTest, MarkerAnnouncesClicksAndRemoval) {
    // Added to an inactive object so the fields are set before it wakes.
    GameObject* go = CreateUIObject("Target");
    go->SetActive(false);
    auto* g = go->AddComponent<ui::NoviceGuideComponent>();
    g->componentId = 5;
    // Waking with an id set announces the marker, which gives the first note.
    go->SetActive(true);
    g->OnPointerClick();
    engine::Object::Destroy(go);
    // The removal note is looked for after this frame, which lets the destruction take its course.
    Frame();
    EXPECT_EQ(Notes(), "addGuideGameObject 5 Target (Engine.Object)|startNextGuide 5|removeGuideGameObject 5 Target (Engine.Object)");
}

// Without an id neither waking nor a click is announced, and with isRemoveGuideObj off the removal
// is silent as well.
TEST_F(NoviceGuideTest, NoIdMeansNoGuideClick) {
    GameObject* go = CreateUIObject("Plain");
    go->SetActive(false);
    auto* g = go->AddComponent<ui::NoviceGuideComponent>();
    g->isRemoveGuideObj = false;
    go->SetActive(true);
    g->OnPointerClick();
    engine::Object::Destroy(go);
    Frame();
    EXPECT_EQ(Notes(), "");
}

// Here isRemoveGuideObj keeps its default. The explicit add and the click stay silent for the
// unset id, but the removal goes out and carries -1.
TEST_F(NoviceGuideTest, AnUnsetIdStillAnnouncesTheRemoval) {
    GameObject* go = CreateUIObject("Unset");
    auto* g = go->AddComponent<ui::NoviceGuideComponent>();
    g->AddGuideGameObject();
    g->OnPointerClick();
    engine::Object::Destroy(go);
    Frame();
    EXPECT_EQ(Notes(), "removeGuideGameObject -1 Unset (Engine.Object)");
}

TEST_F(NoviceGuideTest, ScriptsReadAndWriteTheMarkerAndTheSharedState) {
    GameObject* go = CreateUIObject("Target");
    auto* g = go->AddComponent<ui::NoviceGuideComponent>();
    g->isRemoveGuideObj = false;
    // Hands the C++ object to Lua as the global `g`, so the script works on the same marker that
    // the checks below read.
    engine::lua::Stack<ui::NoviceGuideComponent*>::Push(state_->L(), g);
    lua_setglobal(state_->L(), "g");
    // The first statement records the defaults before anything is written. isInForceGuide and
    // curComponentId are reached through the class, the other fields through the object.
    Do(R"(
        local G = require('Vaskor.NoviceGuide.NoviceGuideComponent')
        r = table.concat({ tostring(G.isInForceGuide), G.curComponentId, g.componentId, g.guideId,
                           tostring(g.isOpenGuide), tostring(g.isOnEnable), tostring(g.isExecuteFunctionOnAwake) }, ',')
        G.isInForceGuide = true G.curComponentId = 12
        g.componentId = 4 g.guideId = 9 g.isOpenGuide = true
        g:AddGuideGameObject() g:OnPointerClick()
    )");
    // Read before Notes() is called, since that stores its own result in the same global.
    EXPECT_EQ(Global("r"), "false,-1,-1,0,false,false,true");
    EXPECT_TRUE(ui::NoviceGuideComponent::isInForceGuide);
    EXPECT_EQ(ui::NoviceGuideComponent::curComponentId, 12);
    EXPECT_EQ(g->guideId, 9);
    EXPECT_TRUE(g->isOpenGuide);
    EXPECT_EQ(Notes(), "addGuideGameObject 4 Target (Engine.Object)|startNextGuide 4");
    // These two are static and outlive the test, so their defaults are put back for the tests that
    // follow.
    ui::NoviceGuideComponent::isInForceGuide = false;
    ui::NoviceGuideComponent::curComponentId = -1;
}

// ---------------------------------------------------------------- safe screen

class SafeScreenTest : public test::EngineTest {
protected:
    // Resets the static state first, then builds a root with the scaler, a panel below it, and the
    // safe area and background side by side in the panel. The model hangs under the background,
    // where the layout must find it to scale it.
    void SetUp() override {
        EngineTest::SetUp();
        UISafeScreen::Reset();
        root_ = CreateUIObject("UIRoot");
        scaler_ = root_->AddComponent<engine::ui::CanvasScaler>();
        scaler_->referenceResolution = {1920, 1080};
        panel_ = CreateUIObject("Panel", root_->transform());
        area_ = GetRectTransform(CreateUIObject("SafeArea", panel_->transform()));
        bg_ = GetRectTransform(CreateUIObject("SafeBG", panel_->transform()));
        model_ = GameObject::Create("Model");
        model_->transform()->SetParent(bg_, false);
    }
    void TearDown() override {
        UISafeScreen::Reset();
        Screen::Reset();
        EngineTest::TearDown();
    }
    GameObject* root_ = nullptr;
    engine::ui::CanvasScaler* scaler_ = nullptr;
    GameObject* panel_ = nullptr;
    engine::ui::RectTransform* area_ = nullptr;
    engine::ui::RectTransform* bg_ = nullptr;
    GameObject* model_ = nullptr;
};

// The left inset is 132 and the right one 2436 - 132 - 2172 = 132, about 0.054 of the width, so
// both are held at 0.05. The vertical inset of 63 is ignored and the anchors keep the full height.
TEST_F(SafeScreenTest, NotchedWideScreenCapsInsetsAndMatchesWidth) {
    Screen::SetResolution(2436, 1125);
    Screen::set_safeArea({132, 63, 2172, 1062});
    UISafeScreen::SetSafeScreen(panel_, area_, bg_);
    EXPECT_TRUE(UISafeScreen::haveSet());
    EXPECT_FLOAT_EQ(area_->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(area_->anchorMax().x, 0.95f);
    EXPECT_EQ(area_->anchorMin().y, 0.0f);
    EXPECT_EQ(area_->anchorMax().y, 1.0f);
    EXPECT_EQ(scaler_->matchWidthOrHeight, 0.0f);
    // The reference keeps the height of 1080 and takes the screen's aspect: 1080 * 2436 / 1125 =
    // 2338.56, with the fraction dropped.
    EXPECT_EQ(scaler_->referenceResolution.x, 2338.0f);
    EXPECT_EQ(scaler_->referenceResolution.y, 1080.0f);
    // Wider than the design: the background spans the width and keeps the
    // design aspect in height (ceil(2338 * 1080 / 1920)).
    EXPECT_EQ(bg_->anchorMin().x, 0.0f);
    EXPECT_EQ(bg_->anchorMin().y, 0.5f);
    EXPECT_EQ(bg_->sizeDelta().x, 0.0f);
    EXPECT_EQ(bg_->sizeDelta().y, 1316.0f);
}

// A 4:3 screen is narrower than the design, so the reference keeps the width 1920 and grows in
// height to 1920 * 1536 / 2048 = 1440. The background fills that height and keeps the design
// aspect, 1440 * 1920 / 1080 = 2560 wide. The models below it grow by 2560 / 1920, and their z
// scale stays 1.
TEST_F(SafeScreenTest, TallScreenStretchesTheBackgroundAndScalesItsModels) {
    Screen::SetResolution(2048, 1536);
    UISafeScreen::SetSafeScreen(panel_, nullptr, bg_);
    EXPECT_EQ(scaler_->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(scaler_->referenceResolution.x, 1920.0f);
    EXPECT_EQ(scaler_->referenceResolution.y, 1440.0f);
    EXPECT_EQ(bg_->anchorMin().x, 0.5f);
    EXPECT_EQ(bg_->anchorMax().y, 1.0f);
    EXPECT_EQ(bg_->sizeDelta().x, 2560.0f);
    EXPECT_EQ(bg_->sizeDelta().y, 0.0f);
    EXPECT_FLOAT_EQ(model_->transform()->localScale().x, 2560.0f / 1920.0f);
    EXPECT_FLOAT_EQ(model_->transform()->localScale().z, 1.0f);

    // Applied once per run: a later panel on a changed screen reuses the result.
    Screen::SetResolution(1000, 1000);
    UISafeScreen::SetSafeScreen(panel_, area_, nullptr);
    EXPECT_EQ(UISafeScreen::runtimeSafeScreen().width, 2048);
}

TEST_F(SafeScreenTest, DesignScreenLeavesTheRootAlone) {
    // Neither this resolution nor the anchors and size below are values the layout would choose,
    // so a write or a missing write shows.
    scaler_->referenceResolution = {800, 600};
    area_->SetAnchorMin({0.2f, 0.2f});
    area_->SetSizeDelta({10, 10});
    UISafeScreen::SetSafeScreen(panel_, area_, nullptr);
    EXPECT_FALSE(UISafeScreen::haveSet());
    EXPECT_EQ(scaler_->referenceResolution.x, 800.0f);
    // The safe area takes the runtime record's anchors (kept across resets).
    EXPECT_EQ(area_->anchorMin().x, UISafeScreen::runtimeSafeScreen().anchorMin.x);
    EXPECT_EQ(area_->anchorMax().x, UISafeScreen::runtimeSafeScreen().anchorMax.x);
    EXPECT_EQ(area_->sizeDelta().x, 0.0f);
    // Nothing to lay out: the last layout stays as it was.
    area_->SetSizeDelta({10, 10});
    UISafeScreen::SetSafeScreen(nullptr, nullptr, nullptr);
    EXPECT_EQ(area_->sizeDelta().x, 10.0f);
    EXPECT_EQ(scaler_->referenceResolution.x, 800.0f);
}

// The safe area reaches the right edge, as 100 + 1900 = 2000, so the inset is on the left alone.
// It is applied to both sides, leaving 2000 - 2 * 100 = 1800, and 100 / 2000 gives the anchor
// 0.05.
TEST_F(SafeScreenTest, OneSidedInsetIsMirrored) {
    Screen::SetResolution(2000, 1000);
    Screen::set_safeArea({100, 0, 1900, 1000});
    UISafeScreen::SetSafeScreen(panel_, area_, nullptr);
    const Rect r = UISafeScreen::runtimeSafeScreen().safeRect;
    EXPECT_EQ(r.x, 100.0f);
    EXPECT_EQ(r.width, 1800.0f);
    EXPECT_FLOAT_EQ(area_->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(area_->anchorMax().x, 0.95f);
}

}  // namespace
