// The editor's template tables, read from a script project the test writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "authoring/AdventureMap.h"
#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/XTable.h"
#include "authoring/ScriptProject.h"
#include "content/lua_content.h"
#include "engine/lua/LuaState.h"

namespace vaskor::test {
namespace {

using tools::DataManager;
using tools::Table;

// Builds a small script project on disk and checks what the editor's data layer makes of it: typed
// rows, dropdown lists, object lookups, resource paths, log messages and exported map files. The
// fixture only writes files; the data manager reads them once a test first asks for it through
// dm(), so a test that changes or removes a file does so before that call. The tables refer to
// each other by id, and some references are broken on purpose, so one data set serves both the
// good lookups and the error reports. Later tests go further, exporting a map and reading it back
// through a fresh Lua state and a JSON parser.
class Tables : public EditorTest {
protected:
    // The ids here are shared by all the tests below, so changing a row can break expectations far
    // from it. A good chain is creature 1001, view 501, art 301, model 9001, 'Models/wolf.prefab'.
    void SetUp() override {
        EditorTest::SetUp();
        WriteFramework();
        // Many name cells hold a text such as '20' rather than a readable name; it is looked up
        // here as k20, which turns creature 1001 into "1001-Wolf".
        WriteLanguage({{"k12", "Grass"}, {"k20", "Wolf"}, {"k21", "Bear"}, {"k30", "Art"}});
        // This table has no tmplId column, so the numbers the other tables point to, such as 9100,
        // are found only in the row keys.
        WriteTable("ModelResource", {"type", "path", "name"},
                   {{"k9001", {"1", "'Models/wolf.prefab'", "'wolf'"}},
                    {"k9002", {"1", "'Models/bear.prefab'", "'bear'"}},
                    {"k9100", {"2", "'Models/box.prefab'", "'box'"}}});
        WriteTable("tpl_creatures_art", {"name", "tmplId", "model3did"},
                   {{"k301", {"'30'", "301", "9001"}}, {"k302", {"'30'", "302", "9002"}}});
        // View 501 is the plain case and 502 a line-up of two creatures. 503 has an empty creature
        // list and 504 names art 301's missing neighbour 399, so each fails at a different step of
        // the lookup.
        WriteTable("tpl_wroldMapView", {"name", "tmplId", "moveSpeed", "showType", "creatureList"},
                   {{"k501", {"'30'", "501", "1.5", "'single'", "{ { unitAppearanceId = 301, scale = 1.25 } }"}},
                    {"k502", {"'30'", "502", "2", "'lineup'", "{ { unitAppearanceId = 301 }, { unitAppearanceId = 302 } }"}},
                    {"k503", {"'30'", "503", "1", "'lineup'", "{}"}},
                    {"k504", {"'30'", "504", "1", "'single'", "{ { unitAppearanceId = 399 } }"}}});
        WriteTable("tpl_dud_appearance", {"name", "tmplId", "modelId", "actionList"},
                   {{"k601", {"'30'", "601", "9100", "{ { actionId = 1, actionType = 2 } }"}}});
        // Written with scene 2 ahead of scene 1 so that the sorting by id can be seen.
        WriteTable("tpl_scene_config", {"tmplId", "name", "resourceId", "width", "height", "high"},
                   {{"k2", {"2", "'two'", "'Maps/Second'", "20", "20", "1.5"}},
                    {"k1", {"1", "'one'", "'Scenes/Launch'", "10", "6", "0"}}});
        // The second offset leaves out both coordinates, to show what a missing key reads as.
        WriteTable("tpl_adventure_cell", {"name", "centerX", "centerZ", "tmplId", "offsetList"},
                   {{"k5", {"'12'", "0", "0", "5", "{ { index = 1, offsetX = 1, offsetZ = -1 }, { index = 2 } }"}}});
        // Row k70 carries tmplId 7, the same as k7, so key and id disagree and the id occurs
        // twice. The limit and onlyClient cells mix numbers, texts and booleans to exercise the
        // conversions.
        WriteTable("tpl_adventure_trigger", {"description", "limit", "tmplId", "name", "onlyClient"},
                   {{"k7", {"'d'", "2.5", "7", "'Enter'", "true"}},
                    {"k8", {"'e'", "3.5", "8", "'Leave'", "'True'"}},
                    {"k70", {"nil", "'1'", "7", "'Again'", "0"}}});
        WriteTable("tpl_adventure_object_type", {"name", "resourceId", "tmplId"},
                   {{"k1", {"'20'", "'res'", "1"}}, {"k2", {"'21'", "'res2'", "2"}}});
        WriteTable("tpl_adventure_unlock", {"description", "name", "logicType", "tmplId", "paramsList"},
                   {{"k3", {"''", "'Key'", "1", "3", "{ { name = 'a', type = 1, value = 2.5 } }"}},
                    {"k4", {"''", "'Gate'", "1", "4", "{}"}}});
        // Creature 1003 points to view 777, which does not exist, and has no block or score cell;
        // its row must still load.
        WriteTable("tpl_adventure_creature", {"name", "tmplId", "wroldmapviewId", "block", "score"},
                   {{"k1001", {"'20'", "1001", "501", "'True'", "'1'"}},
                    {"k1002", {"'21'", "1002", "502", "false", "2"}},
                    {"k1003", {"'20'", "1003", "777", "nil", "nil"}}});
        // Only 2001 resolves fully. 2002 has no race 1 feature, 2003 names the absent view 777,
        // 2004 reaches the empty view 503, and 2005 reaches view 504 with its missing art.
        WriteTable("tpl_adventure_npc", {"featureList", "name", "tmplId"},
                   {{"k2001", {"{ { race = 1, appearance = 501 } }", "'n1'", "2001"}},
                    {"k2002", {"{ { race = 2, appearance = 501 } }", "'n2'", "2002"}},
                    {"k2003", {"{ { race = 1, appearance = 777 } }", "'n3'", "2003"}},
                    {"k2004", {"{ { race = 1, appearance = 503 } }", "'n4'", "2004"}},
                    {"k2005", {"{ { race = 1, appearance = 504 } }", "'n5'", "2005"}}});
        // Two features have race 1, with qualities 1 and 3, so the test can tell which of them is
        // taken.
        WriteTable("tpl_adventure_collection", {"name", "tmplId", "featureList"},
                   {{"k3001",
                     {"'12'", "3001",
                      "{ { race = 1, appearance = 9100, quality = 1 }, { race = 2, appearance = 1, quality = 2 }, "
                      "{ race = 1, appearance = 9100, quality = 3 } }"}}});
        WriteTable("tpl_adventure_state_object", {"name", "tmplId", "appearance", "zoom"},
                   {{"k5001", {"'lamp'", "5001", "601", "0.5"}}});
        // Box 4002 names model 1234, which ModelResource lacks; the resource path test depends on
        // that gap.
        WriteTable("tpl_adventure_big_box", {"name", "tmplId", "appearance"},
                   {{"k4001", {"'box'", "4001", "9100"}}, {"k4002", {"'lost'", "4002", "1234"}}});
        // tpl_adventure_relic and the other kinds are not written: empty tables.
    }
    DataManager& dm() { return DataManager::I(); }
    // Lua gives no fixed order when it walks a table with text keys, so a test must find a row's
    // index by its key. The result is -1 for an unknown key, an index for which the getter returns
    // its default.
    static int Position(const Table& t, const std::string& key) {
        auto it = std::find(t.keys.begin(), t.keys.end(), key);
        return it == t.keys.end() ? -1 : static_cast<int>(it - t.keys.begin());
    }
};

// The editor's Lua state must be separate from a client's in both directions: a global set in one
// must not show up in the other.
TEST_F(Tables, PrivateStateCarriesTheScriptInterfaceAndTheFramework) {
    engine::lua::LuaState client;
    client.OpenLibs();
    client.DoString("CLIENT_ONLY = 1");
    lua_State* L = dm().lua()->L();
    ASSERT_NE(L, client.L());
    // Pops what it pushed, which keeps the stack level and lets the gettop check at the end detect
    // values left behind by loading.
    auto global = [&](lua_State* s, const char* name) {
        lua_getglobal(s, name);
        int t = lua_type(s, -1);
        lua_pop(s, 1);
        return t;
    };
    EXPECT_EQ(global(L, "WukDelegateUtil"), LUA_TTABLE);  // registered by the script interface
    EXPECT_EQ(global(L, "ClassUtil"), LUA_TTABLE);
    EXPECT_EQ(global(L, "class"), LUA_TFUNCTION);
    EXPECT_EQ(global(L, "config"), LUA_TTABLE);
    // HELPER is set by gamepackage.lua from the result of require('utils.helper'), so the right
    // text proves that the module path was resolved below the script root.
    lua_getglobal(L, "HELPER");  // required from the script root
    EXPECT_STREQ(lua_tostring(L, -1), "helper");
    lua_pop(L, 1);
    EXPECT_EQ(global(L, "CLIENT_ONLY"), LUA_TNIL);
    EXPECT_EQ(global(client.L(), "ClassUtil"), LUA_TNIL);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(dm().scriptRoot(), root_.string() + "/");
}

// The editor's entry hands over the client's areas; their classes are
// reached in the private state as the game's scripts reach them.
TEST_F(Tables, HandedOverAreasAreRegisteredInThePrivateState) {
    // Has to come before the first dm(), because the interface is applied to the private state as
    // that is set up. The fixture's ReleaseManagers resets it, so it does not carry over into
    // other tests.
    DataManager::SetScriptInterface({&content::RegisterContentArea});
    lua_State* L = dm().lua()->L();
    // An eager row of the registry, and a lazy one reached through require.
    ASSERT_EQ(luaL_dostring(L, "return type(Vaskor.Asset.Runtime.AssetsLoaderManager), "
                               "type(require('Vaskor.DynamicRes'))"),
              0)
        << lua_tostring(L, -1);
    // luaL_dostring leaves both return values on the stack, which was empty before, so they sit at
    // 1 and 2 in the order of the return statement.
    EXPECT_STREQ(lua_tostring(L, 1), "table");
    EXPECT_STREQ(lua_tostring(L, 2), "table");
    lua_settop(L, 0);
}

// One cell can be read as several types, and the requested type decides the conversion. The limit
// of k7 is 2.5 as a text but 2 as an integer, while 3.5 in k8 becomes 4.
TEST_F(Tables, TypedGetterConvertsLikeOneTable) {
    Table t(dm().GetTable("tpl_adventure_trigger"));
    ASSERT_EQ(t.Count(), 3);
    // Rows are still in Lua's walking order here, unlike the sorted typed tables, hence the lookup
    // by key.
    const int k7 = Position(t, "k7"), k8 = Position(t, "k8"), k70 = Position(t, "k70");
    EXPECT_EQ(t.Get<int32_t>(k7, "limit"), 2);   // halves to even
    EXPECT_EQ(t.Get<int32_t>(k8, "limit"), 4);
    EXPECT_EQ(t.Get<int32_t>(k70, "limit"), 1);  // a text parsed
    EXPECT_TRUE(t.Get<bool>(k7, "onlyClient"));
    EXPECT_TRUE(t.Get<bool>(k8, "onlyClient"));  // "True"
    EXPECT_FALSE(t.Get<bool>(k70, "onlyClient"));  // 0
    EXPECT_EQ(t.Get<std::string>(k7, "limit"), "2.5");
    EXPECT_EQ(t.Get<std::string>(k7, "tmplId"), "7");
    // A Lua boolean becomes "True" with a capital, the same spelling that is accepted when a text
    // is read as a boolean.
    EXPECT_EQ(t.Get<std::string>(k7, "onlyClient"), "True");
    EXPECT_FLOAT_EQ(t.Get<float>(k8, "limit"), 3.5f);
    // No cell, unknown column, out-of-range row: the type's default.
    EXPECT_EQ(t.Get<std::string>(k70, "description"), "");
    // The untyped getter returns null for a nil cell, which lets a caller tell it from an empty
    // text; the typed one above returns "" for both.
    EXPECT_EQ(t.Get(k70, "description"), nullptr);
    EXPECT_EQ(t.Get<int32_t>(k7, "nosuch"), 0);
    // With three rows the valid indices are 0 to 2, so -1 and 3 are the nearest ones outside on
    // either side.
    EXPECT_EQ(t.Get(-1, "limit"), nullptr);
    EXPECT_EQ(t.Get(3, "limit"), nullptr);
}

// Typed rows are ordered by their tmplId cell and not by the key: k70 has id 7 and so lands beside
// k7, ahead of k8.
TEST_F(Tables, RowsAreSortedByIdAndEqualIdsAreBothKept) {
    auto& triggers = dm().triggers;
    ASSERT_EQ(triggers.Count(), 3);
    EXPECT_EQ(triggers.GetTmplId(0), 7);
    EXPECT_EQ(triggers.GetTmplId(1), 7);
    EXPECT_EQ(triggers.GetTmplId(2), 8);
    // With a repeated id the lookup by id returns the first of the sorted rows; the other is
    // reachable only by index.
    EXPECT_EQ(triggers.GetByTmplId(7), triggers.Get(0));
    EXPECT_EQ(triggers.Get(2)->xId, "8-Leave");
    EXPECT_EQ(triggers.Get(2)->xIndex, 2);
    EXPECT_EQ(triggers.Get(2)->limit, 4);
    // The count of 3 shows that the second row with id 7 did not overwrite the first.
    EXPECT_EQ(triggers.dicts.size(), 3u);
    EXPECT_EQ(triggers.Get(-1), nullptr);
    EXPECT_EQ(triggers.Get(3), nullptr);
    // Out of range, GetTmplId gives -1 where Get gives null, so a caller can test the id without
    // fetching the row.
    EXPECT_EQ(triggers.GetTmplId(-1), -1);
    EXPECT_EQ(triggers.GetTmplId(3), -1);
    EXPECT_EQ(triggers.GetByTmplId(99), nullptr);
    // Scenes: id-resourceId, sorted although written the other way round.
    ASSERT_EQ(dm().scenes.Count(), 2);
    EXPECT_EQ(dm().scenes.keys, (std::vector<std::string>{"1-Scenes/Launch", "2-Maps/Second"}));
    EXPECT_FLOAT_EQ(dm().scenes.Get(1)->high, 1.5f);
}

TEST_F(Tables, LanguageTexts) {
    EXPECT_EQ(dm().GetString(12), "Grass");
    console_->Clear();
    // A missing text is not fatal: the caller gets an empty string and the log names the key in
    // its table form, k99.
    EXPECT_EQ(dm().GetString(99), "");
    EXPECT_TRUE(console_->Contains("language表中不存在key值，k99"));
    // Named rows take the translation into their id.
    EXPECT_EQ(dm().cells.Get(0)->xId, "5-Grass");
    // The form of a row's key differs by table: object types join id and text without a dash,
    // cells use a dash, and creature art uses the bare id although its name is translated too.
    EXPECT_EQ(dm().objTypes.keys, (std::vector<std::string>{"1Wolf", "2Bear"}));
    EXPECT_EQ(dm().creatureArt.keys, (std::vector<std::string>{"301", "302"}));
    EXPECT_EQ(dm().creatureArt.Get(0)->name, "Art");
}

TEST_F(Tables, MissingLanguageTableIsReported) {
    // The file must go before dm() is first called; once the tables are loaded, removing it would
    // have no effect on this check.
    std::filesystem::remove(root_ / "config/data/language/Chinese/tpl_language1.lua");
    EXPECT_EQ(dm().language, nullptr);
    // Drops what loading has logged, so that the message found below can only come from GetString.
    console_->Clear();
    EXPECT_EQ(dm().GetString(12), "");
    EXPECT_TRUE(console_->Contains("language表未初始化"));
}

TEST_F(Tables, DropDownListsAndKinds) {
    // Equal ids (7) keep no defined order between them.
    const auto& triggers = dm().triggerList;
    // Three rows give four entries because this list opens with a blank choice. An index into it
    // is therefore one more than the row index: entry 3, "8-Leave", is row 2.
    ASSERT_EQ(triggers.size(), 4u);
    EXPECT_EQ(triggers[0], "");
    EXPECT_EQ(std::set<std::string>(triggers.begin() + 1, triggers.begin() + 3),
              (std::set<std::string>{"7-Enter", "7-Again"}));
    EXPECT_EQ(triggers[3], "8-Leave");
    EXPECT_EQ(dm().objTypeList, (std::vector<std::string>{"", "1Wolf", "2Bear"}));
    // Unlike the two lists above, this one has no blank entry, so its indices match the rows
    // directly.
    EXPECT_EQ(dm().unlockList, (std::vector<std::string>{"3-Key", "4-Gate"}));
    // Kinds with no table behind them, negative ones included, give an empty list instead of
    // failing.
    EXPECT_TRUE(dm().GetObjectListByType(0).empty());
    EXPECT_TRUE(dm().GetObjectListByType(18).empty());
    EXPECT_TRUE(dm().GetObjectListByType(-1).empty());
    EXPECT_EQ(dm().GetObjectListByType(4), (std::vector<std::string>{"4001-box", "4002-lost"}));
    // The second argument here is a row index, so 1 means box 4002; GetObjectDataByTmplId below
    // takes the id itself.
    EXPECT_EQ(dm().GetObjectData(4, 1)->tmplId, 4002);
    EXPECT_EQ(dm().GetObjectData(0, 0), nullptr);
    EXPECT_EQ(dm().GetObjectDataByTmplId(1, 1002)->tmplId, 1002);
    EXPECT_EQ(dm().GetObjectListByType<tools::tpl_adventure_big_box>(4, 0)->name, "box");
    // A table without a file is empty, and nothing else suffers.
    EXPECT_EQ(dm().relics.Count(), 0);
    EXPECT_TRUE(dm().GetObjectListByType(10).empty());
    // The raw table of an absent file is not alive, while the typed table above it simply counts
    // no rows.
    EXPECT_FALSE(dm().GetTable("tpl_adventure_relic").IsAlive());
}

TEST_F(Tables, NestedRecordsAndCrossTableLookups) {
    auto& d = dm();
    const auto* cell = d.cells.GetByTmplId(5);
    ASSERT_EQ(cell->offsetList.size(), 2u);
    // An offset's name is built from its index and both coordinates: index 1 with 1 and -1 reads
    // "1-1:-1".
    EXPECT_EQ(cell->offsetList[0].name, "1-1:-1");
    EXPECT_EQ(cell->offsetList[1].name, "2-0:0");  // missing keys read as 0
    // The parameters are kept as texts even though the table holds the numbers 2.5 and 1.
    EXPECT_EQ(d.unlocks.GetByTmplId(3)->paramsList[0].value, "2.5");
    EXPECT_EQ(d.unlocks.GetByTmplId(3)->paramsList[0].type, "1");
    // The modelId column ends up in the appearance field, which is what lets other objects resolve
    // through this row.
    EXPECT_EQ(d.dudAppearance.GetByTmplId(601)->appearance, 9100);
    EXPECT_EQ(d.dudAppearance.GetByTmplId(601)->actionList[0].actionType, 2);

    const auto* wolf = d.creatures.GetByTmplId(1001);
    EXPECT_EQ(wolf->xId, "1001-Wolf");
    EXPECT_FALSE(wolf->isMulti);
    // The value is not in the creature's own row: its wroldmapviewId 501 leads to art 301, whose
    // model3did is 9001.
    EXPECT_EQ(wolf->appearance, 9001);
    ASSERT_NE(wolf->art, nullptr);
    EXPECT_EQ(wolf->art->tmplId, 301);
    EXPECT_TRUE(wolf->block);
    EXPECT_EQ(wolf->score, 1);
    const auto* bears = d.creatures.GetByTmplId(1002);
    // The 'lineup' showType of view 502 makes the creature multiple, and appearances then holds
    // one entry for each listed creature.
    EXPECT_TRUE(bears->isMulti);
    ASSERT_EQ(bears->appearances.size(), 2u);
    EXPECT_EQ(bears->appearances[1].art->model3did, 9002);

    const auto* coll = d.collections.GetByTmplId(3001);
    ASSERT_NE(coll->feature, nullptr);
    EXPECT_EQ(coll->quality(), 3);  // the last race-1 feature
    EXPECT_EQ(coll->appearance, 9100);
    // The row's own cell says 601; that is resolved through tpl_dud_appearance to model 9100.
    // Boxes and collections name the model directly.
    EXPECT_EQ(d.stateObjs.GetByTmplId(5001)->appearance, 9100);
    EXPECT_FLOAT_EQ(d.stateObjs.GetByTmplId(5001)->zoom, 0.5f);
    EXPECT_EQ(d.npcs.GetByTmplId(2001)->appearance, 9001);
    EXPECT_EQ(d.modelresource.GetByTmplId(9100)->xId, "k9100");
}

TEST_F(Tables, ConfigurationErrorsAreLoggedAndRowsKept) {
    // Called for its effect alone: building the tables writes the messages checked below, so the
    // console must not be cleared after it.
    dm();
    EXPECT_TRUE(console_->Contains("tpl_adventure_creature >> 无法获取世界地图外观数据, tmplid = 1003"));
    EXPECT_TRUE(console_->Contains("数据配置错误, 找不到配置数据, tpl_creatures_art.tmplId = 399"));
    EXPECT_TRUE(console_->Contains(" 找不到种族数据! 2002"));
    EXPECT_TRUE(console_->Contains("tpl_adventure_npc 索引 "));
    EXPECT_TRUE(console_->Contains("tpl_adventure_npc >> 无法获取世界地图外观数据, tmplid = 2003, wroldmapviewId = 777"));
    EXPECT_TRUE(console_->Contains("数据配置有误, 外观列表长度为0, tpl_adventure_npc, id = 2004"));
    EXPECT_TRUE(console_->Contains("数据配置有误, 无法获取外观数据, worldView tmplId = 504, wroldmapviewId = 504"));
    // All five rows remain although four of them are faulty, which keeps row indices and lists
    // complete despite bad data.
    EXPECT_EQ(dm().npcs.Count(), 5);
    // An appearance that could not be resolved stays 0, the value that the resource path lookup
    // later reports.
    EXPECT_EQ(dm().creatures.GetByTmplId(1003)->appearance, 0);
}

// Two failures are told apart: an object whose model id has no row, as with 4002 and 1003, and an
// id with no object at all, as with 9999. Both return an empty path, so only the log shows the
// difference.
TEST_F(Tables, ResourcePathsOfObjects) {
    EXPECT_EQ(dm().GetResourcePath(4, 4001), "Models/box.prefab");
    EXPECT_EQ(dm().GetResourcePath(1, 1001), "Models/wolf.prefab");
    console_->Clear();
    EXPECT_EQ(dm().GetResourcePath(4, 4002), "");
    EXPECT_TRUE(console_->Contains("建筑 - 找不到资源id为 1234 的数据, type = 4, id = 4002"));
    EXPECT_EQ(dm().GetResourcePath(1, 1003), "");
    EXPECT_TRUE(console_->Contains("生物 - 找不到资源id为 0 的数据, type = 1, id = 1003"));
    EXPECT_EQ(dm().GetResourcePath(1, 9999), "");
    EXPECT_TRUE(console_->Contains("找不到交互物数据 type = 1, id = 9999"));
}

TEST_F(Tables, ScriptErrorInATableLeavesItEmpty) {
    // Adding to nil is valid syntax but raises an error when the chunk runs, so this covers a
    // failure during execution. It replaces the file written by SetUp and must precede dm().
    Write("config/dataConfig/tpl_adventure_cell.lua", "config.dataConfig.tpl_adventure_cell = nil + 1\n");
    EXPECT_EQ(dm().cells.Count(), 0);
    EXPECT_TRUE(console_->Contains("tpl_adventure_cell.lua"));
    EXPECT_EQ(dm().triggers.Count(), 3);
}

// The road of a new map: the tables give the scene, the cell, the trigger
// and the object; the file is exported, read back by a fresh Lua state and
// the server document by the JSON parser.
TEST_F(Tables, NewMapFileExportsAndReadsBack) {
    auto& d = dm();
    std::vector<std::string> loads;
    // The listener holds a reference to the local list, so scene loads have to be dispatched while
    // the test body is still running.
    tools::EventManager::I().AddListener(tools::Events::Editor_LoadScene, [&](tools::IEvent* e) {
        loads.push_back(dynamic_cast<tools::LoadEvent*>(e)->resName);
    });
    EXPECT_EQ(d.NewNodeData(9, 2, "Nowhere"), nullptr);  // no third scene
    // The second argument is an index into the sorted scenes and not an id: index 1 is scene 2,
    // and its row supplies the name and the size of 20 by 20.
    auto file = d.NewNodeData(9, 1, "Forest");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "9-Forest");
    EXPECT_EQ(file->sceneConfigId, 2);
    EXPECT_EQ(file->sceneName, "Maps/Second");
    EXPECT_EQ(file->width, 20);
    EXPECT_EQ(file->height, 20);
    EXPECT_EQ(d.scene->tmplId, 2);

    // The last two arguments are y and then x, so 2, 3 gives x = 3 and y = 2. Cell 5, trigger 8
    // and object 1001 are ids that the accessors look up in the tables.
    tools::MapNodeData node(1, "wolf", 5, 8, 1, 1001, 2, 3);
    EXPECT_EQ(node.x, 3);
    EXPECT_EQ(node.y, 2);
    EXPECT_EQ(node.scale, 1.0f);
    ASSERT_NE(node.Cell(), nullptr);
    EXPECT_EQ(node.Cell()->xId, "5-Grass");
    ASSERT_NE(node.Trigger(), nullptr);
    EXPECT_EQ(node.Trigger()->name, "Leave");
    ASSERT_NE(node.Obj(), nullptr);
    EXPECT_EQ(node.Obj()->appearance, 9001);
    node.SetTrigger(0);  // no trigger: the last row stays looked up
    EXPECT_EQ(node.triggerId, 0);
    EXPECT_EQ(node.Trigger()->tmplId, 8);
    node.SetTrigger(8);
    node.triggerArea = {tools::V2Int(3, 3)};
    // Zero ids mean that the node has no trigger or object. Since nothing was looked up before,
    // both accessors return null, unlike the node above after its reset.
    tools::MapNodeData bare(2, "empty", 5, 0, 0, 0, 0, 0);
    EXPECT_EQ(bare.Obj(), nullptr);
    EXPECT_EQ(bare.Trigger(), nullptr);
    file->nodes->push_back(node);
    file->nodes->push_back(bare);
    file->rows = 1;
    file->cols = 2;
    file->paths->push_back({0, 1});
    file->areaShapes->push_back({-1, 4});

    // Making the file current also announces a scene load with the file's scene name, which is why
    // the listener has one entry.
    d.SetCurSceneNodeFile(file);
    EXPECT_EQ(loads, (std::vector<std::string>{"Maps/Second"}));
    EXPECT_EQ(d.curSceneNodeFile, file);
    // Saving under another name changes the name in the file object itself, and the export below
    // takes it from there.
    d.SaveData("9-Renamed");
    EXPECT_EQ(file->fileName, "9-Renamed");

    const std::string lua = file->ToLua();
    EXPECT_NE(lua.find("\r\n--filename: 9-Renamed\r\n"), std::string::npos);
    const std::string luaPath = (dir_.path() / "9-Renamed.lua").string();
    ASSERT_TRUE(DataManager::SaveFile(lua, luaPath));
    engine::lua::LuaState fresh;
    fresh.OpenLibs();
    const std::string text = DataManager::ReadFile(luaPath);
    // The text must survive the disk byte for byte, including its CRLF line ends.
    EXPECT_EQ(text, lua);
    lua_State* L = fresh.L();
    ASSERT_EQ(luaL_loadbuffer(L, text.data(), text.size(), "=map"), 0);
    // The exported chunk returns its data as one table, so a single result is requested; storing
    // it as a global empties the stack again and lets the next results start at 1.
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
    lua_setglobal(L, "data");
    // Lua counts from 1, so paths[1][2] is the second value of the first path {0, 1}, that is 1,
    // and areaShapes[1][2] is the 4 of {-1, 4}.
    ASSERT_EQ(luaL_dostring(L, "return data.tmplId, data.sceneName, #data.nodes, data.nodes[1].objectId, "
                               "data.nodes[1].triggerArea[1].x, data.paths[1][2], data.areaShapes[1][2]"),
              0);
    EXPECT_EQ(lua_tointeger(L, 1), 9);
    EXPECT_STREQ(lua_tostring(L, 2), "Maps/Second");
    EXPECT_EQ(lua_tointeger(L, 3), 2);
    EXPECT_EQ(lua_tointeger(L, 4), 1001);
    EXPECT_EQ(lua_tointeger(L, 5), 3);
    EXPECT_EQ(lua_tointeger(L, 6), 1);
    EXPECT_EQ(lua_tointeger(L, 7), 4);

    tools::ServerSceneData server;
    server.name = file->fileName;
    server.tmplId = file->tmplId;
    server.nodes = *file->nodes;
    auto json = nlohmann::json::parse(server.ToJson());
    EXPECT_EQ(json["name"], "9-Renamed");
    EXPECT_EQ(json["nodes"][0]["triggerId"], 8);
    // A node without a trigger area must still write an empty array, not null and not a missing
    // key.
    EXPECT_EQ(json["nodes"][1]["triggerArea"], nlohmann::json::array());
    EXPECT_TRUE(json["areas"].empty());

    d.Clear();
    EXPECT_EQ(d.curSceneNodeFile, nullptr);
    // With no current file there is nothing to rename, and the call must return without touching a
    // null pointer.
    d.SaveData("ignored");  // nothing current: traced only
    EXPECT_EQ(DataManager::ReadFile((dir_.path() / "none.lua").string()), "");
    EXPECT_TRUE(console_->Contains("File not exist path is "));
}

TEST_F(Tables, UntypedReaderByTemplateId) {
    tools::XTable t(dm(), "tpl_adventure_trigger");
    EXPECT_EQ(t.Count(), 3);
    // This reader takes the id from the row key, so k70 is 70 here although its tmplId cell says
    // 7; the typed table sees two rows with id 7.
    EXPECT_EQ(t.keys, (std::vector<int32_t>{7, 8, 70}));
    EXPECT_EQ(t.GetAllValueByPropName<std::string>("name"), (std::vector<std::string>{"Enter", "Leave", "Again"}));
    // k70 has no description; the others keep theirs.
    EXPECT_EQ(t.GetAllValueByPropName<std::string>("description"), (std::vector<std::string>{"d", "e"}));
    // Only two values come back for three rows, as the 0 of k70 is left out. Results therefore
    // cannot be matched to keys by position.
    EXPECT_EQ(t.GetAllValueByPropName<bool>("onlyClient"), (std::vector<bool>{true, true}));
    EXPECT_TRUE(t.GetAllValueByPropName<int32_t>("nosuch").empty());
    EXPECT_NE(t.ToString().find("7 {"), std::string::npos);
    // A capital K is accepted as the key prefix too.
    EXPECT_EQ(tools::XTable::IdOf("K1001"), 1001);
    tools::XTable missing(dm(), "tpl_adventure_relic");
    EXPECT_EQ(missing.Count(), 0);
}

// Each "Assets" is replaced by a text that ends in a slash, which explains the double slash in the
// second case. A path without that name comes back unchanged, with no slash added.
TEST(ScriptRoot, EveryAssetsFolderNameIsReplaced) {
    EXPECT_EQ(DataManager::ScriptRootFor("/home/dev/Game/Assets"), "/home/dev/Game/LuaProj/LuaScripts/");
    EXPECT_EQ(DataManager::ScriptRootFor("/x/Assets/y/Assets"), "/x/LuaProj/LuaScripts//y/LuaProj/LuaScripts/");
    EXPECT_EQ(DataManager::ScriptRootFor("/plain"), "/plain");
}

}  // namespace
}  // namespace vaskor::test
