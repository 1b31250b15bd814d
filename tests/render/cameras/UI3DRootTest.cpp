/*
 * Checks the world-space canvas that carries 3D UI: where it stands relative to the main camera,
 * how its numbered layers are found or made, and how objects are put on them. The fixture places a
 * tagged main camera, adds the root to a canvas and runs one frame so that the root has started
 * before a test body begins. The tests share that root, reach layers through getLayer and compare
 * transforms with a small tolerance.
 */
#include <gtest/gtest.h>

#include "CamerasFixture.h"
#include "render/cameras/UI3DRoot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;
using vaskor::render::UI3DRoot;

// Compares each axis on its own, so eps is not a distance. A NaN in either vector makes the result
// false.
bool Near(Vector3 a, Vector3 b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

class UI3DRootTest : public vaskor::test::CamerasTest {
protected:
    // The camera needs its tag and its pose before the frame runs, because the root looks up the
    // main camera and takes its place when it starts. The offset and the tilted angles keep a root
    // left at the origin from passing by chance.
    void SetUp() override {
        CamerasTest::SetUp();
        main_ = MakeCamera("Main", "MainCamera");
        main_->transform()->SetPosition({1, 2, 3});
        main_->transform()->SetEulerAngles({20, 45, 0});
        auto* go = ui::CreateUIObject("3DCanvas");
        go->AddComponent<ui::Canvas>();
        root_ = go->AddComponent<UI3DRoot>();
        Frame();
    }
    Camera* main_ = nullptr;
    UI3DRoot* root_ = nullptr;
};

TEST_F(UI3DRootTest, StartsAsAWorldCanvasThreeUnitsBeforeTheMainCamera) {
    EXPECT_EQ(UI3DRoot::Instance(), root_);
    // The tolerance is tightened to 1e-7 because the default 1e-4 is about a twentieth of the
    // scale itself and would hide a real difference.
    EXPECT_TRUE(Near(root_->transform()->localScale(), {0.00185f, 0.00185f, 0.00185f}, 1e-7f));
    ASSERT_NE(root_->canvas(), nullptr);
    EXPECT_EQ(root_->canvas()->renderMode(), ui::RenderMode::WorldSpace);
    EXPECT_EQ(root_->canvas()->worldCamera.get(), main_);
    Transform* cam = main_->transform();
    EXPECT_TRUE(Near(root_->transform()->position(), cam->position() + cam->forward() * 3.0f));
    EXPECT_TRUE(Near(root_->transform()->forward(), cam->forward()));

    main_->transform()->SetPosition({0, 0, 0});
    // No frame runs after the camera moves, so this call alone must update the root. It follows
    // the position as well as the rotation: with the camera at the origin the root lands at
    // forward * 3.
    root_->SyncRotation();
    EXPECT_TRUE(Near(root_->transform()->position(), cam->forward() * 3.0f));
}

TEST_F(UI3DRootTest, GetLayerMakesASortedCanvasOnceAndShowLayerSwitchesIt) {
    GameObject* layer2 = root_->getLayer(2);
    ASSERT_NE(layer2, nullptr);
    EXPECT_EQ(layer2->name(), "Layer2");
    EXPECT_EQ(layer2->transform()->parent(), root_->transform());
    EXPECT_EQ(layer2->layer(), LayerMask::NameToLayer("UI3D"));
    auto* canvas = layer2->GetComponent<ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 60);
    EXPECT_EQ(canvas->sortingLayerName(), "Default");
    auto* raycaster = layer2->GetComponent<ui::GraphicRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    // A second request must give back the same object, or things placed on the layer earlier would
    // end up on a different one.
    EXPECT_EQ(root_->getLayer(2), layer2);

    // Layer 0 is made after layer 2 and still comes first, so the sibling index is set from the
    // layer number and not left to creation order.
    GameObject* layer0 = root_->getLayer(0);
    EXPECT_EQ(layer0->transform()->GetSiblingIndex(), 0) << "sibling index = layer";

    // Hiding works on the canvas and the raycaster together, so a hidden layer neither draws nor
    // takes pointer hits, while its object stays as it is.
    root_->ShowLayer(2, false);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(raycaster->enabled());
    root_->ShowLayer(2, true);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(raycaster->enabled());
}

TEST_F(UI3DRootTest, AnExistingLayerChildIsTakenAsItIs) {
    // The name "Layer4" is what ties this child to layer 4. It has no canvas, and neither getLayer
    // nor ShowLayer may add one; with nothing to switch off, the object stays active.
    GameObject* authored = ui::CreateUIObject("Layer4", root_->transform());
    EXPECT_EQ(root_->getLayer(4), authored);
    root_->ShowLayer(4, false);
    EXPECT_EQ(authored->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_TRUE(authored->activeSelf());
}

TEST_F(UI3DRootTest, Set3DUIResetsThePlacementUnderTheLayer) {
    auto* go = GameObject::Create("Hud");
    go->transform()->SetLocalScale({2, 2, 2});
    go->transform()->SetEulerAngles({0, 90, 0});
    // Scale 2 and a yaw of 90 degrees are set beforehand so that the reset to scale 1 and no
    // rotation can be seen.
    root_->Set3DUI(go, 1);
    EXPECT_EQ(go->transform()->parent(), root_->getLayer(1)->transform());
    EXPECT_TRUE(Near(go->transform()->localScale(), Vector3::one()));
    EXPECT_TRUE(Near(go->transform()->localEulerAngles(), Vector3::zero()));
    EXPECT_EQ(go->layer(), LayerMask::NameToLayer("UI3D"));
    // A null object must be accepted without a crash. The cast picks the GameObject overload, as a
    // bare nullptr would be ambiguous.
    root_->Set3DUI(static_cast<GameObject*>(nullptr), 1);
}

TEST_F(UI3DRootTest, SetUIPositionInWorldOrOnTheParentsPlane) {
    // Moving and turning the parent makes local and world coordinates differ, so mixing them up
    // fails the checks below.
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({5, 0, 0});
    parent->transform()->SetEulerAngles({0, 30, 10});
    auto* ui = GameObject::Create("Label");
    ui->transform()->SetParent(parent->transform(), false);
    const Vector3 target{7, 3, 4};

    root_->SetUIPosition(ui->transform(), target.x, target.y, target.z, false);
    EXPECT_TRUE(Near(ui->transform()->position(), target));

    // With the flag true the target is taken into the parent's space and its local z is replaced
    // by 0, which leaves the label on the parent's plane with the target's local x and y.
    root_->SetUIPosition(ui->transform(), target.x, target.y, target.z, true);
    const Vector3 local = parent->transform()->InverseTransformPoint(target);
    EXPECT_TRUE(Near(ui->transform()->localPosition(), {local.x, local.y, 0}));
    EXPECT_NEAR(parent->transform()->InverseTransformPoint(ui->transform()->position()).z, 0.0f, 1e-4f)
        << "on the parent's plane";
    root_->SetUIPosition(nullptr, 0, 0, 0, true);
}

}  // namespace
