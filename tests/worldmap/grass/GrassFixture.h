#pragma once
// Grass test scenes: an 11 x 11 field of placements at x, z = -10, -8, ... 10
// (one batch, baked with cells of 2 so column = (x + 10) / 2), a camera
// looking straight down over it, and small assets made in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawRecorder.h"
#include "support/EngineFixture.h"
#include "worldmap/grass/GrassGenerator.h"
#include "worldmap/grass/GrassInstanceMetaData.h"

namespace vaskor::test {

using worldmap::grass::GrassGenerator;
using worldmap::grass::GrassInstanceData;
using worldmap::grass::GrassInstanceMetaData;

class GrassTest : public EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1000, 1000);
        EngineTest::SetUp();
        engine::DrawRecorder::Clear();
        auto* camGo = engine::GameObject::Create("GrassView");
        cam_ = camGo->AddComponent<engine::Camera>();
        cam_->set_orthographic(true);
        LookDown(0, 0, 10);
        // The component on an object of its own: passes run when the test says.
        gen_ = engine::GameObject::Create("Grass")->AddComponent<GrassGenerator>();
        gen_->_cam = cam_;
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }

    // Orthographic, straight down from 50 above, seeing z within `half` of
    // (x, z) and x within half x the screen's aspect. The matrices are set
    // exactly, so rays land on exact ground points.
    void LookDown(float x, float z, float half) {
        const float aspect = static_cast<float>(engine::Screen::width()) / engine::Screen::height();
        engine::Matrix4x4 view, proj;
        view.m[1][1] = 0, view.m[1][2] = 1, view.m[2][1] = 1, view.m[2][2] = 0;  // camera y = z, z = y
        view.m[0][3] = -x, view.m[1][3] = -z, view.m[2][3] = -50;
        proj.m[0][0] = 1 / (half * aspect), proj.m[1][1] = 1 / half;
        proj.m[2][2] = -1.0f / 32, proj.m[2][3] = -1;  // depth 0..64
        cam_->set_orthographic(true);
        cam_->set_worldToCameraMatrix(view);
        cam_->set_projectionMatrix(proj);
    }

    static engine::Mesh* MakeMesh(const std::string& name) {
        auto m = std::make_shared<engine::Mesh>();
        m->vertices = {{0, 0, 0}, {0, 1, 0}, {0.1f, 0, 0}};
        m->triangles = {0, 1, 2};
        m->set_name(name);
        return static_cast<engine::Mesh*>(engine::KeepAsset(m));
    }
    static engine::Material* MakeMat(bool instancing = true) {
        auto m = std::make_shared<engine::Material>("vaskor/Grass/Blade");
        m->enableInstancing = instancing;
        m->set_name("blade");
        return static_cast<engine::Material*>(engine::KeepAsset(m));
    }
    static engine::Matrix4x4 At(float x, float z) {
        return engine::Matrix4x4::TRS({x, 0, z}, engine::Quaternion(), {1, 1, 1});
    }
    static GrassInstanceMetaData* NewAsset() {
        return static_cast<GrassInstanceMetaData*>(engine::KeepAsset(std::make_shared<GrassInstanceMetaData>()));
    }
    static std::shared_ptr<GrassInstanceData> Batch(std::vector<engine::Matrix4x4> pos, engine::Material* mat,
                                                    engine::Mesh* mesh) {
        return std::make_shared<GrassInstanceData>(mesh, mat, pos, nullptr, 1, 0.1f, 1, 1, 0.1f, 1,
                                                   engine::Vector4{0, 0, 1, 0}, pos.size() >= 600);
    }

    // Plants the 11 x 11 field under a parent object and bakes it.
    GrassInstanceMetaData* BakeField() {
        auto* parent = engine::GameObject::Create("Planted");
        engine::Mesh* mesh = MakeMesh("blade");
        mat_ = MakeMat();
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) Plant(parent, mesh, mat_, -10.0f + 2 * i, -10.0f + 2 * j);
        gen_->_parents = parent->transform();
        auto* meta = NewAsset();
        gen_->_GrassInstanceMetaData = meta;
        gen_->BakeData();
        meta->SyncListToDataArray();
        return meta;
    }
    static engine::GameObject* Plant(engine::GameObject* parent, engine::Mesh* mesh, engine::Material* mat, float x,
                                     float z) {
        auto* go = engine::GameObject::Create("g");
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition({x, 0, z});
        go->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
        go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(mat);
        return go;
    }

    // One pass on a fresh frame; answers the frame's instanced draws.
    std::vector<const engine::MeshDrawRecord*> Pass() {
        Frame();
        gen_->DrawPass();
        std::vector<const engine::MeshDrawRecord*> out;
        for (const auto& r : engine::DrawRecorder::Draws())
            if (r.instanced) out.push_back(&r);
        return out;
    }
    static int Drawn(const std::vector<const engine::MeshDrawRecord*>& draws) {
        int n = 0;
        for (auto* d : draws) n += d->count;
        return n;
    }

    engine::Camera* cam_ = nullptr;
    GrassGenerator* gen_ = nullptr;
    engine::Material* mat_ = nullptr;
};

}  // namespace vaskor::test
