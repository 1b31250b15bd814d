#pragma once
// The editor's recycling list view: a list of any values drawn through the
// client's recycling list (a UILoopList on the same object, with its scroll
// rect, content and row template), so only the rows in view exist. Each
// row object carries a ListItem, which draws the value it is given and
// hands its clicks to the view's select handler.
//
//   view->SetSelectHandler([this](ListItem* row) { ... });
//   view->SetData(values);
//   view->Refresh();   // shows the new count, redrawing the rows in view

#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace vaskor::ui {
class UILoopList;
}

namespace vaskor::tools {

class RecyclingListView;

// A row of a RecyclingListView: the base of the editor's list rows.
class ListItem : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.ListItem";
    std::string_view ClassName() const override { return kClassName; }

    // Draws the row for its value (the base draws nothing).
    virtual void OnDraw(const std::any& data) {}
    // Hands the row to its view's select handler; a row never drawn has none.
    void Select();

    const std::any& data() const { return data_; }
    int index() const { return index_; }  // 0-based; -1 before the first draw
    RecyclingListView* view() const { return view_.get(); }

private:
    friend class RecyclingListView;
    engine::Ref<RecyclingListView> view_;
    std::any data_;
    int index_ = -1;
};

class RecyclingListView : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.RecyclingListView";
    std::string_view ClassName() const override { return kClassName; }

    using SelectHandler = std::function<void(ListItem*)>;
    void SetSelectHandler(SelectHandler handler) { onSelect_ = std::move(handler); }
    void SetData(std::vector<std::any> data) { data_ = std::move(data); }
    const std::vector<std::any>& data() const { return data_; }
    // Shows the data's count and redraws every row in view.
    void Refresh();
    void Select(ListItem* row);

    // The rows drawn now, in list order (for hosts that need a row by value).
    std::vector<ListItem*> VisibleItems() const;

private:
    ui::UILoopList* List();
    void Draw(engine::GameObject* cell, int n);

    std::vector<std::any> data_;
    SelectHandler onSelect_;
    engine::Ref<ui::UILoopList> list_;
    bool shown_ = false;
};

}  // namespace vaskor::tools
