/*
 * Keeps the text-input services in one process-wide state that the host writes and fields read.
 * Host calls type into the open keyboard, set the composition and clipboard, or append events to a
 * queue that PopEvent drains oldest first. Keyboard edits convert the UTF-8 text to UTF-16, change
 * it by selection indices and convert it back, so positions count UTF-16 units. There is no
 * locking, so the calls must stay on one thread.
 */
#include "engine/TextInput.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/Application.h"
#include "engine/TextUnits.h"

namespace engine {

namespace {

struct TextInputState {
    std::deque<KeyEvent> queue;
    // Weak, so whoever holds the pointer returned by Open owns the keyboard; once the last owner
    // drops it, no keyboard is open.
    std::weak_ptr<TouchScreenKeyboard> keyboard;
    bool hideInput = false;
    std::string composition;
    IMECompositionMode compositionMode = IMECompositionMode::Auto;
    Vector2 compositionCursor;
    std::string clipboard;
    // Empty means the flags are derived from the application's platform on each query.
    std::optional<TextInputPlatform> platform;
};

// Built on first use, so it does not depend on the initialization order of other globals.
TextInputState& S() {
    static TextInputState s;
    return s;
}

}  // namespace

// --- on-screen keyboard ---

bool TouchScreenKeyboard::isSupported() { return TextInputPlatform::Current().keyboardSupported; }
bool TouchScreenKeyboard::hideInput() { return S().hideInput; }
void TouchScreenKeyboard::set_hideInput(bool hide) { S().hideInput = hide; }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, TouchScreenKeyboardType type,
                                                               bool autocorrection, bool multiline, bool secure) {
    // A field may still hold the old keyboard, so it must stop reading as active. One that already
    // ended as Done or Canceled keeps that status.
    if (auto old = S().keyboard.lock()) old->Finish(Status::LostFocus);
    auto k = std::make_shared<TouchScreenKeyboard>();
    k->type_ = type;
    k->autocorrection_ = autocorrection;
    k->multiline_ = multiline;
    k->secure_ = secure;
    k->set_text(text);
    S().keyboard = k;
    return k;
}

TouchScreenKeyboard* TouchScreenKeyboard::visibleKeyboard() {
    auto k = S().keyboard.lock();
    return k && k->active() ? k.get() : nullptr;
}

int TouchScreenKeyboard::LengthUnits() const { return static_cast<int>(Utf16Length(text_)); }

void TouchScreenKeyboard::set_text(std::string t) {
    text_ = std::move(t);
    // Measured after the new text is stored: a three-unit text gives {3, 0}.
    selection_ = {LengthUnits(), 0};
}

void TouchScreenKeyboard::set_selection(RangeInt r) {
    const int n = LengthUnits();
    r.start = std::clamp(r.start, 0, n);
    // Relies on start being clamped first. In a five-unit text {3, 9} becomes {3, 2} and {7, 3}
    // becomes {5, 0}.
    r.length = std::clamp(r.length, 0, n - r.start);
    selection_ = r;
}

void TouchScreenKeyboard::set_active(bool a) {
    if (a) status_ = Status::Visible;
    else if (status_ == Status::Visible) status_ = Status::LostFocus;
}

void TouchScreenKeyboard::Close() {
    if (status_ == Status::Visible) status_ = Status::LostFocus;
    // Closing an older keyboard must not unregister a newer one that has replaced it.
    if (S().keyboard.lock().get() == this) S().keyboard.reset();
}

void TouchScreenKeyboard::Finish(Status s) {
    // The first ending wins: after Done, a later Cancel changes nothing.
    if (status_ == Status::Visible) status_ = s;
}

void TouchScreenKeyboard::Type(std::string_view utf8) {
    if (!active()) return;
    std::u16string u = Utf8ToUtf16(text_);
    const size_t a = static_cast<size_t>(std::min<int>(selection_.start, static_cast<int>(u.size())));
    const size_t len = std::min(static_cast<size_t>(selection_.length), u.size() - a);
    const std::u16string typed = Utf8ToUtf16(utf8);
    // With "hello" and selection {1, 3}, typing "a" gives "hao" and leaves the caret at 2.
    u.replace(a, len, typed);
    text_ = Utf16ToUtf8(u);
    selection_ = {static_cast<int>(a + typed.size()), 0};
}

void TouchScreenKeyboard::Backspace() {
    if (!active()) return;
    std::u16string u = Utf8ToUtf16(text_);
    size_t a = static_cast<size_t>(std::min<int>(selection_.start, static_cast<int>(u.size())));
    size_t len = std::min(static_cast<size_t>(selection_.length), u.size() - a);
    if (len == 0) {
        if (a == 0) return;
        // A surrogate pair goes as a whole, since half of one is not valid text. With one letter
        // and an emoji (three units) and the caret at 3, two units go and the caret lands at 1.
        len = a >= 2 && IsLowSurrogate(u[a - 1]) && IsHighSurrogate(u[a - 2]) ? 2 : 1;
        a -= len;
    }
    u.erase(a, len);
    text_ = Utf16ToUtf8(u);
    selection_ = {static_cast<int>(a), 0};
}

// --- IME and clipboard ---

const std::string& Ime::compositionString() { return S().composition; }
void Ime::set_compositionString(std::string s) { S().composition = std::move(s); }
IMECompositionMode Ime::compositionMode() { return S().compositionMode; }
void Ime::set_compositionMode(IMECompositionMode m) { S().compositionMode = m; }
Vector2 Ime::compositionCursorPos() { return S().compositionCursor; }
void Ime::set_compositionCursorPos(Vector2 p) { S().compositionCursor = p; }

const std::string& Clipboard::systemCopyBuffer() { return S().clipboard; }
void Clipboard::set_systemCopyBuffer(std::string s) { S().clipboard = std::move(s); }

// --- platform ---

TextInputPlatform TextInputPlatform::ForPlatform(std::string_view platform) {
    TextInputPlatform p;
    const bool phone = platform == "Android" || platform == "IPhonePlayer";
    p.tvOS = platform == "tvOS";
    p.keyboardSupported = phone || p.tvOS;
    // tvOS gets a keyboard but no touch.
    p.touchSupported = phone;
    p.commandKeyIsCtrl = platform == "OSXPlayer";
    p.mobileInput = phone || p.tvOS || platform == "BlackBerryPlayer" || platform == "TizenPlayer";
    return p;
}

TextInputPlatform TextInputPlatform::Current() {
    // An injected override replaces all the flags together; nothing is merged with the defaults.
    if (S().platform) return *S().platform;
    return ForPlatform(Application::platform());
}

void TextInputPlatform::Set(const TextInputPlatform& p) { S().platform = p; }

// --- key events ---

void TextInput::QueueEvent(KeyEvent e) { S().queue.push_back(std::move(e)); }

void TextInput::QueueKey(KeyCode key, char16_t character, uint32_t modifiers) {
    KeyEvent e;
    e.keyCode = key;
    e.character = character;
    e.modifiers = modifiers;
    QueueEvent(std::move(e));
}

void TextInput::QueueText(std::string_view utf8) {
    // A character outside the basic plane becomes two consecutive events, high half first, which
    // the reader has to join.
    for (char16_t u : Utf8ToUtf16(utf8)) {
        KeyCode code = KeyCode::None;
        if (u == u'\n') code = keys::Return;
        else if (u >= u'a' && u <= u'z') code = static_cast<KeyCode>(u);
        // Capitals carry Shift but no key code; "a" gets code 97, its own character value.
        QueueKey(code, u, u >= u'A' && u <= u'Z' ? kModShift : kModNone);
    }
}

void TextInput::QueueCommand(std::string name, KeyEvent::Type type) {
    KeyEvent e;
    e.type = type;
    e.commandName = std::move(name);
    QueueEvent(std::move(e));
}

bool TextInput::PopEvent(KeyEvent& e) {
    auto& q = S().queue;
    if (q.empty()) return false;
    e = std::move(q.front());
    q.pop_front();
    return true;
}

size_t TextInput::queuedCount() { return S().queue.size(); }

void TextInput::Reset() {
    TextInputState& s = S();
    s.queue.clear();
    // Closed as well as forgotten, because a field may still own it and would otherwise see it as
    // active.
    if (auto k = s.keyboard.lock()) k->Close();
    s.keyboard.reset();
    s.hideInput = false;
    s.composition.clear();
    s.compositionMode = IMECompositionMode::Auto;
    s.compositionCursor = {};
    s.clipboard.clear();
    s.platform.reset();
}

}  // namespace engine
