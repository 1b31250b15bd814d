#pragma once
// The editor's UI over the map in the node mode, with the template tables
// indexed as the table reader leaves them (keys and row indexes): cells 1,
// 2, 3, triggers 7 and 8 behind the empty trigger entry, and the creature
// kind with creatures 101 and 102. Builders for a recycling list of a row
// class and for the trigger-area list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/DataManager.h"
#include "authoring/editorui/EditorUiFixture.h"
#include "authoring/editorui/TextListItem.h"
#include "authoring/editorui/MapTriggerList.h"
#include "authoring/editorui/RecyclingListView.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::test {

class NodePanelTest : public EditorUiTest {
protected:
    void SetUp() override {
        EditorUiTest::SetUp();
        tools::DataManager& d = tools::DataManager::I();
        Index(d.cells, "cell ");
        Index(d.triggers, "trigger ");
        d.triggerList = {""};
        d.triggerList.insert(d.triggerList.end(), d.triggers.keys.begin(), d.triggers.keys.end());
        for (int32_t id : {101, 102}) {
            auto row = std::make_shared<tools::tpl_adventure_creature>();
            row->tmplId = id;
            d.creatures.values.push_back(row);
        }
        Index(d.creatures, "creature ");
        d.objTypeList = {"", "creature"};
        Mode(ModeState::eInteractive);
    }

    template <class T>
    static void Index(tools::XLuaTable<T>& table, const std::string& prefix) {
        table.keys.clear();
        for (size_t i = 0; i < table.values.size(); ++i) {
            table.values[i]->xIndex = static_cast<int32_t>(i);
            table.keys.push_back(prefix + std::to_string(table.values[i]->tmplId));
        }
    }

    // A recycling list view named `name` with ten rows of `rowClass` (a
    // button with a text child) in view.
    static json ListView(std::string_view name, std::string_view rowClass) {
        const json row = Node("Row", json::array({Comp("Engine.UI.Button"), Comp(rowClass)}),
                              json::array({Node("Text", json::array({Comp("Engine.UI.Text")}))}), {100, 30});
        return Node(name,
                    json::array({Comp("Engine.UI.ScrollRect", {{"content", "Content"}, {"vertical", true},
                                                               {"horizontal", false}, {"inertia", false},
                                                               {"movementType", 0}}),
                                 Comp(ui::UILoopList::kClassName, {{"cell", "Content/Row"}, {"direction", 0}}),
                                 Comp(tools::RecyclingListView::kClassName)}),
                    json::array({Node("Content", json::array(), json::array({row}), {100, 0})}), {100, 300});
    }
    // Controls of one UI class for a panel's template: a child per name, and
    // the panel's field of that name referring to it.
    static void AddControls(json& fields, json& children, std::initializer_list<const char*> names, const char* type) {
        for (const char* n : names) {
            fields[n] = Ref(n);
            children.push_back(Node(n, json::array({Comp(type)})));
        }
    }
    static json TriggerListTree(std::string_view name) {
        return Node(name, json::array({Comp(tools::MapTriggerList::kClassName)}),
                    json::array({ListView("View", tools::MapTriggerItem::kClassName)}));
    }
    // The texts of the rows a view shows, in order.
    static std::vector<std::string> Rows(const tools::RecyclingListView* view) {
        std::vector<std::string> out;
        for (tools::ListItem* row : view->VisibleItems())
            if (auto* item = dynamic_cast<tools::TextListItem*>(row); item && item->txt) out.push_back(item->txt->text());
        return out;
    }
    tools::MapNode* NodeOn(int row, int col, int32_t trigger = 0) {
        return Nodes().CreateMapNode("n" + std::to_string(Nodes().NodeCount), 1, trigger, 0, 0, *Grid().GetGrid(row, col));
    }
    // "(col,row)" of each cell, as a trigger-area row shows it.
    static std::vector<std::string> Sites(std::initializer_list<std::pair<int, int>> rowCols) {
        std::vector<std::string> out;
        for (auto [r, c] : rowCols) out.push_back("(" + std::to_string(c) + "," + std::to_string(r) + ")");
        return out;
    }
};

}  // namespace vaskor::test
