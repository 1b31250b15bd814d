#pragma once
// Engine test for the effect components: the project's tags they look for,
// the effect classes creatable by name, a seeded random source, and fake
// services that record what the components asked of the areas above.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "render/cameras/CameraManager.h"
#include "render/effects/EffectServices.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class FakeEffectServices final : public render::IEffectServices {
public:
    std::vector<std::string> vibrations;
    std::vector<engine::GameObject*> refreshed;
    void ShowVibrator(const std::string& ms) override { vibrations.push_back(ms); }
    void UpdateAnimationMaterials(engine::GameObject& root) override { refreshed.push_back(&root); }
    // Direct children only: enough for the buildings under test.
    engine::GameObject* FindChildByName(engine::GameObject& root, const std::string& name) override {
        for (engine::Transform* c : root.transform()->children())
            if (strcasecmp(c->gameObject()->name().c_str(), name.c_str()) == 0) return c->gameObject();
        return nullptr;
    }
};

class EffectsTest : public EngineTest {
protected:
    void SetUp() override {
        tags_ = {"MainDirectLight", "ShowModel", "CityObjEffect"};
        EngineTest::SetUp();
        render::CameraManager::DestroyInstance();
        render::RegisterEffectComponents(&services_);
        engine::Random::InitState(20261229);
    }
    void TearDown() override {
        render::RegisterEffectComponents(nullptr);
        render::CameraManager::DestroyInstance();
        EngineTest::TearDown();
    }
    // Runs frames of dt until `seconds` of game time have passed.
    void RunFor(double seconds, double dt = 1.0 / 30.0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
    }
    FakeEffectServices services_;
};

}  // namespace vaskor::test
