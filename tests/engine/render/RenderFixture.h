/*
 * Starts each test's engine on a 1920x1080 screen and undoes the screen and layer-name settings
 * afterwards, with helpers that place a camera or a box and compare positions.
 */
#pragma once
// Engine test with a known screen and helpers to make cameras and boxes.

#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        // Set before the engine starts, so start-up code that reads the screen already sees this
        // size.
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
        // Layer names outlive a single test, so names one test gives are cleared before the next.
        engine::LayerMask::ResetLayerNames();
    }

    static engine::Camera* MakeCamera(const std::string& name, engine::Vector3 pos = {}, engine::Vector3 euler = {}) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<engine::Camera>();
    }

    static engine::MeshRenderer* MakeBox(const std::string& name, engine::Vector3 center, engine::Vector3 size = {1, 1, 1},
                                         int layer = 0) {
        auto* go = engine::GameObject::Create(name);
        go->set_layer(layer);
        go->transform()->SetPosition(center);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        // The bounds are centred on the object's own origin, so the position set above is also the
        // box's centre.
        r->set_localBounds({{0, 0, 0}, size});
        return r;
    }
};

// Compares each axis by itself, limit included: (0,0,0) and (0.5,0.5,0.5) pass with eps 0.5 though
// they lie 0.87 apart. A NaN fails.
inline testing::AssertionResult Near(engine::Vector3 a, engine::Vector3 b, float eps) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ") eps " << eps;
}

}  // namespace vaskor::test
