#pragma once
// The device screen as the client sees it: size in pixels, density, the safe
// area that is free of notches and rounded corners, and the orientation.
// Process-wide and owned by the host (the headless host and tests set it);
// Boot and Shutdown leave it as it is. Main thread only.

#include "engine/Math.h"

namespace engine {

// Values as the platform reports them (1 portrait ... 5 automatic).
enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

struct Screen {
    static int width();
    static int height();
    static float dpi();
    // In pixels from the bottom-left corner; the whole screen unless set.
    static Rect safeArea();
    static ScreenOrientation orientation();
    // The display's own size (what the host set), whatever size the game
    // renders at.
    static Resolution currentResolution();
    // Game side: render at width x height (each at least 1) on the same
    // display; width() and height() answer it from then on. A new display
    // size from the host (SetResolution(w, h) / Set) replaces it.
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();

    // Host and test side. A new size resets the safe area to the whole screen.
    // Sizes below 1 are taken as 1 (a zero-sized screen would make every
    // viewport division meaningless).
    static void SetResolution(int width, int height);
    // Size and density at once; the safe area becomes the whole screen.
    static void Set(int width, int height, float dpi = 320.0f) {
        SetResolution(width, height);
        set_dpi(dpi);
    }
    // Negative densities read as 0 (unknown: the canvas scaler falls back).
    static void set_dpi(float dpi);
    // A safe area outside the screen is clipped to it.
    static void set_safeArea(Rect area);
    static void SetSafeArea(Rect area) { set_safeArea(area); }
    static void set_orientation(ScreenOrientation o);
    // Back to the defaults: 1920 x 1080, 320 dpi, landscape left, full safe area.
    static void Reset();
};

}  // namespace engine
