#pragma once
// Touch, keyboard and axis state as the frame's components read it. A
// headless host has no touch screen, keyboard or mouse, so the host (or a
// test) injects the state: touches, held keys and axis values stay until
// changed; a key released with ReleaseKey reads as "up" during the next frame
// only. Main thread only.
//
// Axes: "Mouse ScrollWheel" (0 while the wheel rests). Reading or setting an
// axis that is not set up throws std::invalid_argument, as the engine's
// input does.

#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : int32_t { None = 0, Escape = 27, Space = 32, Minus = 45, Alpha0 = 48, Equals = 61, A = 97, D = 100, S = 115, W = 119, F1 = 282, F2 = 283, F3 = 284 };

struct Input {
    static int touchCount();
    // True while any key (or mouse button) is held.
    static bool anyKey();
    static bool GetKey(KeyCode key);
    // True during the frame after the key was released.
    static bool GetKeyUp(KeyCode key);
    // True during the frame after the key was pressed.
    static bool GetKeyDown(KeyCode key);

    static float GetAxis(std::string_view axisName);
    // Injection by hosts and tests.
    static void SetTouchCount(int count);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Sets a set-up axis (throws std::invalid_argument for any other name).
    static void SetAxis(std::string_view axisName, float value);
    // Clears every touch and key and rests every axis (engine boot).
    static void Reset();
};

}  // namespace engine
