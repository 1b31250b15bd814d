#pragma once
// Touch and keyboard state as the frame's components read it. A headless host
// has no touch screen or keyboard, so the host (or a test) injects the state:
// touches and held keys stay until changed; a key released with ReleaseKey
// reads as "up" during the next frame only. Main thread only.

#include <cstdint>

namespace engine {

enum class KeyCode : int32_t { None = 0, Escape = 27, Space = 32, Minus = 45, Alpha0 = 48, Equals = 61, A = 97, B = 98, C = 99, D = 100, G = 103, L = 108, S = 115, W = 119, F1 = 282, F2 = 283, F3 = 284 };

struct Input {
    static int touchCount();
    // True while any key (or mouse button) is held.
    static bool anyKey();
    static bool GetKey(KeyCode key);
    // True during the frame after the key was released.
    static bool GetKeyUp(KeyCode key);
    // True during the frame after the key was pressed.
    static bool GetKeyDown(KeyCode key);

    // Injection by hosts and tests.
    static void SetTouchCount(int count);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Clears every touch and key (engine boot).
    static void Reset();
};

}  // namespace engine
