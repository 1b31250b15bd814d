#pragma once
// The editor's UI over the map in the node mode, over the shared fixture's
// cells 1, 2, 3 and triggers 7 and 8, and the creature kind with creatures
// 101 and 102. Builders for panel controls and for the trigger-area list.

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

namespace vaskor::test {

class NodePanelTest : public EditorUiTest {
protected:
    void SetUp() override {
        EditorUiTest::SetUp();
        tools::DataManager& d = tools::DataManager::I();
        for (int32_t id : {101, 102}) {
            auto row = std::make_shared<tools::tpl_adventure_creature>();
            row->tmplId = id;
            Append(d.creatures, row, "creature" + std::to_string(id));
        }
        d.objTypeList = {"", "creature"};
        Mode(ModeState::eInteractive);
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
