// The stock input field typing through queued key events (a desktop with a
// hardware keyboard) and following the on-screen keyboard (a phone), and
// the selectables' shown states.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/TextInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Held as four UTF-8 bytes, while the field's caret positions and character limit count it as 2.
// "ab" plus this therefore ends at position 4.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

// Builds a 300 x 50 input field with a child label as its text component. Both of the field's
// events go into one log, so a test can check their order across the two kinds as well as the text
// each carried.
class StockFieldTest : public vaskor::test::UiTest {
protected:
    void SetUp() override {
        // A derived fixture may have picked a platform already, so the desktop default fills only
        // an empty name.
        if (platform_.empty()) platform_ = "WindowsPlayer";
        UiTest::SetUp();
        Canvas* c = MakeCanvas("Root");
        field_ = MakeImage("Input", c->transform(), {0, 0}, {300, 50})->AddComponent<InputField>();
        label_ = CreateUIObject("Text", field_->transform())->AddComponent<Text>();
        // The field shows its text through this reference; the queued key test expects the label
        // to hold the same string as the field.
        field_->textComponent = Ref<Text>(label_);
        field_->onValueChanged.AddListener([this](const std::string& t) { log_.push_back("change " + t); });
        field_->onEndEdit.AddListener([this](const std::string& t) { log_.push_back("end " + t); });
    }

    InputField* field_ = nullptr;
    Text* label_ = nullptr;
    std::vector<std::string> log_;
};

class StockFieldOnPhoneTest : public StockFieldTest {
protected:
    // The name has to be set before the parent's SetUp runs, because that one falls back to the
    // desktop platform when it finds the name empty.
    void SetUp() override {
        platform_ = "Android";
        StockFieldTest::SetUp();
    }
};

// One queued input: a key with modifiers, or typed text (one event a unit).
struct Step {
    KeyCode key = KeyCode::None;
    uint32_t mods = kModNone;
    // Non-null marks a text step. The loop that queues the steps looks at this first, so a step
    // with text never sends its key.
    const char* text = nullptr;
};
Step K(KeyCode k, uint32_t mods = kModNone) { return {k, mods, nullptr}; }
// Keeps the pointer and not a copy, so the string must outlive the step. String literals and the
// file-level kEmoji both do.
Step T(const char* s) { return {KeyCode::None, kModNone, s}; }

// Each case queues all its steps and then runs a single frame, so the field has to work through
// them in order within that frame, every step starting from the text and selection the one before
// left.
TEST_F(StockFieldTest, QueuedKeysEditAtTheCaret) {
    const std::string ab = "ab";
    struct Case {
        const char* name;
        std::string start;
        // Anchor is the end of the selection that stays put and focus the end that moves; equal
        // values are a bare caret. Shift+Home from 3, 3 gives 3, 0. A limit of 0 means none. With
        // limit 3, "ab" has one unit free: the emoji needs two and is dropped whole, and the "c"
        // after it still fits, giving "abc".
        int anchor, focus, limit;
        const char* clipboardBefore;
        std::vector<Step> steps;
        std::string want;
        int wantAnchor, wantFocus;
        const char* clipboardAfter;  // nullptr: not checked
    } cases[] = {
        {"word jumps", "one two three", 0, 0, 0, "", {K(keys::RightArrow, kModControl), K(keys::RightArrow, kModControl), K(keys::LeftArrow, kModControl)},
         "one two three", 4, 4, nullptr},
        {"shift extends", "abc", 3, 3, 0, "", {K(keys::Home, kModShift)}, "abc", 3, 0, nullptr},
        {"typing replaces the selection", "old", 3, 0, 0, "", {T("new")}, "new", 3, 3, nullptr},
        {"typing inserts at the caret", "ac", 1, 1, 0, "", {T("b")}, "abc", 2, 2, nullptr},
        {"copy the selection", "hello world", 6, 11, 0, "", {K(keys::C, kModControl)}, "hello world", 6, 11, "world"},
        {"select all and cut", "abc", 1, 1, 0, "", {K(keys::A, kModControl), K(keys::X, kModControl)}, "", 0, 0, "abc"},
        {"paste keeps a line feed", "", 0, 0, 0, "a\nb", {K(keys::V, kModControl)}, "a\nb", 3, 3, nullptr},
        {"paste stops at the limit", "x", 1, 1, 3, "abcd", {K(keys::V, kModControl)}, "xab", 3, 3, nullptr},
        {"Ctrl with Shift types", "a", 1, 1, 0, "", {K(keys::A, kModControl | kModShift)}, "a", 1, 1, nullptr},
        {"backspace takes a whole pair", ab + kEmoji, 4, 4, 0, "", {K(keys::Backspace)}, "ab", 2, 2, nullptr},
        {"delete takes a whole pair", kEmoji + "c", 0, 0, 0, "", {K(keys::Delete)}, "c", 0, 0, nullptr},
        {"a pair beyond the limit leaves no half", "ab", 2, 2, 3, "", {T(kEmoji.c_str()), T("c")}, "abc", 3, 3, nullptr},
        {"a pair that fits goes in whole", "ab", 2, 2, 4, "", {T(kEmoji.c_str())}, ab + kEmoji, 4, 4, nullptr},
        {"a tab is dropped on one line", "a", 1, 1, 0, "", {T("\t")}, "a", 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one field, so the edit of the case before is ended first and the next
        // activation begins a new one.
        field_->DeactivateInputField();
        // Cleared before the start text goes in, so that the limit of the case before plays no
        // part in it; the case's own limit follows once the text is set.
        field_->set_characterLimit(0);
        field_->set_text(c.start);
        field_->set_characterLimit(c.limit);
        Clipboard::set_systemCopyBuffer(c.clipboardBefore);
        field_->ActivateInputField();
        ASSERT_TRUE(field_->isFocused());
        // Set after activation, so that the steps start from the case's own selection and not from
        // the one activation leaves behind.
        field_->set_selectionAnchorPosition(c.anchor);
        field_->set_selectionFocusPosition(c.focus);
        for (const Step& s : c.steps) {
            // Keys go in with character 0, so a shortcut such as Ctrl+C carries no letter that
            // could be typed.
            if (s.text) TextInput::QueueText(s.text);
            else TextInput::QueueKey(s.key, 0, s.mods);
        }
        Frame();
        EXPECT_EQ(TextInput::queuedCount(), 0u) << "the selected field takes every queued event";
        EXPECT_EQ(field_->text(), c.want);
        EXPECT_EQ(label_->text(), c.want);
        EXPECT_EQ(field_->selectionAnchorPosition(), c.wantAnchor);
        EXPECT_EQ(field_->selectionFocusPosition(), c.wantFocus);
        // The null check must guard the comparison: comparing a std::string with a null char
        // pointer is undefined behaviour.
        if (c.clipboardAfter) EXPECT_EQ(Clipboard::systemCopyBuffer(), c.clipboardAfter);
    }
}

TEST_F(StockFieldTest, ContentTypesValidateTypedCharacters) {
    const struct {
        InputField::ContentType type;
        const char* typed;
        const char* want;
    } cases[] = {
        {InputField::ContentType::IntegerNumber, "-1-2a3", "-123"},
        {InputField::ContentType::DecimalNumber, "1.5.2", "1.52"},
        {InputField::ContentType::Name, "john o'neil", "John O'neil"},
        {InputField::ContentType::EmailAddress, "a@b@c..d", "a@bc.d"},
        {InputField::ContentType::Alphanumeric, "a_b-1", "ab1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field_->DeactivateInputField();
        field_->contentType = c.type;
        // Every case starts from an empty field, so its first character really is judged as the
        // first; a leading minus depends on that.
        field_->set_text("");
        field_->ActivateInputField();
        TextInput::QueueText(c.typed);
        Frame();
        EXPECT_EQ(field_->text(), c.want);
    }
}

TEST_F(StockFieldTest, ReturnEndsAndEscapeRestoresTheStartText) {
    // Setting the text from code raises the change event too, which is why the log opens with
    // "change start".
    field_->set_text("start");
    field_->ActivateInputField();
    // Activation leaves the whole text selected, so this "x" replaces "start" instead of being
    // added to it.
    TextInput::QueueText("x");
    TextInput::QueueKey(keys::Escape);
    TextInput::QueueText("y");  // after the end: left in the queue
    Frame();
    EXPECT_FALSE(field_->isFocused());
    EXPECT_TRUE(field_->wasCanceled());
    // Escape puts the start text back before it ends the edit, so the log shows a change and then
    // an end, both carrying "start".
    EXPECT_EQ(log_, (std::vector<std::string>{"change start", "change x", "change start", "end start"}));
    EXPECT_EQ(TextInput::queuedCount(), 1u) << "popping stops at the key that ended the edit";

    log_.clear();
    // Throws away the "y" still waiting from the first half, which would otherwise be typed ahead
    // of "ok".
    TextInput::Reset();
    field_->ActivateInputField();
    TextInput::QueueText("ok");
    TextInput::QueueKey(keys::Return);
    Frame();
    EXPECT_FALSE(field_->isFocused());
    // Each queued unit raises its own change event: "o" replaces the selected "start", then "k"
    // makes "ok". Return adds no change, only the end event.
    EXPECT_EQ(log_, (std::vector<std::string>{"change o", "change ok", "end ok"}));

    // A multi-line field types the line feed and stays focused.
    field_->lineType = InputField::LineType::MultiLineNewline;
    // Return ended the last edit, so the field has to be activated again before it takes keys.
    field_->ActivateInputField();
    // Drops the selection made by activation and puts the caret after "ok"; without it the line
    // feed would replace the text.
    TextInput::QueueKey(keys::End);
    TextInput::QueueKey(keys::Return, u'\n');
    TextInput::QueueText("z");
    Frame();
    EXPECT_TRUE(field_->isFocused());
    EXPECT_EQ(field_->text(), "ok\nz");
}

// Covers two ways for input to be turned down: a field that was not activated, and one that is
// focused but read-only.
TEST_F(StockFieldTest, QueuedKeysNeedFocus) {
    field_->set_text("abc");
    TextInput::QueueText("x");
    Frame();
    EXPECT_EQ(field_->text(), "abc");
    field_->readOnly = true;
    field_->ActivateInputField();
    TextInput::QueueKey(keys::Backspace);
    TextInput::QueueText("y");
    Frame();
    EXPECT_EQ(field_->text(), "abc") << "a read-only field takes no edits";
}

TEST_F(StockFieldOnPhoneTest, FollowsTheOnScreenKeyboard) {
    // Chosen before activation, since that is what opens the keyboard and the number pad has to
    // follow from the content type.
    field_->contentType = InputField::ContentType::IntegerNumber;
    field_->set_characterLimit(4);
    field_->ActivateInputField();
    TouchScreenKeyboard* k = field_->touchScreenKeyboard();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->type(), TouchScreenKeyboardType::NumberPad);
    TextInput::QueueText("9");  // popped, but nothing is typed in place where the keyboard types
    // The keyboard hands over its whole text at once. "12a345" loses its "a" to the integer rule
    // and becomes "12345", which the limit of 4 cuts to "1234".
    k->Type("12a345");
    Frame();
    EXPECT_EQ(field_->text(), "1234") << "validated and cut to the limit";
    EXPECT_EQ(k->text(), "1234") << "the keyboard gets the field's text back";
    // Done plays the part that Return has on a desktop: the next frame ends the edit.
    k->Done();
    Frame();
    EXPECT_FALSE(field_->isFocused());
    // One change entry for six typed characters, because the field takes the keyboard's text over
    // as a whole and not unit by unit.
    EXPECT_EQ(log_, (std::vector<std::string>{"change 1234", "end 1234"}));
}

// ---------------------------------------------------------------- shown states

TEST_F(StockFieldTest, SelectablesShowPressedThenTheirStateOnRelease) {
    // A sibling of the field, 200 units away from it. The handlers are called directly and not
    // through a raycast, so the test alone decides which pointer events arrive and in what order.
    auto* b = MakeImage("Button", field_->transform()->parent(), {0, 200}, {100, 40})->AddComponent<Button>();
    using S = Selectable::SelectionState;
    PointerEventData e;
    e.button = InputButton::Left;
    EXPECT_EQ(b->shownSelectionState(), S::Normal);
    b->OnPointerEnter(e);
    EXPECT_EQ(b->shownSelectionState(), S::Highlighted);
    b->OnPointerDown(e);
    EXPECT_EQ(b->shownSelectionState(), S::Pressed);
    b->OnPointerUp(e);
    EXPECT_EQ(b->shownSelectionState(), S::Selected) << "the press selected it";
    // Selected outranks Highlighted, so the hover shows again only once the selection is cleared.
    events_->SetSelectedGameObject(nullptr);
    EXPECT_EQ(b->shownSelectionState(), S::Highlighted) << "the pointer is still over it";
    b->OnPointerExit(e);
    EXPECT_EQ(b->shownSelectionState(), S::Normal);
    b->set_interactable(false);
    EXPECT_EQ(b->shownSelectionState(), S::Disabled);

    // An input field, once pressed, shows itself highlighted until its edit ends.
    field_->OnPointerEnter(e);
    field_->OnPointerDown(e);
    EXPECT_EQ(field_->shownSelectionState(), S::Pressed);
    field_->OnPointerUp(e);
    field_->OnPointerClick(e);
    Frame();  // drops the activation the select asked for
    ASSERT_TRUE(field_->isFocused());
    // The field is selected and being edited, yet it shows Highlighted, and it keeps that look
    // when the pointer leaves.
    EXPECT_EQ(field_->shownSelectionState(), S::Highlighted);
    field_->OnPointerExit(e);
    EXPECT_EQ(field_->shownSelectionState(), S::Highlighted);
    // Return ends the edit but leaves the field selected. With the pointer back over it, the usual
    // ranking applies again and Selected wins over the hover.
    TextInput::QueueKey(keys::Return);
    Frame();
    ASSERT_FALSE(field_->isFocused());
    field_->OnPointerEnter(e);
    EXPECT_EQ(field_->shownSelectionState(), S::Selected) << "its own state again";

    // A press left before any edit began keeps no highlight.
    events_->SetSelectedGameObject(nullptr);
    // No frame runs between the press and the clearing of the selection, so the edit never starts.
    // Once the pointer leaves, nothing is left to show but Normal.
    field_->OnPointerDown(e);
    field_->OnPointerUp(e);
    events_->SetSelectedGameObject(nullptr);
    ASSERT_FALSE(field_->isFocused());
    field_->OnPointerExit(e);
    EXPECT_EQ(field_->shownSelectionState(), S::Normal);
}

}  // namespace
