/*
 * Describes a small object tree as JSON, instantiates it and logs what the list's fill callback
 * receives. Build nests Rect nodes, hands the tree to Make and takes the list and scroll
 * components from the new root. A test then calls Init to connect the log before it shows items,
 * and reads the log with TakeFills or FilledNumbers. ListScriptTest makes the registrations that a
 * scene and its scripts rely on, so they come before Build.
 */
#pragma once
// The scene of the recycling list tests: a scroll area with its content, a
// 100 x 50 cell template, an empty-state object and two arrows, built from a
// template so that the cell can be copied.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiClasses.h"
#include "script/ScriptFixture.h"
#include "ui/lists/ListClasses.h"
#include "ui/lists/NormalLoopList.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::test {

using engine::GameObject;
using engine::Vector2;
using ui::ScrollDirection;

struct ListScene {
    GameObject* root = nullptr;
    ui::UILoopList* front = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    std::vector<std::string> fills;  // "name:n" per fill call

    // The RectTransform entry goes first and the extras follow in the order given; children are
    // nodes made by this same function.
    static nlohmann::json Rect(const char* name, Vector2 size, nlohmann::json extra = nlohmann::json::array(),
                               nlohmann::json children = nlohmann::json::array()) {
        nlohmann::json comps = nlohmann::json::array();
        comps.push_back({{"type", "Engine.RectTransform"}, {"data", {{"sizeDelta", {size.x, size.y}}}}});
        for (auto& c : extra) comps.push_back(c);
        return {{"name", name}, {"components", comps}, {"children", children}};
    }

    // A new object tree from its template.
    static GameObject* Make(const nlohmann::json& tree) {
        auto prefab = std::make_shared<engine::Prefab>();
        std::string error;
        EXPECT_TRUE(engine::TemplateNode::Parse(tree, prefab->root, error)) << error;
        return prefab->Instantiate();
    }

    static ListScene Build(ScrollDirection dir, int row, Vector2 view, nlohmann::json listData = nlohmann::json::object(),
                           Vector2 contentSize = {0, 0}) {
        // These three entries replace the caller's, and the rest of listData is kept. The row goes
        // in unchanged, so a test can pass 0.
        listData["direction"] = static_cast<int>(dir);
        listData["row"] = row;
        listData["emptyGo"] = "Empty";
        nlohmann::json tree = Rect(
            "Scroll", view,
            nlohmann::json::array(
                {{{"type", "Engine.UI.ScrollRect"},
                  {"data",
                   {{"content", "Content"}, {"horizontal", dir == ScrollDirection::Horizontal},
                    {"vertical", dir == ScrollDirection::Vertical}, {"inertia", false}, {"movementType", 0}}}},
                 {{"type", "Vaskor.UILoopList"}, {"data", listData}}}),
            nlohmann::json::array({Rect("Content", contentSize, nlohmann::json::array(),
                                        nlohmann::json::array({Rect("Cell", {100, 50})})),
                                   Rect("Empty", {10, 10}), Rect("First", {10, 10}), Rect("End", {10, 10})}));
        ListScene s;
        s.root = Make(tree);
        s.front = s.root->GetComponent<ui::UILoopList>();
        s.scroll = s.root->GetComponent<engine::ui::ScrollRect>();
        return s;
    }

    void Init() {
        // The callback keeps this scene's address, so Init has to run on the object that the test
        // goes on using, not on one copied afterwards. A call without a cell is logged under the
        // name "none".
        front->Init([this](GameObject* cell, int n) { fills.push_back((cell ? cell->name() : "none") + ":" + std::to_string(n)); });
    }
    // Gives null when the list is not a NormalLoopList; content() goes through here and so needs
    // that kind.
    ui::NormalLoopList* list() const { return dynamic_cast<ui::NormalLoopList*>(front->List()); }
    engine::ui::RectTransform* content() const { return list()->Content.get(); }
    // Reading empties the log: after two fills this gives "0:1,1:2", and the next call gives "".
    // FilledNumbers leaves the log as it is.
    std::string TakeFills() {
        std::string out;
        for (auto& f : fills) out += (out.empty() ? "" : ",") + f;
        fills.clear();
        return out;
    }
    // The 1-based numbers filled, in order.
    std::vector<int> FilledNumbers() const {
        std::vector<int> out;
        for (auto& f : fills) out.push_back(std::stoi(f.substr(f.find(':') + 1)));
        return out;
    }
    // The path starts below the root, as in "Content/Cell", and has to exist because the result is
    // dereferenced at once.
    GameObject* Find(const char* path) const { return root->transform()->Find(path)->gameObject(); }
};

// A bound state with the lists' script rows and the component classes a
// list template needs.
class ListScriptTest : public ScriptTest {
protected:
    void SetUp() override {
        // The registrar is added ahead of the base SetUp, so that the lists' rows are known when
        // the script state is set up.
        script::LuaBinder::AddRegistrar(&ui::RegisterListArea);
        ScriptTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterListClasses();
    }
};

}  // namespace vaskor::test
