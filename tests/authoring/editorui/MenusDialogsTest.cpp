// The editor's dialogs and menus opened through the window manager: the
// map-file dialogs (new, load, save as), the node dialogs (new, alter), the
// radial map menu and the node context menu, over the real managers.

#include <gtest/gtest.h>

#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "authoring/editorui/AlterMapNodeWindow.h"
#include "authoring/editorui/EditorUiFixture.h"
#include "authoring/editorui/LoadMapDataWindow.h"
#include "authoring/editorui/MapMenuPanel.h"
#include "authoring/editorui/MapNodeMenu.h"
#include "authoring/editorui/MapObjectWindows.h"
#include "authoring/editorui/NewMapDataWindow.h"
#include "authoring/editorui/NewMapNodeWindow.h"
#include "authoring/editorui/SaveMapDataWindow.h"
#include "authoring/editorui/UIDrag.h"
#include "engine/ui/Text.h"

namespace vaskor::test {
namespace {

using tools::AlterMapNodeWindow;
using tools::DataManager;
using tools::Events;
using tools::LoadMapDataWindow;
using tools::MapMenuPanel;
using tools::MapNode;
using tools::MapNodeMenu;
using tools::NewMapDataWindow;
using tools::NewMapNodeWindow;
using tools::SaveMapDataWindow;
using tools::UIBase;
using tools::UIEvent;
using engine::ui::Dropdown;
using engine::ui::InputField;

// The number doubles as a position: SetUp builds the type list as a blank at 0 followed by type1
// to type8, so selecting position 8 in an object-type dropdown selects this type. Raising it
// lengthens that list, and the option count of 9 checked in the new-node test has to follow.
constexpr int32_t kObstacle = 8;  // the object type whose rows the tests add

// Fixture for the dialog and menu tests. SetUp fills the obstruction and scene tables and
// registers a json template under the NAME of each window, and the tests then open windows by
// event, set their fields, click their buttons and look at the managers behind them. A closed
// window is moved to another parent rather than destroyed, so a test can keep one pointer to it
// across closing and opening again.
class DialogTest : public EditorUiTest {
protected:
    // The base SetUp has to run first, because AddScene copies the scene it leaves in the
    // DataManager. Templates must be registered before a test sends its open event.
    void SetUp() override {
        EditorUiTest::SetUp();
        DataManager& dm = DataManager::I();
        // Position 0 is the blank choice, which stands for no object, so a list position equals
        // the type number.
        dm.objTypeList = {""};
        for (int t = 1; t <= kObstacle; ++t) dm.objTypeList.push_back("type" + std::to_string(t));
        // The order matters: 50 gets dropdown position 0 and 51 position 1, and the tests select
        // by position.
        AddObstacle(50);
        AddObstacle(51);
        // Forest comes first, so its key "11-Forest" is what the new-file dialog starts with.
        // Desert is at position 1.
        AddScene(11, "Forest");
        AddScene(12, "Desert");

        AddWindow(NewMapDataWindow::NAME, NewMapDataTemplate());
        AddWindow(LoadMapDataWindow::NAME, LoadMapDataTemplate());
        AddWindow(SaveMapDataWindow::NAME, SaveMapDataTemplate());
        AddWindow(NewMapNodeWindow::NAME, NewMapNodeTemplate());
        AddWindow(AlterMapNodeWindow::NAME, AlterMapNodeTemplate());
        AddWindow(tools::NewMapObjectWindow::NAME, MapObjectTemplate(tools::NewMapObjectWindow::NAME,
                                                                     tools::NewMapObjectWindow::kClassName));
        // A null json leaves "menus" out of the template, so the panel keeps its own entries. An
        // empty array would be written into it and give a panel with none.
        AddWindow(MapMenuPanel::NAME, MapMenuTemplate(json()));
        AddWindow(MapNodeMenu::NAME, MapNodeMenuTemplate());

        // The listener captures a copy of the shared pointer, not the fixture, so the list it
        // writes to stays alive for as long as the listener does.
        loads_ = std::make_shared<std::vector<std::string>>();
        tools::EventManager::I().AddListener(Events::Editor_LoadScene, [l = loads_](tools::IEvent* e) {
            if (auto* load = dynamic_cast<tools::LoadEvent*>(e)) l->push_back(load->resName);
        });
    }

    static void AddObstacle(int32_t id) {
        auto row = std::make_shared<tools::tpl_adventure_obstruction>();
        row->tmplId = id;
        row->xId = std::to_string(id);
        auto& t = DataManager::I().obstructions;
        // Read before the pushes, so the index is the position the row is about to take. Keys and
        // values are parallel arrays and must grow together.
        row->xIndex = t.Count();
        t.keys.push_back(row->xId);
        t.values.push_back(row);
    }
    // A scene row like the fixture's scene, with key "<id>-<name>".
    static void AddScene(int32_t id, const std::string& name) {
        // Starts from a copy so the fields not set below keep usable values and the fixture's own
        // scene row stays unchanged. For 12 and "Desert" the key becomes "12-Desert" and the
        // resource "DesertScene", the name a load event is expected to carry.
        auto row = std::make_shared<tools::tpl_scene_config>(*DataManager::I().scene);
        row->tmplId = id;
        row->name = name;
        row->resourceId = name + "Scene";
        row->xId = std::to_string(id) + "-" + name;
        auto& t = DataManager::I().scenes;
        row->xIndex = t.Count();
        t.keys.push_back(row->xId);
        t.values.push_back(row);
    }

    // ---- window templates ----
    static json Button(std::string_view name) { return Node(name, json::array({Comp("Engine.UI.Button")})); }
    static json Input(std::string_view name) { return Node(name, json::array({Comp("Engine.UI.InputField")})); }
    static json Drop(std::string_view name) { return Node(name, json::array({Comp("Engine.UI.Dropdown")})); }
    // References to the root's children of the same names.
    static json Refs(std::initializer_list<const char*> names) {
        // Maps a field name to the child of the same name, so a name listed here needs a matching
        // child in the template that uses it.
        json f = json::object();
        for (const char* n : names) f[n] = Ref(n);
        return f;
    }
    // The control names appear twice, once as references for the window's fields and once as the
    // children they point to. A new control has to be added in both places.
    static json NewMapDataTemplate() {
        return Node(NewMapDataWindow::NAME,
                    json::array({Comp(NewMapDataWindow::kClassName,
                                      Refs({"btnClose", "btnConfirm", "ddScene", "iptFileId", "iptFileName"}))}),
                    json::array({Button("btnClose"), Button("btnConfirm"), Drop("ddScene"), Input("iptFileId"),
                                 Input("iptFileName")}));
    }
    static json LoadMapDataTemplate() {
        return Node(LoadMapDataWindow::NAME,
                    json::array({Comp(LoadMapDataWindow::kClassName,
                                      Refs({"btnClose", "btnConfirm", "ddScene", "btnSelectFile", "iptFileName"}))}),
                    json::array({Button("btnClose"), Button("btnConfirm"), Drop("ddScene"), Button("btnSelectFile"),
                                 Input("iptFileName")}));
    }
    static json SaveMapDataTemplate() {
        return Node(SaveMapDataWindow::NAME,
                    json::array({Comp(SaveMapDataWindow::kClassName, Refs({"iptFileName", "btnConfirm", "btnClose"}))}),
                    json::array({Input("iptFileName"), Button("btnConfirm"), Button("btnClose")}));
    }
    // The new and alter dialogs have the same eight controls, so they differ here just in the
    // window name and the component type.
    static json NodeDialogTemplate(std::string_view name, std::string_view type) {
        return Node(name,
                    json::array({Comp(type, Refs({"iptNodeId", "iptNodeName", "ddNodeType", "ddTriggerType",
                                                  "ddObjectType", "ddObjectId", "btnClose", "btnConfirm"}))}),
                    json::array({Input("iptNodeId"), Input("iptNodeName"), Drop("ddNodeType"), Drop("ddTriggerType"),
                                 Drop("ddObjectType"), Drop("ddObjectId"), Button("btnClose"), Button("btnConfirm")}));
    }
    static json NewMapNodeTemplate() { return NodeDialogTemplate(NewMapNodeWindow::NAME, NewMapNodeWindow::kClassName); }
    static json AlterMapNodeTemplate() {
        return NodeDialogTemplate(AlterMapNodeWindow::NAME, AlterMapNodeWindow::kClassName);
    }
    // Has the controls of the node dialogs without the two object dropdowns.
    static json MapObjectTemplate(std::string_view name, std::string_view type) {
        return Node(name,
                    json::array({Comp(type, Refs({"iptNodeId", "iptNodeName", "ddNodeType", "ddTriggerType", "btnClose",
                                                  "btnConfirm"}))}),
                    json::array({Input("iptNodeId"), Input("iptNodeName"), Drop("ddNodeType"), Drop("ddTriggerType"),
                                 Button("btnClose"), Button("btnConfirm")}));
    }
    // `menus`: the texts, or null for the panel's own.
    static json MapMenuTemplate(const json& menus) {
        // "Item" is the pattern that gets copied and "Items" the parent the copies go under.
        // Keeping them apart lets a test count the children of "Items" without counting the
        // pattern.
        json fields = {{"goMapMenuItem", Ref("Item")}, {"tfMenuItemRoot", Ref("Items")}};
        if (!menus.is_null()) fields["menus"] = menus;
        json item = Node("Item",
                         json::array({Comp(tools::MapMenuItem::kClassName, {{"btnMenu", Ref("btnMenu")},
                                                                            {"txtName", Ref("txtName")}})}),
                         json::array({Button("btnMenu"), Node("txtName", json::array({Comp("Engine.UI.Text")}))}));
        // The pattern is inactive so that it does not show up as an entry itself. The radial menu
        // test checks that the copies made from it are active.
        item["active"] = false;
        return Node(MapMenuPanel::NAME, json::array({Comp(MapMenuPanel::kClassName, fields)}),
                    json::array({item, Node("Items")}));
    }
    // "Handle" is not among the references: the drag test finds it by its path and sends pointer
    // events straight to its UIDrag.
    static json MapNodeMenuTemplate() {
        return Node(MapNodeMenu::NAME,
                    json::array({Comp(MapNodeMenu::kClassName, Refs({"btnDelNode", "btnConfirm", "btnDelObject",
                                                                     "btnAlter", "btnRotate", "btnAlterTrigger"}))}),
                    json::array({Button("btnDelNode"), Button("btnConfirm"), Button("btnDelObject"), Button("btnAlter"),
                                 Button("btnRotate"), Button("btnAlterTrigger"),
                                 Node("Handle", json::array({Comp(tools::UIDrag::kClassName, {{"target", Ref("")}})}))}));
    }

    template <class W>
    static W* Win() {
        // Gives null both when no window is registered under the name and when the registered one
        // is of another type, so callers assert on the result before using it.
        return dynamic_cast<W*>(Ui().Get(W::NAME));
    }
    // Opens the window of W with `obj` and answers it.
    template <class W>
    static W* OpenWindow(std::any obj = {}) {
        // An empty `obj` opens the window without a subject. Opening a name that is already
        // registered reuses its window, which is why tests go on using the first pointer they got.
        Open(UIEvent(std::string(W::NAME), std::move(obj)));
        return Win<W>();
    }
    // Being shown or hidden is judged by the parent, not by the active flag. A null window is
    // neither, so Hidden is not simply the opposite of Shown.
    static bool Shown(const UIBase* w) { return w && w->transform()->parent() == Ui().uiRoot.get(); }
    static bool Hidden(const UIBase* w) { return w && w->transform()->parent() == Ui().uiHide.get(); }
    static std::vector<std::string> Options(const Dropdown* dd) {
        std::vector<std::string> out;
        for (const auto& o : dd->options()) out.push_back(o.text);
        return out;
    }
    // The defaults give a node of cell type 1 with no trigger and no object. In a fresh map the
    // first node gets id 1, the second id 2. The cell is dereferenced, so row and column must lie
    // inside the grid.
    MapNode* NodeOn(int row, int col, int32_t cell = 1, int32_t trigger = 0, int32_t objType = 0, int32_t objId = 0) {
        return Nodes().CreateMapNode("n", cell, trigger, objType, objId, *Grid().GetGrid(row, col));
    }

    std::shared_ptr<std::vector<std::string>> loads_;
};

// ---- map-file dialogs ----

TEST_F(DialogTest, NewMapFileStartsAtIndexOneWithTheFirstSceneAndRefusesLettersAndEmptyNames) {
    auto* w = OpenWindow<NewMapDataWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Options(w->ddScene.get()), (std::vector<std::string>{"11-Forest", "12-Desert"}));
    EXPECT_EQ(w->ddScene->value(), 0);
    EXPECT_EQ(w->fileId, 1);
    EXPECT_EQ(w->iptFileId->text(), "1");
    // The suggested file name is the key of the selected scene, here the one at position 0.
    EXPECT_EQ(w->fileName, "11-Forest");
    EXPECT_EQ(w->iptFileName->text(), "11-Forest");

    // Kept to show that a refused confirm does not put a new file in place of the current one.
    auto* before = DataManager::I().curSceneNodeFile.get();
    // The text is refused as a whole rather than read up to the first letter: the id becomes 0,
    // not 12. Confirm then treats 0 as no id and puts the focus on the id field.
    w->iptFileId->set_text("12x");
    EXPECT_EQ(w->fileId, 0);
    EXPECT_EQ(w->iptFileId->text(), "") << "letters empty the field";
    ClickOn(w->btnConfirm.get());
    EXPECT_TRUE(w->iptFileId->isFocused());
    EXPECT_TRUE(Shown(w));
    EXPECT_TRUE(loads_->empty());
    EXPECT_EQ(DataManager::I().curSceneNodeFile.get(), before);

    // Blanks around a number are accepted. With a valid id in place, the next refusal can come
    // from the empty name alone.
    w->iptFileId->set_text(" 3 ");
    EXPECT_EQ(w->fileId, 3);
    w->iptFileName->set_text("");
    ClickOn(w->btnConfirm.get());
    EXPECT_TRUE(w->iptFileName->isFocused());
    EXPECT_TRUE(Shown(w));
    EXPECT_TRUE(loads_->empty());

    // Closed and opened again, it starts over.
    ClickOn(w->btnClose.get());
    EXPECT_TRUE(Hidden(w));
    // The id was left at 3 and the name empty, so finding 1 and "11-Forest" again shows that
    // opening resets the fields of the reused window.
    OpenWindow<NewMapDataWindow>();
    EXPECT_EQ(Win<NewMapDataWindow>(), w);
    EXPECT_EQ(w->fileId, 1);
    EXPECT_EQ(w->fileName, "11-Forest");
}

// Follows one confirm through to its results: the id and name are joined as "7-abc", the chosen
// position selects the scene row, and that row becomes the current scene and supplies the resource
// to load.
TEST_F(DialogTest, NewMapFileSevenAbcBecomesCurrentAndLoadsItsScene) {
    auto* w = OpenWindow<NewMapDataWindow>();
    ASSERT_NE(w, nullptr);
    // Position 1 is "12-Desert", so the file must carry scene id 12. Leaving the default at 0
    // could not show that the choice is used.
    w->ddScene->set_value(1);
    w->iptFileId->set_text("7");
    w->iptFileName->set_text("abc");
    ClickOn(w->btnConfirm.get());
    const auto& file = DataManager::I().curSceneNodeFile;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "7-abc");
    EXPECT_EQ(file->tmplId, 7);
    EXPECT_EQ(file->sceneConfigId, 12);
    EXPECT_EQ(DataManager::I().scene->tmplId, 12);
    EXPECT_EQ(*loads_, (std::vector<std::string>{"DesertScene"}));
    EXPECT_TRUE(Hidden(w));

    // Without a scene table no file is made and the dialog stays open.
    DataManager::I().scenes = {};
    OpenWindow<NewMapDataWindow>();
    // With no scene rows there is no key to suggest as a name. A name is typed so that confirm
    // gets past the empty-name check and reaches the scene lookup, which logs the missing
    // position.
    EXPECT_EQ(w->fileName, "");
    w->iptFileName->set_text("lone");
    ClickOn(w->btnConfirm.get());
    EXPECT_TRUE(console_->Contains("NewNodeData: no scene at position 0"));
    EXPECT_EQ(DataManager::I().curSceneNodeFile, file);
    // The single entry is the load from the first confirm; the failed one adds none.
    EXPECT_EQ(loads_->size(), 1u);
    EXPECT_TRUE(Shown(w));
}

// A path with no file behind it is typed and confirmed. The failed read must leave the current
// file in place, request no scene load and keep the dialog open so another path can be entered.
TEST_F(DialogTest, LoadingAFileThatCannotBeReadChangesNothing) {
    auto* w = OpenWindow<LoadMapDataWindow>();
    ASSERT_NE(w, nullptr);
    Frame();  // binds before its first frame
    EXPECT_EQ(Options(w->ddScene.get()), (std::vector<std::string>{"11-Forest", "12-Desert"}));
    EXPECT_EQ(w->iptFileName->text(), "");

    // Copying the shared pointer keeps the old file alive, so the later comparison is between two
    // live objects.
    auto before = DataManager::I().curSceneNodeFile;
    w->iptFileName->set_text((dir_.path() / "missing.json").string());
    // The path is taken over as the text changes, before confirm is clicked.
    EXPECT_EQ(w->nodefilePath, (dir_.path() / "missing.json").string());
    ClickOn(w->btnSelectFile.get());
    ClickOn(w->btnConfirm.get());
    EXPECT_EQ(DataManager::I().curSceneNodeFile, before);
    EXPECT_TRUE(loads_->empty());
    EXPECT_TRUE(Shown(w));
    ClickOn(w->btnClose.get());
    EXPECT_TRUE(Hidden(w));
}

// An empty name is caught in two places, on confirm and on the edit that empties the field, and
// both answer by focusing the field. The steps are ordered so that each one is seen by itself.
TEST_F(DialogTest, SaveAsRefusesAnEmptyNameAndRenamesTheCurrentFile) {
    auto* w = OpenWindow<SaveMapDataWindow>();
    ASSERT_NE(w, nullptr);
    Frame();
    // A copy of the text, so that it still holds the old name whatever happens to the file.
    const std::string old = DataManager::I().curSceneNodeFile->fileName;

    ClickOn(w->btnConfirm.get());  // nothing typed yet
    EXPECT_TRUE(w->iptFileName->isFocused());
    EXPECT_EQ(DataManager::I().curSceneNodeFile->fileName, old);
    EXPECT_TRUE(Shown(w));

    // Clears the focus left by the refused confirm. Without this the focus check after the
    // emptying edit would pass even if that edit did nothing.
    w->iptFileName->DeactivateInputField();
    w->iptFileName->set_text("x");
    EXPECT_FALSE(w->iptFileName->isFocused());
    w->iptFileName->set_text("");  // an edit that empties it
    EXPECT_TRUE(w->iptFileName->isFocused());

    // The typed text becomes the whole file name; unlike in the new-file dialog, no id is put in
    // front of it.
    w->iptFileName->set_text("1-renamed");
    ClickOn(w->btnConfirm.get());
    EXPECT_EQ(DataManager::I().curSceneNodeFile->fileName, "1-renamed");
    EXPECT_TRUE(Hidden(w));
}

// ---- node dialogs ----

TEST_F(DialogTest, NewNodeDialogCreatesTheChosenNodeOnItsCell) {
    // Opened without a cell it creates nothing.
    auto* w = OpenWindow<NewMapNodeWindow>();
    ASSERT_NE(w, nullptr);
    // Confirming without a cell logs a message and leaves the dialog open instead of creating a
    // node somewhere by default.
    ClickOn(w->btnConfirm.get());
    EXPECT_TRUE(Nodes().nodes.empty());
    EXPECT_TRUE(Shown(w));
    EXPECT_TRUE(console_->Contains("no map cell to create the node on"));

    NodeOn(0, 0);  // the next id is 2
    MapGrid* cell = Grid().GetGrid(2, 3);
    // The same window is filled again, now with a cell, so `w` stays valid and its fields show the
    // next free id and the name built from it.
    OpenWindow<NewMapNodeWindow>(std::any(cell));
    EXPECT_EQ(w->grid.get(), cell);
    EXPECT_EQ(w->nodeId, 2);
    EXPECT_EQ(w->iptNodeId->text(), "2");
    EXPECT_EQ(w->iptNodeName->text(), "Node-2");
    // Cell types have no blank choice, so position 0 is type 1. The trigger list does start with a
    // blank, which makes position 1 trigger 7 and position 2 trigger 8.
    EXPECT_EQ(Options(w->ddNodeType.get()), (std::vector<std::string>{"cell1", "cell2", "cell3"}));
    EXPECT_EQ(Options(w->ddTriggerType.get()), (std::vector<std::string>{"", "trigger7", "trigger8"}));
    EXPECT_EQ(w->ddObjectType->options().size(), 9u);
    EXPECT_EQ(w->ddObjectType->value(), 0);
    // The blank object type has no rows, so there is nothing to choose from until a type is
    // selected.
    EXPECT_TRUE(w->ddObjectId->options().empty());

    w->iptNodeName->set_text("");
    EXPECT_EQ(w->iptNodeName->text(), "Node-2") << "an empty name is put back";
    EXPECT_TRUE(w->iptNodeName->isFocused());
    w->iptNodeName->set_text("Gate");
    w->ddNodeType->set_value(1);
    w->ddTriggerType->set_value(2);
    // The type must be set before the object, because choosing a type is what fills the object
    // dropdown with that type's rows.
    w->ddObjectType->set_value(kObstacle);
    EXPECT_EQ(Options(w->ddObjectId.get()), (std::vector<std::string>{"50", "51"}));
    w->ddObjectId->set_value(1);
    ClickOn(w->btnConfirm.get());

    MapNode* node = Nodes().GetNode(2);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->data.name, "Gate");
    // Position 1 in the list without a blank is cell type 2. Below, trigger position 2 gives 8 and
    // object position 1 gives 51.
    EXPECT_EQ(node->data.gridType, 2);
    EXPECT_EQ(node->data.triggerId, 8);
    EXPECT_EQ(node->data.objectType, kObstacle);
    EXPECT_EQ(node->data.objectId, 51);
    EXPECT_EQ(node->baseGrid.get(), cell);
    EXPECT_TRUE(Hidden(w));
}

// Checks that the dialog starts from the node's own values and that confirm applies the changes in
// an order that works. The object has to be set after the shape, since the area around it depends
// on the cells the node covers.
TEST_F(DialogTest, AlterDialogShowsTheNodeAndAppliesNameShapeTriggerThenObject) {
    MapNode* node = NodeOn(4, 4, 3, 7, kObstacle, 50);
    // The ring an object gets around the single-cell shape.
    const size_t singleRing = NodeOn(6, 4, 1, 0, kObstacle, 51)->ToData().objArea.size();
    // Guards the last size check: if both shapes had rings of equal size, it would pass even when
    // the object was placed before the reshape.
    ASSERT_NE(node->ToData().objArea.size(), singleRing);

    auto* w = OpenWindow<AlterMapNodeWindow>(std::any(node));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->iptNodeId->text(), "1");
    EXPECT_EQ(w->iptNodeName->text(), "n");
    // Type 3 is shown at position 2 and trigger 7 at position 1, after the blank.
    EXPECT_EQ(w->ddNodeType->value(), 2);
    EXPECT_EQ(w->ddTriggerType->value(), 1);
    EXPECT_EQ(w->ddObjectType->value(), kObstacle);
    EXPECT_EQ(Options(w->ddObjectId.get()), (std::vector<std::string>{"50", "51"}));
    EXPECT_EQ(w->ddObjectId->value(), 0);

    // An empty name is refused and the scene object's name put back.
    w->iptNodeName->set_text("");
    EXPECT_EQ(w->iptNodeName->text(), "n");
    w->iptNodeName->set_text("Renamed");
    // The name reaches the node as soon as the field changes, without waiting for confirm.
    EXPECT_EQ(node->gameObject()->name(), "Renamed");
    EXPECT_EQ(node->data.name, "Renamed") << "the record keeps the name";

    w->ddNodeType->set_value(0);
    w->ddTriggerType->set_value(2);
    w->ddObjectId->set_value(1);
    // Everything is applied by the time the dialog closes itself.
    struct Seen {
        int32_t gridType = 0, triggerId = 0, objectId = 0;
        size_t shape = 0;
    };
    // Shared with the listener, which may outlive this test's local variables.
    auto seen = std::make_shared<std::vector<Seen>>();
    tools::EventManager::I().AddListener(Events::UI_CLOSE, [seen, node](tools::IEvent*) {
        // Copies the node's state at the moment of the close event. Looking after the click could
        // not tell whether a change came before or after the dialog closed.
        seen->push_back({node->data.gridType, node->data.triggerId, node->data.objectId, node->grids.size()});
    });
    ClickOn(w->btnConfirm.get());
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].gridType, 1);
    EXPECT_EQ((*seen)[0].shape, 1u);
    EXPECT_EQ((*seen)[0].triggerId, 8);
    EXPECT_EQ((*seen)[0].objectId, 51);
    // The trigger component has to change along with the record checked above.
    EXPECT_EQ(node->trigger()->triggerId, 8);
    // The object came after the reshape: its ring fits the single cell.
    EXPECT_EQ(node->ToData().objArea.size(), singleRing);
    EXPECT_TRUE(Hidden(w));
}

// The window object is reused, so opening it again must not attach its handlers a second time. The
// dialog goes from one node to another and a single click is then counted.
TEST_F(DialogTest, AReopenedAlterDialogConfirmsOncePerClick) {
    // The node manager opens it without a node: confirm then only closes.
    tools::EventManager::I().Dispatch(Events::MENU_ALTER_MAP_NODE);
    // The node manager opened the window in answer to the event, so it is looked up here instead
    // of being returned by OpenWindow.
    auto* w = Win<AlterMapNodeWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->node.get(), nullptr);
    ClickOn(w->btnConfirm.get());
    EXPECT_TRUE(Hidden(w));

    MapNode* a = NodeOn(2, 2);
    MapNode* b = NodeOn(5, 5, 1, 0, kObstacle, 50);
    OpenWindow<AlterMapNodeWindow>(std::any(a));
    // Closed without confirming, so the next open has to replace `a` with `b` as the node being
    // edited.
    Close(std::string(AlterMapNodeWindow::NAME));
    OpenWindow<AlterMapNodeWindow>(std::any(b));
    EXPECT_EQ(Win<AlterMapNodeWindow>(), w);
    EXPECT_EQ(w->node.get(), b);
    EXPECT_EQ(w->ddObjectType->value(), kObstacle);
    EXPECT_EQ(Options(w->ddObjectId.get()), (std::vector<std::string>{"50", "51"}));

    // Counting starts here, so the earlier closes are left out. One click must add one close; a
    // handler attached twice would add two.
    auto closes = Count(Events::UI_CLOSE);
    w->ddObjectType->set_value(0);  // bound once: one refill
    EXPECT_TRUE(w->ddObjectId->options().empty());
    ClickOn(w->btnConfirm.get());
    EXPECT_EQ(*closes, 1);
    // The blank type removes the object: the record goes back to 0 and the node has no object
    // left.
    EXPECT_EQ(b->data.objectType, 0);
    EXPECT_EQ(b->object(), nullptr);
    EXPECT_EQ(a->data.objectType, 0);

    // Opened without a node it keeps what it showed.
    OpenWindow<AlterMapNodeWindow>(std::any(7));
    EXPECT_EQ(w->node.get(), b);
    EXPECT_EQ(w->iptNodeId->text(), std::to_string(b->data.tmplId));
}

// ---- the radial menu ----

TEST_F(DialogTest, RadialMenuLaysSixEntriesOnItsArcAndDispatchesEntriesTwoToFive) {
    auto* w = OpenWindow<MapMenuPanel>();
    ASSERT_NE(w, nullptr);
    Frames(2);  // the panel lays out, then its entries bind
    ASSERT_EQ(w->items.size(), 6u);
    // 40 degrees apart from -90: sin for x, cos for y, 140 from the centre.
    const engine::Vector3 expected[] = {{-140, 0, 0},           {-107.246f, 89.990f, 0}, {-24.311f, 137.873f, 0},
                                        {70.0f, 121.244f, 0},   {131.557f, 47.883f, 0},  {131.557f, -47.883f, 0}};
    // Entry 3 lies at -90 + 3 * 40 = 30 degrees, so x is 140 * sin 30 = 70 and y is 140 * cos 30 =
    // 121.244. Entry 5, at 110 degrees, falls below the centre with y = -47.883.
    for (int i = 0; i < 6; ++i) {
        tools::MapMenuItem* item = w->items[static_cast<size_t>(i)].get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gameObject()->name(), std::to_string(i));
        EXPECT_TRUE(item->gameObject()->activeSelf());
        EXPECT_EQ(item->transform()->parent(), w->transform()->Find("Items"));
        // The expected values are rounded to three decimals, hence the tolerance.
        EXPECT_TRUE(NearVec(item->transform()->localPosition(), expected[i], 1e-3f)) << i;
        EXPECT_EQ(item->transform()->localScale(), (Vector3{0.8f, 0.8f, 0.8f}));
        EXPECT_EQ(item->data.index, i);
        EXPECT_EQ(item->txtName->text(), w->menus[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(w->menus[0], "新增路点");

    // In entry order from entry 2 on, so position k here belongs to entry k + 2.
    const Events requests[] = {Events::MENU_ALTER_MAP_NODE, Events::MENU_NEW_MAP_OBJECT, Events::MENU_ALTER_MAP_OBJECT,
                               Events::MENU_DEL_MAP_OBJECT};
    std::vector<std::shared_ptr<int>> counts;
    for (Events e : requests) counts.push_back(Count(e));
    // The node manager answers MENU_ALTER_MAP_NODE with the alter dialog.
    for (int i = 0; i < 6; ++i) {
        // A click closes the panel, so it is opened again for the next entry.
        OpenWindow<MapMenuPanel>();
        ClickOn(w->items[static_cast<size_t>(i)]->btnMenu.get());
        EXPECT_TRUE(Hidden(w)) << i;
        // The counters add up over the loop. After entry 3 the first two stand at 1 and the others
        // at 0; entries 0 and 1 leave all four at 0, and a repeated or misplaced dispatch would
        // break the pattern.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(*counts[static_cast<size_t>(k)], i >= k + 2 ? 1 : 0) << i << " " << k;
    }
    EXPECT_EQ(w->items.size(), 6u) << "re-opening lays nothing out again";
}

// The template registered in SetUp is replaced under the same name by one with an empty entry
// list, so the panel must cope with nothing to lay out and leave "Items" without children.
TEST_F(DialogTest, RadialMenuWithoutEntriesMakesNoItems) {
    AddWindow(MapMenuPanel::NAME, MapMenuTemplate(json::array()));
    auto* w = OpenWindow<MapMenuPanel>();
    ASSERT_NE(w, nullptr);
    Frames(2);
    EXPECT_TRUE(w->items.empty());
    EXPECT_EQ(w->transform()->Find("Items")->childCount(), 0);
}

// ---- the node context menu ----

TEST_F(DialogTest, NodeMenuRotatesDeletesTheObjectAltersAndEditsTheTrigger) {
    MapNode* node = NodeOn(3, 3, 1, 0, kObstacle, 50);
    MapGrid* cell = Grid().GetGrid(3, 3);
    auto* w = OpenWindow<MapNodeMenu>(std::any(cell));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->grid.get(), cell);
    // The menu was given just the cell and takes the node from it.
    EXPECT_EQ(w->node.get(), node);

    ClickOn(w->btnRotate.get());
    // One click turns the node by 10, starting from 0.
    EXPECT_EQ(node->data.forward, 10);
    ClickOn(w->btnDelObject.get());
    EXPECT_EQ(node->object(), nullptr);
    EXPECT_EQ(node->data.objectType, 0);

    // Without a trigger the trigger edit stays where it is.
    ClickOn(w->btnAlterTrigger.get());
    EXPECT_EQ(Cams()->modeState, ModeState::eNormal);
    EXPECT_EQ(Nodes().curNode.get(), nullptr);
    EXPECT_TRUE(Shown(w));

    ClickOn(w->btnAlter.get());
    auto* alter = Win<AlterMapNodeWindow>();
    ASSERT_NE(alter, nullptr);
    EXPECT_EQ(alter->node.get(), node);

    // Supplies what the earlier click lacked. The same button now makes this the current node,
    // switches the camera to trigger mode and closes the menu.
    node->SetTrigger(7);
    ClickOn(w->btnAlterTrigger.get());
    EXPECT_EQ(Cams()->modeState, ModeState::eTrigger);
    EXPECT_EQ(Nodes().curNode.get(), node);
    EXPECT_TRUE(Hidden(w));

    // Any other object keeps the cell and the node.
    OpenWindow<MapNodeMenu>(std::any(node));
    EXPECT_EQ(w->node.get(), node);
    ClickOn(w->btnConfirm.get());
    EXPECT_TRUE(Hidden(w));
}

// Deleting has to clear three links: the manager's entry, the cell's reference and the menu's own.
// The menu is kept for reuse, so a node left in it would still be reachable from its buttons.
TEST_F(DialogTest, NodeMenuDeletesItsNodeAndForgetsIt) {
    MapNode* node = NodeOn(3, 3);
    MapGrid* cell = Grid().GetGrid(3, 3);
    auto* w = OpenWindow<MapNodeMenu>(std::any(cell));
    ASSERT_NE(w, nullptr);
    ClickOn(w->btnDelNode.get());
    EXPECT_EQ(Nodes().GetNode(1), nullptr);
    EXPECT_EQ(cell->node.get(), nullptr);
    EXPECT_TRUE(Hidden(w));
    EXPECT_EQ(w->node.get(), nullptr);

    // The deleted node is out of the other buttons' reach.
    OpenWindow<MapNodeMenu>();
    // The menu was opened without an object, so it still has the cleared node from the deletion
    // and these clicks find nothing to work on.
    ClickOn(w->btnRotate.get());
    ClickOn(w->btnAlter.get());
    EXPECT_EQ(node->data.forward, 0);
    EXPECT_EQ(Win<AlterMapNodeWindow>(), nullptr);

    // A cell without a node gives a menu whose node buttons do nothing.
    OpenWindow<MapNodeMenu>(std::any(Grid().GetGrid(1, 1)));
    // A new cell replaces the old one even when it holds no node.
    EXPECT_EQ(w->grid.get(), Grid().GetGrid(1, 1));
    ClickOn(w->btnDelObject.get());
    ClickOn(w->btnAlterTrigger.get());
    ClickOn(w->btnDelNode.get());
    EXPECT_TRUE(Hidden(w));
}

// A drag on the menu's handle moves two things: the node goes to the cell under the pointer, and
// the menu follows the pointer in UI coordinates.
TEST_F(DialogTest, DraggingTheNodeMenuCarriesTheNodeOntoTheCellUnderThePointer) {
    MapNode* node = NodeOn(3, 3);
    MapGrid* from = Grid().GetGrid(3, 3);
    auto* w = OpenWindow<MapNodeMenu>(std::any(from));
    ASSERT_NE(w, nullptr);
    auto* drag = At<tools::UIDrag>(w->gameObject(), "Handle");
    ASSERT_NE(drag, nullptr);

    MapGrid* to = Grid().GetGrid(6, 5);
    // Projecting the target cell to the screen gives a pointer position that lies over it.
    const Vector3 screen = ScreenOf(to);
    engine::ui::PointerEventData e;
    e.position = {screen.x, screen.y};
    // The begin event alone must do the move; no drag or end event follows.
    drag->OnBeginDrag(e);
    EXPECT_EQ(node->baseGrid.get(), to);
    EXPECT_EQ(to->node.get(), node);
    EXPECT_EQ(from->node.get(), nullptr);
    // The record stores the row as y and the column as x, so cell (6, 5) gives y 6 and x 5.
    EXPECT_EQ(node->data.y, 6);
    EXPECT_EQ(node->data.x, 5);
    EXPECT_TRUE(NearVec(node->transform()->localPosition(), tools::MapGridManager::GetPosByRowCol(6, 5), 1e-3f));
    const Vector3 ui = Cams()->ScreePos2UguiPos(screen);
    EXPECT_EQ(w->rect->anchoredPosition(), (engine::Vector2{ui.x, ui.y}));
}

// The object dialogs only close.
TEST_F(DialogTest, ObjectDialogCloses) {
    auto* w = OpenWindow<tools::NewMapObjectWindow>();
    ASSERT_NE(w, nullptr);
    Frame();
    // Confirm is clicked first, since once the window is hidden there would be nothing to tell the
    // two buttons apart.
    ClickOn(w->btnConfirm.get());
    EXPECT_TRUE(Shown(w));
    ClickOn(w->btnClose.get());
    EXPECT_TRUE(Hidden(w));
}

}  // namespace
}  // namespace vaskor::test
