#pragma once
// The editor's scene with its UI: the UI and list component classes, the
// editor's UI classes, and window templates the test hands in (the editor's
// loader yields none), with small builders for UI object trees (recycling
// list views among them) and the clicks and edits a user makes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "authoring/EditorSceneFixture.h"
#include "authoring/EventManager.h"
#include "authoring/editorui/EditorUiClasses.h"
#include "authoring/editorui/RecyclingListView.h"
#include "authoring/editorui/UIManager.h"
#include "engine/Assets.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiClasses.h"
#include "ui/lists/ListClasses.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::test {

class EditorUiTest : public EditorSceneTest {
protected:
    using json = nlohmann::json;

    void SetUp() override {
        EditorSceneTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterListClasses();
        tools::RegisterEditorUiClasses();
        tools::UIManager::I().set_loader([this](std::string_view path) -> engine::Object* {
            auto it = windows_.find(std::string(path));
            return it == windows_.end() ? nullptr : it->second.get();
        });
    }
    void TearDown() override {
        windows_.clear();
        EditorSceneTest::TearDown();
    }

    static tools::UIManager& Ui() { return tools::UIManager::I(); }

    // One component of a tree: its full class name and its fields.
    static json Comp(std::string_view type, json data = json::object()) {
        return {{"type", std::string(type)}, {"data", std::move(data)}};
    }
    // A UI object: a rect transform of `size`, then `comps`, then `children`.
    static json Node(std::string_view name, json comps = json::array(), json children = json::array(),
                     engine::Vector2 size = {100, 30}) {
        json all = json::array({Comp("Engine.RectTransform", {{"sizeDelta", {size.x, size.y}}})});
        for (auto& c : comps) all.push_back(c);
        return {{"name", std::string(name)}, {"components", all}, {"children", std::move(children)}};
    }
    // A recycling list view named `name`, 100 wide and `height` high, over
    // copies of `row` (an object named "Row"), scrolling vertically without
    // inertia.
    static json ListViewOf(std::string_view name, json row, float height) {
        return Node(name,
                    json::array({Comp("Engine.UI.ScrollRect", {{"content", "Content"}, {"vertical", true},
                                                               {"horizontal", false}, {"inertia", false},
                                                               {"movementType", 0}}),
                                 Comp(ui::UILoopList::kClassName, {{"cell", "Content/Row"}, {"direction", 0}}),
                                 Comp(tools::RecyclingListView::kClassName)}),
                    json::array({Node("Content", json::array(), json::array({std::move(row)}), {100, 0})}),
                    {100, height});
    }
    // The same over rows of class `rowClass` (100 x 30: a button with a text
    // child "Text"); 300 high, ten rows in view, unless said otherwise.
    static json ListView(std::string_view name, std::string_view rowClass, float height = 300) {
        json row = Node("Row", json::array({Comp("Engine.UI.Button"), Comp(rowClass)}),
                        json::array({Node("Text", json::array({Comp("Engine.UI.Text")}))}), {100, 30});
        return ListViewOf(name, std::move(row), height);
    }
    // A reference field to an object of the same tree, by its path below the root.
    static json Ref(std::string_view path) { return {{"$object", std::string(path)}}; }

    static std::shared_ptr<engine::Prefab> Parse(const json& tree) {
        auto p = std::make_shared<engine::Prefab>();
        std::string error;
        EXPECT_TRUE(engine::TemplateNode::Parse(tree, p->root, error)) << error;
        return p;
    }
    // A new object tree (in the scene, at its root).
    static engine::GameObject* Make(const json& tree) { return Parse(tree)->Instantiate(); }

    // The template of window `name`, as the UI manager asks for it.
    void AddWindow(std::string_view name, const json& tree) {
        std::string path(tools::UIManager::UI_ROOT_PATH);
        path.append(name).append(tools::UIManager::UI_EXTENSION);
        windows_[path] = Parse(tree);
    }
    static void Open(tools::UIEvent e) { tools::EventManager::I().Dispatch(tools::Events::UI_OPEN, &e); }
    static void Close(std::string name) {
        tools::UIEvent e{std::move(name)};
        tools::EventManager::I().Dispatch(tools::Events::UI_CLOSE, &e);
    }
    static void CloseAll() { tools::EventManager::I().Dispatch(tools::Events::UI_CLOSE_ALL); }

    // A left click on a control, as the event system delivers it.
    static void ClickOn(engine::ui::Selectable* s) {
        ASSERT_NE(s, nullptr);
        engine::ui::PointerEventData e;
        e.button = engine::ui::InputButton::Left;
        if (auto* h = dynamic_cast<engine::ui::IPointerClickHandler*>(s)) h->OnPointerClick(e);
    }
    // The component T of the object at `path` below `root`.
    template <class T>
    static T* At(engine::GameObject* root, std::string_view path) {
        engine::Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    std::map<std::string, std::shared_ptr<engine::Prefab>> windows_;
};

}  // namespace vaskor::test
