#include "engine/Input.h"

#include <map>

#include "engine/Time.h"

namespace engine {

namespace {
int gTouchCount = 0;
Vector3 gMouse;
std::map<KeyCode, bool> gHeld;
// Key -> the frame in which it reads as released.
std::map<KeyCode, int> gUpFrame;
std::map<KeyCode, int> gDownFrame;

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
void Input::SetMousePosition(Vector3 p) { gMouse = p; }

void Input::SetTouchCount(int count) { gTouchCount = count < 0 ? 0 : count; }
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
}

}  // namespace engine
