// The input pump over injected engine input: one delegate hears mouse
// buttons, moves and the wheel, touches batched by phase, key presses and
// releases, and the stationary press after half a second.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"
#include "worldmap/InputSystem.h"

namespace {

using namespace vaskor;
using namespace vaskor::worldmap;
using engine::Input;
using engine::KeyCode;

// Shortens std::to_string's six decimals so expected lines stay readable: 0.500000 becomes 0.5,
// and 100.000000 becomes 100. and then 100. The decimal point stops the stripping, which is why
// the zeros of 100 itself survive.
std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// Writes every call as one line.
class Recorder final : public IInputDelegate {
public:
    std::vector<std::string> calls;
    // The answers to UseMouse, UseTouch and UseKey. A test clears one to decline that device while
    // the delegate stays attached.
    bool mouse = true, touch = true, key = true;

    void OnKeyDown(KeyEvent e) override { Key("KeyDown", e); }
    void OnKeyUp(KeyEvent e) override { Key("KeyUp", e); }
    void OnKeysDown(std::span<const KeyEvent> k) override { Keys("KeysDown", k); }
    void OnKeysUp(std::span<const KeyEvent> k) override { Keys("KeysUp", k); }
    bool UseKey() override { return key; }
    void OnMouseButtonDown(MouseEvent e) override { Mouse("Down", e); }
    void OnMouseButtonPressed(MouseEvent e) override { Mouse("Pressed", e); }
    void OnMouseButtonUp(MouseEvent e) override { Mouse("Up", e); }
    void OnMouseButtonDoubleClick(MouseEvent e) override { Mouse("Double", e); }
    void OnMouseMove(MouseEvent e) override { Mouse("Move", e); }
    void OnMouseWheelBack() override { calls.push_back("WheelBack"); }
    void OnMouseWheelForward() override { calls.push_back("WheelForward"); }
    bool UseMouse() override { return mouse; }
    void OnTouchsBegan(std::span<const TouchEvent> t) override { Touches("Began", t); }
    void OnTouchsMove(std::span<const TouchEvent> t) override { Touches("Move", t); }
    void OnTouchsEnded(std::span<const TouchEvent> t) override { Touches("Ended", t); }
    void OnTouchsCanceled(std::span<const TouchEvent> t) override { Touches("Canceled", t); }
    void OnTouchsStationary(std::span<const TouchEvent> t) override { Touches("Stationary", t); }
    bool UseTouch() override { return touch; }
    void OnStationary(engine::Vector3 p) override { calls.push_back("Stationary " + Num(p.x) + "," + Num(p.y)); }

private:
    // Key code first, then event type, both as numbers: "KeyDown 97 6" is key 97 with type 6. The
    // batched form written by Keys has the codes only.
    void Key(const char* what, KeyEvent e) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.key)) + " " +
                        std::to_string(static_cast<int>(e.eventType)));
    }
    void Keys(const char* what, std::span<const KeyEvent> keys) {
        std::string s = what;
        for (const KeyEvent& e : keys) s += " " + std::to_string(static_cast<int>(e.key));
        calls.push_back(s);
    }
    // Button, event type, position, then the movement after a d. "Move 323 9 120,100 d20,0" is a
    // move to 120,100 that came from 100,100.
    void Mouse(const char* what, const MouseEvent& e) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.mouseButton)) + " " +
                        std::to_string(static_cast<int>(e.eventType)) + " " + Num(e.mousePostion.x) + "," +
                        Num(e.mousePostion.y) + " d" + Num(e.mouseMovement.x) + "," + Num(e.mouseMovement.y));
    }
    // One line per batch with id:type for each touch, so a test sees both the grouping and the
    // order inside a group.
    void Touches(const char* what, std::span<const TouchEvent> touches) {
        std::string s = what;
        for (const TouchEvent& t : touches) s += " " + std::to_string(t.id) + ":" + std::to_string(static_cast<int>(t.eventType));
        calls.push_back(s);
    }
};

class InputSystemTest : public test::EngineTest {
protected:
    // The 800 x 600 screen is what the edge positions and GetScreen are checked against. The
    // recorder is attached here, so a test that wants no delegate has to detach it.
    void SetUp() override {
        engine::Screen::SetResolution(800, 600);
        EngineTest::SetUp();
        pump_.set_CurDelgate(&rec_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    // One frame of `dt` seconds with the pump run in it; answers its calls.
    std::vector<std::string> Tick(double dt = 0.2) {
        // Clearing first makes the answer cover this tick alone. The frame has to advance before
        // Update, because the pump reads that frame's input and time. The list is returned by
        // value, so a later tick cannot change a result already taken.
        rec_.calls.clear();
        Frame(dt);
        pump_.Update();
        return rec_.calls;
    }
    static void MouseAt(float x, float y) { Input::SetMousePosition({x, y, 0}); }

    InputSystem pump_;
    Recorder rec_;
};

using Calls = std::vector<std::string>;

TEST_F(InputSystemTest, AStillPressGivesOneStationaryAndAMoveOrReleaseCancelsIt) {
    enum class Then { Hold, Move, Release };
    struct Case {
        const char* what;
        Then then;
        int stationaryCalls;
    };
    const Case cases[] = {{"held still", Then::Hold, 1}, {"moved at 0.4 s", Then::Move, 0}, {"released at 0.4 s", Then::Release, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one pump and one recorder, so a button left down by the previous case
        // must go before the next begins.
        Input::Reset();
        MouseAt(100, 100);
        // Lets the pump take in the new mouse position before the press. Without this tick the
        // jump to 100,100 could show up as movement in the Down line.
        Tick();
        Input::PressKey(KeyCode::Mouse0);
        EXPECT_EQ(Tick(), (Calls{"Down 323 11 100,100 d0,0"}));  // 0.2 s held
        if (c.then == Then::Move) MouseAt(101, 100);
        if (c.then == Then::Release) Input::ReleaseKey(KeyCode::Mouse0);
        Tick();  // 0.4 s
        int stationary = 0;
        // Five ticks of 0.2 s carry the press from 0.4 s to 1.4 s, far past the limit. A count of
        // one therefore also shows that the call does not repeat while the button stays down. The
        // rfind from position 0 is a prefix test.
        for (int i = 0; i < 5; ++i)
            for (const std::string& call : Tick()) stationary += call.rfind("Stationary", 0) == 0;
        EXPECT_EQ(stationary, c.stationaryCalls);
        EXPECT_FALSE(pump_.Stationary());
    }
}

TEST_F(InputSystemTest, TheStationaryPressFiresOnlyPastHalfASecondAndNeedsADelegate) {
    MouseAt(300, 200);
    Tick();
    Input::PressKey(KeyCode::Mouse1);
    Tick(0.25);
    // 0.25 has an exact binary form, so two such ticks add up to 0.5 without rounding and the
    // boundary is really hit.
    EXPECT_EQ(Tick(0.25), Calls{});  // exactly 0.5 s: not above the limit
    EXPECT_EQ(Tick(0.01), (Calls{"Stationary 300,200"}));

    // A delegate taken away during the press: the press just ends.
    Input::ReleaseKey(KeyCode::Mouse1);
    // The pump needs a tick with the button up, or the next PressKey would not count as a fresh
    // press.
    Tick();
    Input::PressKey(KeyCode::Mouse1);
    Tick();
    pump_.set_CurDelgate(nullptr);
    // 0.2 s plus 0.4 s is past the limit, so only the missing delegate keeps the call away.
    Tick(0.4);
    EXPECT_FALSE(pump_.Stationary());
    EXPECT_EQ(rec_.calls, Calls{});
}

TEST_F(InputSystemTest, AHeldKeyGivesOneDownAndItsReleaseOneUp) {
    Input::PressKey(KeyCode::A);
    Input::PressKey(static_cast<KeyCode>(200));  // a code without a name
    // Each key is reported by itself first, then all keys of the tick come in one batch.
    EXPECT_EQ(Tick(), (Calls{"KeyDown 97 6", "KeyDown 200 6", "KeysDown 97 200"}));
    EXPECT_EQ(Tick(), Calls{});
    EXPECT_EQ(Tick(), Calls{});
    Input::ReleaseKey(KeyCode::A);
    Input::PressKey(KeyCode::Space);
    // The single calls give the release before the press, while the batches give presses before
    // releases. Space stays down afterwards and adds nothing to later ticks.
    EXPECT_EQ(Tick(), (Calls{"KeyUp 97 7", "KeyDown 32 6", "KeysDown 32", "KeysUp 97"}));
    EXPECT_EQ(Tick(), Calls{});
    // A mouse press is a key press too, but no keyboard key.
    MouseAt(50, 50);
    Tick();
    Input::PressKey(KeyCode::Mouse0);
    EXPECT_EQ(Tick(), (Calls{"Down 323 11 50,50 d0,0"}));
}

TEST_F(InputSystemTest, TouchesArriveBatchedByPhaseBeganFirst) {
    using engine::TouchPhase;
    // The phases are mixed on purpose: touch 3, a move, sits between the two that began, so a
    // batch must gather touches that are not neighbours in the array.
    const engine::Touch touches[] = {
        {1, {10, 10}, {0, 0}, 0.1f, TouchPhase::Began},     {3, {30, 30}, {2, 0}, 0.1f, TouchPhase::Moved},
        {2, {20, 20}, {0, 0}, 0.1f, TouchPhase::Began},     {4, {40, 40}, {0, 0}, 0.1f, TouchPhase::Ended},
        {5, {50, 50}, {0, 0}, 0.1f, TouchPhase::Canceled},  {6, {60, 60}, {0, 0}, 0.1f, TouchPhase::Stationary},
    };
    Input::SetTouches(touches);
    // With the mouse declined, the expected lists hold touch calls only.
    rec_.mouse = false;
    EXPECT_EQ(Tick(), (Calls{"Began 1:22 2:22", "Canceled 5:26", "Move 3:23", "Ended 4:25", "Stationary 6:24"}));
    // A later move or end clears the pending stationary press.
    EXPECT_FALSE(pump_.Stationary());

    const engine::Touch still[] = {{7, {70, 70}, {0, 0}, 0.1f, TouchPhase::Began}};
    Input::SetTouches(still);
    // A touch that begins with no move or end beside it leaves a stationary press pending, as a
    // mouse press does.
    EXPECT_EQ(Tick(), (Calls{"Began 7:22"}));
    EXPECT_TRUE(pump_.Stationary());
    Input::SetTouches({});
    EXPECT_EQ(Tick(), Calls{});  // no touches: no calls
}

TEST_F(InputSystemTest, AReturnFromOffScreenReportsNoMovement) {
    MouseAt(100, 100);
    Tick();
    MouseAt(120, 100);
    EXPECT_EQ(Tick(), (Calls{"Move 323 9 120,100 d20,0"}));
    // The borders count as outside: x = 0, x = 800 (the width) and y = 600 (the height) are silent
    // just like x = -5.
    const std::pair<float, float> outside[] = {{-5, 50}, {0, 50}, {800, 50}, {50, 600}};
    for (auto [x, y] : outside) {
        MouseAt(x, y);
        EXPECT_EQ(Tick(), Calls{}) << x << "," << y;
    }
    MouseAt(200, 200);
    // The jump from outside must not be reported as one long move. This tick only sets a new
    // starting point, so the next move is measured from 200,200 and gives d10,0.
    EXPECT_EQ(Tick(), Calls{});  // back on screen: no movement for this tick
    MouseAt(210, 200);
    EXPECT_EQ(Tick(), (Calls{"Move 323 9 210,200 d10,0"}));
}

TEST_F(InputSystemTest, TheWheelAndTheButtonsInOrder) {
    MouseAt(100, 100);
    Tick();
    Input::SetAxis("Mouse ScrollWheel", -0.1f);
    EXPECT_EQ(Tick(), (Calls{"WheelBack"}));
    Input::SetAxis("Mouse ScrollWheel", 0.25f);
    Input::PressKey(KeyCode::Mouse2);
    Input::PressKey(KeyCode::Mouse0);
    // Buttons come in the order of their codes, not of the presses: Mouse2 was pressed first, yet
    // 323 precedes 325. The wheel follows the buttons.
    EXPECT_EQ(Tick(), (Calls{"Down 323 11 100,100 d0,0", "Down 325 11 100,100 d0,0", "WheelForward"}));
    // Back to zero, so that the last tick shows the release alone. Mouse2 is still down and makes
    // no call of its own.
    Input::SetAxis("Mouse ScrollWheel", 0);
    Input::ReleaseKey(KeyCode::Mouse0);
    EXPECT_EQ(Tick(), (Calls{"Up 323 12 100,100 d0,0"}));
}

TEST_F(InputSystemTest, ADeclinedDeviceGetsNothing) {
    rec_.mouse = rec_.key = rec_.touch = false;
    MouseAt(100, 100);
    Input::PressKey(KeyCode::Mouse0);
    Input::PressKey(KeyCode::W);
    Input::SetAxis("Mouse ScrollWheel", 1);
    const engine::Touch t[] = {{1, {10, 10}, {0, 0}, 0.1f, engine::TouchPhase::Began}};
    Input::SetTouches(t);
    EXPECT_EQ(Tick(), Calls{});
    // A declined mouse is not even tracked: the position stays zero although the pointer is at
    // 100,100.
    EXPECT_EQ(pump_.MousePixelPos(), engine::Vector2{});
    // Without any delegate the pump does nothing either: a delegate that
    // takes every device, once detached, hears none of a fresh press, key,
    // touch, wheel or move, nor the still press after half a second.
    rec_.mouse = rec_.key = rec_.touch = true;
    pump_.set_CurDelgate(nullptr);
    // Released and ticked without a delegate, so the presses below are new ones and not the held
    // ones from above.
    Input::ReleaseKey(KeyCode::Mouse0);
    Input::ReleaseKey(KeyCode::W);
    Tick();
    MouseAt(150, 120);
    Input::PressKey(KeyCode::Mouse0);
    Input::PressKey(KeyCode::W);
    Input::SetTouches(t);
    EXPECT_EQ(Tick(), Calls{});
    // Together with the tick before, the press has now lasted 0.8 s.
    EXPECT_EQ(Tick(0.6), Calls{});
    EXPECT_EQ(pump_.MousePixelPos(), engine::Vector2{});
}

TEST_F(InputSystemTest, TheBaseAndTheScreen) {
    EXPECT_EQ(pump_.GetScreen(), engine::Vector2(800, 600));
    IInputSystem base;
    EXPECT_EQ(base.GetScreen(), engine::Vector2{});
    // Caught by hand rather than with EXPECT_THROW, because the message text is checked as well.
    try {
        base.RegisterSelf();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "RegisterSelf Err!!!");
    }
    EXPECT_EQ(&InputSystem::Instance(), &InputSystem::Instance());
}

}  // namespace
