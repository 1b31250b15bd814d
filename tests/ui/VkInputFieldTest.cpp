/*
 * Tests the editing, events and display of VkInputField on a simulated desktop and a simulated
 * phone. The fixture builds a canvas, an event system and a field whose label has a known size, so
 * windows, quads and hit positions can be worked out by hand. Input goes through a queue or an
 * on-screen keyboard and is consumed by the next Frame, while the field's events are written to
 * `events_log_` as strings. Focusing also takes a frame and selects the whole text, so many tests
 * set the caret before they type or press keys.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/TextInput.h"
#include "engine/TextUnits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"
#include "ui/VkInputField.h"

namespace {

using namespace vaskor;
using engine::Clipboard;
using engine::GameObject;
using engine::KeyCode;
using engine::TextInput;
using engine::TouchScreenKeyboard;
using engine::ui::CreateUIObject;
using engine::ui::GetRectTransform;
using ui::VkInputField;
namespace keys = engine::keys;

// A field under an overlay canvas with a label 70 x 42 pixels: ten
// characters of 7 pixels on a line (font size 14), three lines of 14.
class VkFieldTest : public test::EngineTest {
protected:
    void SetUp() override {
        // A derived fixture picks its platform by filling `platform_` before it calls this SetUp.
        // The choice must be made before the base SetUp runs.
        if (platform_.empty()) platform_ = "WindowsPlayer";
        EngineTest::SetUp();
        GameObject* canvas = CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        // Ending an edit by deselection needs an event system, and tests clear its selection to
        // imitate a tap elsewhere.
        events_ = GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        GameObject* go = CreateUIObject("Field", canvas->transform());
        field_ = go->AddComponent<VkInputField>();
        GameObject* lg = CreateUIObject("Text", go->transform());
        GetRectTransform(lg)->SetSizeDelta({70, 42});
        label_ = lg->AddComponent<engine::ui::Text>();
        field_->set_textComponent(label_);
        field_->onValueChanged.AddListener([this](const std::string& t) { events_log_.push_back("change " + t); });
        // The flag of the end event is logged as a word: "done" for a finished edit, "lost" for
        // one that ended in another way.
        field_->onEndEdit.AddListener(
            [this](const std::string& t, bool fin) { events_log_.push_back("end " + t + (fin ? " done" : " lost")); });
    }
    // Activation is only requested here and is carried out during the frame, so the field counts
    // as focused after Frame returns.
    void Focus() {
        field_->ActivateInputField();
        Frame();
    }
    // The whole string is queued at once and consumed in one frame, yet the field handles it
    // character by character: typing "ab" logs "change a" and then "change ab".
    void Type(const std::string& s) {
        TextInput::QueueText(s);
        Frame();
    }
    void Key(KeyCode k, uint32_t mods = engine::kModNone) {
        TextInput::QueueKey(k, 0, mods);
        Frame();
    }
    std::vector<std::string> Logs() const { return console_->Texts(engine::LogType::Log); }

    engine::ui::EventSystem* events_ = nullptr;
    VkInputField* field_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    std::vector<std::string> events_log_;
};

class VkFieldOnPhoneTest : public VkFieldTest {
protected:
    void SetUp() override {
        // Must be set before the parent's SetUp, which falls back to the desktop platform when the
        // name is empty.
        platform_ = "Android";
        VkFieldTest::SetUp();
    }
};

using V = VkInputField::CharacterValidation;

TEST_F(VkFieldTest, ValidationByKind) {
    // A row reads: validation kind, text before the key, caret position, key offered, character
    // expected back. A result of 0 means the key is refused.
    struct Case {
        V kind;
        std::u16string text;
        int pos;
        char16_t ch, want;
    } cases[] = {
        {V::Integer, u"", 0, u'-', u'-'},
        {V::Integer, u"-1", 0, u'5', 0},      // before the sign: refused
        {V::Integer, u"12", 2, u'-', 0},      // a sign only first
        {V::Integer, u"12", 1, u'7', u'7'},
        {V::Integer, u"1", 1, u'.', 0},
        {V::Decimal, u"15", 2, u'.', u'.'},
        {V::Decimal, u"1.5", 3, u'.', 0},     // a second point
        {V::Alphanumeric, u"", 0, u'_', 0},
        {V::Name, u"", 0, u'j', u'J'},
        {V::Name, u"J", 1, u'O', u'o'},
        {V::Name, u"John O'", 7, u'N', u'N'}, // after an apostrophe the case stays
        {V::Name, u"John", 4, u' ', u' '},
        {V::Name, u"John ", 5, u' ', 0},      // two spaces
        {V::Name, u"O'n", 3, u'\'', 0},       // a second apostrophe
        {V::Name, u"Jo", 2, u'3', 0},
        {V::EmailAddress, u"a@b", 3, u'@', 0},
        {V::EmailAddress, u"a.", 2, u'.', 0}, // ".."
        {V::EmailAddress, u"ab", 2, u'.', u'.'},
        {V::EmailAddress, u"a", 1, u'#', u'#'},
        {V::EmailAddress, u"a", 1, u'(', 0},
    };
    for (const Case& c : cases) {
        field_->set_characterValidation(c.kind);
        // The field gets the same text and caret that are passed to Validate, so the result is the
        // same whether a rule looks at the arguments or at the field's own state.
        field_->SetTextWithoutNotify(engine::Utf16ToUtf8(c.text));
        field_->set_caretPosition(c.pos);
        EXPECT_EQ(field_->Validate(c.text, c.pos, c.ch), c.want)
            << engine::Utf16ToUtf8(c.text) << " at " << c.pos << " + " << static_cast<int>(c.ch);
    }
    // Setting a validation kind directly takes the field out of its preset content type.
    EXPECT_EQ(field_->contentType(), VkInputField::ContentType::Custom);
}

TEST_F(VkFieldTest, TypedNameIsCasedAndEndsWithReturn) {
    field_->set_contentType(VkInputField::ContentType::Name);
    Focus();
    ASSERT_TRUE(field_->isFocused());
    // The j becomes J at the start and the o becomes O after the space, while the n after the
    // apostrophe keeps its lower case.
    Type("john o'neil");
    EXPECT_EQ(field_->text(), "John O'neil");
    Type("'  ");  // a second apostrophe, then spaces after the letter: one space only
    EXPECT_EQ(field_->text(), "John O'neil ");
    events_log_.clear();
    Key(keys::Return);
    EXPECT_FALSE(field_->isFocused());
    // There are two spaces before "done": one is the trailing space of the text, the other comes
    // from the log format.
    EXPECT_EQ(events_log_.back(), "end John O'neil  done");
    EXPECT_EQ(Logs().back(), "isFinish: True");
}

TEST_F(VkFieldTest, LimitCutsSetAndTypedText) {
    field_->set_characterLimit(5);
    // The limit is checked on two paths: first with a content type that validates characters, then
    // with Standard, which takes the letters as they are.
    field_->set_contentType(VkInputField::ContentType::IntegerNumber);
    field_->set_text("1234567");
    EXPECT_EQ(field_->text(), "12345");
    field_->set_contentType(VkInputField::ContentType::Standard);
    field_->set_text("abcdefg");
    EXPECT_EQ(field_->text(), "abcde");

    field_->set_text("");
    Focus();
    Type("98765");
    // Cleared after the five allowed characters, so an entry found below could come only from the
    // refused sixth key.
    events_log_.clear();
    Type("4");
    EXPECT_EQ(field_->text(), "98765");
    EXPECT_TRUE(events_log_.empty()) << "a refused key fires nothing";
}

TEST_F(VkFieldTest, LimitNeverSplitsAPair) {
    // One character outside the basic plane: four bytes in UTF-8 and two units in UTF-16. The
    // limit counts UTF-16 units, so "ab" plus this character needs 4.
    const std::string emoji = "\xF0\x9F\x98\x80";
    field_->set_characterLimit(3);
    field_->set_text("ab" + emoji);
    EXPECT_EQ(field_->text(), "ab");
    field_->set_text("");
    // This validator accepts every unit unchanged, so it would let half a pair through if the
    // limit did not look at pairs itself.
    field_->onValidateInput = [](const std::string&, int, char16_t c) { return c; };
    field_->set_text("ab" + emoji);
    EXPECT_EQ(field_->text(), "ab") << "through a validator too";
    field_->onValidateInput = nullptr;

    Focus();
    // Focusing selected the whole text. Without this the typed character would replace "ab"
    // instead of following it.
    field_->set_caretPosition(2);
    events_log_.clear();
    Type(emoji);
    EXPECT_EQ(field_->text(), "ab") << "neither half is typed";
    EXPECT_TRUE(events_log_.empty());
    // Two letters and two units make exactly 4, so the pair now fits.
    field_->set_characterLimit(4);
    Type(emoji);
    EXPECT_EQ(field_->text(), "ab" + emoji);
    Key(keys::Backspace);
    EXPECT_EQ(field_->text(), "ab") << "backspace takes the whole pair";
}

TEST_F(VkFieldTest, KeyTable) {
    field_->set_text("one two three");
    Focus();
    EXPECT_EQ(field_->selectionAnchorPosition(), 13) << "activation selects all";
    EXPECT_EQ(field_->selectionFocusPosition(), 0);
    // Drops the selection made on activation, so the word jumps start from a known place.
    field_->set_caretPosition(0);
    // The words of "one two three" start at 0, 4 and 8. Control with an arrow goes from one word
    // start to the next, so two steps right and one left end at 4.
    Key(keys::RightArrow, engine::kModControl);
    EXPECT_EQ(field_->caretPosition(), 4);
    Key(keys::RightArrow, engine::kModControl);
    EXPECT_EQ(field_->caretPosition(), 8);
    Key(keys::LeftArrow, engine::kModControl);
    EXPECT_EQ(field_->caretPosition(), 4);
    // With Shift the anchor stays at 4 and the focus alone moves.
    Key(keys::RightArrow, engine::kModShift);
    EXPECT_EQ(field_->selectionAnchorPosition(), 4);
    EXPECT_EQ(field_->selectionFocusPosition(), 5);
    // Without Shift the selection collapses and the caret lands at the end, 13, which is then the
    // anchor for Shift and Home.
    Key(keys::End);
    EXPECT_EQ(field_->caretPosition(), 13);
    Key(keys::Home, engine::kModShift);
    EXPECT_EQ(field_->selectionAnchorPosition(), 13);
    EXPECT_EQ(field_->selectionFocusPosition(), 0);

    Key(keys::A, engine::kModControl);
    Key(keys::C, engine::kModControl);
    EXPECT_EQ(Clipboard::systemCopyBuffer(), "one two three");
    // Copying leaves the selection in place, so the cut that follows takes the whole text.
    Key(keys::X, engine::kModControl);
    EXPECT_EQ(field_->text(), "");
    Clipboard::set_systemCopyBuffer("a\nb");
    Key(keys::V, engine::kModControl);
    EXPECT_EQ(field_->text(), "a\nb") << "a pasted line feed stays";
    Key(keys::A, engine::kModControl | engine::kModShift);  // not Ctrl alone: typed (no character)
    EXPECT_EQ(field_->text(), "a\nb");

    // The clipboard still holds "a\nb" at this point. Copying from a password field replaces that
    // with an empty string rather than leaving the old content.
    field_->set_contentType(VkInputField::ContentType::Password);
    Key(keys::A, engine::kModControl);
    Key(keys::C, engine::kModControl);
    EXPECT_EQ(Clipboard::systemCopyBuffer(), "");

    // On macOS the Command key plays the Control key's part.
    engine::TextInputPlatform::Set(engine::TextInputPlatform::ForPlatform("OSXPlayer"));
    // With the caret at 1, the focus tells whether everything was selected: it stays at 1 when the
    // key does nothing and goes to 0 on a full selection.
    field_->set_caretPosition(1);
    Key(keys::A, engine::kModControl);
    EXPECT_EQ(field_->selectionFocusPosition(), 1);
    Key(keys::A, engine::kModCommand);
    EXPECT_EQ(field_->selectionFocusPosition(), 0);
}

TEST_F(VkFieldTest, EndEditFlagsWithoutKeyboard) {
    Focus();
    Type("ab");
    Key(keys::Return);
    // Focusing again selects "ab", so the next key replaces it. That is why the log shows "change
    // c" and not "change abc".
    Focus();
    Type("c");
    events_->SetSelectedGameObject(nullptr);  // a tap elsewhere
    EXPECT_EQ(events_log_, (std::vector<std::string>{"change a", "change ab", "end ab done", "change c", "end c lost"}));
    EXPECT_EQ(Logs(), (std::vector<std::string>{"isFinish: True", "isFinish: False"}));
}

TEST_F(VkFieldTest, EscapeRestoresTheStartText) {
    field_->set_text("start");
    events_log_.clear();
    Focus();
    Type("x");
    Key(keys::Escape);
    // The x replaces the selected "start", then Escape puts the text back and fires a change of
    // its own. The end event still says "done", so `wasCanceled` is what tells a cancelled edit
    // from a submitted one.
    EXPECT_EQ(events_log_, (std::vector<std::string>{"change x", "change start", "end start done"}));
    EXPECT_TRUE(field_->wasCanceled());
}

TEST_F(VkFieldOnPhoneTest, KeyboardDoneFinishesHidingDoesNot) {
    field_->set_contentType(VkInputField::ContentType::Name);
    Focus();
    TouchScreenKeyboard* k = TouchScreenKeyboard::visibleKeyboard();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(field_->caretPosition(), 0) << "the caret goes to the end of the (empty) text";
    // The keyboard holds the raw text until the frame, in which the field reads it, validates it
    // and writes its own version back.
    k->Type("john o'neil");
    Frame();
    EXPECT_EQ(field_->text(), "John O'neil");
    EXPECT_EQ(k->text(), "John O'neil") << "the keyboard gets the validated text back";
    k->Done();
    Frame();
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(events_log_.back(), "end John O'neil done");
    // The exact list also shows that the first edit logs the keyboard line once and one finish
    // line.
    EXPECT_EQ(Logs(), (std::vector<std::string>{"m_Keyboard: True", "isFinish: True"}));

    Focus();
    // Hiding the keyboard ends the edit as well, but without the Done status, so the flag is
    // false.
    TouchScreenKeyboard::visibleKeyboard()->set_active(false);
    Frame();
    EXPECT_EQ(events_log_.back(), "end John O'neil lost");
    EXPECT_EQ(Logs().back(), "isFinish: False");

    // A script's "finished" gives way to the keyboard's status.
    Focus();
    // The argument asks for a finished edit, but the keyboard was not confirmed with Done, so the
    // event reports false. No frame is needed, since the end event fires inside the call.
    field_->DeactivateInputField(true);
    EXPECT_EQ(events_log_.back(), "end John O'neil lost");
}

TEST_F(VkFieldTest, OncePressedItShowsHighlightedUntilTheEditEnds) {
    using S = engine::ui::Selectable::SelectionState;
    engine::ui::PointerEventData e;
    e.button = engine::ui::InputButton::Left;
    // Focus() is not used here: the press itself activates the field, and the next frame completes
    // it.
    field_->OnPointerDown(e);
    EXPECT_EQ(field_->shownSelectionState(), S::Pressed);
    field_->OnPointerUp(e);
    Frame();
    ASSERT_TRUE(field_->isFocused());
    EXPECT_EQ(field_->shownSelectionState(), S::Highlighted) << "in place of Selected";
    Key(keys::Return);
    // The event system's selection is cleared as well, so the field is neither edited nor selected
    // when its state is read.
    events_->SetSelectedGameObject(nullptr);
    EXPECT_EQ(field_->shownSelectionState(), S::Normal);
}

TEST_F(VkFieldOnPhoneTest, NoCaretObjectWithoutHideMobileInput) {
    Focus();
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(field_->caretObject(), nullptr);
    field_->set_shouldHideMobileInput(true);
    // The flag changes after the edit has begun, so the label is refreshed before the canvas
    // update in which the caret object is expected.
    field_->ForceLabelUpdate();
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_NE(field_->caretObject(), nullptr);
}

// ---------------------------------------------------------------- display

TEST_F(VkFieldTest, SingleLineWindowFollowsTheCaret) {
    Focus();
    // Fifteen characters against room for ten: the window covers indices 5 to 14, so `drawEnd`,
    // which is exclusive, is 15.
    Type("abcdefghijklmno");
    EXPECT_EQ(label_->text(), "fghijklmno") << "the newest character is the last one shown";
    EXPECT_EQ(field_->drawEnd(), 15);
    Key(keys::Home);
    EXPECT_EQ(label_->text(), "abcdefghij");
    Key(keys::End);
    EXPECT_EQ(label_->text(), "fghijklmno");
}

TEST_F(VkFieldTest, MultiLineWindowScrollsByWholeLines) {
    field_->set_lineType(VkInputField::LineType::MultiLineNewline);
    field_->set_text("l0\nl1\nl2\nl3\nl4");
    Focus();
    field_->set_caretPosition(0);
    // Moving the caret from code is followed by an explicit refresh. After the key presses below,
    // the frame run by Key brings the label up to date.
    field_->ForceLabelUpdate();
    EXPECT_EQ(label_->text(), "l0\nl1\nl2");
    Key(keys::DownArrow);
    Key(keys::DownArrow);
    // Every line takes three units with its line feed, so the lines start at 0, 3, 6, 9 and 12,
    // and two steps down from 0 reach 6.
    EXPECT_EQ(field_->caretPosition(), 6);
    EXPECT_EQ(label_->text(), "l0\nl1\nl2");
    Key(keys::DownArrow);
    EXPECT_EQ(field_->caretPosition(), 9);
    EXPECT_EQ(label_->text(), "l1\nl2\nl3") << "the window ends at the caret's line";
    Key(keys::UpArrow);
    EXPECT_EQ(field_->caretPosition(), 6);
}

TEST_F(VkFieldTest, SelectionOverThreeLinesDrawsThreeQuads) {
    field_->set_lineType(VkInputField::LineType::MultiLineNewline);
    field_->set_text("aaa\nbbb\nccc");
    Focus();
    // The lines start at 0, 4 and 8, so a selection from 1 to 10 covers two characters of the
    // first line, the whole second line and two characters of the third.
    field_->set_selectionAnchorPosition(1);
    field_->set_selectionFocusPosition(10);
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::ui::VertexHelper& mesh = field_->caretMesh();
    // Four vertices for each of the three quads.
    ASSERT_EQ(mesh.currentVertCount(), 12);
    // Left and right x of each quad (the label's rect starts at x -35).
    const float want[3][2] = {{-28, -14}, {-35, -14}, {-35, -21}};
    // Vertices 0 and 1 of a quad give its left and right edge. With 7 pixels a character the first
    // quad runs from -35 + 7 = -28 to -35 + 21 = -14, and the third from -35 to -35 + 14 = -21.
    for (int q = 0; q < 3; ++q) {
        engine::ui::UIVertex v0, v1;
        mesh.PopulateUIVertex(v0, q * 4);
        mesh.PopulateUIVertex(v1, q * 4 + 1);
        EXPECT_FLOAT_EQ(v0.position.x, want[q][0]) << "quad " << q;
        EXPECT_FLOAT_EQ(v1.position.x, want[q][1]) << "quad " << q;
    }
    GameObject* caret = field_->caretObject();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->name(), "Field Input Caret");
    EXPECT_EQ(caret->transform()->GetSiblingIndex(), 0) << "drawn beneath the label";
}

TEST_F(VkFieldTest, CaretBlinksOnlyWithARate) {
    for (float rate : {0.85f, 0.0f}) {
        field_->set_caretBlinkRate(rate);
        Focus();
        bool seenOff = false;
        // Twenty frames of 0.1 seconds make two seconds, long enough for the caret to go dark at
        // the rate of 0.85.
        for (int i = 0; i < 20; ++i) {
            Frame(0.1);
            seenOff |= !field_->caretVisible();
        }
        EXPECT_EQ(seenOff, rate > 0) << "rate " << rate;
        // Ends the edit so that the next pass activates the field afresh with its own rate.
        field_->DeactivateInputField(false);
    }
}

TEST_F(VkFieldTest, AFocusedFieldsBlinkingFrameAllocatesNothing) {
    Focus();
    Type("blink");
    // Runs through the blinking before counting starts, so that one-time allocations are not
    // charged to the steady state.
    for (int i = 0; i < 20; ++i) Frame(0.1);  // both caret phases once
    int toggles = 0;
    bool last = field_->caretVisible();
    // Counting runs from this declaration to Stop, so only the frames and the comparison between
    // them are measured.
    test::AllocationCount counted;
    for (int i = 0; i < 20; ++i) {
        Frame(0.1);
        if (field_->caretVisible() != last) ++toggles;
        last = field_->caretVisible();
    }
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_GE(toggles, 2) << "the counted frames did blink";
}

TEST_F(VkFieldTest, DragOutsideExtendsOneCharacterPerStep) {
    field_->set_text("abcdefghijklmnopqrst");
    Focus();
    field_->set_caretPosition(0);
    // Puts the window at the start of the text, showing indices 0 to 9, so its end is 10 when the
    // drag begins.
    field_->ForceLabelUpdate();
    const auto corners = GetRectTransform(label_->gameObject())->GetWorldCorners();
    engine::ui::PointerEventData e;
    e.button = engine::ui::InputButton::Left;
    // Thirty pixels beyond the right edge and halfway up the label, so the drag is outside to the
    // side and not above or below.
    e.position = {corners[2].x + 30, (corners[0].y + corners[2].y) / 2};
    field_->OnBeginDrag(e);
    field_->OnDrag(e);
    const int first = field_->selectionFocusPosition();
    EXPECT_EQ(field_->selectionAnchorPosition(), 0);
    EXPECT_EQ(first, 11) << "the window's end (10), then one step at once";
    for (int step = 1; step <= 3; ++step) {
        // One frame of 0.06 seconds is enough for one further step, so the focus goes 11, 12, 13,
        // 14 while the pointer stays still.
        Frame(0.06);
        EXPECT_EQ(field_->selectionFocusPosition(), first + step);
    }
    field_->OnEndDrag(e);
    Frame(0.06);
    EXPECT_EQ(field_->selectionFocusPosition(), first + 3) << "no scrolling after the drag";
}

TEST_F(VkFieldTest, PasswordAndCompositionShowAsterisks) {
    field_->set_contentType(VkInputField::ContentType::Password);
    field_->set_text("abc");
    EXPECT_EQ(label_->text(), "***");
    Focus();
    engine::Ime::set_compositionString("xy");
    // Setting the composition string does not go through the field, so the label is refreshed by
    // hand. It then shows three characters of text and two of composition, all masked.
    field_->ForceLabelUpdate();
    EXPECT_EQ(label_->text(), "*****");
    // Changing the mask character refreshes the label by itself.
    field_->set_asteriskChar(u'#');
    EXPECT_EQ(label_->text(), "#####");
}

TEST_F(VkFieldTest, IndexFromPositionPicksTheNearerEdge) {
    field_->set_text("abcd");
    label_->set_text("abcd");
    // Characters of 7 pixels from x -35 (the label's left edge).
    EXPECT_EQ(field_->GetCharacterIndexFromPosition({-35, 0}), 0);
    // The first character spans -35 to -28 with its middle at -31.5. So -32 still belongs to the
    // edge before it and -31 to the edge after it.
    EXPECT_EQ(field_->GetCharacterIndexFromPosition({-32, 0}), 0);
    EXPECT_EQ(field_->GetCharacterIndexFromPosition({-31, 0}), 1);
    // The text ends at -35 + 28 = -7. A position further right gives the index after the last
    // character.
    EXPECT_EQ(field_->GetCharacterIndexFromPosition({30, 0}), 4);
}

}  // namespace
