/*
 * Tests two helpers that prepare map and projection rendering. MeshCombine gathers mask objects,
 * merges their meshes into one child object and shows or hides it; the tests follow it from adding
 * masks through combining again, failing and destroying. GameObjectProjection turns a camera into
 * a source for shaders, so its test reads the texture, matrix and state flag from the shader
 * globals while the component is enabled, disabled and destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "render/GameObjectProjection.h"
#include "render/MeshCombine.h"
#include "RenderPassFixture.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector3;
using render::MeshCombine;

// A one-triangle mask mesh.
engine::Mesh* Triangle(bool readable = true) {
    auto* m = static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    m->triangles = {0, 1, 2};
    // The flag alone decides whether the combine may use this mesh; its vertices are filled in
    // either way.
    m->isReadable = readable;
    return m;
}

class MeshCombineTest : public test::RenderPassTest {
protected:
    void SetUp() override {
        RenderPassTest::SetUp();
        MakeCombine();
    }
    // Separate from SetUp because the key test restarts the engine and needs a new component
    // afterwards. All conditions except the list of masks are met here.
    void MakeCombine() {
        combine_ = GameObject::Create("Masks")->AddComponent<MeshCombine>();
        combine_->_cam = engine::Ref<engine::Transform>(MakeCamera("MapCamera")->transform());
        combine_->_mat = engine::Ref<engine::Material>(
            static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("Mask"))));
        combine_->offset_H = 1;
    }
    // The mesh is set before the object is handed over, and the position is part of the result,
    // since the combine works with where a mask stands.
    GameObject* Mask(Vector3 at, engine::Mesh* mesh) {
        auto* go = GameObject::Create("Mask");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
        combine_->AddMeshFilter(go);
        return go;
    }
    MeshCombine* combine_ = nullptr;
};

TEST_F(MeshCombineTest, CoincidentMasksStackByOneHundredthEach) {
    // Three masks at the same place would have coplanar faces, so each is raised a little above
    // the one before.
    for (int i = 0; i < 3; ++i) Mask({5, 2, 5}, Triangle());
    engine::Transform* target = combine_->GenerateCompositeMask();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->gameObject()->name(), "CombineMask");
    EXPECT_EQ(target->parent(), combine_->transform());
    EXPECT_EQ(target->gameObject()->layer(), engine::LayerMask::NameToLayer("BigWorldMap"));
    auto* renderer = target->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), combine_->_mat.get());

    engine::Mesh* mesh = target->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "CompositeMesh");
    ASSERT_EQ(mesh->vertices.size(), 9u);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    // Indices are shifted by the vertices already merged: the second mask's 0, 1, 2 become 3, 4, 5
    // and the third's become 6, 7, 8.
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 0; i < 3; ++i) {
        // Vertex 3 * i is the first corner of mask i, so the heights are 2, 2.01 and 2.02. The
        // next corner has local x = 1 and lands at 5 + 1 = 6, which shows that positions are baked
        // into the vertices.
        EXPECT_NEAR(mesh->vertices[static_cast<size_t>(3 * i)].y, 2 + 0.01f * i, 1e-5f) << i;
        EXPECT_NEAR(mesh->vertices[static_cast<size_t>(3 * i + 1)].x, 6, 1e-5f);
    }

    // A second combine reuses the target and destroys the mesh it replaces.
    engine::Ref<engine::Mesh> old(mesh);
    EXPECT_EQ(combine_->GenerateCompositeMask(), target);
    EXPECT_FALSE(old);
    EXPECT_NE(combine_->compositeMesh(), nullptr);
}

TEST_F(MeshCombineTest, AnUnreadableMeshKeepsTheOldComposite) {
    Mask({0, 0, 0}, Triangle());
    engine::Transform* target = combine_->GenerateCompositeMask();
    ASSERT_NE(target, nullptr);
    engine::Mesh* before = combine_->compositeMesh();
    // The unreadable mesh sits between two readable ones. The combine gives up as a whole and does
    // not skip it, so the old mesh keeps its 3 vertices where a partial merge would have 6.
    Mask({1, 0, 0}, Triangle(false));
    Mask({2, 0, 0}, Triangle());
    // The existing target comes back even though this run failed, so a result that is not null
    // does not prove that the mask is up to date.
    EXPECT_EQ(combine_->GenerateCompositeMask(), target);
    EXPECT_TRUE(console_->Contains("网格不可读"));
    EXPECT_EQ(target->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh(), before);
    EXPECT_EQ(before->vertices.size(), 3u);
}

TEST_F(MeshCombineTest, PreconditionsAreCheckedInOrder) {
    // The rows stand in the order in which the conditions are checked, and the loop below depends
    // on that.
    const struct {
        const char* message;
        void (*unset)(MeshCombine&);
    } cases[] = {
        {"位移量不得为0", [](MeshCombine& c) { c.offset_H = 0; }},
        {"必须指定相机", [](MeshCombine& c) { c._cam.reset(); }},
        {"合并网格数不得为0", [](MeshCombine& c) { c._meshFilters.clear(); }},
        {"必须指定材质", [](MeshCombine& c) { c._mat.reset(); }},
    };
    Mask({0, 0, 0}, Triangle());
    // Unset one more condition each round: the first unmet one is named.
    for (int n = 3; n >= 0; --n) {
        console_->Clear();
        // Round n = 3 removes the material only, n = 2 also the masks, and so on until n = 0
        // leaves nothing set. Row n is then the earliest gap, and the single log line shows that
        // checking stops there.
        for (int i = n; i < 4; ++i) cases[i].unset(*combine_);
        EXPECT_EQ(combine_->GenerateCompositeMask(), nullptr);
        EXPECT_TRUE(console_->Contains(cases[n].message)) << cases[n].message;
        EXPECT_EQ(console_->Lines().size(), 1u);
    }
    // None of the failed runs may leave a half-made target behind.
    EXPECT_EQ(combine_->target(), nullptr);
}

TEST_F(MeshCombineTest, VisibilityGeneratesOnceThenShowsAndHides) {
    combine_->SetMaskVisible(false);
    EXPECT_EQ(combine_->target(), nullptr) << "nothing to hide yet";
    Mask({0, 0, 0}, Triangle());
    // Showing without a target runs the combine first; later calls only switch the object's active
    // state and keep the same target.
    combine_->SetMaskVisible(true);
    engine::Transform* target = combine_->target();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->gameObject()->activeSelf());
    combine_->SetMaskVisible(false);
    EXPECT_FALSE(target->gameObject()->activeSelf());
    combine_->SetMaskVisible(true);
    EXPECT_TRUE(target->gameObject()->activeSelf());
    EXPECT_EQ(combine_->target(), target);

    // These references turn empty once their object is destroyed, so they can be tested safely
    // after the raw pointers have gone stale.
    engine::Ref<GameObject> go(target->gameObject());
    engine::Ref<engine::Mesh> mesh(combine_->compositeMesh());
    combine_->Destroy();
    // The check waits for a frame, so a destruction that is carried out late has happened by then.
    Frame();
    EXPECT_FALSE(go);
    EXPECT_FALSE(mesh);
    EXPECT_EQ(combine_->target(), nullptr);
}

TEST_F(MeshCombineTest, DevelopmentKeysAnswerOnlyInDevelopmentBuilds) {
    for (bool development : {false, true}) {
        // Set before the restart so that the new run starts with this build kind.
        development_ = development;
        Restart();
        MakeCombine();
        Mask({0, 0, 0}, Triangle());
        engine::Input::PressKey(engine::KeyCode::C);
        Frame();
        // Released so that the next round begins with a new key press and not with a key still
        // held.
        engine::Input::ReleaseKey(engine::KeyCode::C);
        EXPECT_EQ(combine_->target() != nullptr, development) << development;
    }
}

class ProjectionTest : public test::RenderPassTest {};

TEST_F(ProjectionTest, PublishesTheDecalTextureMatrixAndState) {
    engine::Camera* cam = MakeCamera("Projector", {0, 30, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    auto* projection = cam->gameObject()->AddComponent<render::GameObjectProjection>();
    // The component sets up the camera as it is added, before any frame has run.
    EXPECT_EQ(cam->cullingMask(), engine::LayerMask::GetMask("Projection"));
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::SolidColor);
    // Taken after the component was added: the target is not requested until the first frame,
    // which accounts for the one extra texture.
    const int before = Balance();
    Frame();
    EXPECT_EQ(Balance(), before + 1);
    engine::RenderTexture* rt = projection->target();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), 1920);
    EXPECT_EQ(rt->height(), 1080);
    EXPECT_EQ(rt->depth(), 0);
    EXPECT_EQ(cam->targetTexture(), rt);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture(engine::ShaderGlobals::PropertyToID("_DecalTex")), rt);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalFloat("_EnableProjection"), 2);
    // The order of the product matters: a world point goes through the camera matrix first and the
    // projection second.
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalMatrix("_WorldViewProjection"),
              cam->projectionMatrix() * cam->worldToCameraMatrix());

    projection->set_enabled(false);
    // The state flag is 2 while the projection is on and -1 while it is off. Disabling has to
    // publish that at once, because shaders read the global and not the component.
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalFloat("_EnableProjection"), -1);
    projection->set_enabled(true);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalFloat("_EnableProjection"), 2);

    // Destroyed while enabled, so the component must switch the flag off, detach the target from
    // the camera and release it.
    engine::Object::DestroyImmediate(projection);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalFloat("_EnableProjection"), -1);
    EXPECT_EQ(cam->targetTexture(), nullptr);
    EXPECT_EQ(Balance(), before);
}

}  // namespace
