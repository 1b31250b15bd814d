// The cell debug labels, built from a template as a scene would carry them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "engine/render/TextMesh.h"
#include "support/EngineFixture.h"
#include "worldmap/GridController.h"
#include "worldmap/lua_pathfinding.h"

namespace {

using namespace vaskor::worldmap;

class GridControllerTest : public vaskor::test::EngineTest {};

// Each value in the controller's JSON names a child node of the template, and the instantiated
// cell must come out with its label references pointing at those children. A child renamed without
// its JSON entry breaks that match.
TEST_F(GridControllerTest, LabelsAndMaterialsOfACell) {
    engine::RegisterRenderComponents();
    RegisterPathFindingComponents();
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->root.name = "Cell";
    prefab->root.components.push_back({"Engine.MeshRenderer", -1, nlohmann::json::object()});
    prefab->root.components.push_back(
        {"GridController", -1, nlohmann::json{{"terrainText", "Terrain"}, {"surfaceText", "Surface"}, {"indexText", "Index"}}});
    for (const char* name : {"Terrain", "Surface", "Index"}) {
        engine::TemplateNode child;
        child.name = name;
        child.components.push_back({"Engine.TextMesh", -1, nlohmann::json{{"characterSize", 0.2}}});
        prefab->root.children.push_back(child);
    }
    engine::KeepAsset(prefab);
    engine::GameObject* cell = prefab->Instantiate();
    auto* c = cell->GetComponent<GridController>();
    ASSERT_NE(c, nullptr);
    // Fatal on purpose, since the lines below dereference the label at once.
    ASSERT_NE(c->indexText.get(), nullptr);

    c->SetIndex("12,7", true);
    EXPECT_EQ(c->indexText->text(), "12,7");
    EXPECT_EQ(c->indexText->color(), GridController::kObstacle);
    // The same text with the other flag: the flag alone turns kObstacle into kFree.
    c->SetIndex("12,7", false);
    EXPECT_EQ(c->indexText->color(), GridController::kFree);
    // The caller passes the bare name and the controller puts the prefix in front, so 草地 becomes
    // 地形:草地. The colour is applied as given.
    c->SetTerrain("草地", {0, 0, 1, 1});
    EXPECT_EQ(c->terrainText->text(), "地形:草地");
    EXPECT_EQ(c->terrainText->color(), engine::Color(0, 0, 1, 1));
    c->SetSurface("道路", {1, 1, 0, 1});
    EXPECT_EQ(c->surfaceText->text(), "地表:道路");
    EXPECT_FLOAT_EQ(c->surfaceText->characterSize(), 0.2f);

    auto* a = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>()));
    auto* b = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>()));
    // Two materials make 0 and 1 the valid indexes.
    c->materials = {engine::Ref<engine::Material>(a), engine::Ref<engine::Material>(b)};
    auto* r = cell->GetComponent<engine::Renderer>();
    c->SetColor(1);
    EXPECT_EQ(r->sharedMaterial(), b);
    // Neither 2 nor -1 has a material. Both calls must leave the renderer on b, set by index 1,
    // instead of failing or clearing it.
    c->SetColor(2);
    c->SetColor(-1);
    EXPECT_EQ(r->sharedMaterial(), b);
    c->SetColor(0);
    EXPECT_EQ(r->sharedMaterial(), a);
}

}  // namespace
