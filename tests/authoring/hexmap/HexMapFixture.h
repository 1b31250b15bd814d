#pragma once
// A booted engine with a flat terrain collider on the "Terrain" layer: a
// box whose top face lies at kGround over the whole map area.

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LayerMask.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class HexMapTest : public EngineTest {
protected:
    static constexpr float kGround = 0.5f;

    void SetUp() override {
        EngineTest::SetUp();
        terrain_ = engine::GameObject::Create("terrain");
        terrain_->set_layer(engine::LayerMask::NameToLayer("Terrain"));
        terrain_->transform()->SetPosition({0, kGround - 0.5f, 0});
        auto* box = terrain_->AddComponent<engine::BoxCollider>();
        box->size = {200, 1, 200};
    }

    engine::GameObject* terrain_ = nullptr;
};

}  // namespace vaskor::test
