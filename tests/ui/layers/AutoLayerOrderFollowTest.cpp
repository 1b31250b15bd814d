/*
 * Checks that renderers below a canvas keep their distance to its sorting order when LuaHelper
 * changes that order. The canvas order plus the follower's offset goes to the renderer, for
 * example 300 + 5 = 305. LuaHelper calls the followers directly, so the new order is visible
 * without another frame.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "render/order/AutoLayerOrder.h"
#include "support/EngineFixture.h"
#include "ui/layers/LuaHelper.h"

namespace {

using engine::GameObject;
using vaskor::render::AutoLayerOrder;
using vaskor::ui::LuaHelper;

// The render area's order follower, driven by the UI layer helper.
class AutoLayerOrderFollowTest : public vaskor::test::EngineTest {
protected:
    void TearDown() override {
        LuaHelper::ResetStatics();
        EngineTest::TearDown();
    }
};

TEST_F(AutoLayerOrderFollowTest, AScreenMovedByTheHelperTakesItsEffectsAlong) {
    GameObject* screen = engine::ui::CreateUIObject("Screen");
    screen->AddComponent<engine::ui::Canvas>()->set_sortingOrder(300);
    GameObject* fx = GameObject::Create("Fx");
    fx->transform()->SetParent(screen->transform(), false);
    auto* renderer = fx->AddComponent<engine::MeshRenderer>();
    // Inactive while it is configured, so the follower first wakes with its type and offset
    // already set.
    fx->SetActive(false);
    auto* order = fx->AddComponent<AutoLayerOrder>();
    order->orderType = AutoLayerOrder::OrderType::Render;
    order->orderOffset = 5;
    fx->SetActive(true);
    Frame();
    EXPECT_EQ(renderer->sortingOrder(), 305);

    LuaHelper::ResetCanvasOrder(screen->transform(), 400);
    EXPECT_EQ(renderer->sortingOrder(), 405);

    // SetCanvasSortOrder reaches inactive followers as well.
    fx->SetActive(false);
    LuaHelper::SetCanvasSortOrder(screen, 1000);
    EXPECT_EQ(renderer->sortingOrder(), 1005);
    // The canvas is now at 2000 but the renderer stays at 1000 + 5, the last value pushed to it.
    LuaHelper::ResetCanvasOrder(screen->transform(), 2000);
    EXPECT_EQ(renderer->sortingOrder(), 1005) << "a re-sort leaves inactive followers alone";
}

}  // namespace
