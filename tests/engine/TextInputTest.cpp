/*
 * Checks the on-screen keyboard, the queue of text events and the flags looked up per platform.
 * Text goes in as UTF-8, but selections and key events count UTF-16 units, so one emoji takes two
 * of them. The event queue, clipboard, composition string and platform choice are reached through
 * static calls and don't belong to a test, so a restart has to clear them.
 */
#include <gtest/gtest.h>

#include "engine/TextInput.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class TextInputTest : public vaskor::test::EngineTest {};

TEST_F(TextInputTest, KeyboardTypesOverItsSelectionAndReportsHowItClosed) {
    auto k = TouchScreenKeyboard::Open("hello", TouchScreenKeyboardType::NumberPad, false, false, true);
    EXPECT_EQ(TouchScreenKeyboard::visibleKeyboard(), k.get());
    EXPECT_EQ(k->selection(), (RangeInt{5, 0}));
    // A selection is a start and a length. Typing replaces the three units and leaves an empty
    // selection behind the new text, at 1 + 2 = 3.
    k->set_selection({1, 3});
    k->Type("\xF0\x9F\x98\x80");  // replaces "ell"
    EXPECT_EQ(k->text(), "h\xF0\x9F\x98\x80o");
    EXPECT_EQ(k->selection(), (RangeInt{3, 0})) << "UTF-16 units: the emoji is two";
    k->Backspace();
    EXPECT_EQ(k->text(), "ho") << "the pair goes as a whole";
    // Start 7 lies past the two units of "ho", so it is pulled back to 2, where no length remains.
    k->set_selection({7, 9});
    EXPECT_EQ(k->selection(), (RangeInt{2, 0})) << "clamped into the text";

    auto second = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, true, false);
    EXPECT_EQ(k->status(), TouchScreenKeyboard::Status::LostFocus) << "one keyboard at a time";
    second->Done();
    EXPECT_EQ(second->status(), TouchScreenKeyboard::Status::Done);
    EXPECT_FALSE(second->active());
    second->Type("late");
    EXPECT_EQ(second->text(), "") << "a closed keyboard takes no typing";
    EXPECT_EQ(TouchScreenKeyboard::visibleKeyboard(), nullptr);
}

TEST_F(TextInputTest, QueueKeepsOrderAndBootClearsEverything) {
    // Gives one event per UTF-16 unit: two letters and the two halves of the emoji make four. The
    // command comes fifth, because text and commands share one queue.
    TextInput::QueueText("aB\xF0\x9F\x98\x80");
    TextInput::QueueCommand("SelectAll");
    KeyEvent e;
    std::vector<char16_t> chars;
    ASSERT_TRUE(TextInput::PopEvent(e));
    EXPECT_EQ(e.keyCode, keys::A);
    chars.push_back(e.character);
    ASSERT_TRUE(TextInput::PopEvent(e));
    // The capital letter carries shift although only text was queued.
    EXPECT_TRUE(e.shift());
    chars.push_back(e.character);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(TextInput::PopEvent(e));
        chars.push_back(e.character);
    }
    EXPECT_EQ(chars, (std::vector<char16_t>{u'a', u'B', 0xD83D, 0xDE00}));
    ASSERT_TRUE(TextInput::PopEvent(e));
    EXPECT_EQ(e.type, KeyEvent::Type::ExecuteCommand);
    EXPECT_EQ(e.commandName, "SelectAll");
    EXPECT_FALSE(TextInput::PopEvent(e));

    // Each piece of state gets a value that differs from its cleared one, so the checks after
    // Restart can't pass by accident.
    TextInput::QueueKey(keys::Return);
    Clipboard::set_systemCopyBuffer("secret");
    Ime::set_compositionString("ni");
    TextInputPlatform::Set(TextInputPlatform::ForPlatform("OSXPlayer"));
    EXPECT_TRUE(TextInputPlatform::Current().commandKeyIsCtrl);
    Restart();
    EXPECT_EQ(TextInput::queuedCount(), 0u);
    EXPECT_EQ(Clipboard::systemCopyBuffer(), "");
    EXPECT_EQ(Ime::compositionString(), "");
    EXPECT_FALSE(TextInputPlatform::Current().commandKeyIsCtrl);
}

TEST_F(TextInputTest, PlatformFlags) {
    // The tvOS row separates touch from the other flags: it has a keyboard and mobile input but no
    // touch.
    struct Case {
        const char* platform;
        bool keyboard, touch, mobile, tv;
    } cases[] = {
        {"Android", true, true, true, false},
        {"IPhonePlayer", true, true, true, false},
        {"tvOS", true, false, true, true},
        {"WindowsPlayer", false, false, false, false},
    };
    for (const Case& c : cases) {
        const TextInputPlatform p = TextInputPlatform::ForPlatform(c.platform);
        EXPECT_EQ(p.keyboardSupported, c.keyboard) << c.platform;
        EXPECT_EQ(p.touchSupported, c.touch) << c.platform;
        EXPECT_EQ(p.mobileInput, c.mobile) << c.platform;
        EXPECT_EQ(p.tvOS, c.tv) << c.platform;
    }
    EXPECT_TRUE(TouchScreenKeyboard::isSupported()) << "the engine's default platform is a phone";
}

}  // namespace
