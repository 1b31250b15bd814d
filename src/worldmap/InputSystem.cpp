/*
 * Polls the engine's input state and passes it on as direct calls to one delegate. The mouse and
 * touch ticks share a single stationary press: either can start it, restart its clock or cancel
 * it. Update times that press after both have run, so a press cancelled in a frame cannot also
 * fire in that frame. Keys are tracked separately, through a list of those still held.
 */
#include "worldmap/InputSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace vaskor::worldmap {

namespace {

// Vectors this close count as equal (the engine's vector comparison).
bool IsZero(engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

engine::Vector2 MousePos() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

InputEventType EventOf(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return InputEventType::TouchBegan;
        case engine::TouchPhase::Moved: return InputEventType::TouchMove;
        case engine::TouchPhase::Stationary: return InputEventType::TouchStationary;
        case engine::TouchPhase::Ended: return InputEventType::TouchEnded;
        case engine::TouchPhase::Canceled: return InputEventType::TouchCanceled;
    }
    // Reached only by a phase value outside the enumerators above.
    return InputEventType::InvalidType;
}

}  // namespace

void IInputSystem::RegisterSelf() { throw std::runtime_error("RegisterSelf Err!!!"); }

InputSystem& InputSystem::Instance() {
    static InputSystem instance;
    return instance;
}

engine::Vector2 InputSystem::GetScreen() const {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void InputSystem::Update() {
    TickMouse();
    TickTouch();
    TickKey();
    if (!mStationary) return;
    // While IsHovered is set, the press is dropped at once instead of being timed.
    if (!IsHovered) {
        mStationaryTime += engine::Time::deltaTime();
        // The limit itself is not enough. With frames of 0.25 s, the frame of the press counts
        // 0.25, the next reaches 0.5 and still waits, and the third reaches 0.75 and fires.
        if (mStationaryTime <= StationaryTimeLimit) return;
        if (mDelegate) {
            // The mouse position is reported even when a touch started the press.
            const engine::Vector3 p = engine::Input::mousePosition();
            mDelegate->OnStationary(p);
        }
    }
    // Ending the press here makes it fire once; another needs a new button or touch press.
    mStationary = false;
    mStationaryTime = 0;
}

void InputSystem::TickMouse() {
    if (!mDelegate || !mDelegate->UseMouse()) return;
    const engine::Vector2 pos = MousePos();
    // mOutScreen still holds the last tick's state, so the tick on which the pointer comes back
    // inside reports no movement rather than a jump.
    engine::Vector2 movement = mOutScreen ? engine::Vector2{} : pos - mMousePixelPos;
    const engine::Vector2 screen = GetScreen();
    // The borders count as outside: on a screen 800 wide, x = 0 and x = 800 are out and 799 is in.
    // Button and wheel events still go out from there.
    if (pos.x <= 0 || pos.y <= 0 || pos.x >= screen.x || pos.y >= screen.y) {
        movement = {};
        mOutScreen = true;
    } else {
        mOutScreen = false;
    }
    mMousePixelPos = pos;

    for (int b = 0; b < 3; ++b) {
        const auto button = static_cast<MyKeyCode>(static_cast<int32_t>(MyKeyCode::Mouse0) + b);
        // Release is handled before press, so a button that does both in one frame ends up with a
        // fresh press being timed.
        if (engine::Input::GetMouseButtonUp(b)) {
            mStationary = false;
            mDelegate->OnMouseButtonUp({button, InputEventType::MouseButtonUp, pos, movement});
        }
        if (engine::Input::GetMouseButtonDown(b)) {
            mStationary = true;
            mStationaryTime = 0;
            mDelegate->OnMouseButtonDown({button, InputEventType::MouseButtonDown, pos, movement});
        }
    }

    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    if (wheel < 0) mDelegate->OnMouseWheelBack();
    else if (wheel > 0) mDelegate->OnMouseWheelForward();

    // Comes after the buttons, so movement in the very frame of a press cancels its timing. The
    // event carries Mouse0 whichever button is held, or none.
    if (!IsZero(movement)) {
        mStationary = false;
        mDelegate->OnMouseMove({MyKeyCode::Mouse0, InputEventType::MouseMove, pos, movement});
    }
}

void InputSystem::TickTouch() {
    if (!mDelegate || !mDelegate->UseTouch() || engine::Input::touchCount() <= 0) return;
    // The lists are members reused between ticks, so the spans given to the delegate are
    // overwritten by later touches.
    for (auto* list : {&mBegan, &mMoved, &mStill, &mEnded, &mCanceled}) list->clear();
    for (const engine::Touch& t : engine::Input::touches()) {
        const TouchEvent e{t.fingerId, EventOf(t.phase), t.position, t.deltaPosition, t.deltaTime};
        switch (t.phase) {
            case engine::TouchPhase::Began:
                // All fingers share one clock: a second finger landing restarts it, and a finger
                // moving later in the same list cancels it.
                mStationary = true;
                mStationaryTime = 0;
                mBegan.push_back(e);
                break;
            case engine::TouchPhase::Moved:
                mStationary = false;
                mMoved.push_back(e);
                break;
            // A resting finger leaves the clock running.
            case engine::TouchPhase::Stationary: mStill.push_back(e); break;
            case engine::TouchPhase::Ended:
                mStationary = false;
                mEnded.push_back(e);
                break;
            case engine::TouchPhase::Canceled: mCanceled.push_back(e); break;
        }
    }
    // Batches go out in this fixed order, whatever order the engine listed the touches in.
    if (!mBegan.empty()) mDelegate->OnTouchsBegan(mBegan);
    if (!mCanceled.empty()) mDelegate->OnTouchsCanceled(mCanceled);
    if (!mMoved.empty()) mDelegate->OnTouchsMove(mMoved);
    if (!mEnded.empty()) mDelegate->OnTouchsEnded(mEnded);
    if (!mStill.empty()) mDelegate->OnTouchsStationary(mStill);
}

void InputSystem::TickKey() {
    // Held keys stay listed while the delegate declines keys, so a release in that time is
    // reported on the next tick that handles them.
    if (!mDelegate || !mDelegate->UseKey()) return;
    mKeysUp.clear();
    for (MyKeyCode key : mKeysDown) {
        if (engine::Input::GetKey(static_cast<engine::KeyCode>(key))) continue;
        const KeyEvent e{key, InputEventType::KeyUp};
        mDelegate->OnKeyUp(e);
        mKeysUp.push_back(e);
    }
    // Erased in a second pass because the loop above is still iterating over the list.
    std::erase_if(mKeysDown, [](MyKeyCode k) { return !engine::Input::GetKey(static_cast<engine::KeyCode>(k)); });

    // Keeps the scan over every key code to frames in which something was pressed.
    if (engine::Input::anyKeyDown()) {
        mPressed.clear();
        for (int32_t code = 0; code <= engine::kMaxKeyCode; ++code) {
            if (!engine::Input::GetKeyDown(static_cast<engine::KeyCode>(code))) continue;
            const KeyEvent e{static_cast<MyKeyCode>(code), InputEventType::KeyDown};
            mDelegate->OnKeyDown(e);
            mPressed.push_back(e);
            // A key is listed once, so one release yields one OnKeyUp.
            if (std::find(mKeysDown.begin(), mKeysDown.end(), e.key) == mKeysDown.end()) mKeysDown.push_back(e.key);
        }
        if (!mPressed.empty()) mDelegate->OnKeysDown(mPressed);
    }
    // The batched releases follow the presses, although each single OnKeyUp went out before them.
    if (!mKeysUp.empty()) mDelegate->OnKeysUp(mKeysUp);
}

}  // namespace vaskor::worldmap
