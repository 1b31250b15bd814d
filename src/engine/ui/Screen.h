#pragma once
// The device screen as the UI sees it: size in pixels, density and the safe
// area (the part not covered by notches or rounded corners). The headless
// host has no display, so hosts and tests set these values; they persist for
// the process until set again or Reset.

#include "engine/Math.h"

namespace engine::ui {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch; 0 means unknown (the canvas scaler then uses its fall-back).
    static float dpi();
    // Safe area in pixels, origin bottom left. The whole screen unless set.
    static Rect safeArea();
    static Resolution currentResolution();

    // Sets the size (and density); the safe area becomes the whole screen.
    static void Set(int width, int height, float dpi = 320.0f);
    // A safe area outside the screen is clipped to it.
    static void SetSafeArea(Rect area);
    // 1920 x 1080 at 320 dpi, whole-screen safe area.
    static void Reset();
};

}  // namespace engine::ui
