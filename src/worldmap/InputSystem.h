#pragma once
// The input pump: once a frame it reads the engine's mouse, touch and key
// state and turns it into calls on one input delegate: mouse button, move
// and wheel events, touch events batched by phase, key presses and
// releases, and a stationary-press event once a press (mouse button or
// touch) has been held still for more than half a second. A device the
// delegate declines (UseMouse, UseTouch, UseKey false), or any device
// without a delegate, gets nothing. Nothing in the client sets a delegate
// or runs the pump; a control scheme that wants it assigns CurDelgate and
// calls Update() once a frame. Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace vaskor::worldmap {

// The engine's key code numbers (unnamed numbers in between are valid too).
enum class MyKeyCode : int32_t {
    None = 0, Backspace = 8, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32,
    Exclaim = 33, DoubleQuote = 34, Hash = 35, Dollar = 36, Percent = 37, Ampersand = 38, Quote = 39,
    LeftParen = 40, RightParen = 41, Asterisk = 42, Plus = 43, Comma = 44, Minus = 45, Period = 46, Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Colon = 58, Semicolon = 59, Less = 60, Equals = 61, Greater = 62, Question = 63, At = 64,
    LeftBracket = 91, Backslash = 92, RightBracket = 93, Caret = 94, Underscore = 95, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftCurlyBracket = 123, Pipe = 124, RightCurlyBracket = 125, Tilde = 126, Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
    KeypadEnter = 271, KeypadEquals = 272,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276, Insert = 277, Home = 278, End = 279,
    PageUp = 280, PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Numlock = 300, CapsLock = 301, ScrollLock = 302, RightShift = 303, LeftShift = 304, RightControl = 305,
    LeftControl = 306, RightAlt = 307, LeftAlt = 308, RightCommand = 309, LeftCommand = 310,
    LeftWindows = 311, RightWindows = 312, AltGr = 313, Help = 315, Print = 316, SysReq = 317, Break = 318,
    Menu = 319,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    JoystickButton0 = 330,
};

enum class InputEventType : int32_t {
    InvalidType = 0, AppObtainFocus = 1, AppLoseFocus = 2, AppDisplayMini = 3, AppDisplayRestore = 4, Reset = 5,
    KeyDown = 6, KeyUp = 7, Character = 8, MouseMove = 9, RawMouseMove = 10, MouseButtonDown = 11,
    MouseButtonUp = 12, MouseButtonDoubleClick = 13, MouseWheelForward = 14, MouseWheelBackward = 15,
    BeginMouseCapture = 16, EndMouseCapture = 17, BeginKeyboardCapture = 18, EndKeyboardCapture = 19,
    GamePadButtonDown = 20, GamePadButtonUp = 21, TouchBegan = 22, TouchMove = 23, TouchStationary = 24,
    TouchEnded = 25, TouchCanceled = 26,
};

struct KeyEvent {
    MyKeyCode key = MyKeyCode::None;
    InputEventType eventType = InputEventType::InvalidType;
};

struct MouseEvent {
    MyKeyCode mouseButton = MyKeyCode::None;
    InputEventType eventType = InputEventType::InvalidType;
    engine::Vector2 mousePostion;   // pixels
    engine::Vector2 mouseMovement;  // pixels since the last tick
};

struct TouchEvent {
    int id = 0;  // finger id
    InputEventType eventType = InputEventType::InvalidType;
    engine::Vector2 touchPostion;
    engine::Vector2 touchMovement;
    float deltaTime = 0;
};

// What a control scheme implements. Arrays are valid during the call only.
class IInputDelegate {
public:
    virtual ~IInputDelegate() = default;
    virtual void OnKeyDown(KeyEvent e) = 0;
    virtual void OnKeyUp(KeyEvent e) = 0;
    virtual void OnKeysDown(std::span<const KeyEvent> keys) = 0;
    virtual void OnKeysUp(std::span<const KeyEvent> keys) = 0;
    virtual bool UseKey() = 0;
    virtual void OnMouseButtonDown(MouseEvent e) = 0;
    virtual void OnMouseButtonPressed(MouseEvent e) = 0;  // never called by the pump
    virtual void OnMouseButtonUp(MouseEvent e) = 0;
    virtual void OnMouseButtonDoubleClick(MouseEvent e) = 0;  // never called by the pump
    virtual void OnMouseMove(MouseEvent e) = 0;
    virtual void OnMouseWheelBack() = 0;
    virtual void OnMouseWheelForward() = 0;
    virtual bool UseMouse() = 0;
    virtual void OnTouchsBegan(std::span<const TouchEvent> touches) = 0;
    virtual void OnTouchsMove(std::span<const TouchEvent> touches) = 0;
    virtual void OnTouchsEnded(std::span<const TouchEvent> touches) = 0;
    virtual void OnTouchsCanceled(std::span<const TouchEvent> touches) = 0;
    virtual void OnTouchsStationary(std::span<const TouchEvent> touches) = 0;
    virtual bool UseTouch() = 0;
    virtual void OnStationary(engine::Vector3 position) = 0;
};

class IInputSystem {
public:
    virtual ~IInputSystem() = default;
    virtual IInputDelegate* CurDelgate() const { return nullptr; }
    virtual void set_CurDelgate(IInputDelegate*) {}
    virtual engine::Vector2 MousePixelPos() const { return {}; }
    virtual void set_MousePixelPos(engine::Vector2) {}
    virtual engine::Vector2 GetScreen() const { return {}; }
    virtual void Update() {}
    // Throws std::runtime_error("RegisterSelf Err!!!").
    virtual void RegisterSelf();
};

class InputSystem final : public IInputSystem {
public:
    static constexpr float StationaryTimeLimit = 0.5f;
    // Nothing sets it; while set, a held press never raises OnStationary.
    static inline bool IsHovered = false;

    static InputSystem& Instance();

    IInputDelegate* CurDelgate() const override { return mDelegate; }
    // The delegate is not owned; clear it before it goes.
    void set_CurDelgate(IInputDelegate* d) override { mDelegate = d; }
    engine::Vector2 MousePixelPos() const override { return mMousePixelPos; }
    void set_MousePixelPos(engine::Vector2 p) override { mMousePixelPos = p; }
    // The current screen resolution (width, height).
    engine::Vector2 GetScreen() const override;
    // One tick: mouse, touches, keys, then the stationary press.
    void Update() override;

    void TickMouse();
    void TickTouch();
    void TickKey();

    bool Stationary() const { return mStationary; }
    float StationaryTime() const { return mStationaryTime; }

private:
    IInputDelegate* mDelegate = nullptr;
    engine::Vector2 mMousePixelPos;
    std::vector<MyKeyCode> mKeysDown;  // held, in press order
    std::vector<KeyEvent> mKeysUp;     // released this tick
    std::vector<KeyEvent> mPressed;    // pressed this tick
    std::vector<TouchEvent> mBegan, mMoved, mStill, mEnded, mCanceled;
    bool mOutScreen = false;
    bool mStationary = false;
    float mStationaryTime = 0;
};

}  // namespace vaskor::worldmap
