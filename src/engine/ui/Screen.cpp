/*
 * One process-wide record holds the screen values that the static getters read, and the setters
 * keep its size positive and its safe area within that size.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine::ui {
namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 320.0f;
    Rect safe{0, 0, 1920, 1080};
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() { return S().safe; }
Resolution Screen::currentResolution() { return {S().width, S().height, 60}; }

void Screen::Set(int width, int height, float dpi) {
    auto& s = S();
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    s.dpi = dpi < 0 ? 0 : dpi;
    // Overwrites an earlier safe area, so SetSafeArea has to follow Set.
    s.safe = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(Rect a) {
    auto& s = S();
    float x0 = std::clamp(a.x, 0.0f, static_cast<float>(s.width));
    float y0 = std::clamp(a.y, 0.0f, static_cast<float>(s.height));
    // Clamping from x0 keeps the width from going negative. On a 1920 wide screen, x = 1900 with
    // width 100 becomes 20 wide.
    float x1 = std::clamp(a.x + a.width, x0, static_cast<float>(s.width));
    float y1 = std::clamp(a.y + a.height, y0, static_cast<float>(s.height));
    s.safe = {x0, y0, x1 - x0, y1 - y0};
}

void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine::ui
