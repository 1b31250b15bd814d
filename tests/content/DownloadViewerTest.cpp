/*
 * Checks the download panel against the shared file cache and download centre: which files get a
 * row, what the row says and when it goes. MakeViewer builds the panel from a JSON template and
 * runs one frame so that it starts. The tests then open or close it, change file states by a
 * download or by hand, and read the result back through RowText and LiveRows. Tests that need
 * files call WriteStandardSet and StartContent before they ask for one with File.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "OnDemandFixture.h"
#include "content/DownloadViewer.h"
#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"

namespace {

using namespace vaskor;
using content::DownloadViewer;
using content::VFile;
using State = VFile::State;
using nlohmann::json;

// Components and children are lists (a braced list of one JSON value
// would be that value itself under some compilers, not a list of one).
json Node(const char* name, std::vector<json> comps = {}, std::vector<json> children = {}, bool active = true) {
    // The innermost braces make an object and json::array keeps it inside a list, so a node
    // without comps still ends up with a one-element component list.
    json c = json::array({{{"type", "Engine.RectTransform"}}});
    for (auto& x : comps) c.push_back(x);
    return {{"name", name}, {"active", active}, {"components", c}, {"children", children}};
}
json Comp(const char* type) { return {{"type", type}}; }

// The panel as its template lays it out: an open button beside the window,
// which holds the close button, the (inactive) row template, the rows'
// parent and the two texts.
class DownloadViewerTest : public test::OnDemandTest {
protected:
    // The template names its components by type string, so the types are registered before a test
    // parses or instantiates it.
    void SetUp() override {
        OnDemandTest::SetUp();
        engine::ui::RegisterUiClasses();
        engine::ComponentFactory::Register<DownloadViewer>();
    }
    // The data block fills the viewer's fields with paths counted from the DownloadView node, such
    // as Window/Item for the row template. The prefab is kept in the fixture, so it outlives this
    // call; the returned viewer belongs to its game object, not to the caller.
    DownloadViewer* MakeViewer() {
        // The row template sits beside List, not in it, so LiveRows does not count it.
        json row = Node("Item", {}, {Node("Name", {Comp("Engine.UI.Text")}), Node("State", {Comp("Engine.UI.Text")}),
                                     Node("HisState", {Comp("Engine.UI.Text")})},
                        false);
        json window = Node("Window", {},
                           {Node("Close", {Comp("Engine.UI.Button")}), row, Node("List"),
                            Node("Speed", {Comp("Engine.UI.Text")}), Node("Delay", {Comp("Engine.UI.Text")})});
        json tree = Node("DownloadView",
                         {{{"type", "Vaskor.Download.DownloadViewer"},
                           {"data",
                            {{"closeButton", "Window/Close"}, {"openButton", "Open"}, {"WindowG", "Window"},
                             {"ItemG", "Window/Item"}, {"ListT", "Window/List"}, {"SpeedText", "Window/Speed"},
                             {"NetDelayText", "Window/Delay"}}}}},
                         {Node("Open", {Comp("Engine.UI.Button")}), window});
        prefab_ = std::make_shared<engine::Prefab>();
        std::string error;
        // ASSERT_TRUE works only in functions returning void, so a parse error is recorded with
        // EXPECT_TRUE here.
        EXPECT_TRUE(engine::TemplateNode::Parse(tree, prefab_->root, error)) << error;
        engine::GameObject* go = prefab_->Instantiate();
        Frame();  // Start
        return go->GetComponent<DownloadViewer>();
    }
    // A missing entry and an empty one both give "<no row>", so this can be called from inside a
    // state event, before the row is made or after it is gone.
    static std::string RowText(DownloadViewer* v, const std::string& path, const char* child) {
        auto it = v->itemGDic.find(path);
        if (it == v->itemGDic.end() || !it->second) return "<no row>";
        return it->second->transform()->Find(child)->gameObject()->GetComponent<engine::ui::Text>()->text();
    }
    // Counts the objects under ListT rather than the entries of itemGDic, so a row object left
    // behind after its entry was erased would show up. Removed rows hang there until the frame
    // ends, so callers run Step first.
    static int LiveRows(DownloadViewer* v) {
        int n = 0;
        for (engine::Transform* c : v->ListT->children())
            if (c->gameObject()->activeSelf()) ++n;
        return n;
    }
    std::shared_ptr<engine::Prefab> prefab_;
};

TEST_F(DownloadViewerTest, ADownloadGrowsItsHistoryAndTheRowLeavesWhenTheFileIsLocal) {
    WriteStandardSet();
    StartContent({"common.motor3d.bytes"});
    DownloadViewer* v = MakeViewer();
    ASSERT_NE(v, nullptr);
    // The template's node is called DownloadView, so this name was given to it later.
    EXPECT_EQ(v->gameObject()->name(), "DownloadViewer_");
    EXPECT_FALSE(v->WindowG->activeSelf());
    v->openButton->onClick.Invoke();
    EXPECT_TRUE(v->WindowG->activeSelf());
    EXPECT_FALSE(v->openButton->gameObject()->activeSelf());
    EXPECT_TRUE(v->showVFiles.empty());

    // Seen after the viewer's own handler on every change.
    std::vector<std::string> history;
    // Subscribing after the viewer has started puts this handler behind the viewer's. It holds
    // references to locals of the test, so it is taken off again as soon as the download is done.
    const uint64_t id = content::VFileCache::Instance().Subscribe([&](VFile& f, State) {
        if (f.Path() == "common.motor3d.bytes") history.push_back(RowText(v, f.Path(), "HisState"));
    });
    auto file = File("common.motor3d.bytes");
    content::DownloadCenter::Instance().AddFileRequest(file, true);
    ASSERT_TRUE(StepUntil([&] { return file->FileState() == State::InLocal; }));
    content::VFileCache::Instance().Unsubscribe(id);

    // InQueue, Downloading, then InLocalTemp, inside whose event the file sync
    // queues the move: the Moveing change is seen first, with the whole history.
    std::vector<std::string> expected = {"<no row>", "Downloading", "Downloading->InLocalTemp->Moveing",
                                         "Downloading->InLocalTemp->Moveing", "<no row>"};
    // One entry for each of five changes. InQueue gives no row. The nested Moveing event is logged
    // before the InLocalTemp event that caused it, and by then the row names both, so entries
    // three and four are equal. At InLocal the row is already gone.
    EXPECT_EQ(history, expected);
    EXPECT_TRUE(v->showVFiles.empty());
    Step();
    EXPECT_EQ(LiveRows(v), 0);
}

TEST_F(DownloadViewerTest, AFailedFileStaysListedUntilItIsRequestedAgain) {
    WriteStandardSet();
    StartContent({"common.motor3d.bytes"});
    auto file = File("common.motor3d.bytes");
    // The fault has to be in place before the request goes out, or the download could succeed
    // first.
    server.Fault("/" + file->DownloadPath(), test::HttpFault::NotFound);
    DownloadViewer* v = MakeViewer();
    v->OnOpen();
    content::DownloadCenter::Instance().AddFileRequest(file, true);
    ASSERT_TRUE(StepUntil([&] { return file->FileState() == State::DownloadError; }));
    // Extra frames give a late removal of the row time to show.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(RowText(v, file->Path(), "State"), "DownloadError");
    // The size is in whole KiB, rounded down: 1500 bytes would read "Size:1".
    EXPECT_EQ(RowText(v, file->Path(), "Name"),
              file->Path() + " Size:" + std::to_string(file->FileSize() / 1024));

    // Closing keeps the rows up to date; a new request takes the row away.
    v->OnClose();
    // Setting the state by hand raises the change event without a download, and the closed viewer
    // still has to act on it.
    file->SetFileState(State::InQueue);
    EXPECT_EQ(v->showVFiles.count(file->Path()), 0u);
    EXPECT_EQ(v->itemGDic.count(file->Path()), 0u);
}

TEST_F(DownloadViewerTest, SpeedTextShowsKibPerSecondOrMinusOneAndTheDelayItsMs) {
    DownloadViewer* v = MakeViewer();
    auto& adapter = content::DownloadCenter::Instance().GetSpeedAdapter();
    // The speed is divided by 1024 and cut to a whole number: 1536000 gives 1500 and 1023 gives 0.
    // A speed of -1 is shown as it is, where the division would have made it 0. It comes twice to
    // show that the text also returns to -1 after real values.
    struct {
        int64_t speed;
        const char* text;
    } cases[] = {{-1, "-1"}, {1'536'000, "1500"}, {1023, "0"}, {0, "0"}, {-1, "-1"}};
    for (auto& c : cases) {
        adapter.Speed = c.speed;
        Frame();
        EXPECT_EQ(v->SpeedText->text(), c.text) << c.speed;
    }
    v->OnUpdateHeartDelay(35);
    EXPECT_EQ(v->NetDelayText->text(), "35ms");
}

TEST_F(DownloadViewerTest, ReopeningRebuildsTheRowsAndEachChangeIsAppliedOnce) {
    WriteStandardSet();
    StartContent({"common.motor3d.bytes", "fx.motor3d.bytes"});
    auto common = File("common.motor3d.bytes");
    auto fx = File("fx.motor3d.bytes");
    // Both states are set before the viewer exists, so the rows can only come from OnOpen going
    // through the files, not from a change event.
    common->SetFileStateNotEvent(State::Downloading);
    fx->SetFileStateNotEvent(State::MoveError);
    DownloadViewer* v = MakeViewer();
    v->OnOpen();
    const uint64_t first = v->subscription();
    v->OnClose();
    v->OnOpen();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(v->subscription(), first) << "one handler, whatever the number of openings";
    Step();  // rows of the first showing are gone at the end of the frame
    EXPECT_EQ(LiveRows(v), 2);
    EXPECT_EQ(RowText(v, "common.motor3d.bytes", "HisState"), "Downloading");
    EXPECT_EQ(RowText(v, "fx.motor3d.bytes", "State"), "MoveError");

    common->SetFileState(State::InLocalTemp);  // the file sync queues the move at once
    // With a second handler from the second opening, each new state would be added to this text
    // twice.
    EXPECT_EQ(RowText(v, "common.motor3d.bytes", "HisState"), "Downloading->InLocalTemp->Moveing");
    EXPECT_EQ(RowText(v, "common.motor3d.bytes", "State"), "Moveing");
    common->SetFileState(State::InLocal);
    EXPECT_EQ(v->showVFiles.count("common.motor3d.bytes"), 0u);
    // Only the row of fx is left, since MoveError keeps a file listed while InLocal removes it.
    EXPECT_EQ(v->itemGDic.size(), 1u);

    // Destroyed: no longer listening (a handler left behind would run on a freed viewer).
    engine::Object::Destroy(v->gameObject());
    Step();
    fx->SetFileState(State::Downloading);
    // Puts the forced states back without raising events.
    common->SetFileStateNotEvent(State::None);
    fx->SetFileStateNotEvent(State::None);
}

}  // namespace
