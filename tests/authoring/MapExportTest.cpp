// The map file's records, its two documents and the normalisation after a
// read. Documents are compared whole: the client's scripts and the game
// server read them as they are.

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "authoring/AdventureMap.h"
#include "authoring/TextForms.h"
#include "engine/lua/LuaState.h"
#include "support/EngineFixture.h"

namespace vaskor::test {
namespace {

using tools::MapAreaCloudData;
using tools::MapAreaData;
using tools::MapNodeData;
using tools::ServerSceneData;
using tools::tpl_adventure_point;
using tools::V2Int;
using tools::V3Float;

// A node without object, trigger or cell lists, so the expected texts show how defaults and empty
// lists are written. An offset of 0.25 is exact in binary and prints without rounding.
MapNodeData PlainNode() {
    MapNodeData n;
    n.tmplId = 1;
    n.x = 2;
    n.y = 3;
    n.forward = 90;
    n.gridType = 5;
    n.offsetY = 0.25f;
    n.area = -1;
    return n;
}

// The counterpart with an object, a trigger, both cell lists, a scale and the hidden mark set.
// offsetY is left at its default, which the Lua text writes as 0.
MapNodeData FullNode() {
    MapNodeData n;
    n.tmplId = 2;
    n.x = 0;
    n.y = 1;
    n.forward = 350;
    n.gridType = 5;
    n.objectType = 4;
    n.objectId = 4001;
    n.triggerId = 7;
    n.triggerArea = {V2Int(1, 2)};
    n.objArea = {V2Int(0, 0)};
    n.scale = 1.5f;
    n.isHidden = true;
    n.area = 2;
    return n;
}

// The cloud's x has more digits than the export keeps, so the rounding to three decimals shows in
// the expected text: 1.23456 becomes 1.235.
MapAreaData Area() {
    MapAreaData a;
    a.id = 2;
    a.name = "North";
    a.conditions = {3, 7};
    a.born = V2Int(4, 5);
    a.dir = 1.5f;
    MapAreaCloudData c;
    c.position = V3Float(1.23456f, 2, 0.5f);
    c.scale = V3Float(1, 1, 1);
    c.index = 4;
    a.clouds = {c};
    return a;
}

// Fields that were never set are written too, and an empty list appears as braces with two spaces.
// The comparison is by exact text, so a changed space or field order fails.
const char* kPlainNodeLua =
    "{ tmplId=1, x=2, y=3, forward=90, gridType=5, objectType=0, objectId=0, triggerId=0, triggerArea={  }, "
    "offsetY=0.25, area=-1, objArea={  }, scale=1, isHidden=false }";
const char* kFullNodeLua =
    "{ tmplId=2, x=0, y=1, forward=350, gridType=5, objectType=4, objectId=4001, triggerId=7, "
    "triggerArea={ {x=1, y=2} }, offsetY=0, area=2, objArea={ {x=0, y=0} }, scale=1.5, isHidden=true }";
// The cloud's text ends with its own comma and line feed, so the area's text can put clouds one
// after another without a separator.
const char* kCloudLua = "{ position = {x=1.235,y=2,z=0.5}, rotation = {x=0,y=0,z=0}, scale = {x=1,y=1,z=1}, index = 4 },\n";

TEST(MapRecords, CellAndVectorForms) {
    EXPECT_EQ(V2Int(3, 4).ToLua(), "{x=3, y=4}");
    EXPECT_EQ(V2Int(3, 4).ToJson(), "{ \"x\":3, \"y\":4 }");
    EXPECT_EQ(V2Int(3, 4).ToString(), "x:3, y:4");
    EXPECT_EQ(V3Float(1.23456f, 2, 0.5f).ToLua(), "{x=1.235,y=2,z=0.5}");
    // Halves go to the even neighbour; negative values keep their sign.
    EXPECT_EQ(V3Float(0.0625f, -1.5f, 100000.25f).ToLua(), "{x=0.062,y=-1.5,z=100000.25}");
    // Plain floats keep up to seven significant digits, so 1.2345678 becomes 1.234568, and large
    // values change to an exponent form. Vectors differ: they are cut to three decimals and write
    // 100000.25 in full.
    EXPECT_EQ(tools::FloatText(0.1f), "0.1");
    EXPECT_EQ(tools::FloatText(1.2345678f), "1.234568");
    EXPECT_EQ(tools::FloatText(1e8f), "1E+08");
}

TEST(MapRecords, NodeForms) {
    EXPECT_EQ(PlainNode().ToLua(), kPlainNodeLua);
    // The JSON form leaves out the position, direction, object cells, scale and hidden mark that
    // the Lua form has. Its spaces and line ends are part of the comparison.
    EXPECT_EQ(PlainNode().ToJson(),
              "{ \r\n    \"tmplId\":1,\r\n    \"gridType\":5, \r\n    \"objectType\":0, \r\n    \"objectId\":0, \r\n"
              "    \"triggerId\":0, \r\n    \"triggerArea\":[],\r\n    \"offsetY\":0.25,\r\n    \"area\":-1\r\n}");
    EXPECT_EQ(FullNode().ToLua(), kFullNodeLua);
    MapNodeData two = FullNode();
    two.triggerArea.push_back(V2Int(3, 4));
    EXPECT_NE(two.ToJson().find("\"triggerArea\":[{ \"x\":1, \"y\":2 },{ \"x\":3, \"y\":4 }],"), std::string::npos);
    // The two nodes differ by one trigger cell and still count as equal, so Equal cannot be used
    // to detect a change in the trigger area.
    EXPECT_TRUE(FullNode().Equal(two));
    EXPECT_FALSE(FullNode().Equal(PlainNode()));
}

TEST(MapRecords, AreaAndCloudForms) {
    MapAreaData a = Area();
    EXPECT_EQ(a.clouds[0].ToLua(), kCloudLua);
    EXPECT_EQ(a.GetConditions(), "3,7");
    // The key is the letter k followed by the id, which makes it a valid Lua name, so scripts can
    // write areas.k2.
    EXPECT_EQ(a.ToLua(), std::string("k2 = { id = 2, name = \"North\", desc = \"\", born = {x=4, y=5}, dir = 1.5, "
                                     "conditions = { 3,7 }, clouds = { ") +
                             kCloudLua + " } }");
    // The server's entry is keyed by the id as a string and holds only id, conditions and the born
    // cell; name, description, direction and clouds stay out.
    EXPECT_EQ(a.ToServerJson(), "\"2\":{ \"id\":2, \"conditions\":[3,7], \"born\":{ \"x\":4, \"y\":5 } }");
    a.conditions.clear();
    a.clouds.clear();
    EXPECT_EQ(a.GetConditions(), "");
    EXPECT_NE(a.ToLua().find("conditions = {  }, clouds = {  } }"), std::string::npos);
    EXPECT_EQ(a.ToClientJson(), "");
}

TEST(MapDocuments, EmptyMapWritesFourEmptySections) {
    tpl_adventure_point p;
    p.tmplId = 3;
    p.fileName = "3-empty";
    p.sceneName = "Maps/A";
    p.width = 10;
    p.height = 6;
    // Each empty section still has its braces and a blank line between them. The lists here are
    // left at their defaults, so a new map can be written before anything is placed on it.
    EXPECT_EQ(p.ToLua(),
              "\r\n--filename: 3-empty\r\nlocal data = {\r\n    tmplId = 3,\r\n    width = 10,\r\n    height = 6,\r\n"
              "    rows = 0,\r\n    cols = 0,\r\n    sceneName = \"Maps/A\",\r\n    defaultUnlockArea = 0,\r\n"
              "    nodes = {\r\n\r\n    },\r\n    paths = {\r\n\r\n    },\r\n    areas = {\r\n\r\n    },\r\n"
              "    areaShapes = {\r\n\r\n    }\r\n}\r\nreturn data;\r\n");
    ServerSceneData s;
    s.name = "m";
    s.tmplId = 3;
    EXPECT_EQ(s.ToJson(),
              "{\r\n    \"name\":\"m\",\r\n    \"tmplId\":3,\r\n    \"defaultUnlockArea\": 0,\r\n    \"nodes\":[\r\n\r\n"
              "    ],\r\n    \"areas\":{\r\n\r\n    }\r\n}");
    // Parsing proves that the blank line inside the brackets is still valid JSON and reads as an
    // empty list.
    EXPECT_TRUE(nlohmann::json::parse(s.ToJson())["nodes"].empty());
}

// Two rows by three columns is less than a 10 by 6 scene would get. That is fine here, because
// ToLua writes the stored size and lists as they are and only Check compares them with the scene.
tpl_adventure_point SmallMap() {
    tpl_adventure_point p;
    p.tmplId = 3;
    p.fileName = "3-Forest";
    p.sceneName = "Maps/A";
    p.width = 10;
    p.height = 6;
    p.rows = 2;
    p.cols = 3;
    p.defaultUnlockArea = 2;
    p.nodes = std::vector<MapNodeData>{PlainNode(), FullNode()};
    p.paths = std::vector<std::vector<int32_t>>{{1, 0, 1}, {0, 0, 1}};
    p.areas = std::vector<MapAreaData>{Area()};
    p.areaShapes = std::vector<std::vector<int32_t>>{{-1, 2, 2}, {-1, -1, 2}};
    return p;
}

TEST(MapDocuments, LuaFileLineEndsAndLists) {
    // Two kinds of line end are mixed on purpose of the format: the frame uses CR LF, while
    // entries within a list are joined by a comma, a bare LF and two tabs. The last entry has no
    // comma.
    const std::string expected = std::string(
                                     "\r\n--filename: 3-Forest\r\nlocal data = {\r\n    tmplId = 3,\r\n    width = 10,\r\n"
                                     "    height = 6,\r\n    rows = 2,\r\n    cols = 3,\r\n    sceneName = \"Maps/A\",\r\n"
                                     "    defaultUnlockArea = 2,\r\n    nodes = {\r\n\t\t") +
                                 kPlainNodeLua + ",\n\t\t" + kFullNodeLua +
                                 "\r\n    },\r\n    paths = {\r\n\t\t{ 1,0,1 },\n\t\t{ 0,0,1 }\r\n    },\r\n"
                                 "    areas = {\r\n\t\t" +
                                 Area().ToLua() +
                                 "\r\n    },\r\n    areaShapes = {\r\n\t\t{ -1,2,2 },\n\t\t{ -1,-1,2 }\r\n    }\r\n}\r\n"
                                 "return data;\r\n";
    EXPECT_EQ(SmallMap().ToLua(), expected);
    // A file read without lists still writes them, empty.
    tpl_adventure_point missing = SmallMap();
    missing.nodes.reset();
    missing.areaShapes.reset();
    EXPECT_NE(missing.ToLua().find("    nodes = {\r\n\r\n    },"), std::string::npos);
    EXPECT_NE(missing.ToLua().find("    areaShapes = {\r\n\r\n    }\r\n}"), std::string::npos);
}

// Runs a Lua data file in a fresh state and leaves its result in global `data`.
class LuaReadBack : public EngineTest {
protected:
    // The fatal checks leave only this helper, not the calling test, so after a failed load the
    // test goes on with no data. The explicit length lets the text contain control characters, and
    // the call's single result is taken off the stack into the global.
    void Run(const std::string& text) {
        state_.OpenLibs();
        lua_State* L = state_.L();
        ASSERT_EQ(luaL_loadbuffer(L, text.data(), text.size(), "=export"), 0) << lua_tostring(L, -1);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
        lua_setglobal(L, "data");
    }
    // The expression goes through tostring, so numbers, booleans and nil all come back as text; an
    // unset global reads "nil". An error message would be returned in the same way, after the
    // failed check is reported.
    std::string Eval(const std::string& expr) {
        lua_State* L = state_.L();
        std::string code = "return tostring(" + expr + ")";
        EXPECT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
        // Lua owns the characters only while the value is on the stack, so they are copied before
        // the stack is emptied. The null test is needed because a std::string must not be built
        // from a null pointer.
        std::string out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_settop(L, 0);
        return out;
    }
    engine::lua::LuaState state_;
};

TEST_F(LuaReadBack, HostileTextsStayTexts) {
    tpl_adventure_point p = SmallMap();
    // A name with a line break would otherwise end the comment and run.
    p.fileName = "3-x\r\nPWNED = true --";
    p.sceneName = "Maps\\\"A\"";
    MapAreaData& a = (*p.areas)[0];
    a.name = "say \"hi\"";
    a.desc = "line1\r\nline2\ttab\\ end\x01";
    // Loading is part of the check: an unescaped quote or line break in a name would already fail
    // to compile here.
    Run(p.ToLua());
    // The assignment hidden in the file name must stay inside the header comment, so the global
    // does not exist after the run.
    EXPECT_EQ(Eval("PWNED"), "nil");
    EXPECT_EQ(Eval("data.sceneName"), "Maps\\\"A\"");
    EXPECT_EQ(Eval("data.areas.k2.name"), "say \"hi\"");
    EXPECT_EQ(Eval("data.areas.k2.desc"), "line1\r\nline2\ttab\\ end\x01");
    // Lua lists start at 1, so nodes[2] is the full node, and its only trigger cell (1, 2) is
    // triggerArea[1].
    EXPECT_EQ(Eval("data.nodes[2].triggerArea[1].y"), "2");
    EXPECT_EQ(Eval("data.nodes[2].isHidden"), "true");
    EXPECT_EQ(Eval("data.paths[2][1]"), "0");
    EXPECT_EQ(Eval("data.areaShapes[1][2]"), "2");
    EXPECT_EQ(Eval("data.areas.k2.clouds[1].position.x"), "1.235");
    EXPECT_EQ(Eval("#data.areas.k2.conditions"), "2");
    const std::string text = p.ToLua();
    // The carriage return and the line feed in the file name each become one space, hence two
    // spaces before PWNED, and the comment stays on a single line.
    const std::string head = "\r\n--filename: 3-x  PWNED = true --\r\nlocal data";
    EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST(MapDocuments, ServerJsonParsesWithHostileName) {
    ServerSceneData s;
    // Quotes, a line end, a tab and a control character must all be escaped, since JSON allows
    // none of them bare inside a string. Parsing throws on a malformed text, and the name has to
    // come back unchanged.
    s.name = "Forest \"A\"\r\n\tend\x02";
    s.tmplId = 3;
    s.defaultUnlockArea = 2;
    s.nodes = {PlainNode(), FullNode()};
    s.areas = {Area()};
    auto j = nlohmann::json::parse(s.ToJson());
    EXPECT_EQ(j["name"], s.name);
    EXPECT_EQ(j["defaultUnlockArea"], 2);
    ASSERT_EQ(j["nodes"].size(), 2u);
    // An empty trigger area must be an empty array, not null or a missing key, so a reader can
    // loop over it without a special case.
    EXPECT_EQ(j["nodes"][0]["triggerArea"], nlohmann::json::array());
    EXPECT_EQ(j["nodes"][1]["triggerArea"][0]["y"], 2);
    EXPECT_EQ(j["nodes"][1]["objectId"], 4001);
    EXPECT_DOUBLE_EQ(j["nodes"][0]["offsetY"].get<double>(), 0.25);
    EXPECT_FALSE(j["nodes"][0].contains("x"));  // the server gets no positions
    EXPECT_EQ(j["areas"]["2"]["conditions"], nlohmann::json::array({3, 7}));
    EXPECT_EQ(j["areas"]["2"]["born"]["x"], 4);
    EXPECT_EQ(s.ToJson().substr(s.ToJson().size() - 3), "\r\n}");  // no final line end
}

// ---- normalisation after a read ----

// A file for height 6 / width 10: 9 rows and 17 columns today.
tpl_adventure_point GridFile(int32_t rows, int32_t cols) {
    tpl_adventure_point p;
    p.height = 6;
    p.width = 10;
    p.rows = rows;
    p.cols = cols;
    p.paths = std::vector<std::vector<int32_t>>(static_cast<size_t>(rows), std::vector<int32_t>(static_cast<size_t>(cols), 1));
    p.areaShapes =
        std::vector<std::vector<int32_t>>(static_cast<size_t>(rows), std::vector<int32_t>(static_cast<size_t>(cols), -1));
    return p;
}

TEST(MapCheck, GridConstants) {
    using tools::AdventureConst;
    // Every cell position and grid size follows from these gaps, so a changed value would shift
    // the maps already saved. The float comparison allows for a few units of rounding.
    EXPECT_FLOAT_EQ(AdventureConst::GapX, 0.63f);
    EXPECT_FLOAT_EQ(AdventureConst::GapZ, 0.72746134f);
    EXPECT_FLOAT_EQ(AdventureConst::HalfGapZ, 0.36373067f);
    EXPECT_FLOAT_EQ(AdventureConst::GridSize, 0.7f);
    EXPECT_EQ(AdventureConst::NodeRotateGap, 10);
}

TEST(MapCheck, GridSizeOfAScene) {
    // The scene's extent is divided by the gap between cells, rounded up and then raised to an odd
    // number, so the grid has a middle row and column. For height 6 that is 6 / 0.72746 = 8.25, so
    // 9.
    EXPECT_EQ(tools::GridRowsFor(6), 9);    // ceil(8.25) = 9, odd
    EXPECT_EQ(tools::GridColsFor(10), 17);  // ceil(15.9) = 16, even -> 17
    // An extent of 0 gives 0 cells, which is even and so becomes 1.
    EXPECT_EQ(tools::GridColsFor(0), 1);
    // Bounded: at most MaxGridSide cells, no negative extent.
    EXPECT_EQ(tools::GridRowsFor(744), 1023);  // ceil(1022.7)
    // 745 / 0.72746 is 1024.1, which gives 1025 cells and passes the limit. No value is returned
    // then, instead of a size cut down to 1023.
    EXPECT_EQ(tools::GridRowsFor(745), std::nullopt);
    EXPECT_EQ(tools::GridColsFor(644), 1023);  // ceil(1022.2)
    EXPECT_EQ(tools::GridColsFor(645), std::nullopt);
    EXPECT_EQ(tools::GridColsFor(-1), std::nullopt);
    EXPECT_EQ(tools::GridRowsFor(std::numeric_limits<int32_t>::max()), std::nullopt);
}

// A file that cannot be rescaled must stay whole, not half converted. Each case therefore checks
// the node, the width of a path row and one road cell after Check has given up.
TEST(MapCheck, ScenesWithoutAGridOrPositionsBeyond32BitsLeaveTheFileAsRead) {
    ConsoleCapture console;
    struct Case {
        int32_t width, height;
        int32_t nodeX;
        const char* error;
    };
    const Case cases[] = {
        {std::numeric_limits<int32_t>::max(), 6, 4, "gives no grid"},
        {10, -6, 4, "gives no grid"},
        // 17 / 9 columns: a node column beyond 2^31 / 1.9 does not fit.
        {10, 6, 2000000000, "is out of range when rescaled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The first two cases expect the same message, so the captured text is emptied to keep one
        // case from passing on the output of another.
        console.Clear();
        tpl_adventure_point p = GridFile(9, 9);
        p.width = c.width;
        p.height = c.height;
        // With 9 columns declared and 17 needed, x = 2000000000 would become about 3.78 billion,
        // more than the 2147483647 an int32_t can hold.
        MapNodeData n = FullNode();
        n.x = c.nodeX;
        p.nodes = std::vector<MapNodeData>{n};
        (*p.paths)[3][4] = 0;
        p.Check();
        EXPECT_TRUE(console.Contains(c.error));
        EXPECT_EQ((*p.nodes)[0].x, c.nodeX);
        EXPECT_EQ((*p.paths)[0].size(), 9u);
        EXPECT_EQ((*p.paths)[3][4], 0);
    }
    // A file declaring a grid far beyond its arrays is read within them.
    tpl_adventure_point huge = GridFile(9, 9);
    // The declared size sets the scale, but the loops must follow the real arrays; walking 2^31 -
    // 1 rows would read far outside them. With such a scale every old index from 1 to 8 lands on
    // 1.
    huge.rows = huge.cols = std::numeric_limits<int32_t>::max();
    huge.nodes = std::vector<MapNodeData>{PlainNode()};
    (*huge.paths)[8][8] = 0;
    huge.Check();
    ASSERT_EQ(huge.paths->size(), 9u);
    ASSERT_EQ((*huge.paths)[0].size(), 17u);
    EXPECT_EQ((*huge.paths)[1][1], 0);  // ceil(8 x 9 / (2^31 - 1)) = 1
}

TEST(MapCheck, MatchingGridOnlyClearsRoadMarks) {
    tpl_adventure_point p = GridFile(9, 17);
    (*p.paths)[0][1] = -10;
    (*p.paths)[2][3] = 5;
    (*p.paths)[8][16] = 0;
    MapNodeData n = PlainNode();
    p.nodes = std::vector<MapNodeData>{n};
    // Nine rows and 17 columns are what a 10 by 6 scene needs, so nothing moves. The path values
    // -10 and 5 become 0, while 0 and 1 stay as they are.
    p.Check();
    EXPECT_EQ((*p.paths)[0][1], 0);
    EXPECT_EQ((*p.paths)[2][3], 0);
    EXPECT_EQ((*p.paths)[8][16], 0);
    EXPECT_EQ((*p.paths)[0][0], 1);
    EXPECT_EQ((*p.nodes)[0].x, 2);
}

// The row count already fits and only the columns go from 9 to 17, so x values change and y values
// stay. The same scale has to reach nodes, trigger cells, paths, area shapes and born cells, or
// they would no longer lie on each other.
TEST(MapCheck, NewColumnCountMovesEverythingOver) {
    tpl_adventure_point p = GridFile(9, 9);
    MapNodeData n = FullNode();
    n.x = 4;
    n.y = 3;
    n.triggerArea = {V2Int(2, 1)};
    MapNodeData untriggered = FullNode();
    untriggered.triggerId = -1;
    untriggered.triggerArea = {V2Int(2, 1)};
    p.nodes = std::vector<MapNodeData>{n, untriggered};
    (*p.paths)[3][4] = 0;
    (*p.areaShapes)[3][4] = 2;
    MapAreaData a;
    a.id = 2;
    a.born = V2Int(4, 3);
    p.areas = std::vector<MapAreaData>{a};
    p.Check();
    const auto& nodes = *p.nodes;
    EXPECT_EQ(nodes[0].x, 8);  // ceil(4 * 17 / 9)
    EXPECT_EQ(nodes[0].y, 3);
    // The trigger cell moves with its node: x = 2 gives 2 * 17 / 9 = 3.78, rounded up to 4, and y
    // stays 1.
    EXPECT_EQ(nodes[0].triggerArea[0], V2Int(4, 1));
    EXPECT_EQ(nodes[1].triggerArea[0], V2Int(2, 1));  // trigger -1: cells kept
    ASSERT_EQ(p.paths->size(), 9u);
    ASSERT_EQ((*p.paths)[0].size(), 17u);
    EXPECT_EQ((*p.paths)[3][8], 0);
    int roads = 0;
    for (auto& row : *p.paths)
        for (int v : row) roads += v == 0;
    // The old columns 0 to 8 land on the even columns 0 to 16. The odd ones get no old value and
    // are filled with 1, so the one road cell stays the only 0.
    EXPECT_EQ(roads, 1);
    EXPECT_EQ((*p.areaShapes)[3][8], 2);
    // Column 4 now holds what was in old column 2, which is -1; the painted cell has moved on to
    // column 8.
    EXPECT_EQ((*p.areaShapes)[3][4], -1);
    EXPECT_EQ((*p.areas)[0].born, V2Int(8, 3));
    EXPECT_EQ(p.rows, 9);  // the declared size stays as written
    EXPECT_EQ(p.cols, 9);
}

TEST(MapCheck, StopsWithoutNodesOrPathsAndRefusesAnEmptyGrid) {
    tpl_adventure_point noNodes = GridFile(9, 9);
    noNodes.nodes.reset();
    (*noNodes.paths)[0][0] = 5;
    // Without a node list Check stops before it touches anything, so even the road mark 5, which
    // is cleared in a complete file, is still there.
    noNodes.Check();
    EXPECT_EQ((*noNodes.paths)[0][0], 5);
    EXPECT_EQ(noNodes.paths->front().size(), 9u);

    ConsoleCapture console;
    tpl_adventure_point empty = GridFile(0, 0);
    MapNodeData n = PlainNode();
    empty.nodes = std::vector<MapNodeData>{n};
    // A declared size of 0 would be the divisor of the scale. Check reports it and leaves the node
    // and the empty paths alone.
    empty.Check();
    EXPECT_EQ((*empty.nodes)[0].x, 2);
    EXPECT_TRUE(empty.paths->empty());
    EXPECT_TRUE(console.Contains("cannot be rescaled"));

    // A file whose arrays are shorter than it declares is read within them.
    tpl_adventure_point ragged = GridFile(9, 9);
    ragged.nodes = std::vector<MapNodeData>{n};
    (*ragged.paths)[3].resize(2, 0);
    (*ragged.paths)[3][1] = 0;
    // Now five of nine declared rows exist, and row 3 has only two cells. The scale still uses the
    // declared 9 columns, so the road cell in column 1 moves to 17 / 9 = 1.89, rounded up to 2.
    ragged.paths->resize(5);
    ragged.Check();
    EXPECT_EQ((*ragged.paths)[3][2], 0);  // ceil(1 * 17 / 9)
}

}  // namespace
}  // namespace vaskor::test
