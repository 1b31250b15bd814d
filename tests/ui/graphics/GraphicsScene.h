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
#include "support/EngineFixture.h"

namespace vaskor::test {

class GraphicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Set(1920, 1080, 320);
        canvasGo_ = engine::ui::CreateUIObject("Canvas");
        canvas_ = canvasGo_->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    engine::GameObject* MakeUi(const char* name, engine::Vector2 size, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, parent ? parent : canvasGo_->transform());
        engine::ui::GetRectTransform(go)->SetSizeDelta(size);
        return go;
    }
    // The screen pixel over a point of the object's rectangle space.
    static engine::Vector2 ScreenOf(engine::GameObject* go, engine::Vector2 local) {
        const engine::Vector3 w = go->transform()->TransformPoint({local.x, local.y, 0});
        return engine::ui::RectTransformUtility::WorldToScreenPoint(nullptr, w);
    }

    engine::GameObject* canvasGo_ = nullptr;
    engine::ui::Canvas* canvas_ = nullptr;
};

}  // namespace vaskor::test
