#pragma once
// Text-input services of the platform, as text fields read them: the
// on-screen keyboard, IME composition, the system clipboard, queued key
// events and the platform's text-input flags. A headless host has none of
// these, so the host (an input file, a test) injects them: it types into
// the open keyboard and closes it with Done or Cancel, sets the composition
// string, and queues key events that the focused field pops. Main thread
// only; Engine boot clears everything (TextInput::Reset).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

// Key codes of editing keys (the numbers of the engine's key table).
namespace keys {
inline constexpr KeyCode Backspace{8};
inline constexpr KeyCode Tab{9};
inline constexpr KeyCode Return{13};
inline constexpr KeyCode Escape{27};
inline constexpr KeyCode A{97};
inline constexpr KeyCode C{99};
inline constexpr KeyCode V{118};
inline constexpr KeyCode X{120};
inline constexpr KeyCode Delete{127};
inline constexpr KeyCode KeypadEnter{271};
inline constexpr KeyCode UpArrow{273};
inline constexpr KeyCode DownArrow{274};
inline constexpr KeyCode RightArrow{275};
inline constexpr KeyCode LeftArrow{276};
inline constexpr KeyCode Home{278};
inline constexpr KeyCode End{279};
}  // namespace keys

enum class TouchScreenKeyboardType : int32_t {
    Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5,
    NamePhonePad = 6, EmailAddress = 7, Social = 8, Search = 9
};

// A start and a length (a keyboard's selection).
struct RangeInt {
    int start = 0;
    int length = 0;
    bool operator==(const RangeInt&) const = default;
};

// The on-screen keyboard. One is open at a time; opening another closes the
// one before (it reads as not active, status LostFocus).
class TouchScreenKeyboard {
public:
    enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

    // Whether the platform has an on-screen keyboard (TextInputPlatform).
    static bool isSupported();
    // The keyboard hides its own text line (the field shows the text).
    static bool hideInput();
    static void set_hideInput(bool hide);

    static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text, TouchScreenKeyboardType type,
                                                     bool autocorrection, bool multiline, bool secure);
    // The open keyboard (what the host types into), or nullptr.
    static TouchScreenKeyboard* visibleKeyboard();

    const std::string& text() const { return text_; }
    // Sets the text; the selection moves to its end.
    void set_text(std::string t);
    // Units of UTF-16, as the platform counts them.
    RangeInt selection() const { return selection_; }
    // Clamped into the text.
    void set_selection(RangeInt r);
    bool active() const { return status_ == Status::Visible; }
    // Showing again (true) reopens a keyboard that lost focus; false hides
    // it (status LostFocus).
    void set_active(bool a);
    Status status() const { return status_; }
    TouchScreenKeyboardType type() const { return type_; }
    bool autocorrection() const { return autocorrection_; }
    bool multiline() const { return multiline_; }
    bool secure() const { return secure_; }
    // Closes the keyboard without a status change of its own (the field
    // forgets it).
    void Close();

    // Host side: type UTF-8 over the selection, delete before it, close.
    void Type(std::string_view utf8);
    void Backspace();
    void Done() { Finish(Status::Done); }
    void Cancel() { Finish(Status::Canceled); }

private:
    void Finish(Status s);
    int LengthUnits() const;

    std::string text_;
    RangeInt selection_;
    Status status_ = Status::Visible;
    TouchScreenKeyboardType type_ = TouchScreenKeyboardType::Default;
    bool autocorrection_ = false, multiline_ = false, secure_ = false;
};

enum class IMECompositionMode : int32_t { Auto = 0, On = 1, Off = 2 };

struct Ime {
    // The text being composed and not yet committed ("" when none).
    static const std::string& compositionString();
    static void set_compositionString(std::string s);  // host side
    static IMECompositionMode compositionMode();
    static void set_compositionMode(IMECompositionMode m);
    // Where the platform draws its candidate window (screen pixels).
    static Vector2 compositionCursorPos();
    static void set_compositionCursorPos(Vector2 p);
};

struct Clipboard {
    static const std::string& systemCopyBuffer();
    static void set_systemCopyBuffer(std::string s);
};

enum EventModifiers : uint32_t {
    kModNone = 0, kModShift = 1, kModControl = 2, kModAlt = 4, kModCommand = 8,
};

// One queued GUI event.
struct KeyEvent {
    enum class Type { KeyDown = 0, ValidateCommand = 1, ExecuteCommand = 2 };
    Type type = Type::KeyDown;
    KeyCode keyCode = KeyCode::None;
    char16_t character = 0;  // 0: no character
    uint32_t modifiers = kModNone;
    std::string commandName;  // "SelectAll", ... for commands

    bool shift() const { return modifiers & kModShift; }
    bool control() const { return modifiers & kModControl; }
    bool alt() const { return modifiers & kModAlt; }
    bool command() const { return modifiers & kModCommand; }
};

// What the platform offers for text input. Defaults follow
// Application::platform(): "Android", "IPhonePlayer" and "tvOS" have an
// on-screen keyboard and touch; "OSXPlayer" uses the Command key for
// editing shortcuts; everything else is a desktop with a hardware keyboard.
struct TextInputPlatform {
    bool keyboardSupported = false;  // an on-screen keyboard exists
    bool touchSupported = false;
    bool commandKeyIsCtrl = false;   // macOS: Command plays the Control role
    bool tvOS = false;
    // Android, iOS, BlackBerry, Tizen and tvOS: a field's own caret drawing
    // follows its hide-mobile-input setting.
    bool mobileInput = false;

    static TextInputPlatform Current();
    // Host and test injection; Reset goes back to the platform's defaults.
    static void Set(const TextInputPlatform& p);
    static TextInputPlatform ForPlatform(std::string_view platform);
};

struct TextInput {
    // Queue one event (host side).
    static void QueueEvent(KeyEvent e);
    // A key press with its character (for typed text, one per UTF-16 unit).
    static void QueueKey(KeyCode key, char16_t character = 0, uint32_t modifiers = kModNone);
    // Each UTF-16 unit of `utf8` as a key press with that character.
    static void QueueText(std::string_view utf8);
    static void QueueCommand(std::string name, KeyEvent::Type type = KeyEvent::Type::ExecuteCommand);
    // Takes the oldest queued event into `e`; false when none is left.
    static bool PopEvent(KeyEvent& e);
    static size_t queuedCount();
    // Clears the queue, the keyboard, the composition, the clipboard and
    // the platform override.
    static void Reset();
};

}  // namespace engine
