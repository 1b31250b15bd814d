/*
 * Drives the QuadTreeManager singleton through a real camera and checks its answers against areas
 * worked out by hand. Init sets up the ground plane, the tree's region and a border; the camera's
 * view corners are then projected onto that plane to give a visible rectangle. Adds, updates and
 * deletes answer 1 or 0 by testing an element's rectangle against a cached copy of that area, so
 * camera moves show up late. Searches fill one list owned by the manager. The last test passes the
 * same area on to the projector shadow and its camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/ShaderHelper.h"
#include "engine/Assets.h"
#include "engine/render/Light.h"
#include "render/ProjectionShadow.h"
#include "render/QualityManager.h"
#include "render/cameras/CameraManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"
#include "worldmap/quadtree/QuadTreeManager.h"
#include "worldmap/quadtree/QuadTreeVisibleGround.h"

namespace {

using engine::Vector3;
using vaskor::render::CameraManager;
using vaskor::worldmap::Quad;
using vaskor::worldmap::QuadTree;
using vaskor::worldmap::QuadTreeManager;

// An orthographic camera 100 above the ground looking straight down, seeing
// x and z from -50 to 50 around its position (square viewport).
class QuadTreeManagerTest : public vaskor::test::EngineTest {
protected:
    // The 1000 x 1000 screen gives an aspect of 1, so orthographicSize 50 is the half extent on
    // both x and z. Both managers are singletons, so they are destroyed here to start each test
    // without an earlier camera or tree.
    void SetUp() override {
        engine::Screen::SetResolution(1000, 1000);
        EngineTest::SetUp();
        CameraManager::DestroyInstance();
        QuadTreeManager::DestroyInstance();
        auto* go = engine::GameObject::Create("Main");
        go->set_tag("MainCamera");
        cam_ = go->AddComponent<engine::Camera>();
        cam_->set_orthographic(true);
        cam_->set_orthographicSize(50);
        cam_->set_nearClipPlane(0.3f);
        LookDownAt(0, 0);
    }
    // QuadTree's pools are static and outlive the manager that used them, so they are emptied
    // separately, after the manager is gone. The screen size is global too and is reset last.
    void TearDown() override {
        QuadTreeManager::DestroyInstance();
        CameraManager::DestroyInstance();
        QuadTree<int>::ClearPools();
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    // A pitch of 90 degrees turns the forward axis from +z to straight down. Moving the camera
    // does not by itself refresh the manager's cached area.
    void LookDownAt(float x, float z) {
        cam_->transform()->SetPosition({x, 100, z});
        cam_->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    }
    // Ground y = 0, a 1000 x 1000 region around the origin, border 5 on x and z.
    static QuadTreeManager& Ready(int splitCount = 4) {
        // Place the camera before calling this when the first answers must reflect its pose. A
        // second call in the same test reaches the same instance, so a reference taken earlier
        // stays usable while the tree behind it is replaced.
        auto& m = QuadTreeManager::Instance();
        m.Init(splitCount, 0, 1, 0, 0, 0, 0, 1000, 1000, 5, 0, 5);
        return m;
    }
    // The corners come out of float ray arithmetic, so they are compared one by one within a
    // tolerance, not with operator==.
    static void ExpectQuadNear(const Quad& q, const Quad& e, float tol = 1e-3f) {
        EXPECT_NEAR(q.MinX, e.MinX, tol);
        EXPECT_NEAR(q.MinY, e.MinY, tol);
        EXPECT_NEAR(q.MaxX, e.MaxX, tol);
        EXPECT_NEAR(q.MaxY, e.MaxY, tol);
    }
    engine::Camera* cam_ = nullptr;
};

TEST_F(QuadTreeManagerTest, VisibleAreaIsTheGroundUnderTheViewportWidenedByTheBorder) {
    auto& m = Ready();
    // Half extent 50 plus border 5 gives 55 on each side. The centre stays at the origin because
    // the border widens both sides equally.
    ExpectQuadNear(m.CameraVisualArea(), Quad(-55, -55, 55, 55));
    Vector3 c = m.CameraVisualAreaCenter();
    EXPECT_NEAR(c.x, 0, 1e-3f);
    EXPECT_NEAR(c.y, 0, 1e-3f);
    EXPECT_NEAR(c.z, 0, 1e-3f);
    float x = 0, z = 0;
    m.GetCameraVisualAreaLeftBottom(x, z);
    EXPECT_NEAR(x, -55, 1e-3f);
    EXPECT_NEAR(z, -55, 1e-3f);
}

TEST_F(QuadTreeManagerTest, PerspectiveCornersMeetTheGroundThroughTheEye) {
    // Half of 90 degrees is 45, so the ground half extent is 100 * tan(45) = 100, and the border
    // makes it 105.
    cam_->set_orthographic(false);
    cam_->set_fieldOfView(90);
    auto& m = Ready();
    // Straight down from 100 with a 90 degree square view: +-100 on the ground.
    ExpectQuadNear(m.CameraVisualArea(), Quad(-105, -105, 105, 105), 1e-2f);
}

TEST_F(QuadTreeManagerTest, AnswersAreOneAndZeroAgainstTheCachedArea) {
    auto& m = Ready();
    // Elements are given by centre and size, so id 1 covers -5 to 5. Id 3 covers -65 to -55 and
    // merely meets the border at -55, which does not count, while id 4 reaches -54.9 and does.
    EXPECT_EQ(m.AddElement(1, 0, 0, 0, 10, 10), 1);
    EXPECT_EQ(m.AddElement(2, 300, 0, 300, 10, 10), 0);
    EXPECT_EQ(m.AddElement(3, -60, 0, 0, 10, 10), 0) << "MaxX -55 only touches the area";
    EXPECT_EQ(m.AddElement(4, -59.9f, 7, 0, 10, 10), 1) << "the height is ignored";
    // The answer concerns the new rectangle: id 2 moves from 300 to the origin and becomes
    // visible.
    EXPECT_EQ(m.UpdateElement(2, 0, 0, 0, 4, 4), 1);
    EXPECT_EQ(m.UpdateElement(99, 0, 0, 0, 4, 4), 0);
    EXPECT_TRUE(m.SearchElement(0, 0, 2000, 2000).size() == 4u) << "an unknown id is not added by an update";
    // A delete answers for the stored rectangle. 0 therefore has two meanings: the id is unknown
    // (the second delete of 2), or it was removed while out of view (id 3).
    EXPECT_EQ(m.DeleteElement(2), 1);
    EXPECT_EQ(m.DeleteElement(2), 0);
    EXPECT_EQ(m.DeleteElement(3), 0);
    // An add of a stored id moves it.
    m.AddElement(1, 400, 0, 400, 10, 10);
    EXPECT_TRUE(m.SearchElement(0, 0, 10, 10).empty());
    EXPECT_EQ(m.SearchElement(400, 400, 2, 2), std::vector<int>{1});
}

TEST_F(QuadTreeManagerTest, TheCacheChangesOnlyWithTheCameraSearchOrClear) {
    auto& m = Ready();
    EXPECT_EQ(m.AddElement(1, 0, 0, 0, 10, 10), 1);
    LookDownAt(300, 300);
    EXPECT_EQ(m.AddElement(2, 300, 0, 300, 10, 10), 0) << "still the old area";
    EXPECT_EQ(m.AddElement(3, 10, 0, 10, 10, 10), 1);
    // This search refreshes the cached area to 245..355 on both axes. Id 2 (295..305) lies in it;
    // ids 1 and 3 near the origin do not.
    std::vector<int>& seen = m.SearchElementByMainCamera();
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(&seen, &m.listCache()) << "searches hand out the manager's one list";
    EXPECT_EQ(m.AddElement(4, 305, 0, 305, 10, 10), 1) << "now the new area";
    EXPECT_EQ(m.AddElement(5, 0, 0, 0, 10, 10), 0);
    // The query covers -1..1. Ids 1 and 5 span -5..5 and match; id 3 starts at 5 and does not.
    // Since seen refers to the shared list, a caller that needs a result past the next search must
    // copy it.
    m.SearchElement(0, 0, 2, 2);
    EXPECT_EQ(seen, (std::vector<int>{1, 5})) << "the list handed out earlier changed";
}

TEST_F(QuadTreeManagerTest, AreaDeleteMapsEachFoundIdToItsAnswer) {
    auto& m = Ready();
    m.AddElement(10, 0, 0, 0, 4, 4);
    m.AddElement(11, 20, 0, 20, 4, 4);
    m.AddElement(12, 80, 0, 80, 4, 4);  // outside the visible area
    m.AddElement(13, 400, 0, 400, 4, 4);
    auto none = m.DeleteElement(200, 200, 10, 10);
    EXPECT_EQ(none->Count(), 0u);
    // Centre 40 and size 100 cover -10..90, which takes in ids 10, 11 and 12. Id 12 starts at 78,
    // beyond the visible edge at 55, so it is removed but maps to 0.
    auto d = m.DeleteElement(40, 40, 100, 100);
    ASSERT_EQ(d->Count(), 3u);
    int v = -1;
    EXPECT_TRUE(d->TryGetValue(10, v) && v == 1);
    EXPECT_TRUE(d->TryGetValue(11, v) && v == 1);
    EXPECT_TRUE(d->TryGetValue(12, v) && v == 0);
    EXPECT_TRUE(m.SearchElement(40, 40, 100, 100).empty());
    EXPECT_EQ(m.SearchElement(400, 400, 10, 10), std::vector<int>{13});
    EXPECT_NE(m.DeleteElement(40, 40, 100, 100), d) << "a new dictionary per call";
}

TEST_F(QuadTreeManagerTest, ClearResetsPlaneCameraAndAreaButKeepsTheRegion) {
    auto& m = QuadTreeManager::Instance();
    // Without Init the centre reads as zero, whereas adding, searching and clearing throw.
    EXPECT_EQ(m.CameraVisualAreaCenter(), Vector3::zero()) << "before Init";
    EXPECT_THROW(m.AddElement(1, 0, 0, 0, 1, 1), std::logic_error);
    EXPECT_THROW(m.SearchElement(0, 0, 1, 1), std::logic_error);
    EXPECT_THROW(m.Clear(), std::logic_error);
    Ready(2);
    // The x centres run from -210 to 170 at z = 100, far more than the split count of 2 on both
    // sides of the middle, so the root must split.
    for (int i = 0; i < 20; ++i) m.AddElement(i, i * 20.0f - 210, 0, 100, 2, 2);
    ASSERT_GT(m.tree()->CountBranches(), 1);
    m.Clear();
    EXPECT_EQ(m.tree()->CountBranches(), 1);
    EXPECT_EQ(m.CameraVisualAreaCenter(), Vector3::zero()) << "after Clear";
    EXPECT_TRUE(m.listCache().empty());
    // The plane is now zero: no ground point, so no area and nothing visible.
    EXPECT_EQ(m.CameraVisualArea(), Quad::Min());
    // The add is accepted without a new Init, unlike before the first one, but Quad::Min()
    // intersects nothing and the answer is 0.
    EXPECT_EQ(m.AddElement(1, 0, 0, 0, 10, 10), 0);
}

TEST_F(QuadTreeManagerTest, SecondInitReplacesTheTree) {
    auto& m = Ready();
    m.AddElement(1, 0, 0, 0, 10, 10);
    const QuadTree<int>* first = m.tree();
    // Elements are not carried over by a second Init, so they have to be added again. The zero
    // count shows the replacement.
    Ready();
    EXPECT_NE(m.tree(), nullptr);
    EXPECT_EQ(m.tree()->Count(), 0u);
    EXPECT_TRUE(m.SearchElement(0, 0, 20, 20).empty());
    (void)first;
}

TEST_F(QuadTreeManagerTest, ARayParallelToTheGroundPutsNoInfinityIntoTheArea) {
    // Orthographic, looking along +z: every view ray runs parallel to y = 0.
    cam_->transform()->SetRotation(engine::Quaternion::identity());
    auto& m = Ready();
    Quad a = m.CameraVisualArea();
    // Quad::Min() stands for "no area": nothing intersects it, so adds answer 0, and the centre
    // falls back to zero.
    EXPECT_EQ(a, Quad::Min());
    EXPECT_TRUE(std::isfinite(a.MinX) && std::isfinite(a.MaxY));
    EXPECT_EQ(m.AddElement(1, 0, 0, 0, 10, 10), 0);
    EXPECT_EQ(m.CameraVisualAreaCenter(), Vector3::zero());
    // A perspective camera at the horizon: the upper corners miss the
    // ground ahead, the area stays finite.
    cam_->set_orthographic(false);
    cam_->set_fieldOfView(60);
    cam_->transform()->SetRotation(engine::Quaternion::Euler(10, 0, 0));
    // The search recomputes the area for the new pose. With a pitch of 10 and a half angle of 30,
    // the upper view edge points 20 degrees above the horizon and the lower one 40 below it, so
    // just the lower corners meet the ground ahead.
    m.SearchElementByMainCamera();
    Quad p = m.CameraVisualArea();
    EXPECT_TRUE(std::isfinite(p.MinX) && std::isfinite(p.MinY) && std::isfinite(p.MaxX) && std::isfinite(p.MaxY));
}

TEST_F(QuadTreeManagerTest, CameraHeightRate) {
    auto& m = Ready();
    // The camera stands 100 above the ground, so the expected rate is 2.
    EXPECT_FLOAT_EQ(m.CalcElementYRate(50), 100.0f / 50.0f);
}

}  // namespace

namespace {

// The projector shadow as the client makes it follows the quadtree's view.
TEST_F(QuadTreeManagerTest, TheClientsProjectorShadowFollowsTheVisibleArea) {
    auto& ground = vaskor::worldmap::VisibleGround();
    EXPECT_EQ(ground.CameraVisualAreaCenter(), Vector3::zero());  // no manager yet: no ground plane
    Ready();
    LookDownAt(20, 10);
    const vaskor::render::GroundRect area = ground.CameraVisualArea();
    // The camera moved after Ready and no search ran, yet this area is current: 20 - 55 = -35 and
    // 10 + 55 = 65.
    EXPECT_NEAR(area.MinX, -35, 1e-3f);
    EXPECT_NEAR(area.MaxZ, 65, 1e-3f);

    vaskor::content::ShaderHelper::Clear();
    for (const char* name : {vaskor::render::ProjectionShadow::ReplaceShaderName,
                             vaskor::render::ProjectionShadow::ProjectorShaderName}) {
        auto* s = engine::KeepAsset(std::make_shared<engine::Shader>());
        s->set_name(name);
        vaskor::content::ShaderHelper::AddShader(static_cast<engine::Shader*>(s));
    }
    vaskor::render::QualityManager::DestroyInstance();
    vaskor::render::RegisterProjectionShadow(&ground);
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});
    auto* go = engine::GameObject::Create("Shadow");
    // The object stays inactive while the component is added and given its light, so MainLight is
    // already set when activation comes.
    go->SetActive(false);
    auto* shadow = dynamic_cast<vaskor::render::ProjectionShadow*>(go->AddComponent(vaskor::render::ProjectionShadow::kClassName));
    ASSERT_NE(shadow, nullptr);
    shadow->MainLight = sun->AddComponent<engine::Light>();
    go->SetActive(true);
    go->transform()->SetPosition({0, 50, 0});
    vaskor::render::QualityManager::Instance().Feature(vaskor::render::EQualityFeature::Shadow)->Switch(1);
    Frame();
    engine::Camera* cam = shadow->ShadowCamera();
    ASSERT_NE(cam, nullptr);
    // The shadow camera sits over the centre of the visible area (20, 10), not over the shadow
    // object at the origin. Its size is half of the 110 wide area, and equal sides give an aspect
    // of 1.
    EXPECT_NEAR(cam->transform()->position().x, 20, 1e-3f);
    EXPECT_NEAR(cam->transform()->position().z, 10, 1e-3f);
    EXPECT_NEAR(cam->orthographicSize(), 55, 1e-2f);
    EXPECT_NEAR(cam->aspect(), 1, 1e-3f);
    // The fixture's TearDown does not touch the quality manager or the shader list, so the test
    // drops them itself.
    vaskor::render::QualityManager::DestroyInstance();
    vaskor::content::ShaderHelper::Clear();
}

}  // namespace
