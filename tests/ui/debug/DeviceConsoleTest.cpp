#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <vector>

#include "core/LocalDataUtil.h"
#include "core/SocketLog.h"
#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"
#include "support/EngineFixture.h"
#include "ui/debug/DeviceConsole.h"
#include "ui/lists/ListClasses.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::LogType;
using nlohmann::json;
using ui::DeviceConsole;

// Components and children are lists (a braced list of one JSON value
// would be that value itself under some compilers, not a list of one).
json Node(const char* name, std::vector<json> comps = {}, std::vector<json> children = {}, json size = {100, 100}) {
    json c = json::array({{{"type", "Engine.RectTransform"}, {"data", {{"sizeDelta", size}}}}});
    for (auto& x : comps) c.push_back(x);
    return {{"name", name}, {"components", c}, {"children", children}};
}
json Comp(const char* type, json data = json::object()) { return {{"type", type}, {"data", data}}; }

std::string ReadAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::string kSep = "\r\n" + std::string(67, '-') + "\r\n";

// The console's template: the open button, the panel with exit and clear
// buttons, three toggles, a list of 300 x 50 cells in a 300 x 500 view, the
// detail text and the detail view (`detailWidth` wide, with its "Text").
class DeviceConsoleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterListClasses();
        engine::ComponentFactory::Register<DeviceConsole>();
        engine::ComponentFactory::Register<core::SocketLog>();
        DeviceConsole::isShowForceUpdateText = false;
    }
    void TearDown() override {
        if (root_) engine::Object::Destroy(root_);
        Frame();
        DeviceConsole::isShowForceUpdateText = false;
        EngineTest::TearDown();
    }
    DeviceConsole* Make(float detailWidth = 100) {
        json cell = Node("Cell", {Comp("Engine.UI.Image"), Comp("Engine.UI.Button")},
                         {Node("select"), Node("Text", {Comp("Engine.UI.Text")})}, {300, 50});
        json scroll = Node("Scroll",
                           {Comp("Engine.UI.ScrollRect", {{"content", "Content"}, {"horizontal", false},
                                                          {"inertia", false}, {"movementType", 0}}),
                            Comp("Vaskor.UILoopList", {{"row", 1}})},
                           {Node("Content", {}, {cell}, {0, 0})}, {300, 500});
        json panel = Node("ConsolePanel", {},
                          {Node("Exit", {Comp("Engine.UI.Button")}), Node("Clear", {Comp("Engine.UI.Button")}),
                           Node("Info", {Comp("Engine.UI.Toggle")}), Node("Error", {Comp("Engine.UI.Toggle")}),
                           Node("Warning", {Comp("Engine.UI.Toggle")}), scroll,
                           Node("DetailText", {Comp("Engine.UI.Text")}),
                           Node("Detail", {}, {Node("Text", {Comp("Engine.UI.Text")})}, {detailWidth, 10})});
        json tree = Node("Console",
                         {Comp("Vaskor.DeviceConsole",
                               {{"FPS", "FPS"}, {"btnExit", "ConsolePanel/Exit"}, {"btnClear", "ConsolePanel/Clear"},
                                {"btnInfo", "ConsolePanel/Info"}, {"btnError", "ConsolePanel/Error"},
                                {"btnWarning", "ConsolePanel/Warning"}, {"panel", "ConsolePanel/Scroll"},
                                {"consolePanel", "ConsolePanel"}, {"detailText", "ConsolePanel/DetailText"},
                                {"detailContent", "ConsolePanel/Detail"}})},
                         {Node("FPS", {Comp("Engine.UI.Button")}), panel});
        prefab_ = std::make_shared<engine::Prefab>();
        std::string error;
        EXPECT_TRUE(engine::TemplateNode::Parse(tree, prefab_->root, error)) << error;
        root_ = prefab_->Instantiate();
        Frame();  // Start
        return root_->GetComponent<DeviceConsole>();
    }
    static GameObject* Cell(DeviceConsole* c, const char* name) {
        engine::Transform* t = c->panel->transform()->Find(std::string("Content/") + name);
        return t ? t->gameObject() : nullptr;
    }
    static std::string CellText(DeviceConsole* c, const char* name) {
        return Cell(c, name)->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>()->text();
    }
    static void Open(DeviceConsole* c) { c->FPS->onClick.Invoke(); }
    static std::vector<int> ShownTypes(DeviceConsole* c) {
        std::vector<int> out;
        for (auto& s : c->showLogs()) out.push_back(s[0] - '0');
        return out;
    }
    // One entry of each engine type, 0 to 4, with the type as its message.
    static void LogEveryType() {
        for (LogType t : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception})
            engine::Console::Write(t, "m" + std::to_string(static_cast<int>(t)));
    }

    GameObject* root_ = nullptr;
    std::shared_ptr<engine::Prefab> prefab_;
};

TEST_F(DeviceConsoleTest, EntriesHaveTheirFormAndOpeningAppendsSoNothingIsLost) {
    DeviceConsole* c = Make();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->path().find("/zandorLocalData/EditorLogs/"), std::string::npos);
    EXPECT_NE(root_->GetComponent<core::SocketLog>(), nullptr);
    EXPECT_FALSE(c->consolePanel->activeSelf());

    engine::Debug::Log("one");
    c->handleLog("three", "at Frame()", LogType::Error);
    c->handleLog("four", "not written", LogType::Warning);
    const std::string before = ReadAll(c->path());
    const std::regex form("3_log= \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{4} one" + kSep +
                          "0_log= [-0-9: ]{24} three\r\nat Frame\\(\\)" + kSep + "2_log= [-0-9: ]{24} four" + kSep);
    EXPECT_TRUE(std::regex_match(before, form)) << before;

    Open(c);
    EXPECT_TRUE(c->visible());
    EXPECT_TRUE(DeviceConsole::isShowForceUpdateText);
    EXPECT_TRUE(c->consolePanel->activeSelf());
    EXPECT_EQ(c->allLogs().size(), 3u);
    EXPECT_EQ(ReadAll(c->path()), before) << "opening leaves the file as it was";

    engine::Debug::Log("five");
    EXPECT_EQ(c->showLogs().size(), 3u) << "shown after the next opening";
    EXPECT_EQ(ReadAll(c->path()).substr(0, before.size()), before);
    c->btnExit->onClick.Invoke();
    EXPECT_FALSE(c->visible());
    EXPECT_FALSE(DeviceConsole::isShowForceUpdateText);
    EXPECT_FALSE(c->consolePanel->activeSelf());
    Open(c);
    ASSERT_EQ(c->allLogs().size(), 4u);
    EXPECT_NE(c->allLogs()[3].find(" five"), std::string::npos);
}

TEST_F(DeviceConsoleTest, TogglesFilterByType) {
    struct {
        bool info, error, warning;
        std::vector<int> shown;
    } cases[] = {
        {true, true, true, {0, 1, 2, 3, 4}}, {false, true, true, {0, 2}},   {true, false, true, {1, 2, 3, 4}},
        {true, true, false, {0, 1, 3, 4}},   {false, true, false, {0}},     {false, false, false, {}},
    };
    DeviceConsole* c = Make();
    LogEveryType();
    Open(c);
    for (auto& k : cases) {
        c->btnInfo->set_isOn(k.info);
        c->btnError->set_isOn(k.error);
        c->btnWarning->set_isOn(k.warning);
        EXPECT_EQ(ShownTypes(c), k.shown) << k.info << k.error << k.warning;
    }
}

TEST_F(DeviceConsoleTest, AToggleBeforeAnyOpeningChangesNothingAndOpeningAppliesIt) {
    DeviceConsole* c = Make();
    LogEveryType();
    c->btnInfo->set_isOn(false);
    EXPECT_TRUE(c->showLogs().empty());
    EXPECT_EQ(Cell(c, "0"), nullptr) << "no cells shown";
    Open(c);
    EXPECT_EQ(ShownTypes(c), (std::vector<int>{0, 2}));
    EXPECT_EQ(CellText(c, "1").substr(CellText(c, "1").size() - 3), " m2");
}

TEST_F(DeviceConsoleTest, ClearingThenOpeningShowsOnlyWhatCameAfter) {
    DeviceConsole* c = Make();
    engine::Debug::Log("before");
    Open(c);
    ASSERT_EQ(c->showLogs().size(), 1u);
    c->btnClear->onClick.Invoke();
    EXPECT_TRUE(c->showLogs().empty());
    EXPECT_EQ(ReadAll(c->path()), "");
    engine::Debug::Log("after");
    Open(c);
    ASSERT_EQ(c->showLogs().size(), 1u);
    EXPECT_NE(c->showLogs()[0].find(" after"), std::string::npos);
}

TEST_F(DeviceConsoleTest, SelectingACellMarksItAndSizesAndColoursTheDetail) {
    DeviceConsole* c = Make(100);
    c->handleLog("boom", "at Frame()", LogType::Error);
    engine::Debug::LogWarning("careful");
    Open(c);
    EXPECT_EQ(c->oneRowHeight(), 14);  // "一行" at the default size 14
    ASSERT_NE(Cell(c, "1"), nullptr);

    Cell(c, "0")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(c->selectedIndex(), 0);
    auto* detail = c->detailText.get();
    EXPECT_NE(detail->text().find(" boom\r\nat Frame()"), std::string::npos) << detail->text();
    EXPECT_EQ(detail->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Cell(c, "0")->transform()->Find("select")->gameObject()->activeSelf());

    Cell(c, "1")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(c->selectedIndex(), 1);
    EXPECT_EQ(detail->color(), DeviceConsole::LogTypeColor(2));
    EXPECT_EQ(DeviceConsole::LogTypeColor(2), (engine::Color{1, 0.921569f, 0.015686f, 1}));
    EXPECT_FALSE(Cell(c, "0")->transform()->Find("select")->gameObject()->activeSelf());
    EXPECT_TRUE(Cell(c, "1")->transform()->Find("select")->gameObject()->activeSelf());
    // " yyyy-MM-dd HH:mm:ss:ffff careful": 30 characters of 7 px, 3 spaces of 4 px.
    auto* rect = c->detailContent.get();
    EXPECT_EQ(rect->rect().width, 100);
    EXPECT_EQ(rect->rect().height, 14 * 3) << "222 px over 100 px: three lines";
    EXPECT_EQ(CellText(c, "1").substr(CellText(c, "1").size() - 8), " careful");

    // Cells refilled later keep the mark on the selected entry only.
    Open(c);
    EXPECT_TRUE(Cell(c, "1")->transform()->Find("select")->gameObject()->activeSelf());
    EXPECT_FALSE(Cell(c, "0")->transform()->Find("select")->gameObject()->activeSelf());
}

TEST_F(DeviceConsoleTest, AZeroWidthDetailCountsOneLineAndACellWithoutANumberSelectsNothing) {
    DeviceConsole* c = Make(0);
    engine::Debug::LogWarning("careful");
    engine::Debug::Log("again");
    Open(c);
    EXPECT_EQ(c->maxTextWidth(), 0);
    Cell(c, "0")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(c->detailContent->rect().height, 14);

    GameObject* cell = Cell(c, "1");
    cell->set_name("not-a-number");
    cell->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(c->selectedIndex(), 0);
}

TEST_F(DeviceConsoleTest, AMessageHoldingTheMarkerShowsOnlyTheTextBeforeIt) {
    DeviceConsole* c = Make();
    engine::Debug::Log("left_log=right");
    Open(c);
    const std::string text = CellText(c, "0");
    EXPECT_EQ(text.substr(text.size() - 5), " left") << text;
    EXPECT_EQ(c->showLogs().size(), 1u);
}

TEST_F(DeviceConsoleTest, AnUnwritableLogFolderIsReportedOnceAndTheConsoleKeepsRunning) {
    // A file where the log folder should be: the folder cannot be made.
    const std::string base = persistent() + "/" + std::string(core::LocalDataUtil::directoryName);
    std::filesystem::create_directories(base);
    std::ofstream(base + "/EditorLogs") << "x";
    console_->Clear();
    DeviceConsole* c = Make();
    ASSERT_NE(c, nullptr);
    engine::Debug::Log("lost one");
    engine::Debug::LogWarning("lost two");
    int reports = 0;
    for (auto& line : console_->AllTexts())
        if (line.find("DeviceConsole: ") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    Open(c);
    EXPECT_TRUE(c->visible());
    EXPECT_TRUE(c->showLogs().empty());
    c->btnClear->onClick.Invoke();
    c->btnExit->onClick.Invoke();
    EXPECT_FALSE(DeviceConsole::isShowForceUpdateText);
}

}  // namespace

namespace {

TEST_F(DeviceConsoleTest, DestroyingAnOpenConsoleLeavesNoneOpenAndStopsWriting) {
    DeviceConsole* c = Make();
    Open(c);
    ASSERT_TRUE(DeviceConsole::isShowForceUpdateText);
    const std::string path = c->path();
    engine::Object::Destroy(root_);
    root_ = nullptr;
    Frame();
    EXPECT_FALSE(DeviceConsole::isShowForceUpdateText);
    const std::string before = ReadAll(path);
    engine::Debug::Log("after the console");
    EXPECT_EQ(ReadAll(path), before);
}

}  // namespace
