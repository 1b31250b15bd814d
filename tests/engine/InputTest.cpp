/*
 * Presses and releases a mouse button as a key code and reads it back by button number after each
 * frame: down for one frame, held until the release, then up.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class InputTest : public vaskor::test::EngineTest {};

// What a component reads in the frames after a press and a release.
TEST_F(InputTest, MouseButtonsReadAsKeysForOneFrame) {
    Input::SetMousePosition({120, 340, 0});
    Input::PressKey(KeyCode::Mouse0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (Vector3{120, 340, 0}));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::ReleaseKey(KeyCode::Mouse0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Numbers outside the buttons read as not pressed instead of throwing, and the streamed b
    // tells which one failed.
    for (int b : {-1, 3}) EXPECT_FALSE(Input::GetMouseButton(b) || Input::GetMouseButtonDown(b)) << b;
    Input::Reset();
    EXPECT_EQ(Input::mousePosition(), (Vector3{}));
}

}  // namespace
