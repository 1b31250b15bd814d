#include "engine/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 320;
    Rect safeArea{0, 0, 1920, 1080};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};
ScreenState gScreen;
}  // namespace

int Screen::width() { return gScreen.width; }
int Screen::height() { return gScreen.height; }
float Screen::dpi() { return gScreen.dpi; }
Rect Screen::safeArea() { return gScreen.safeArea; }
ScreenOrientation Screen::orientation() { return gScreen.orientation; }

void Screen::SetResolution(int width, int height) {
    gScreen.width = std::max(1, width);
    gScreen.height = std::max(1, height);
    gScreen.safeArea = {0, 0, static_cast<float>(gScreen.width), static_cast<float>(gScreen.height)};
}

void Screen::set_dpi(float dpi) { gScreen.dpi = dpi; }
void Screen::set_safeArea(Rect area) { gScreen.safeArea = area; }
void Screen::set_orientation(ScreenOrientation o) { gScreen.orientation = o; }
void Screen::Reset() { gScreen = ScreenState{}; }

}  // namespace engine
