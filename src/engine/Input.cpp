/*
 * Holds injected input in file-level state and answers queries against the current frame. PressKey
 * and ReleaseKey update the held flag and stamp the key with the next frame's number; GetKeyDown
 * and GetKeyUp are true only while that stamp equals FrameNow. Reset empties it all.
 */
#include "engine/Input.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/Time.h"

namespace engine {

namespace {
int gTouchCount = 0;
std::map<KeyCode, bool> gHeld;
// Key -> the frame in which it reads as released.
std::map<KeyCode, int> gUpFrame;
// Same scheme for presses. Entries are not erased once their frame has passed; they just stop
// matching.
std::map<KeyCode, int> gDownFrame;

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
    // Released keys stay in the map as false, so a non-empty map does not mean a held key.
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

float Input::GetAxis(std::string_view axisName) { return AxisNamed(axisName).value; }
void Input::SetAxis(std::string_view axisName, float value) { AxisNamed(axisName).value = value; }

void Input::SetTouchCount(int count) { gTouchCount = count < 0 ? 0 : count; }
void Input::PressKey(KeyCode key) {
    // A press of a key already held is no new press.
    if (!GetKey(key)) gDownFrame[key] = FrameNow() + 1;
    gHeld[key] = true;
}

// A key pressed and released during frame 7 reads as both down and up in frame 8, while GetKey is
// already false.
void Input::ReleaseKey(KeyCode key) {
    gHeld[key] = false;
    // Injected between frames: the next frame sees the release.
    gUpFrame[key] = FrameNow() + 1;
}

void Input::Reset() {
    gTouchCount = 0;
    gHeld.clear();
    gUpFrame.clear();
    gDownFrame.clear();
    for (Axis& a : gAxes) a.value = 0;
}

}  // namespace engine
