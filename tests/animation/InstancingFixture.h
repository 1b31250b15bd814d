/*
 * Builds one camera with shared meshes and materials, then lets a test add units and march lines
 * and read back what was drawn for them. Build() has to run before Soldier() or Line(), since both
 * draw on the assets it makes; InstancingTest calls it once the engine is set up. DrawsOf() reads
 * the recorder's output and SourceOf() the component's own group data, so a test can check either
 * side. The recorder is shared by all tests, so it is emptied on tear-down.
 */
#pragma once
// Scenes for the dynamic-instancing tests: a camera at the origin looking
// down +z with a GPUInstancingDynamic on it, units (a root with a child
// "Model" whose mesh renderer a test animation renderer drives) and march
// lines (a mesh renderer and its SoliderLineControl on one object).

#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/GPUInstancingDynamic.h"
#include "animation/SoliderLineControl.h"
#include "engine/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace vaskor::test {

// An animation renderer whose per-instance values a test sets by hand.
class HandDrivenRenderer : public animation::AnimationRendererBase {};

// The scene pieces; Build() once the engine runs.
class InstancingScene {
public:
    void Build() {
        auto* go = engine::GameObject::Create("Main Camera");
        camera = go->AddComponent<engine::Camera>();
        dyn = go->AddComponent<animation::GPUInstancingDynamic>();
        unitMesh = NewMesh("Soldier", 3);
        unitMat = NewMaterial("SoldierMat", "vaskor/GPUSkin", true);
        lineMesh = NewMesh("SoliderLine", 4);
        lineMat = NewMaterial("LineMat", "vaskor/Line", true);
    }

    static engine::Mesh* NewMesh(const std::string& name, int vertices) {
        auto m = std::make_shared<engine::Mesh>();
        m->set_name(name);
        for (int i = 0; i < vertices; ++i) m->vertices.push_back({static_cast<float>(i), 0, 0});
        // The local shared_ptr ends with this function. KeepAsset has to hold its own reference,
        // or the raw pointer returned would dangle.
        return static_cast<engine::Mesh*>(engine::KeepAsset(m));
    }
    // The flag is a parameter so that a test can also ask for a material that does not allow
    // instancing.
    static engine::Material* NewMaterial(const std::string& name, const std::string& shader, bool instancing) {
        auto m = std::make_shared<engine::Material>(shader);
        m->set_name(name);
        m->enableInstancing = instancing;
        return static_cast<engine::Material*>(engine::KeepAsset(m));
    }

    struct UnitParts {
        engine::GameObject* root = nullptr;
        engine::MeshRenderer* renderer = nullptr;
        HandDrivenRenderer* anim = nullptr;
    };
    // A unit at `pos`, its current clip bounds of half-size (1, 2, 2)
    // (extents of length 3) around (0, 1, 0).
    UnitParts Soldier(engine::Vector3 pos = {0, 0, 10}, engine::Mesh* mesh = nullptr, engine::Material* mat = nullptr,
                   const std::string& name = "Unit") {
        UnitParts u;
        u.root = engine::GameObject::Create(name);
        u.root->transform()->SetPosition(pos);
        auto* model = engine::GameObject::Create("Model");
        // With false the model keeps its local pose and moves to the root's position. With true it
        // would stay at the world origin.
        model->transform()->SetParent(u.root->transform(), false);
        // Only the model gets this layer and the root keeps its own, so a draw's layer tells which
        // of the two it was taken from.
        model->set_layer(9);
        // A null mesh or material means the shared one from Build(). Units that pass neither
        // therefore have the same mesh and material.
        model->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh ? mesh : unitMesh);
        u.renderer = model->AddComponent<engine::MeshRenderer>();
        u.renderer->set_sharedMaterial(mat ? mat : unitMat);
        u.anim = model->AddComponent<HandDrivenRenderer>();
        u.anim->SetRenderers(std::vector<engine::Renderer*>{u.renderer});
        // The pair is centre and full size: (2, 4, 4) halves to (1, 2, 2), whose length is sqrt(1
        // + 4 + 4) = 3. For a unit at (0, 0, 10) the centre lies at (0, 1, 10) in the world.
        u.anim->_currAnimBounds = {{0, 1, 0}, {2, 4, 4}};
        return u;
    }

    struct LineParts {
        engine::GameObject* root = nullptr;
        engine::MeshRenderer* renderer = nullptr;
        animation::SoliderLineControl* control = nullptr;
    };
    LineParts Line(engine::Vector3 pos = {0, 0, 10}) {
        LineParts l;
        l.root = engine::GameObject::Create("Line");
        l.root->transform()->SetPosition(pos);
        l.root->AddComponent<engine::MeshFilter>()->set_sharedMesh(lineMesh);
        l.renderer = l.root->AddComponent<engine::MeshRenderer>();
        l.renderer->set_sharedMaterial(lineMat);
        l.control = l.root->AddComponent<animation::SoliderLineControl>();
        // Assigned by hand, as the scene is built in code and no template fills the field.
        l.control->_renderer = engine::Ref<engine::Renderer>(l.renderer);
        return l;
    }

    // This frame's instanced draws with the material.
    static std::vector<const engine::MeshDrawRecord*> DrawsOf(const engine::Material* mat) {
        // The pointers lead into the recorder's own list, so use them before it is cleared or
        // records more draws.
        std::vector<const engine::MeshDrawRecord*> out;
        for (const auto& d : engine::DrawRecorder::Draws())
            if (d.instanced && d.material.get() == mat) out.push_back(&d);
        return out;
    }
    static const animation::InstancedSourcesData* SourceOf(const animation::GPUInstancingDynamic& d, int group) {
        // at() throws for a group that does not exist. A negative group is caught as well, because
        // -1 turns into a huge size_t. The data still belongs to the component.
        return d._executeDataList.at(static_cast<size_t>(group)).second.get();
    }

    // These stay null until Build() has run.
    engine::Camera* camera = nullptr;
    animation::GPUInstancingDynamic* dyn = nullptr;
    engine::Mesh* unitMesh = nullptr;
    engine::Material* unitMat = nullptr;
    engine::Mesh* lineMesh = nullptr;
    engine::Material* lineMat = nullptr;
};

class InstancingTest : public AnimationTest, public InstancingScene {
protected:
    void SetUp() override {
        // The engine has to be up first, because Build() creates objects and assets in it.
        AnimationTest::SetUp();
        Build();
    }
    void TearDown() override {
        // Cleared while the engine still runs, since the records refer to materials of this test.
        engine::DrawRecorder::Clear();
        AnimationTest::TearDown();
    }
};

}  // namespace vaskor::test
