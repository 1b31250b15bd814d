#pragma once
// Touch, keyboard and mouse state as the frame's components read it. A
// headless host has no touch screen, keyboard or mouse, so the host (or a
// test) injects the state: touches, held keys and the pointer position stay
// until changed; a key pressed with PressKey reads as "down", one released
// with ReleaseKey as "up", during the next frame only. Mouse buttons are the
// keys Mouse0 (primary), Mouse1 and Mouse2. Main thread only.
//
// Every key code from 0 to kMaxKeyCode reads through GetKey/GetKeyDown/
// GetKeyUp, named in KeyCode or not (cast the number). Touches are a list the
// host sets each frame (SetTouches); touchCount is its length unless
// SetTouchCount gave a bare count.
//
// Axes: "Mouse ScrollWheel" (0 while the wheel rests). Reading or setting an
// axis that is not set up throws std::invalid_argument, as the engine's
// input does.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode : int32_t { None = 0, Escape = 27, Space = 32, Minus = 45, Alpha0 = 48, Equals = 61, A = 97, B = 98, C = 99, D = 100, G = 103, L = 108, R = 114, S = 115, W = 119,
                            F1 = 282, F2 = 283, F3 = 284, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308, Mouse0 = 323, Mouse1 = 324, Mouse2 = 325 };

// Highest key code the keyboard reads (mouse buttons start at Mouse0).
inline constexpr int32_t kMaxKeyCode = 318;

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // pixels since the last frame
    float deltaTime = 0;    // seconds since the last change of this touch
    TouchPhase phase = TouchPhase::Began;
};

struct Input {
    static int touchCount();
    // True while any key (or mouse button) is held.
    static bool anyKey();
    static bool GetKey(KeyCode key);
    // True during the frame after the key was released.
    static bool GetKeyUp(KeyCode key);
    // True during the frame after the key was pressed.
    static bool GetKeyDown(KeyCode key);
    // Button 0 primary, 1 secondary, 2 middle; other numbers read as not held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, z 0.
    static Vector3 mousePosition();
    // True during the frame after any key or mouse button was pressed.
    static bool anyKeyDown();
    // Touch i of this frame (0 <= i < touches().size(), else std::out_of_range).
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();

    static float GetAxis(std::string_view axisName);

    // Injection by hosts and tests.
    static void SetTouchCount(int count);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void SetMousePosition(Vector3 p);
    // This frame's touches; touchCount becomes their number.
    static void SetTouches(std::span<const Touch> touches);
    // Sets a set-up axis (throws std::invalid_argument for any other name).
    static void SetAxis(std::string_view axisName, float value);
    // Clears every touch and key and rests every axis (engine boot).
    static void Reset();
};

}  // namespace engine
