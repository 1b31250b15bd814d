// The editor's window frame: windows opened, re-opened, hidden and forgotten
// by name; templates that cannot open; the drag forwarder moving a node
// from the first drag event; the folding side bar.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/EditorUiFixture.h"
#include "authoring/editorui/UIDrag.h"
#include "authoring/editorui/UIRecover.h"

namespace vaskor::test {
namespace {

using tools::DragWindow;
using tools::MapNode;
using tools::RecoverDirection;
using tools::UIBase;
using tools::UIEvent;
using tools::UIRecover;

// Fixture for the window manager itself, using one small window: a DragWindow with a drag handle
// as its child. Tests open and close it by name and check its parent, its place in the panel list
// and the node it is bound to.
class UIFrameTest : public EditorUiTest {
protected:
    void SetUp() override {
        EditorUiTest::SetUp();
        AddWindow("DragWindow", Node("DragWindow", json::array({Comp(DragWindow::kClassName)}),
                                     json::array({Node("Handle", json::array({Comp(tools::UIDrag::kClassName,
                                                                                   {{"target", Ref("")}})}))})));
    }
    MapNode* NodeOn(int row, int col) {
        return Nodes().CreateMapNode("n", 1, 0, 0, 0, *Grid().GetGrid(row, col));
    }
    // Looks the window up anew, so it gives null once the manager has forgotten it.
    static DragWindow* Drag() { return dynamic_cast<DragWindow*>(Ui().Get("DragWindow")); }
    static engine::Transform* ParentOf(const UIBase* w) { return w->transform()->parent(); }
};

// A close hides the window but keeps it registered, and the next open by that name must bring the
// same object back with the new node and position, not add a second panel.
TEST_F(UIFrameTest, OpeningARegisteredWindowAgainMovesAndRebindsTheSameWindow) {
    MapNode* a = NodeOn(2, 2);
    MapNode* b = NodeOn(5, 5);
    Open(UIEvent("DragWindow", {10, 20, 0}, std::any(a)));
    DragWindow* w = Drag();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ParentOf(w), Ui().uiRoot.get());
    EXPECT_EQ(w->node.get(), a);
    EXPECT_EQ(w->rect->anchoredPosition(), (engine::Vector2{10, 20}));
    EXPECT_EQ(w->transform()->localScale(), (engine::Vector3{1, 1, 1}));

    Close("DragWindow");
    EXPECT_EQ(ParentOf(w), Ui().uiHide.get()) << "hidden, still registered";
    EXPECT_EQ(Drag(), w);

    Open(UIEvent("DragWindow", {30, 40, 0}, std::any(b)));
    EXPECT_EQ(Drag(), w);
    EXPECT_EQ(ParentOf(w), Ui().uiRoot.get());
    EXPECT_EQ(w->node.get(), b);
    EXPECT_EQ(w->rect->anchoredPosition(), (engine::Vector2{30, 40}));
    EXPECT_EQ(Ui().panels.size(), 1u);

    // An object that is no node leaves the window without one.
    Open(UIEvent("DragWindow", std::any(7)));
    EXPECT_EQ(w->node.get(), nullptr);
}

// CloseAll works in two stages: the windows are forgotten and disposed at once, but the objects go
// away with the next frame. That is why the old window can still be read before Frame and is gone
// after it.
TEST_F(UIFrameTest, CloseAllDestroysTheWindowsItForgetsAndTheNextOpenMakesANewOne) {
    Open(UIEvent("DragWindow", std::any(NodeOn(2, 2))));
    // A Ref turns false when its object is destroyed, which a raw pointer could not show.
    engine::Ref<DragWindow> old(Drag());
    ASSERT_TRUE(old);
    CloseAll();
    EXPECT_TRUE(Ui().panels.empty());
    EXPECT_EQ(old->node.get(), nullptr) << "disposed";
    Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(Ui().uiHide->childCount(), 0);

    Open(UIEvent("DragWindow"));
    ASSERT_NE(Drag(), nullptr);
    EXPECT_EQ(ParentOf(Drag()), Ui().uiRoot.get());
    // Closing names that are not registered does nothing.
    Close("Nothing");
    CloseAll();
    CloseAll();
    EXPECT_TRUE(Ui().panels.empty());
}

// Two failures with different traces: an unknown name creates nothing, while a template without a
// window component is copied under the root, logged and left unregistered.
TEST_F(UIFrameTest, WindowsWithoutTemplateOrWithoutWindowComponentAreNotRegistered) {
    const int before = Ui().uiRoot->childCount();
    Open(UIEvent("NoSuchWindow"));
    EXPECT_EQ(Ui().uiRoot->childCount(), before);
    EXPECT_EQ(Ui().Get("NoSuchWindow"), nullptr);

    AddWindow("Plain", Node("Plain"));
    Open(UIEvent("Plain"));
    EXPECT_TRUE(console_->Contains("UI未挂载脚本,或者所挂载脚本未继承UIBase, Plain"));
    EXPECT_EQ(Ui().Get("Plain"), nullptr);
    EXPECT_EQ(Ui().uiRoot->childCount(), before + 1) << "the copy stays where it was made";
}

TEST_F(UIFrameTest, ADragMovesTheNodeFromItsFirstEventOnward) {
    MapNode* node = NodeOn(2, 2);
    Open(UIEvent("DragWindow", std::any(node)));
    auto* drag = At<tools::UIDrag>(Drag()->gameObject(), "Handle");
    ASSERT_NE(drag, nullptr);
    ASSERT_EQ(drag->target.get(), Drag());

    // Row and column pairs that differ from the start (2, 2) and from one another, so an event
    // that failed to move the node would show.
    const std::vector<std::pair<int, int>> path = {{5, 5}, {6, 4}, {3, 7}};
    for (size_t i = 0; i < path.size(); ++i) {
        tools::MapGrid* cell = Grid().GetGrid(path[i].first, path[i].second);
        engine::ui::PointerEventData e;
        const Vector3 screen = ScreenOf(cell);
        e.position = {screen.x, screen.y};
        // One event of each kind, in the order a real drag sends them.
        if (i == 0) drag->OnBeginDrag(e);
        else if (i == 1) drag->OnDrag(e);
        else drag->OnEndDrag(e);
        EXPECT_EQ(node->baseGrid.get(), cell) << "event " << i;
        const Vector3 ui = Cams()->ScreePos2UguiPos(screen);
        EXPECT_EQ(Drag()->rect->anchoredPosition(), (engine::Vector2{ui.x, ui.y})) << "event " << i;
    }
}

// A 200 x 100 bar with its arrow button (scale (1, 2, 1)) at (50, 60).
class UIRecoverTest : public EditorUiTest {
protected:
    // Builds a bar folding in the given direction. It starts at (50, 60), so the x and y results
    // cannot be confused.
    UIRecover* Bar(int direction) {
        engine::GameObject* go = Make(Node("Bar", json::array({Comp(UIRecover::kClassName, {{"direction", direction}})}),
                                           json::array({Node("btnRecover", json::array({Comp("Engine.UI.Button")}))}),
                                           {200, 100}));
        go->transform()->SetLocalPosition({50, 60, 0});
        auto* bar = go->GetComponent<UIRecover>();
        bar->btnRecover->transform()->SetLocalScale({1, 2, 1});
        // The button was rescaled after the bar was made, so the bar's own `scale` is set to
        // match. Unequal x and y values show which axis the arrow is mirrored on.
        bar->scale = {1, 2, 1};
        return bar;
    }
};

// With a size of 200 by 100, folding left gives x = 50 - 200 = -150 and folding up gives y = 60 +
// 100 = 160. Unfolding must return to (50, 60) and flip the arrow the other way.
TEST_F(UIRecoverTest, FoldingMovesTheBarByItsSizeAndMirrorsTheArrow) {
    struct Case {
        int direction;
        Vector3 folded;
        Vector3 foldedScale, unfoldedScale;
    } cases[] = {
        {1, {-150, 60, 0}, {1, 2, 1}, {-1, 2, 1}},  // left: x - w
        {2, {250, 60, 0}, {-1, 2, 1}, {1, 2, 1}},   // right: x + w
        {3, {50, 160, 0}, {1, 2, 1}, {1, -2, 1}},   // up: y + h
        {4, {50, -40, 0}, {1, -2, 1}, {1, 2, 1}},   // down: y - h
        {9, {50, 60, 0}, {1, 2, 1}, {1, 2, 1}},     // no such direction: nothing changes
    };
    for (const Case& c : cases) {
        UIRecover* bar = Bar(c.direction);
        ClickOn(bar->btnRecover.get());
        // The flag toggles even for direction 9, where neither the bar nor the arrow changes.
        EXPECT_TRUE(bar->isRecover);
        EXPECT_EQ(bar->transform()->localPosition(), c.folded) << c.direction;
        EXPECT_EQ(bar->btnRecover->transform()->localScale(), c.foldedScale) << c.direction;
        ClickOn(bar->btnRecover.get());
        EXPECT_FALSE(bar->isRecover);
        EXPECT_EQ(bar->transform()->localPosition(), (Vector3{50, 60, 0})) << c.direction;
        EXPECT_EQ(bar->btnRecover->transform()->localScale(), c.unfoldedScale) << c.direction;
    }
}

// Hide and Show combine folding with the active flag and must not repeat a step already done. A
// second fold to the left would put the bar at x = -350, so the position checks catch it.
TEST_F(UIRecoverTest, HideFoldsAndDeactivatesShowActivatesAndUnfolds) {
    UIRecover* bar = Bar(1);
    bar->Hide();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_TRUE(bar->isRecover);
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{-150, 60, 0}));
    bar->Hide();  // inactive: nothing
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{-150, 60, 0}));

    bar->Show();
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_FALSE(bar->isRecover);
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{50, 60, 0}));

    // Folded by its button, a hide only deactivates it.
    ClickOn(bar->btnRecover.get());
    bar->Hide();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{-150, 60, 0}));
    // Show unfolds the bar even though its button, not Hide, had folded it.
    bar->Show();
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{50, 60, 0}));
    bar->Show();  // active and unfolded: nothing
    EXPECT_EQ(bar->transform()->localPosition(), (Vector3{50, 60, 0}));
}

}  // namespace
}  // namespace vaskor::test
