#pragma once
// Engine test with a 1920 x 1080 screen, a fresh camera registry and helpers
// that make cameras with or without a camera unit.

#include <string>

#include "content/ShaderHelper.h"
#include "render/cameras/BlurManager.h"
#include "render/cameras/CameraManager.h"
#include "render/cameras/CameraUnit.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class CamerasTest : public EngineTest {
protected:
    using ECameraType = render::CameraManager::ECameraType;

    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        render::CameraManager::DestroyInstance();
    }
    void TearDown() override {
        render::CameraManager::DestroyInstance();
        content::ShaderHelper::Clear();
        EngineTest::TearDown();
        engine::Screen::Reset();
        engine::LayerMask::ResetLayerNames();
    }
    static render::CameraManager& Registry() { return render::CameraManager::Instance(); }

    static engine::Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        auto* go = engine::GameObject::Create(name);
        go->set_tag(tag);
        return go->AddComponent<engine::Camera>();
    }
    // A camera whose unit wakes with the role already set (as in a scene).
    static render::CameraUnit* MakeUnitCamera(const std::string& name, ECameraType type) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<engine::Camera>();
        auto* unit = go->AddComponent<render::CameraUnit>();
        unit->CameraType = type;
        go->SetActive(true);
        return unit;
    }
    // Loads the blur shader into the shader registry.
    static void LoadBlurShader() {
        auto shader = std::make_shared<engine::Shader>();
        shader->set_name(std::string(render::BlurManager::mShaderName));
        engine::KeepAsset(shader);
        content::ShaderHelper::AddShader(shader.get());
    }
};

}  // namespace vaskor::test
