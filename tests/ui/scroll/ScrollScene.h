#pragma once
// The scene of the scroll view tests: a 300 x 500 vertical viewport with its
// controller and view, a content anchored at its top-left corner holding a
// 300 x 100 cell template, and a pull indicator 40 high; built from a
// template so that the cell can be copied. The root sits at the world
// origin, so a screen point is a point in the viewport's space.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClasses.h"
#include "ui/scroll/NormalScrollView.h"
#include "ui/scroll/ScrollClasses.h"
#include "ui/scroll/ScrollController.h"

namespace vaskor::test {

using View = ui::NormalScrollView<ui::NormalCellInfo>;

struct ScrollScene {
    engine::GameObject* root = nullptr;
    ui::ScrollController* ctl = nullptr;
    View* view = nullptr;
    std::vector<int> binds;  // indices passed to the binding function

    static nlohmann::json Rect(const char* name, engine::Vector2 size, nlohmann::json rectData = nlohmann::json::object(),
                               nlohmann::json extra = nlohmann::json::array(),
                               nlohmann::json children = nlohmann::json::array()) {
        rectData["sizeDelta"] = {size.x, size.y};
        nlohmann::json comps = nlohmann::json::array({{{"type", "Engine.RectTransform"}, {"data", rectData}}});
        for (auto& c : extra) comps.push_back(c);
        return {{"name", name}, {"components", comps}, {"children", children}};
    }

    // `controller` and `viewData` are added to the components' fields.
    static ScrollScene Build(nlohmann::json controller = nlohmann::json::object(),
                             nlohmann::json viewData = nlohmann::json::object()) {
        controller["loadEff"] = {{"$object", "Indicator"}};
        viewData["content"] = {{"$object", "Content"}};
        viewData["cell"] = {{"$object", "Content/Cell"}};
        nlohmann::json content = Rect("Content", {300, 0}, {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}}},
                                      nlohmann::json::array(), nlohmann::json::array({Rect("Cell", {300, 100})}));
        nlohmann::json tree = Rect("Scroll", {300, 500}, nlohmann::json::object(),
                                   nlohmann::json::array({{{"type", "GameCore.UI.Scroll.ScrollController"}, {"data", controller}},
                                                          {{"type", "GameCore.UI.Scroll.NormalScrollView"}, {"data", viewData}}}),
                                   nlohmann::json::array({content, Rect("Indicator", {100, 40})}));
        auto prefab = std::make_shared<engine::Prefab>();
        std::string error;
        EXPECT_TRUE(engine::TemplateNode::Parse(tree, prefab->root, error)) << error;
        ScrollScene s;
        s.root = prefab->Instantiate();
        s.ctl = s.root->GetComponent<ui::ScrollController>();
        s.view = s.root->GetComponent<View>();
        return s;
    }

    void Listen() {
        view->AddListener(ui::BaseScrollView::BindDelegate([this](engine::GameObject*, int i) { binds.push_back(i); }));
    }
    engine::ui::RectTransform* Indicator() const {
        return engine::ui::GetRectTransform(root->transform()->Find("Indicator")->gameObject());
    }
    // The bound cell's local y, or NaN without one.
    float CellY(int index) const {
        const ui::NormalCellInfo* info = view->Info(index);
        engine::GameObject* cell = info ? info->Cell.get() : nullptr;
        return cell ? cell->transform()->localPosition().y : std::numeric_limits<float>::quiet_NaN();
    }
    static engine::ui::PointerEventData At(float x, float y) {
        engine::ui::PointerEventData e;
        e.position = {x, y};
        return e;
    }
    // A drag from (0, fromY) to (0, toY) without releasing.
    void DragTo(float fromY, float toY) {
        auto e = At(0, fromY);
        ctl->OnPointerDown(e);
        ctl->OnBeginDrag(e);
        auto m = At(0, toY);
        ctl->OnDrag(m);
    }
    void Release(float y) {
        auto e = At(0, y);
        ctl->OnEndDrag(e);
        ctl->OnPointerUp(e);
    }
};

}  // namespace vaskor::test
