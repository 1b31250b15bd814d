#pragma once
// The scene of the expandable and paged list tests: a 300 x 400 scroll area
// (vertical unless asked) with its content and the templates every kind
// reads: a 100 x 50 cell, a 300 x 40 title with a button, a 300 x 30 empty
// marker, a background, cells of two kinds (100 x 50 and 80 x 30), title
// kinds of 40, 60 and 80 units, a 300 x 20 sub-title with a button and a
// 100 x 25 sub-cell; and for the paged kind a dot with a "choose" marker
// and two page buttons.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/lua/Stack.h"
#include "engine/ui/Selectable.h"
#include "script/NotificationCenter.h"
#include "ui/binding/LuaBehaviour.h"
#include "ui/lists/ExpandLoopList.h"
#include "ui/lists/ListScene.h"

namespace vaskor::test {

struct ExpandScene {
    GameObject* root = nullptr;
    ui::UILoopList* front = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;

    static nlohmann::json Button(const char* name, Vector2 size) {
        return ListScene::Rect(name, size, nlohmann::json::array({{{"type", "Engine.UI.Image"}}, {{"type", "Engine.UI.Button"}}}));
    }

    // `listData` adds to (or replaces) the front component's fields.
    static ExpandScene Build(ui::ListType type, nlohmann::json listData = nlohmann::json::object(),
                             ScrollDirection dir = ScrollDirection::Vertical) {
        using nlohmann::json;
        json data = {{"listType", static_cast<int>(type)}, {"direction", static_cast<int>(dir)}, {"row", 1},
                     {"cell", "Content/Cell"}, {"emptyGo", "Empty"}, {"expandButton", "Content/Title"},
                     {"cells", {"Content/K0", "Content/K1"}}, {"titles", {"Content/T0", "Content/T1", "Content/T2"}},
                     {"subExpandButton", "Content/Sub"}, {"subCell", "Content/SubCell"}, {"expandBg", "Content/Bg"},
                     {"navObj", "Dots/Dot"}, {"leftObj", "Left"}, {"rightObj", "Right"}};
        for (auto& [k, v] : listData.items()) data[k] = v;
        const Vector2 view = dir == ScrollDirection::Vertical ? Vector2{300, 400} : Vector2{400, 300};
        json dot = ListScene::Rect("Dot", {10, 10},
                                   json::array({{{"type", "Vaskor.LuaBehaviour"},
                                                 {"data", {{"aObjs", json::array({{{"name", "choose"}, {"path", "Mark"}}})}}}}}),
                                   json::array({ListScene::Rect("Mark", {5, 5})}));
        json tree = ListScene::Rect(
            "Scroll", view,
            json::array({{{"type", "Engine.UI.ScrollRect"},
                          {"data",
                           {{"content", "Content"}, {"horizontal", dir == ScrollDirection::Horizontal},
                            {"vertical", dir == ScrollDirection::Vertical}, {"inertia", false}, {"movementType", 0}}}},
                         {{"type", "Vaskor.UILoopList"}, {"data", data}}}),
            json::array({ListScene::Rect("Content", {0, 0}, json::array(),
                                         json::array({ListScene::Rect("Cell", {100, 50}), Button("Title", {300, 40}),
                                                      ListScene::Rect("Bg", {300, 10}), ListScene::Rect("K0", {100, 50}),
                                                      ListScene::Rect("K1", {80, 30}), Button("T0", {300, 40}),
                                                      Button("T1", {300, 60}), Button("T2", {300, 80}),
                                                      Button("Sub", {300, 20}), ListScene::Rect("SubCell", {100, 25})})),
                         ListScene::Rect("Empty", {300, 30}), ListScene::Rect("Dots", {100, 10}, json::array(), json::array({dot})),
                         ListScene::Rect("Left", {10, 10}), ListScene::Rect("Right", {10, 10})}));
        ExpandScene s;
        s.root = ListScene::Make(tree);
        s.front = s.root->GetComponent<ui::UILoopList>();
        s.scroll = s.root->GetComponent<engine::ui::ScrollRect>();
        return s;
    }

    template <class L = ui::ExpandLoopList>
    L* list() const {
        return dynamic_cast<L*>(front->List());
    }
    engine::ui::RectTransform* content() const { return front->List()->Content.get(); }
    GameObject* Find(const char* path) const { return root->transform()->Find(path)->gameObject(); }
    // The title objects in use, by the number their record gives them.
    static Vector2 At(GameObject* obj) { return engine::ui::GetRectTransform(obj)->anchoredPosition(); }
};

// A bound state with the lists' rows; Scene() makes the scene's front
// component the script global "list" and defines script callbacks that log
// their calls ("c<title>.<cell>[k<kind>]", "t<title>+|-", "st...", "sc...",
// "click...", "subclick...", "p<page>", "f<page>"); take() returns the log
// and empties it.
class ExpandScriptTest : public ListScriptTest {
protected:
    void SetUp() override {
        ListScriptTest::SetUp();
        ui::RegisterScriptComponentClasses();
    }
    void TearDown() override {
        script::NotificationCenter::Instance().ClearObservers();
        ListScriptTest::TearDown();
    }
    ExpandScene Scene(ui::ListType type, nlohmann::json data = nlohmann::json::object(),
                      ScrollDirection dir = ScrollDirection::Vertical) {
        ExpandScene s = ExpandScene::Build(type, std::move(data), dir);
        engine::lua::Stack<ui::UILoopList*>::Push(state_->L(), s.front);
        lua_setglobal(state_->L(), "list");
        Do(R"(
            log = {}
            function put(text) log[#log + 1] = text end
            function take() local t = table.concat(log, ',') log = {} return t end
            ui = {}
            local function kindOf(kind) return kind and ('k' .. kind) or '' end
            function cell(self, obj, t, c, kind) put('c' .. t .. '.' .. c .. kindOf(kind)) end
            function title(self, obj, t, open, kind) put('t' .. t .. (open and '+' or '-') .. kindOf(kind)) end
            function subCell(self, obj, t, c) put('sc' .. t .. '.' .. c) end
            function subTitle(self, obj, t, open) put('st' .. t .. (open and '+' or '-')) end
            function click(self, obj, t, open) put('click' .. t .. (open and '+' or '-')) end
            function subClick(self, obj, t, open) put('subclick' .. t .. (open and '+' or '-')) end
            function page(self, n) put('p' .. n) end
            function fill(self, obj, n) put('f' .. n) end
        )");
        return s;
    }
};

}  // namespace vaskor::test
