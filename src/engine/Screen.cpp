/*
 * Keeps one process-wide screen state that the getters read and the setters change, with no
 * locking. Render size and display size are held apart: the three-argument SetResolution changes
 * only the first, the two-argument one sets both and resets the safe area. A custom safe area must
 * therefore be set after the host's size.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 320;
    // Must repeat the default width and height above, since Reset restores these initialisers as
    // they stand.
    Rect safeArea{0, 0, 1920, 1080};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int displayWidth = 1920;
    int displayHeight = 1080;
    bool fullScreen = true;
};
ScreenState gScreen;
}  // namespace

int Screen::width() { return gScreen.width; }
int Screen::height() { return gScreen.height; }
float Screen::dpi() { return gScreen.dpi; }
Rect Screen::safeArea() { return gScreen.safeArea; }
ScreenOrientation Screen::orientation() { return gScreen.orientation; }

// The refresh rate is a fixed 60, not part of the state.
Resolution Screen::currentResolution() { return {gScreen.displayWidth, gScreen.displayHeight, 60}; }
bool Screen::fullScreen() { return gScreen.fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    gScreen.width = std::max(1, width);
    gScreen.height = std::max(1, height);
    gScreen.fullScreen = fullScreen;
}

// Leaves the full-screen flag, density and orientation alone.
void Screen::SetResolution(int width, int height) {
    gScreen.width = std::max(1, width);
    gScreen.height = std::max(1, height);
    gScreen.displayWidth = gScreen.width;
    gScreen.displayHeight = gScreen.height;
    gScreen.safeArea = {0, 0, static_cast<float>(gScreen.width), static_cast<float>(gScreen.height)};
}

void Screen::set_dpi(float dpi) { gScreen.dpi = dpi < 0 ? 0 : dpi; }

void Screen::set_safeArea(Rect a) {
    const float w = static_cast<float>(gScreen.width), h = static_cast<float>(gScreen.height);
    // Clips the corners, not the size. On 1920 x 1080, {-50, 100, 2000, 1200} has corners (-50,
    // 100) and (1950, 1300), clipped to (0, 100) and (1920, 1080), so {0, 100, 1920, 980} is
    // stored.
    const float x0 = std::clamp(a.x, 0.0f, w);
    const float y0 = std::clamp(a.y, 0.0f, h);
    // With x0 as the lower bound, a negative width or an area wholly off screen gives width 0,
    // never a negative one.
    const float x1 = std::clamp(a.x + a.width, x0, w);
    const float y1 = std::clamp(a.y + a.height, y0, h);
    gScreen.safeArea = {x0, y0, x1 - x0, y1 - y0};
}
void Screen::set_orientation(ScreenOrientation o) { gScreen.orientation = o; }
void Screen::Reset() { gScreen = ScreenState{}; }

}  // namespace engine
