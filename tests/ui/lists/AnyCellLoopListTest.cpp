/*
 * Runs an AnyCellLoopList against real engine objects: a JSON tree is parsed into a prefab,
 * instantiated, scrolled through its ScrollRect and checked by cell positions, content size and
 * pool counts. The Chat helper owns the fill callback, which logs its calls and sets a cell's
 * height, so a test can steer the layout and see which items were filled. Indices into the list
 * count from 0, while the number given to a fill counts from 1. The element classes have to be
 * registered before a tree is built, and Init has to come before ShowList. A last test repeats the
 * main calls from Lua, where misuse has to surface as script errors.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiClasses.h"
#include "script/ScriptFixture.h"
#include "ui/lists/AnyCellLoopList.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

// Builds one node in the prefab's JSON form. The RectTransform goes in first and the components in
// `extra` follow in their given order; both optional arguments default to empty arrays, so a leaf
// needs just a name and a size.
nlohmann::json Node(const char* name, Vector2 size, nlohmann::json extra = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array()) {
    // json::array forces an array here. With plain braces, nlohmann::json turns a list of
    // string-and-value pairs into an object.
    nlohmann::json comps = nlohmann::json::array({{{"type", "Engine.RectTransform"}, {"data", {{"sizeDelta", {size.x, size.y}}}}}});
    for (auto& c : extra) comps.push_back(c);
    return {{"name", name}, {"components", comps}, {"children", children}};
}

// A 300 x 200 list whose content holds a 50-high cell template and two
// sub-cell kinds; the fill gives item n the height heights[n] (50 when not
// set) and, with `subCells`, one sub-cell of kind 1.
struct Chat {
    GameObject* root = nullptr;
    ui::AnyCellLoopList* list = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    std::vector<int> fills;
    std::map<int, float> heights;
    bool subCells = false;
    // One entry per fill: how many sub-cells of kind 1 lay idle as the fill began.
    std::vector<int> idleSubCellsAtFill;
    // Distinct sub-cells handed out so far. The size stops growing once sub-cells are reused.
    std::set<GameObject*> subCellObjects;

    // Returns the Chat by value with the list not yet initialized. Init captures `this`, so call
    // it only on the Chat that stays in place; a copy made afterwards would still fill the old
    // one.
    static Chat Build() {
        nlohmann::json tree = Node(
            "List", {300, 200},
            nlohmann::json::array({{{"type", "Engine.UI.ScrollRect"},
                                    {"data", {{"content", "Content"}, {"horizontal", false}, {"inertia", false}, {"movementType", 0}}}},
                                   {{"type", "Vaskor.AnyCellLoopList"}}}),
            nlohmann::json::array({Node("Content", {300, 0}, nlohmann::json::array(),
                                        nlohmann::json::array({Node("Cell", {300, 50}), Node("Picture", {100, 40}),
                                                               Node("Reply", {100, 30})}))}));
        auto prefab = std::make_shared<engine::Prefab>();
        std::string error;
        EXPECT_TRUE(engine::TemplateNode::Parse(tree, prefab->root, error)) << error;
        Chat c;
        c.root = prefab->Instantiate();
        c.list = c.root->GetComponent<ui::AnyCellLoopList>();
        c.scroll = c.root->GetComponent<engine::ui::ScrollRect>();
        return c;
    }
    void Init() {
        // `n` counts from 1, so item 0 looks up heights[1]. The height set here is the one the
        // list lays the item out with.
        list->Init(ui::AnyCellLoopList::FillDelegate([this](GameObject* cell, int n) {
            fills.push_back(n);
            auto it = heights.find(n);
            engine::ui::GetRectTransform(cell)->SetSizeDelta({300, it == heights.end() ? 50.0f : it->second});
            if (subCells) {
                // Read before GetSubCell, which would itself take an idle sub-cell and lower the
                // count.
                idleSubCellsAtFill.push_back(list->IdleSubCells(1));
                subCellObjects.insert(list->GetSubCell(cell, 1));
            }
        }));
    }
    RectTransform* content() const { return list->content.get(); }
    float Top(int i) const { return list->cellsHeight[static_cast<size_t>(i)].top; }
    // An item without a cell gives 1e9, so a position check fails with a readable value instead of
    // dereferencing null.
    float CellY(int i) const {
        GameObject* c = list->cellDict[static_cast<size_t>(i)].get();
        return c ? engine::ui::GetRectTransform(c)->anchoredPosition().y : 1e9f;
    }
    // Goes through the ScrollRect, so the list reacts as it does to a real scroll. A larger y
    // moves further down the list.
    void ScrollTo(float y) { scroll->SetContentAnchoredPosition({0, y}); }
    // Hands over the log and empties it, so the next check sees only the fills made since.
    std::vector<int> TakeFills() {
        auto f = fills;
        fills.clear();
        return f;
    }
};

class AnyCellLoopListTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Build names its components by type string, so these classes must be known before the
        // tree is instantiated.
        engine::ui::RegisterUiClasses();
        ui::RegisterAnyCellListClass();
    }
};

TEST_F(AnyCellLoopListTest, ShowListLaysOutTheViewAndOneMoreAndEstimatesTheRest) {
    Chat c = Chat::Build();
    c.Init();
    c.list->ShowList(100);
    // Item 3 ends exactly at 200 (not below), item 4 below: item 5 too.
    EXPECT_EQ(c.TakeFills(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.list->startIndex, 0);
    EXPECT_EQ(c.list->endIndex, 5);
    // Six items are laid out and the other 94 count with the template's height: 100 * 50 = 5000.
    EXPECT_FLOAT_EQ(c.content()->sizeDelta().y, 5000);
    for (int i = 0; i <= 5; ++i) EXPECT_FLOAT_EQ(c.CellY(i), -50.0f * static_cast<float>(i)) << i;
    // The cell's name is the item's index from 0, although its fill was given 3.
    EXPECT_EQ(c.list->cellDict[2]->name(), "2");

    c.list->ShowList(3);  // shorter than the view: all of it
    EXPECT_EQ(c.TakeFills(), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(c.content()->sizeDelta().y, 150);

    c.list->ShowList(0);
    EXPECT_FLOAT_EQ(c.content()->sizeDelta().y, 0);
    EXPECT_EQ(c.list->IdleCells(), 6);  // every cell back in the pool
    // Scrolling an emptied list must not bring any item back.
    c.ScrollTo(300);
    EXPECT_TRUE(c.fills.empty());
}

TEST_F(AnyCellLoopListTest, RefreshMovesTheFollowingCellsAndGrowsTheContent) {
    Chat c = Chat::Build();
    c.Init();
    c.list->ShowList(100);
    engine::ui::GetRectTransform(c.list->cellDict[1].get())->SetSizeDelta({300, 70});  // the script grew it
    // Refresh takes the size the cell has now. A refill would have set it back to 50, because
    // heights holds no entry for this item.
    c.list->Refresh(1);
    EXPECT_FLOAT_EQ(c.CellY(1), -50);
    // The cell grew from 50 to 70, so each follower sits 20 lower: item 2 moves from -100 to -120.
    for (int i = 2; i <= 5; ++i) EXPECT_FLOAT_EQ(c.CellY(i), -50.0f * static_cast<float>(i) - 20) << i;
    EXPECT_FLOAT_EQ(c.content()->sizeDelta().y, 5020);
    // Item 50 is within the 100 shown, but only items 0 to 5 hold a cell.
    EXPECT_THROW(c.list->Refresh(50), std::out_of_range);  // no cell
}

TEST_F(AnyCellLoopListTest, ScrollingRecyclesCellsAndLaysEarlierItemsOutAgainFromTheirStoredPlace) {
    Chat c = Chat::Build();
    c.subCells = true;
    c.Init();
    c.list->ShowList(100);
    c.TakeFills();
    c.ScrollTo(0.5f);  // 1 unit or less: nothing
    EXPECT_TRUE(c.fills.empty());
    // The view now spans 120 to 320. Item 1 ended at 100 and is out, item 2 ends at 150 and stays;
    // item 6 starts at 300, and item 7 is the one more.
    c.ScrollTo(120);  // items 0 and 1 leave the top, 6 and 7 come in
    EXPECT_EQ(c.TakeFills(), (std::vector<int>{7, 8}));
    EXPECT_EQ(c.list->startIndex, 2);
    EXPECT_EQ(c.list->endIndex, 7);
    EXPECT_FALSE(c.list->cellDict[0].get());
    EXPECT_FLOAT_EQ(c.CellY(7), -350);
    // A recycled cell's sub-cell was back in its pool before the refill.
    ASSERT_EQ(c.idleSubCellsAtFill.size(), 8u);
    // Entries 0 to 5 belong to ShowList, so entry 6 is the first fill after the scroll.
    EXPECT_EQ(c.idleSubCellsAtFill[6], 1);
    EXPECT_EQ(c.subCellObjects.size(), 6u);  // reused, not copied again

    c.heights[1] = 80;  // item 0 changed meanwhile
    c.ScrollTo(0);
    // Going up, items are filled from the nearest to the farthest: item 1 (number 2) before item
    // 0.
    EXPECT_EQ(c.TakeFills(), (std::vector<int>{2, 1}));
    EXPECT_EQ(c.list->startIndex, 0);
    EXPECT_EQ(c.list->endIndex, 5);
    EXPECT_FLOAT_EQ(c.CellY(0), 0);
    // Item 0 is 30 higher than when first laid out, which pushes even the cells that stayed in
    // view: item 1 goes from -50 to -80.
    for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(c.CellY(i), -50.0f * static_cast<float>(i) - 30) << i;
    // The cells and sub-cells of 6 and 7 went to 0 and 1.
    EXPECT_EQ(c.list->IdleCells(), 0);
    EXPECT_EQ(c.list->IdleSubCells(1), 0);
    EXPECT_EQ(c.subCellObjects.size(), 6u);
}

TEST_F(AnyCellLoopListTest, AddToListLaysOutOnlyWhenEveryItemBeforeIsLaidOut) {
    Chat c = Chat::Build();
    c.Init();
    c.list->ShowList(3);
    c.TakeFills();
    // The three items end at 150 and all are laid out, so the new ones can be placed right after
    // them.
    c.list->AddToList(2);
    EXPECT_EQ(c.TakeFills(), (std::vector<int>{4, 5}));
    EXPECT_EQ(c.list->endIndex, 4);
    EXPECT_FLOAT_EQ(c.CellY(4), -200);
    EXPECT_FLOAT_EQ(c.content()->sizeDelta().y, 250);

    c.list->ShowList(100);  // items 6 to 99 not laid out
    c.TakeFills();
    c.list->AddToList(3);
    EXPECT_TRUE(c.fills.empty());
    EXPECT_EQ(c.list->dataCount, 103);
    // The three added items count at the template height until they are reached: 103 * 50 = 5150.
    EXPECT_FLOAT_EQ(c.content()->sizeDelta().y, 5150);
    // Steps of 40 are shorter than a 50-high item, so the list is walked without skipping any. At
    // 5000 the view reaches 5200, past the last item.
    for (float y = 0; y <= 5000; y += 40) c.ScrollTo(y);  // down to the end
    EXPECT_EQ(c.list->endIndex, 102);
    EXPECT_FLOAT_EQ(c.Top(102), -5100);  // after item 101, not at (0, 0)
}

TEST_F(AnyCellLoopListTest, InitOnceAndMisuseIsAnsweredNotUndefined) {
    // A list with no content set up: Init has to throw and leave it uninitialized.
    auto* bare = engine::ui::CreateUIObject("Bare")->AddComponent<ui::AnyCellLoopList>();
    EXPECT_THROW(bare->Init(ui::AnyCellLoopList::FillDelegate([](GameObject*, int) {})), std::invalid_argument);
    EXPECT_FALSE(bare->IsInitialized());
    Chat c = Chat::Build();
    EXPECT_THROW(c.list->ShowList(3), std::logic_error);  // before Init
    // Unlike ShowList, GetSubCell answers a call before Init with null instead of throwing.
    EXPECT_EQ(c.list->GetSubCell(c.root, 1), nullptr);
    c.Init();
    // Picture and Reply; the first child of the content is the cell template and is not counted.
    EXPECT_EQ(c.list->subCellGos.size(), 2u);
    EXPECT_EQ(c.content()->childCount(), 0);  // templates parked under the list
    int other = 0;
    c.list->Init(ui::AnyCellLoopList::FillDelegate([&](GameObject*, int) { ++other; }));  // ignored
    c.list->ShowList(2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(c.TakeFills(), (std::vector<int>{1, 2}));
    GameObject* cell = c.list->cellDict[0].get();
    // Sub-cell kinds count from 1, so with two templates both 0 and 3 are out of range.
    EXPECT_EQ(c.list->GetSubCell(cell, 0), nullptr);
    EXPECT_EQ(c.list->GetSubCell(cell, 3), nullptr);
    GameObject* reply = c.list->GetSubCell(cell, 2);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->transform()->localScale(), engine::Vector3::one());
}

class AnyCellLoopListScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // Added ahead of the base SetUp, so the registrar is already in place when the script side
        // is set up.
        script::LuaBinder::AddRegistrar(&ui::RegisterAnyCellListArea);
        ScriptTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterAnyCellListClass();
    }
};

TEST_F(AnyCellLoopListScriptTest, ScriptsFillWithTheirTableAndGetErrorsForMisuse) {
    Chat c = Chat::Build();
    Do("require('Vaskor.AnyCellLoopList')");
    // Gives the script the list built in C++ under the global name `list`, so both sides act on
    // the same object.
    engine::lua::Stack<ui::AnyCellLoopList*>::Push(state_->L(), c.list);
    lua_setglobal(state_->L(), "list");
    EXPECT_NE(Error("list:ShowList(1)").find("ShowList before Init"), std::string::npos);
    // Init takes the function and the table to pass as its first argument, so `self` in Fill is
    // `chat` and the log lands in chat.filled.
    Do(R"(
        chat = { filled = {} }
        function chat.Fill(self, cell, n)
            self.filled[#self.filled + 1] = cell.name .. ':' .. n
            self.cell = cell
        end
        list:Init(chat.Fill, chat)
        list:ShowList(2)
        filled = chat.filled
    )");
    // Each entry pairs the cell's name, from 0, with the item number, from 1.
    EXPECT_EQ(Strings("filled"), (std::vector<std::string>{"0:1", "1:2"}));
    EXPECT_EQ(Eval("list:GetSubCell(chat.cell, 7)"), "nil");
    EXPECT_NE(Error("list:Refresh(5)").find("has no cell"), std::string::npos);
    Do("list:DisposeAll() list:ShowList(1)");  // no callback any more
    EXPECT_EQ(Strings("filled").size(), 2u);
}

}  // namespace
