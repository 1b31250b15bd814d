/*
 * Checks an input field that limits its text by UTF-8 bytes and a helper that resizes an input
 * field to fit its text. The byte limit works through the value-changed event and not before the
 * field has started, so many tests turn on where the first Frame() stands. Others follow the
 * selection into the on-screen keyboard and the button that opens the field. The last fixture
 * compares sizes after text of known length is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TextInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/InputFieldScale.h"
#include "ui/VInputField.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::TouchScreenKeyboard;
using engine::ui::CreateUIObject;
using engine::ui::GetRectTransform;
using ui::VInputField;

class VInputFieldTest : public test::EngineTest {
protected:
    // No frame is run here, so the field has not started yet and each test chooses when it does.
    void SetUp() override {
        EngineTest::SetUp();  // the default platform: a phone with an on-screen keyboard
        events_ = GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        GameObject* go = CreateUIObject("Name");
        field_ = go->AddComponent<VInputField>();
        field_->textComponent = engine::Ref<engine::ui::Text>(CreateUIObject("Text", go->transform())->AddComponent<engine::ui::Text>());
        placeholder_ = CreateUIObject("Hint", go->transform())->AddComponent<engine::ui::Text>();
        field_->placeholder = engine::Ref<engine::ui::Graphic>(placeholder_);
    }
    // Plain log entries alone, so warnings and errors do not disturb the comparison.
    std::vector<std::string> Logs() const { return console_->Texts(engine::LogType::Log); }

    engine::ui::EventSystem* events_ = nullptr;
    VInputField* field_ = nullptr;
    engine::ui::Text* placeholder_ = nullptr;
};

// The limit is in bytes, and a character that does not fit whole is dropped. "ab" and the emoji
// take 2 + 4 = 6 bytes; limit 5 leaves "ab" rather than part of the emoji. A limit of 0 means
// none.
TEST_F(VInputFieldTest, ByteLimitKeepsWholeCharacters) {
    // The field cuts nothing before its start, so this frame comes ahead of the cases.
    Frame();  // Start
    struct Case {
        int limit;
        std::string text, kept;
    } cases[] = {
        {6, "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", "\xE4\xBD\xA0\xE5\xA5\xBD"},  // three ideographs of 3 bytes
        {0, "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97"},
        {5, "ab\xF0\x9F\x98\x80", "ab"},  // the emoji's 4 bytes go together
    };
    for (const Case& c : cases) {
        // Lifts the limit and empties the text, so each case starts alike.
        field_->SetCharLimit(0);
        field_->SetTextWithoutNotify("");
        field_->SetCharLimit(c.limit);
        field_->set_text(c.text);
        EXPECT_EQ(field_->text(), c.kept) << "limit " << c.limit;
        // Runs the check by hand on text that already fits, which must leave it alone.
        field_->ValueChangeCheck();
        EXPECT_EQ(field_->text(), c.kept) << "a second check finds nothing to cut";
    }
}

TEST_F(VInputFieldTest, TheValueChangedEventGoesOutWithTheSetTextAndAgainAfterTheCut) {
    std::vector<std::string> seen;
    // Added before the field starts, as a script binding a new template does.
    field_->onValueChanged.AddListener([&](const std::string& t) { seen.push_back(t); });
    field_->SetCharLimit(6);
    Frame();  // Start: from here on the field cuts
    const std::string three = "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", two = "\xE4\xBD\xA0\xE5\xA5\xBD";
    field_->set_text(three);
    // Listeners first get the text as it was set, nine bytes, and then the six bytes that remain.
    // One that keeps the last value ends up with what the field holds.
    EXPECT_EQ(seen, (std::vector<std::string>{three, two}));
    EXPECT_EQ(field_->text(), two);
    seen.clear();
    field_->set_text("abc");  // fits: one event
    EXPECT_EQ(seen, (std::vector<std::string>{"abc"}));
    seen.clear();
    // The cut hangs on the change event. Text set silently may therefore stay longer than the
    // limit.
    field_->SetTextWithoutNotify(three);  // no event, so nothing cuts it
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(field_->text(), three);
}

TEST_F(VInputFieldTest, ListenersAddedBeforeAndAfterStartSeeTheSetTextThenTheCutOne) {
    const std::string three = "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", two = "\xE4\xBD\xA0\xE5\xA5\xBD";
    std::vector<std::string> before, after;
    field_->onValueChanged.AddListener([&](const std::string& t) { before.push_back(t); });
    field_->SetCharLimit(6);
    // Not started yet: no cut.
    field_->set_text(three);
    EXPECT_EQ(before, (std::vector<std::string>{three}));
    EXPECT_EQ(field_->text(), three);
    // Empties the field without an event, so the second part starts fresh and the records hold
    // nothing from this step.
    field_->SetTextWithoutNotify("");
    before.clear();

    Frame();  // Start
    field_->onValueChanged.AddListener([&](const std::string& t) { after.push_back(t); });
    field_->set_text(three);
    const std::vector<std::string> setThenCut{three, two};
    EXPECT_EQ(before, setThenCut);
    // A listener added after the start sees the same order as one added before it, so the cut does
    // not depend on who registered first.
    EXPECT_EQ(after, setThenCut) << "the last value a listener gets is the text the field holds";
    EXPECT_EQ(field_->text(), two);

    // Clearing the listeners keeps the limit.
    field_->onValueChanged.RemoveAllListeners();
    // The limit must survive the removal of the listeners, so it cannot rest on an entry in the
    // public list.
    field_->SetTextWithoutNotify("");
    after.clear();
    field_->onValueChanged.AddListener([&](const std::string& t) { after.push_back(t); });
    field_->set_text(three);
    EXPECT_EQ(after, setThenCut);
    EXPECT_EQ(field_->text(), two);
}

TEST_F(VInputFieldTest, SelectingSelectsAllInTheKeyboardToo) {
    field_->set_text("hello");
    Frame();
    // Selecting just requests the activation; the frame after the next check carries it out.
    events_->SetSelectedGameObject(field_->gameObject());
    EXPECT_FALSE(field_->isFocused()) << "a select activates in the next late update";
    Frame();
    ASSERT_TRUE(field_->isFocused());
    TouchScreenKeyboard* k = field_->touchScreenKeyboard();
    ASSERT_NE(k, nullptr);
    // The whole text is selected from its end back to its start: anchor 5, focus 0. The keyboard
    // gets the same span as start 0 and length 5.
    EXPECT_EQ(field_->selectionAnchorPosition(), 5);
    EXPECT_EQ(field_->selectionFocusPosition(), 0);
    EXPECT_EQ(k->selection(), (engine::RangeInt{0, 5}));
    // The exact lines of one late update, in order. A change to their wording or sequence breaks
    // this test.
    EXPECT_EQ(Logs(), (std::vector<std::string>{"VInputField OnFocus -> False -> True", "VInputField Select -> 0 -> 5",
                                                 "VInputField selection before -> (5, 0) -> 5",
                                                 "VInputField selection end -> (0, 5)"}));
    EXPECT_FALSE(placeholder_->enabled()) << "hidden while editing";
    Frame();
    Frame();
    // Three frames have passed since the select, yet the line appears twice, so the selection is
    // not forced again later on.
    EXPECT_EQ(console_->Count("VInputField Select ->"), 2u) << "select-all runs in two late updates";

    // The placeholder shows when the field is empty and not being edited, so the text is cleared
    // before the focus is taken away.
    field_->set_text("");
    events_->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(field_->isFocused());
    EXPECT_TRUE(placeholder_->enabled());
}

// The inactive button comes first among the children, yet it is passed over and pressing it does
// nothing. Both buttons exist before the frame in which the field starts and picks one.
TEST_F(VInputFieldTest, FirstActiveButtonActivates) {
    GameObject* off = CreateUIObject("Off", field_->transform());
    auto* hidden = off->AddComponent<engine::ui::Button>();
    off->SetActive(false);
    auto* button = CreateUIObject("Edit", field_->transform())->AddComponent<engine::ui::Button>();
    Frame();  // Start
    hidden->Press();
    EXPECT_FALSE(field_->isFocused());
    button->Press();
    // A press activates the field at once, without the frame that a select needs.
    EXPECT_TRUE(field_->isFocused());
}

class InputFieldScaleTest : public test::EngineTest {
protected:
    // The sizes are set before the frame, because the component takes its initial size when it
    // starts. Later sizes are measured against 200 x 40.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = CreateUIObject("Chat");
        GetRectTransform(go)->SetSizeDelta({200, 40});
        field_ = go->AddComponent<engine::ui::InputField>();
        GameObject* lg = CreateUIObject("Text", go->transform());
        GetRectTransform(lg)->SetSizeDelta({180, 30});
        field_->textComponent = engine::Ref<engine::ui::Text>(lg->AddComponent<engine::ui::Text>());
        scale_ = go->AddComponent<ui::InputFieldScale>();
        Frame();  // Start
    }
    engine::Vector2 Size() const { return GetRectTransform(field_->gameObject())->sizeDelta(); }

    engine::ui::InputField* field_ = nullptr;
    ui::InputFieldScale* scale_ = nullptr;
};

TEST_F(InputFieldScaleTest, GrowsWithTheTextFromItsInitialSize) {
    field_->set_text("hi");
    // The height is the initial 40 plus half of it, 60. The short text needs less than 200 in
    // width, so the initial width holds.
    EXPECT_EQ(Size(), (engine::Vector2{200, 60})) << "the initial size, half the initial height added";
    field_->lineType = engine::ui::InputField::LineType::MultiLineNewline;
    field_->set_text("a\nb\nc\nd\ne");  // five lines of 14: preferred height 70
    // The text height of 70 plus half the initial height, 20, gives 90.
    EXPECT_EQ(Size(), (engine::Vector2{200, 90}));
    field_->set_text(std::string(40, 'w'));  // 40 x 7 + 20 wide
    // The text needs 280 and 20 is added, which passes the initial 200, so the field widens.
    EXPECT_EQ(Size().x, 300);
    // With this set the width stays at the initial 200, although fifty letters would ask for 50 *
    // 7 + 20 = 370.
    scale_->keepOriginalWidthSize = true;
    field_->set_text(std::string(50, 'w'));
    EXPECT_EQ(Size().x, 200);
}

}  // namespace
