// The injected input state beyond single keys: touches, axes, any key down
// and key codes without a name.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Input.h"
#include "support/EngineFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;

// Each test sets input through the static setters of Input and reads it back through the getters
// that components call, so the cases share one global input state.
class InputStateTest : public vaskor::test::EngineTest {};

TEST_F(InputStateTest, TouchesAreTheFramesListAndABareCountHasNone) {
    // The finger ids 4 and 9 differ from the list positions 0 and 1, so GetTouch(1) returning id 9
    // shows that it takes a position, not an id.
    const engine::Touch t[] = {{4, {1, 2}, {0.5f, 0}, 0.02f, engine::TouchPhase::Moved},
                               {9, {3, 4}, {0, 0}, 0.02f, engine::TouchPhase::Began}};
    Input::SetTouches(t);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(0.5f, 0));
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
    // The bare count also drops the two earlier touches, so touchCount() can be larger than the
    // list.
    Input::SetTouchCount(3);  // a count without touch data
    EXPECT_EQ(Input::touchCount(), 3);
    EXPECT_TRUE(Input::touches().empty());
    Input::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputStateTest, TheScrollWheelAxisRestsAtZeroAndOtherAxesAreNotSetUp) {
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    Input::SetAxis("Mouse ScrollWheel", -0.5f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.5f);
    // An axis that isn't set up throws instead of reading 0, and axis names are case-sensitive,
    // for writing as well as reading.
    EXPECT_THROW(Input::GetAxis("Horizontal"), std::invalid_argument);
    EXPECT_THROW(Input::SetAxis("mouse scrollwheel", 1), std::invalid_argument);
    Input::Reset();
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputStateTest, AnyKeyDownHoldsForTheFrameAfterAPressOfAnyCode) {
    EXPECT_FALSE(Input::anyKeyDown());
    const auto unnamed = static_cast<KeyCode>(318);
    Input::PressKey(unnamed);
    Frame();
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(unnamed));
    Frame();
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetKey(unnamed));
    Input::PressKey(unnamed);  // already held: no new press
    Frame();
    EXPECT_FALSE(Input::anyKeyDown());
    // The unnamed key is still held here, so anyKeyDown() follows new presses, not a change from
    // no keys to some.
    Input::PressKey(KeyCode::Mouse1);
    Frame();
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

}  // namespace
