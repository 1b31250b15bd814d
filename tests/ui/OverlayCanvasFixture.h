#pragma once
// A booted engine with a 1920 x 1080 screen and an overlay canvas at its
// centre; UI objects made under the canvas. The base of the text and the
// custom-graphics fixtures.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class OverlayCanvasTest : public EngineTest {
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
    // A UI object of that size, centred under `parent` (the canvas when none).
    engine::GameObject* MakeUi(const char* name, engine::Vector2 size, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, parent ? parent : canvasGo_->transform());
        engine::ui::GetRectTransform(go)->SetSizeDelta(size);
        return go;
    }

    engine::GameObject* canvasGo_ = nullptr;
    engine::ui::Canvas* canvas_ = nullptr;
};

}  // namespace vaskor::test
