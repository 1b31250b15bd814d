#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "render/CameraRednerControl.h"
#include "render/FluidTestComponents.h"
#include "RenderPassFixture.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using render::CameraRednerControl;

// The stencil values of the two materials as the fluid camera renders.
class StencilProbe : public engine::Behaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Test.StencilProbe")
public:
    struct Values {
        float colorMask, comp, stencil, op, write, read;
        bool operator==(const Values&) const = default;
    };
    static Values Read(const engine::Material* m) {
        return {m->GetFloat("_ColorMask"),        m->GetFloat("_StencilComp"),      m->GetFloat("_Stencil"),
                m->GetFloat("_StencilOp"),        m->GetFloat("_StencilWriteMask"), m->GetFloat("_StencilReadMask")};
    }
    CameraRednerControl* control = nullptr;
    std::vector<Values> mask, obstacle;
    void OnPreRender(engine::Camera&) override {
        mask.push_back(Read(control->maskMaterial()));
        obstacle.push_back(Read(control->obstacleMaterial()));
    }
};

class FluidTest : public test::RenderPassTest {
protected:
    void SetUp() override {
        tags_ = {"FluidMask", "FluidObstacle"};
        RenderPassTest::SetUp();
    }
    // The main camera with its control, the fluid camera, and tagged objects.
    void Build(bool withShader, int masks = 2, int obstacles = 1) {
        main_ = MakeCamera("Main");
        main_->set_orthographic(true);
        main_->set_orthographicSize(7);
        main_->set_farClipPlane(300);
        fluid_ = MakeCamera("FluidCamera");
        probe_ = fluid_->gameObject()->AddComponent<StencilProbe>();
        control_ = main_->gameObject()->AddComponent<CameraRednerControl>();
        probe_->control = control_;
        control_->_cam = engine::Ref<engine::Camera>(fluid_);
        if (withShader) control_->_maskShader = engine::Ref<engine::Shader>(AddShader("Fluid/Mask"));
        own_ = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("Own")));
        for (int i = 0; i < masks + obstacles; ++i) {
            auto* go = GameObject::Create("Tagged");
            go->set_tag(i < masks ? "FluidMask" : "FluidObstacle");
            auto* r = go->AddComponent<engine::MeshRenderer>();
            r->set_sharedMaterial(own_);
            tagged_.push_back(r);
        }
    }
    engine::Camera* main_ = nullptr;
    engine::Camera* fluid_ = nullptr;
    StencilProbe* probe_ = nullptr;
    CameraRednerControl* control_ = nullptr;
    engine::Material* own_ = nullptr;
    std::vector<engine::MeshRenderer*> tagged_;
};

TEST_F(FluidTest, WithoutAMaskShaderTheFluidIsNeverPreRendered) {
    Build(false);
    Frames(3);
    EXPECT_FALSE(control_->_preRender);
    EXPECT_EQ(fluid_->renderCount(), 0);
    EXPECT_EQ(tagged_[0]->sharedMaterial(), own_) << "no material to give: the objects keep theirs";
}

TEST_F(FluidTest, OneFluidRenderPerMainRenderWithTheStencilOnlyDuringIt) {
    Build(true);
    Frames(3);
    EXPECT_FALSE(fluid_->enabled());
    EXPECT_EQ(main_->renderCount(), 3);
    EXPECT_EQ(fluid_->renderCount(), 3);
    EXPECT_EQ(fluid_->orthographicSize(), 7);
    EXPECT_EQ(fluid_->farClipPlane(), 300);
    EXPECT_EQ(fluid_->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(fluid_->backgroundColor(), engine::Color::clear());

    engine::Material* mask = control_->maskMaterial();
    engine::Material* obstacle = control_->obstacleMaterial();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->name(), "maskMat");
    EXPECT_EQ(mask->renderQueue, 2000);
    EXPECT_EQ(obstacle->name(), "obstacleMat");
    EXPECT_EQ(obstacle->renderQueue, 3000);
    EXPECT_EQ(tagged_[0]->sharedMaterial(), mask);
    EXPECT_EQ(tagged_[1]->sharedMaterial(), mask);
    EXPECT_EQ(tagged_[2]->sharedMaterial(), obstacle);
    EXPECT_EQ(control_->maskMaterials().size(), 1u) << "each list holds its material once";
    EXPECT_EQ(control_->obstacleMaterials().size(), 1u);

    using V = StencilProbe::Values;
    ASSERT_EQ(probe_->mask.size(), 3u);
    EXPECT_EQ(probe_->mask[2], (V{0, 8, 1, 2, 255, 255}));
    EXPECT_EQ(probe_->obstacle[2], (V{0, 8, 2, 2, 255, 255}));
    EXPECT_EQ(StencilProbe::Read(mask), (V{15, 8, 1, 0, 255, 255}));
    EXPECT_EQ(StencilProbe::Read(obstacle), (V{15, 8, 2, 0, 255, 255}));

    engine::RenderTexture* tex = control_->_fluid.get();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 1920);
    EXPECT_EQ(tex->depth(), 24);
    EXPECT_EQ(tex->format(), engine::RenderTextureFormat::BGRA32);
    EXPECT_EQ(tex->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(fluid_->lastRender().target.get(), tex);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture(engine::ShaderGlobals::PropertyToID("_PreRenderFluid")), tex);
}

TEST_F(FluidTest, ReInitWithoutTaggedObjectsStillRenders) {
    Build(true, 0, 0);
    Frame();
    control_->ReInit();
    EXPECT_TRUE(control_->maskMaterials().empty());
    EXPECT_TRUE(control_->obstacleMaterials().empty());
    EXPECT_TRUE(control_->_preRender);
    Frame();
    EXPECT_EQ(fluid_->renderCount(), 2);
}

TEST_F(FluidTest, AnUndefinedTagStopsThePreRender) {
    tags_ = {"FluidMask"};
    Restart();
    Build(true, 1, 0);
    Frames(2);
    EXPECT_FALSE(control_->_preRender);
    EXPECT_EQ(fluid_->renderCount(), 0);
    EXPECT_TRUE(console_->Contains("FluidObstacle"));
}

TEST_F(FluidTest, HoldingSpaceSpawnsABurstEachFrameInDevelopmentBuilds) {
    engine::RegisterPhysicsComponents();
    for (bool development : {false, true}) {
        development_ = development;
        Restart();
        auto prefab = std::make_shared<engine::Prefab>();
        std::string error;
        ASSERT_TRUE(engine::TemplateNode::Parse(nlohmann::json::parse(R"({"name": "Drop",
            "components": [{"type": "Engine.Rigidbody"}], "children": [{"name": "Seed"}]})"),
                                                prefab->root, error))
            << error;
        engine::KeepAsset(prefab);
        Build(true);
        auto* launch = GameObject::Create("Launch");
        launch->transform()->SetPosition({0, 4, 0});
        auto* gen = GameObject::Create("Generator")->AddComponent<render::ParticleGenerator>();
        gen->_seed = engine::Ref<engine::Object>(prefab.get());
        gen->_lanch = engine::Ref<engine::Transform>(launch->transform());
        gen->_lanch_vec = {1, 2, 0};
        gen->_renderControl = engine::Ref<CameraRednerControl>(control_);
        engine::Input::PressKey(engine::KeyCode::Space);
        Frames(3);
        engine::Input::ReleaseKey(engine::KeyCode::Space);
        Frame();
        if (!development) {
            EXPECT_TRUE(gen->particles().empty()) << "no keys in a shipped build";
            continue;
        }
        ASSERT_EQ(gen->particles().size(), 30u);
        EXPECT_TRUE(console_->Contains("particle count:30"));
        GameObject* drop = gen->particles()[0].get();
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->transform()->parent(), launch->transform());
        const float raise = drop->transform()->position().y - 4;
        EXPECT_GE(raise, 0);
        EXPECT_LE(raise, 0.5f);
        EXPECT_TRUE(engine::Approximately(drop->transform()->Find("Seed")->localScale(), {3, 3, 1}));
        auto* body = drop->GetComponent<engine::Rigidbody>();
        EXPECT_TRUE(engine::Approximately(body->velocity, {2, 4, 0}));
    }
}

TEST_F(FluidTest, SceneHelpersShowWhatTheEditorHides) {
    auto* shared = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("Editor")));
    shared->SetFloat("_HideInGame", 1);
    auto* hidden = GameObject::Create("Hidden");
    auto* hiddenRenderer = hidden->AddComponent<engine::MeshRenderer>();
    hiddenRenderer->set_sharedMaterial(shared);
    auto* hide = hidden->AddComponent<render::EditorGameHide>();
    auto* image = GameObject::Create("Image");
    auto* imageRenderer = image->AddComponent<engine::MeshRenderer>();
    imageRenderer->set_enabled(false);
    image->AddComponent<render::ImageAddControl>();
    Frame();
    ASSERT_NE(hide->material(), nullptr);
    EXPECT_NE(hide->material(), shared) << "its own copy";
    EXPECT_EQ(hide->material()->GetFloat("_HideInGame"), 0);
    EXPECT_EQ(shared->GetFloat("_HideInGame"), 1);
    EXPECT_TRUE(imageRenderer->enabled());

    engine::Ref<engine::Material> own(hide->material());
    engine::Object::DestroyImmediate(hide);
    Frame();
    EXPECT_FALSE(own) << "the copy goes with the component";

    render::ParticleTypeData kind;
    kind._particles = {engine::Ref<engine::Renderer>(hiddenRenderer), engine::Ref<engine::Renderer>(imageRenderer)};
    kind.SetRendererState(false);
    EXPECT_FALSE(hiddenRenderer->enabled());
    EXPECT_FALSE(imageRenderer->enabled());
    kind.SetRendererState(true);
    EXPECT_TRUE(hiddenRenderer->enabled());
}

}  // namespace
