#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "render/LDynamicGroup.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector4;
using render::LDependentElement;
using render::LDynamicElement;
using render::LDynamicGroup;

class LDynamicGroupTest : public test::EngineTest {
protected:
    static engine::MeshRenderer* MakeRenderer(const char* name, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->set_lightmapIndex(7);
        r->set_lightmapScaleOffset({1, 1, 0, 0});
        return r;
    }
    static LDependentElement Dependent(const std::string& path, int index, int staticIndex) {
        LDependentElement d;
        d.ElementPath = path;
        d.LightData = {index, {0.5f, 0.5f, 0.25f, 0}};
        d.StaticLightData = {staticIndex, {1, 1, 0, 0}};
        return d;
    }
};

TEST_F(LDynamicGroupTest, DisablingRestoresDependentsWhileDirectElementsKeepTheGroupsPlacement) {
    engine::MeshRenderer* direct = MakeRenderer("Direct");
    auto* root = GameObject::Create("Root");
    engine::MeshRenderer* child = MakeRenderer("Child", root);
    EXPECT_EQ(LDependentElement::GetPath(child->transform()), "/Root/Child");
    EXPECT_EQ(LDependentElement::GetPath(nullptr), "");

    auto* go = GameObject::Create("Group");
    go->SetActive(false);
    auto* group = go->AddComponent<LDynamicGroup>();
    LDynamicElement e;
    e.Renderer = direct;
    e.LightData = {2, {0.5f, 0.5f, 0.5f, 0}};
    group->Elements = {e, LDynamicElement{}};  // an element without a renderer is skipped
    group->Dependents = {Dependent("/Root/Child", 3, 1)};
    go->SetActive(true);

    EXPECT_EQ(direct->lightmapIndex(), 2);
    EXPECT_EQ(direct->lightmapScaleOffset(), (Vector4{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_EQ(child->lightmapIndex(), 3);
    EXPECT_EQ(child->lightmapScaleOffset(), (Vector4{0.5f, 0.5f, 0.25f, 0}));

    group->set_enabled(false);
    EXPECT_EQ(child->lightmapIndex(), 1);
    EXPECT_EQ(child->lightmapScaleOffset(), (Vector4{1, 1, 0, 0}));
    EXPECT_EQ(direct->lightmapIndex(), 2);

    group->set_enabled(true);
    EXPECT_EQ(child->lightmapIndex(), 3);
}

TEST_F(LDynamicGroupTest, AMissingDependentIsSkippedAndFoundOnceItExists) {
    auto* go = GameObject::Create("Group");
    go->SetActive(false);
    auto* group = go->AddComponent<LDynamicGroup>();
    group->ApplyTemplateData(nlohmann::json::parse(R"({"Dependents": [
        {"ElementPath": "/Later/Leaf",
         "LightData": {"LightmapIndex": 4, "LightmapScaleOffset": [2, 2, 0.5, 0.5]},
         "StaticLightData": {"LightmapIndex": 0, "LightmapScaleOffset": [1, 1, 0, 0]}},
        "not an element"]})"));
    ASSERT_EQ(group->Dependents.size(), 1u);
    go->SetActive(true);  // nothing there yet: nothing happens
    group->set_enabled(false);

    auto* later = GameObject::Create("Later");
    engine::MeshRenderer* leaf = MakeRenderer("Leaf", later);
    group->set_enabled(true);
    EXPECT_EQ(leaf->lightmapIndex(), 4);
    EXPECT_EQ(leaf->lightmapScaleOffset(), (Vector4{2, 2, 0.5f, 0.5f}));
    group->set_enabled(false);
    EXPECT_EQ(leaf->lightmapIndex(), 0);
}

TEST_F(LDynamicGroupTest, ElementsMadeFromARendererTakeItsPlacementAndPath) {
    auto* root = GameObject::Create("Root");
    engine::MeshRenderer* r = MakeRenderer("Child", root);
    r->set_lightmapScaleOffset({3, 3, 1, 1});
    LDependentElement d(r);
    EXPECT_EQ(d.ElementPath, "/Root/Child");
    EXPECT_EQ(d.LightData.LightmapIndex, 7);
    EXPECT_EQ(d.LightData.LightmapScaleOffset, (Vector4{3, 3, 1, 1}));
    LDynamicElement e(r);
    EXPECT_EQ(e.GetRender(), r);
    LDynamicElement none(nullptr);
    EXPECT_EQ(none.LightData.LightmapIndex, 0);
    EXPECT_EQ(none.LightData.LightmapScaleOffset, Vector4{});
}

}  // namespace
