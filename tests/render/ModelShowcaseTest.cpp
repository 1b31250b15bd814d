/*
 * Drives the stage, avatar flash and showcase scene components on real game objects and checks the
 * transforms, camera settings, material values and shader globals they leave behind. The stage and
 * avatar helpers build their object switched off, fill it in and switch it on last, so that waking
 * sees a finished setup. A test then calls the component directly or runs Frame(), and reads the
 * outcome from the camera, the renderers or the materials. The helpers keep the camera and
 * materials in fixture fields, which lets a test inspect them after the component itself is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/AvatarFlash.h"
#include "render/Catwalk.h"
#include "render/SceneTools.h"
#include "engine/render/Rendering.h"
#include <nlohmann/json.hpp>
#include "render/ShowcaseScene.h"
#include "RenderPassFixture.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector3;
using render::AvatarFlash;
using render::Catwalk;

// Positions that went through rotations or parent transforms carry rounding, so vectors are
// compared within 1e-4 and not exactly.
bool Near(Vector3 a, Vector3 b) { return engine::Approximately(a, b, 1e-4f); }

// The shared pointer made here ends with the statement. KeepAsset holds the material from then on,
// which is why tests can keep the raw pointer. The cast is valid because the kept object was just
// created as a Material.
engine::Material* NewMaterial(const std::string& shader) {
    return static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>(shader)));
}

class CatwalkTest : public test::RenderPassTest {
protected:
    // A stage whose fields are in place before it wakes, as a scene gives them.
    Catwalk* MakeStage(int positions) {
        auto* go = GameObject::Create("Stage");
        // Adding the stage to an active object would wake it inside AddComponent, before Camera
        // and CameraPosList are filled. The object is switched on again only after the loop.
        go->SetActive(false);
        camera_ = MakeCamera("StageCamera", {0, 0, 0});
        auto* stage = go->AddComponent<Catwalk>();
        stage->Camera = engine::Ref<engine::Camera>(camera_);
        for (int i = 0; i < positions; ++i) {
            auto* p = GameObject::Create("Pos" + std::to_string(i));
            // Only x differs between positions and it equals index + 1, so Pos0 is at (1, 5, -3)
            // and Pos2 at (3, 5, -3). A test can tell from the camera's x which entry was taken.
            p->transform()->SetPosition({static_cast<float>(i + 1), 5, -3});
            stage->CameraPosList.emplace_back(p->transform());
        }
        go->SetActive(true);
        return stage;
    }
    engine::Camera* camera_ = nullptr;
};

TEST_F(CatwalkTest, WakingPlacesTheStageAndTheCameraAtPositionZero) {
    Catwalk* stage = MakeStage(3);
    EXPECT_TRUE(Near(stage->transform()->position(), {100, 100, 100}));
    // The positions are separate root objects here, so moving the stage to (100, 100, 100) does
    // not shift them and the camera ends at Pos0's own coordinates.
    EXPECT_TRUE(Near(camera_->transform()->position(), {1, 5, -3}));
    EXPECT_EQ(stage->ModelRoot.get(), stage->transform()) << "the root defaults to the stage itself";
}

TEST_F(CatwalkTest, AuthoredStageWakesWithItsFields) {
    // The template below names its components by string, so both sets of types have to be
    // registered before it is built.
    engine::RegisterRenderComponents();
    render::RegisterSceneToolComponents();
    engine::TemplateNode node;
    std::string error;
    ASSERT_TRUE(engine::TemplateNode::Parse(nlohmann::json::parse(R"({"name": "Stage", "components": [
        {"type": "Catwalk", "data": {"Camera": {"$object": "Cam", "$component": "Engine.Camera"},
          "CameraPosList": [{"$object": "P0"}, {"$object": "P1"}], "Independent": true,
          "AmbientColor": [0.1, 0.2, 0.3], "ModelRoot": {"$object": "Root"}}}],
        "children": [{"name": "Cam", "components": [{"type": "Engine.Camera"}]},
                     {"name": "P0", "position": [4, 5, 6]}, {"name": "P1"}, {"name": "Root"}]})"),
                                            node, error))
        << error;
    // The $object entries name children of this same template. The checks that follow show them
    // arriving as live references, with Root found under the stage and both camera positions in
    // the list.
    GameObject* go = engine::BuildFromTemplate(node, nullptr);
    auto* stage = go->GetComponent<Catwalk>();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->Camera.get(), nullptr);
    EXPECT_EQ(stage->CameraPosList.size(), 2u);
    EXPECT_TRUE(stage->Independent);
    // The template gives three colour components; the missing alpha becomes 1.
    EXPECT_EQ(stage->AmbientColor, engine::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(stage->ModelRoot.get(), go->transform()->Find("Root"));
    // The stage moved after the camera took position 0, so the camera moved with it.
    EXPECT_TRUE(Near(stage->Camera->transform()->position(), Vector3{104, 105, 106}));
}

TEST_F(CatwalkTest, CameraPositionIndexOutsideTheListTakesTheFirst) {
    Catwalk* stage = MakeStage(3);
    // With three positions, indexes 2 and 1 give x = 3 and x = 2. Indexes 3, -1 and 100 lie
    // outside the list and fall back to Pos0, whose x is 1.
    const struct {
        int index;
        float x;
    } cases[] = {{2, 3}, {3, 1}, {-1, 1}, {1, 2}, {100, 1}};
    for (const auto& c : cases) {
        // Putting the camera back at the origin proves that each call moved it. Cases 3 and -1
        // expect the same place, so without this the second could pass by doing nothing.
        camera_->transform()->SetPosition({0, 0, 0});
        stage->SetCameraPositonIndex(c.index);
        EXPECT_TRUE(Near(camera_->transform()->position(), {c.x, 5, -3})) << "index " << c.index;
    }
    // An empty list has no first entry to fall back to. The camera starts at (9, 9, 9), which
    // matches no position, so a move would show.
    stage->CameraPosList.clear();
    camera_->transform()->SetPosition({9, 9, 9});
    stage->SetCameraPositonIndex(0);
    EXPECT_TRUE(Near(camera_->transform()->position(), {9, 9, 9})) << "no positions: nothing moves";
}

TEST_F(CatwalkTest, RenderTargetDefaultsToTenTwentyFourAndReleasesThePreviousOne) {
    Catwalk* stage = MakeStage(1);
    // Balance is compared with its value at this point, so only render targets taken by this test
    // count.
    const int before = Balance();
    // Width 0 and height -5 are both unusable and each is replaced by 1024. The third argument is
    // the depth and the last the sample count.
    engine::RenderTexture* first = stage->InitRenderTarget(0, -5, 24, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 1024);
    EXPECT_EQ(first->height(), 1024);
    EXPECT_EQ(first->depth(), 24);
    EXPECT_EQ(first->format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(first->name(), "Catwalk");
    EXPECT_EQ(camera_->targetTexture(), first);
    EXPECT_EQ(Balance(), before + 1);

    // The second request must hand back the first target before it keeps the new one. Otherwise
    // the balance would rise to before + 2.
    engine::RenderTexture* second = stage->InitRenderTarget(256, 128, 16, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width(), 256);
    EXPECT_EQ(second->antiAliasing(), 2);
    EXPECT_EQ(camera_->targetTexture(), second);
    EXPECT_EQ(Balance(), before + 1) << "the first target went back to the pool";

    // The camera is an object of its own and outlives the stage, so it can still be read here. Its
    // target has to be cleared, or it would go on pointing at a texture that was given back.
    engine::Object::DestroyImmediate(stage->gameObject());
    EXPECT_EQ(Balance(), before);
    EXPECT_EQ(camera_->targetTexture(), nullptr);
}

TEST_F(CatwalkTest, NullModelIsLogged) {
    Catwalk* stage = MakeStage(1);
    stage->AttachModel(nullptr);
    EXPECT_TRUE(console_->Contains("Model is null!"));
}

TEST_F(CatwalkTest, IndependentModelsTakeTheStageColourInsteadOfProbes) {
    // Only this shader is registered. A material naming Missing/Shader therefore has no shader,
    // which is the case the second renderer covers.
    AddShader("Showcase/Lit");
    Catwalk* stage = MakeStage(1);
    stage->AmbientColor = {0.25f, 0.5f, 0.75f, 1};
    // ModelRoot is the stage's own transform here. The 45 degree turn is there so that its reset
    // on attaching can be seen.
    stage->ModelRoot->SetLocalEulerAngles({0, 45, 0});

    // Builds a model with a lit renderer on top and a shaderless one on its child, and returns
    // both. It starts at (7, 8, 9), so a local position of zero after attaching must have been
    // written by AttachModel.
    auto makeModel = [] {
        auto* model = GameObject::Create("Model");
        model->transform()->SetPosition({7, 8, 9});
        auto* lit = model->AddComponent<engine::MeshRenderer>();
        lit->set_sharedMaterial(NewMaterial("Showcase/Lit"));
        auto* child = GameObject::Create("NoShader");
        child->transform()->SetParent(model->transform(), false);
        auto* bare = child->AddComponent<engine::MeshRenderer>();
        bare->set_sharedMaterial(NewMaterial("Missing/Shader"));
        return std::pair{lit, bare};
    };

    stage->Independent = true;
    auto [lit, bare] = makeModel();
    stage->AttachModel(lit->gameObject());
    EXPECT_EQ(lit->transform()->parent(), stage->transform());
    EXPECT_TRUE(Near(lit->transform()->localPosition(), {0, 0, 0}));
    EXPECT_TRUE(Near(stage->transform()->localEulerAngles(), {0, 0, 0})) << "the root's rotation is reset";
    // An independent stage replaces probe lighting: the renderer's probes go off, and its property
    // block carries the _Catwalk flag and the stage's ambient colour.
    EXPECT_EQ(lit->lightProbeUsage(), engine::LightProbeUsage::Off);
    engine::MaterialPropertyBlock block;
    lit->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_Catwalk"), 1.0f);
    EXPECT_EQ(block.GetColor(engine::Shader::PropertyToID("_CatwalkAmbientColor")), stage->AmbientColor);
    EXPECT_EQ(bare->lightProbeUsage(), engine::LightProbeUsage::BlendProbes) << "no shader: left alone";
    EXPECT_FALSE(bare->HasPropertyBlock());

    stage->Independent = false;
    auto [lit2, bare2] = makeModel();
    // Both renderers start with probes off, so finding BlendProbes afterwards proves AttachModel
    // set it. Unlike the independent case, this one also changes the renderer whose material has
    // no shader.
    lit2->set_lightProbeUsage(engine::LightProbeUsage::Off);
    bare2->set_lightProbeUsage(engine::LightProbeUsage::Off);
    auto* parent = GameObject::Create("Slot");
    // An explicit parent takes precedence over ModelRoot.
    stage->AttachModel(lit2->gameObject(), parent->transform());
    EXPECT_EQ(lit2->transform()->parent(), parent->transform());
    EXPECT_EQ(lit2->lightProbeUsage(), engine::LightProbeUsage::BlendProbes);
    EXPECT_EQ(bare2->lightProbeUsage(), engine::LightProbeUsage::BlendProbes);
    EXPECT_FALSE(lit2->HasPropertyBlock());
}

// Builds an avatar from skinned parts and remembers its two materials, so that their values can be
// read even after the flash component is gone.
class AvatarFlashTest : public test::RenderPassTest {
protected:
    // Three skinned meshes, two of them sharing a material; the tallest (4
    // high) is centred at (1, 2, 0).
    AvatarFlash* MakeAvatar() {
        auto* root = GameObject::Create("Avatar");
        root->SetActive(false);
        auto* flash = root->AddComponent<AvatarFlash>();
        // Both materials use the same shader name but are separate objects. Telling them apart
        // therefore has to go by the material and not by its shader.
        shared_ = NewMaterial("Flash");
        other_ = NewMaterial("Flash");
        const struct {
            Vector3 center, size;
            engine::Material* mat;
        } parts[] = {{{0, 1, 0}, {1, 2, 1}, shared_}, {{1, 2, 0}, {1, 4, 1}, other_}, {{0, 0.5f, 0}, {1, 1, 1}, shared_}};
        for (const auto& p : parts) {
            auto* go = GameObject::Create("Part");
            go->transform()->SetParent(root->transform(), false);
            go->transform()->SetPosition(p.center);
            auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
            // The bounds are centred on the part itself, so the centre in world space is the
            // part's position. The part at (1, 2, 0) with height 4 is the one the flash camera
            // frames.
            r->set_localBounds({{0, 0, 0}, p.size});
            r->set_sharedMaterial(p.mat);
        }
        root->SetActive(true);
        return flash;
    }
    // Counts the children by name, each match adding 1. Looking at flashCamera() alone would not
    // reveal a second camera left over from an earlier Init.
    static int FlashCameras(AvatarFlash* f) {
        int n = 0;
        for (engine::Transform* c : f->transform()->children()) n += c->gameObject()->name() == "FlashCamera";
        return n;
    }
    engine::Material* shared_ = nullptr;
    engine::Material* other_ = nullptr;
};

TEST_F(AvatarFlashTest, InitTwiceKeepsOneCameraAndDistinctMaterials) {
    AvatarFlash* flash = MakeAvatar();
    flash->Init();
    flash->Init();
    EXPECT_EQ(flash->_avatars.size(), 3u) << "meshes already listed are not listed again";
    ASSERT_EQ(flash->materials().size(), 2u);
    // Materials are listed in the order their meshes are met, and the third part's repeat of
    // shared_ adds nothing.
    EXPECT_EQ(flash->materials()[0].get(), shared_);
    EXPECT_EQ(flash->materials()[1].get(), other_);
    EXPECT_EQ(FlashCameras(flash), 1);

    engine::Camera* cam = flash->flashCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::Depth);
    // A mask of 0 makes the camera draw no layer. What the flash takes from it is its matrices, as
    // the frame test shows.
    EXPECT_EQ(cam->cullingMask(), 0);
    // The size is the tallest mesh's height, 4, divided by the rate.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4 / AvatarFlash::kDefaultRate);
    EXPECT_TRUE(Near(cam->transform()->position(), {1, 2, 2}));
    EXPECT_TRUE(Near(cam->transform()->forward(), {0, 0, -1})) << "it looks at the centre";
}

TEST_F(AvatarFlashTest, EachFrameTheMaterialsTakeTheCamerasMatrixAndProgress) {
    AvatarFlash* flash = MakeAvatar();
    flash->Init();
    // The progress is set after Init, so the materials can only receive it through the frame that
    // follows.
    flash->_flashDisplayProccess = 0.6f;
    Frame();
    engine::Camera* cam = flash->flashCamera();
    // The order matters: the view matrix takes a world point into camera space first, then the
    // projection is applied. Swapping the factors would give a different matrix.
    const engine::Matrix4x4 pv = cam->projectionMatrix() * cam->worldToCameraMatrix();
    EXPECT_EQ(flash->flashMatrix(), pv);
    for (engine::Material* m : {shared_, other_}) {
        EXPECT_EQ(m->GetFloat("_FlashOnoff"), 1.0f);
        EXPECT_EQ(m->GetMatrix("_FlashCamMat"), pv);
        EXPECT_FLOAT_EQ(m->GetFloat("_FlashDisplayValue"), 0.6f);
    }
}

TEST_F(AvatarFlashTest, DestroyResetsTheFlagsAndRemovesTheCamera) {
    AvatarFlash* flash = MakeAvatar();
    flash->_flashDisplayProccess = 0.5f;
    flash->Init();
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
    engine::Ref<engine::Camera> cam(flash->flashCamera());
    // Only the component is destroyed and the avatar object stays, so the camera disappears only
    // if the component removes it itself.
    engine::Object::DestroyImmediate(flash);
    EXPECT_FALSE(cam);
    for (engine::Material* m : {shared_, other_}) {
        EXPECT_EQ(m->GetFloat("_FlashOnoff"), 0.0f);
        EXPECT_EQ(m->GetFloat("_FlashDisplayValue"), 0.0f);
    }
}

TEST_F(AvatarFlashTest, WithoutMeshesOrWithABadRateThereIsNoCamera) {
    auto* go = GameObject::Create("Empty");
    auto* flash = go->AddComponent<AvatarFlash>();
    // With no skinned mesh there are no bounds to frame, so Init makes no camera.
    flash->Init();
    EXPECT_EQ(flash->flashCamera(), nullptr);

    AvatarFlash* avatar = MakeAvatar();
    // The rate divides the mesh height, so 0 and negative values are refused: the setter returns
    // false and keeps the rate it had.
    EXPECT_FALSE(avatar->set_rate(0));
    EXPECT_FALSE(avatar->set_rate(-2));
    EXPECT_FLOAT_EQ(avatar->rate(), AvatarFlash::kDefaultRate);
    EXPECT_TRUE(avatar->set_rate(2));
    avatar->Init();
    ASSERT_NE(avatar->flashCamera(), nullptr);
    // Height 4 divided by the new rate 2 gives 2.
    EXPECT_FLOAT_EQ(avatar->flashCamera()->orthographicSize(), 2.0f);
}

class ShowcaseSceneTest : public test::RenderPassTest {};

TEST_F(ShowcaseSceneTest, BackgroundColourOnlyInTheShowcaseScene) {
    // The name with the Clone suffix has to count as the showcase scene too, while battle must
    // leave the camera untouched.
    for (const char* scene : {"npcShow", "npcShow(Clone)", "battle"}) {
        engine::Engine::SetActiveScene(engine::Engine::CreateScene(scene));
        auto* rig = GameObject::Create("Rig");
        auto* camGo = GameObject::Create("Cam");
        camGo->transform()->SetParent(rig->transform(), false);
        auto* cam = camGo->AddComponent<engine::Camera>();
        // The colour is read before the component exists, so the battle case compares with the
        // camera's real starting value.
        const engine::Color before = cam->backgroundColor();
        auto* holder = GameObject::Create("Holder");
        // The camera is neither on Holder nor above it: Cam and Sub are siblings under Rig. The
        // component has to reach it through the shared root.
        holder->transform()->SetParent(GameObject::Create("Sub")->transform(), false);
        holder->transform()->parent()->SetParent(rig->transform(), false);
        auto* config = holder->AddComponent<render::NpcShowHairBackColorConfig>();
        Frame();
        const bool showcase = std::string(scene) != "battle";
        EXPECT_EQ(config->camera(), showcase ? cam : nullptr) << scene;
        EXPECT_EQ(cam->backgroundColor(), showcase ? engine::Color(0.2f, 0.2f, 0.2f, 1) : before) << scene;
    }
}

TEST_F(ShowcaseSceneTest, SpecularLightPublishesTheNegatedForward) {
    auto* go = GameObject::Create("Light");
    // Turning 90 degrees about x takes forward from (0, 0, 1) to (0, -1, 0), so the negated vector
    // is (0, 1, 0). No frame is run, so the global has to be published as the component wakes.
    go->transform()->SetEulerAngles({90, 0, 0});  // looking down
    go->AddComponent<render::MainSpecularLight>();
    const engine::Vector4 v = engine::ShaderGlobals::GetGlobalVector("_MainSpecularLight");
    EXPECT_NEAR(v.x, 0, 1e-5f);
    EXPECT_NEAR(v.y, 1, 1e-5f);
    EXPECT_NEAR(v.z, 0, 1e-5f);
    EXPECT_EQ(v.w, 0);
}

}  // namespace
