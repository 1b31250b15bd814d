#pragma once
// Fixture of the UI tests: a booted engine, a known screen, an event system
// and helpers that build canvases and UI objects.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Set(1920, 1080, 320);
        engine::ui::SortingLayers::Set({"Default"});
        events_ = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }

    // A root overlay canvas with a raycaster (scale factor 1 unless a scaler says otherwise).
    engine::ui::Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
        engine::GameObject* go = engine::ui::CreateUIObject(name);
        auto* c = go->AddComponent<engine::ui::Canvas>();
        c->set_sortingOrder(sortingOrder);
        go->AddComponent<engine::ui::GraphicRaycaster>();
        return c;
    }
    // A UI object under `parent` placed by its centre (pixels from the
    // parent's centre) with a size, carrying an Image.
    engine::GameObject* MakeImage(const char* name, engine::Transform* parent, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
        auto* rt = engine::ui::GetRectTransform(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        go->AddComponent<engine::ui::Image>();
        return go;
    }

    engine::ui::EventSystem* events_ = nullptr;
};

inline bool Near(engine::Vector2 a, engine::Vector2 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps;
}
inline bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

}  // namespace vaskor::test
