#pragma once
// Touch, keyboard and mouse state as the frame's components read it. A
// headless host has no touch screen, keyboard or mouse, so the host (or a
// test) injects the state: touches, held keys and the pointer position stay
// until changed; a key pressed with PressKey reads as "down", one released
// with ReleaseKey as "up", during the next frame only. Mouse buttons are the
// keys Mouse0 (primary), Mouse1 and Mouse2. Main thread only.

#include <cstdint>

#include "engine/Math.h"

namespace engine {

enum class KeyCode : int32_t { None = 0, Escape = 27, Space = 32, Minus = 45, Alpha0 = 48, Equals = 61, A = 97, B = 98, C = 99, D = 100, G = 103, L = 108, R = 114, S = 115, W = 119,
                            F1 = 282, F2 = 283, F3 = 284, Mouse0 = 323, Mouse1 = 324, Mouse2 = 325 };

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

    // Injection by hosts and tests.
    static void SetTouchCount(int count);
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void SetMousePosition(Vector3 p);
    // Clears every touch and key (engine boot).
    static void Reset();
};

}  // namespace engine
