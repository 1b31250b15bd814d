#include "engine/Input.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Time.h"

namespace engine {

namespace {
int gTouchCount = 0;
Vector3 gMouse;
std::map<KeyCode, bool> gHeld;
// Key -> the frame in which it reads as released.
std::map<KeyCode, int> gUpFrame;
std::map<KeyCode, int> gDownFrame;
std::vector<Touch> gTouches;

struct Axis {
    std::string_view name;
    float value = 0;
};
std::array<Axis, 1> gAxes{{{"Mouse ScrollWheel"}}};

Axis& AxisNamed(std::string_view name) {
    for (Axis& a : gAxes)
        if (a.name == name) return a;
    throw std::invalid_argument("Input Axis " + std::string(name) + " is not setup.");
}

int FrameNow() {
    try {
        return Time::frameCount();
    } catch (...) {
        return 0;  // no engine running
    }
}
}  // namespace

int Input::touchCount() { return gTouchCount; }

bool Input::anyKey() {
    for (auto& [k, held] : gHeld)
        if (held) return true;
    return false;
}

bool Input::GetKey(KeyCode key) {
    auto it = gHeld.find(key);
    return it != gHeld.end() && it->second;
}

bool Input::GetKeyUp(KeyCode key) {
    auto it = gUpFrame.find(key);
    return it != gUpFrame.end() && it->second == FrameNow();
}

bool Input::GetKeyDown(KeyCode key) {
    auto it = gDownFrame.find(key);
    return it != gDownFrame.end() && it->second == FrameNow();
}

namespace {
bool MouseKey(int button, KeyCode& key) {
    if (button < 0 || button > 2) return false;
    key = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button);
    return true;
}
}  // namespace

bool Input::GetMouseButton(int button) {
    KeyCode k;
    return MouseKey(button, k) && GetKey(k);
}
bool Input::GetMouseButtonDown(int button) {
    KeyCode k;
    return MouseKey(button, k) && GetKeyDown(k);
}
bool Input::GetMouseButtonUp(int button) {
    KeyCode k;
    return MouseKey(button, k) && GetKeyUp(k);
}
Vector3 Input::mousePosition() { return gMouse; }

bool Input::anyKeyDown() {
    const int now = FrameNow();
    for (auto& [k, frame] : gDownFrame)
        if (frame == now) return true;
    return false;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= static_cast<int>(gTouches.size()))
        throw std::out_of_range("Index out of bounds: touch " + std::to_string(index));
    return gTouches[static_cast<size_t>(index)];
}

std::span<const Touch> Input::touches() { return gTouches; }

void Input::SetTouches(std::span<const Touch> touches) {
    gTouches.assign(touches.begin(), touches.end());
    gTouchCount = static_cast<int>(gTouches.size());
}

float Input::GetAxis(std::string_view axisName) { return AxisNamed(axisName).value; }
void Input::SetAxis(std::string_view axisName, float value) { AxisNamed(axisName).value = value; }
void Input::SetMousePosition(Vector3 p) { gMouse = p; }

void Input::SetTouchCount(int count) {
    gTouches.clear();
    gTouchCount = count < 0 ? 0 : count;
}
void Input::PressKey(KeyCode key) {
    // A press of a key already held is no new press.
    if (!GetKey(key)) gDownFrame[key] = FrameNow() + 1;
    gHeld[key] = true;
}

void Input::ReleaseKey(KeyCode key) {
    gHeld[key] = false;
    // Injected between frames: the next frame sees the release.
    gUpFrame[key] = FrameNow() + 1;
}

void Input::Reset() {
    gTouchCount = 0;
    gMouse = {};
    gHeld.clear();
    gUpFrame.clear();
    gDownFrame.clear();
    gTouches.clear();
    for (Axis& a : gAxes) a.value = 0;
}

}  // namespace engine
