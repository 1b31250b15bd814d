#pragma once
// Fixture of the custom-graphics tests: a booted engine, a 1920 x 1080
// screen and an overlay canvas; UI objects made under it, and screen points
// of local points of a graphic.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "../OverlayCanvasFixture.h"

namespace vaskor::test {

class GraphicsTest : public OverlayCanvasTest {
protected:
    // The screen pixel over a point of the object's rectangle space.
    static engine::Vector2 ScreenOf(engine::GameObject* go, engine::Vector2 local) {
        const engine::Vector3 w = go->transform()->TransformPoint({local.x, local.y, 0});
        return engine::ui::RectTransformUtility::WorldToScreenPoint(nullptr, w);
    }
};

}  // namespace vaskor::test
