#pragma once
// The map scene with its node layer: the node manager listening after the
// grid and the areas, a node template (the node component with "Arrow" and
// "Flag") installed in place of the one the editor's loader never yields,
// and cell and trigger template rows written straight into the tables,
// indexed as the table reader leaves them: each row its key ("cell<id>",
// "trigger<id>") and row index, each trigger key in the trigger list behind
// its empty first entry.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapNode.h"
#include "authoring/MapNodeManager.h"
#include "authoring/MapSceneFixture.h"
#include "authoring/TableRows.h"
#include "authoring/authoring_module.h"
#include "engine/Assets.h"

namespace vaskor::test {

// Two points within `eps` on every axis.
inline ::testing::AssertionResult NearVec(engine::Vector3 a, engine::Vector3 b, float eps) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

class MapNodeSceneTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        authoring::RegisterAuthoringComponents();
        tools::MapNodeManager::I().StartUp();
        if (withNodeTemplate_) Nodes().set_prefabNode(NodeTemplate());
        AddCell(1, {});                     // the base cell alone
        AddCell(2, {{1, 1, 0}});            // one part: column 1, row 0
        AddCell(3, {{1, 0, 1}, {2, 1, 0}}); // a row up, a column right
        AddTrigger(7);
        AddTrigger(8);
    }
    void TearDown() override {
        tools::MapNodeManager::I().Clear();
        MapSceneTest::TearDown();
    }
    static tools::MapNodeManager& Nodes() { return tools::MapNodeManager::I(); }

    engine::Prefab* NodeTemplate() {
        auto p = std::make_shared<engine::Prefab>();
        const nlohmann::json tree = {
            {"name", "AdventureMapNode"},
            {"components", nlohmann::json::array({{{"type", std::string(tools::MapNode::kClassName)}, {"data", nlohmann::json::object()}}})},
            {"children", nlohmann::json::array({{{"name", "Arrow"}}, {{"name", "Flag"}}})}};
        std::string error;
        EXPECT_TRUE(engine::TemplateNode::Parse(tree, p->root, error)) << error;
        nodeTemplate_ = p;
        return static_cast<engine::Prefab*>(engine::KeepAsset(p));
    }
    // A cell template row: parts (index, column, row).
    static void AddCell(int32_t id, const std::vector<std::array<int32_t, 3>>& parts) {
        auto row = std::make_shared<tools::tpl_adventure_cell>();
        row->tmplId = id;
        for (const auto& [index, col, r] : parts) {
            tools::TblAdventureCellPart part;
            part.index = index;
            part.offsetX = col;
            part.offsetZ = r;
            part.name = std::to_string(index) + "-" + std::to_string(col) + ":" + std::to_string(r);
            row->offsetList.push_back(part);
        }
        Append(tools::DataManager::I().cells, row, "cell" + std::to_string(id));
    }
    static void AddTrigger(int32_t id) {
        auto row = std::make_shared<tools::tpl_adventure_trigger>();
        row->tmplId = id;
        row->name = "trigger " + std::to_string(id);
        tools::DataManager& dm = tools::DataManager::I();
        Append(dm.triggers, row, "trigger" + std::to_string(id));
        if (dm.triggerList.empty()) dm.triggerList.push_back("");
        dm.triggerList.push_back(dm.triggers.keys.back());
    }
    // A row at the end of a table under `key`, with its row index.
    template <class T>
    static void Append(tools::XLuaTable<T>& table, std::shared_ptr<T> row, std::string key) {
        row->xId = key;
        row->xIndex = static_cast<int32_t>(table.values.size());
        table.keys.push_back(std::move(key));
        table.values.push_back(std::move(row));
    }
    // Counts the dispatches of an event from now on.
    std::shared_ptr<int> Count(tools::Events id) {
        auto n = std::make_shared<int>(0);
        tools::EventManager::I().AddListener(id, [n](tools::IEvent*) { ++*n; });
        return n;
    }
    // A record on (row, col) with a cell template, an object and a trigger.
    static tools::MapNodeData Record(int32_t id, int32_t row, int32_t col, int32_t cell = 1, int32_t objType = 0,
                                     int32_t objId = 0, int32_t trigger = 0) {
        return tools::MapNodeData(id, "", cell, trigger, objType, objId, row, col);
    }

    bool withNodeTemplate_ = true;
    std::shared_ptr<engine::Prefab> nodeTemplate_;
};

}  // namespace vaskor::test
