// The editor's recycling list view over the client's recycling list: only
// the rows in view exist, each drawn with its value, and a row hands
// itself to the select handler.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "authoring/editorui/EditorUiFixture.h"
#include "authoring/editorui/RecyclingListView.h"
#include "engine/ComponentFactory.h"

namespace vaskor::test {
namespace {

using tools::ListItem;
using tools::RecyclingListView;

class TextRow : public ListItem {
public:
    static constexpr std::string_view kClassName = "test.TextRow";
    std::string_view ClassName() const override { return kClassName; }
    void OnDraw(const std::any& data) override { text = std::any_cast<std::string>(data); }
    std::string text;
};

class RecyclingListViewTest : public EditorUiTest {
protected:
    void SetUp() override {
        EditorUiTest::SetUp();
        engine::ComponentFactory::Register<TextRow>();
        // A 100 x 120 view over rows of 100 x 50: three rows in view (two and a part, plus one).
        engine::GameObject* go =
            Make(ListViewOf("List", Node("Row", json::array({Comp(TextRow::kClassName)}), json::array(), {100, 50}), 120));
        view_ = go->GetComponent<RecyclingListView>();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (ListItem* row : view_->VisibleItems()) out.push_back(static_cast<TextRow*>(row)->text);
        return out;
    }
    static std::vector<std::any> Values(std::initializer_list<const char*> texts) {
        std::vector<std::any> out;
        for (const char* t : texts) out.emplace_back(std::string(t));
        return out;
    }
    RecyclingListView* view_ = nullptr;
};

TEST_F(RecyclingListViewTest, RowsInViewAreDrawnAndHandThemselvesToTheSelectHandler) {
    ASSERT_NE(view_, nullptr);
    std::vector<std::string> selected;
    view_->SetSelectHandler([&](ListItem* row) { selected.push_back(std::any_cast<std::string>(row->data())); });
    view_->SetData(Values({"a", "b", "c", "d", "e", "f", "g", "h"}));
    view_->Refresh();
    const std::vector<std::string> shown = Shown();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_LT(shown.size(), 8u) << "only the rows in view exist";
    EXPECT_EQ(shown[0], "a");
    EXPECT_EQ(shown[2], "c");

    view_->VisibleItems()[1]->Select();
    EXPECT_EQ(selected, (std::vector<std::string>{"b"}));

    // New data of another count: the rows redraw and the stale ones go.
    view_->SetData(Values({"x", "y"}));
    view_->Refresh();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x", "y"}));
    view_->SetData({});
    view_->Refresh();
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace vaskor::test
