/*
 * Exercises the manager that turns serialized map assets into tile, terrain, mountain and
 * decoration data. A request starts a decode on a thread; the result waits there until a frame on
 * the main thread publishes it and calls back, so tests wait for the threads first and run a frame
 * second. Decorations are the exception and decode within the call. The tests pin down tile
 * lookup, failure handling that keeps earlier data, and what OnClear does to decodes that are
 * running or already finished. The manager is a singleton, recreated around the tests by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/MapDataWriter.h"
#include "content/NrbfTestWriter.h"
#include "engine/Assets.h"
#include "support/EngineFixture.h"
#include "worldmap/data/MapDataManager.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;
using vaskor::worldmap::MapDataManager;
namespace md = vaskor::content::mapdata;
using Layer = MapDataManager::LayerEnum;

// A 128 x 128 grid whose tile at (x, y) is x * 200 + y + 1.
md::TileGridData FullGrid() {
    // The values are appended with y running fastest, the order the grid is stored in.
    md::TileGridData g{128, 128, {}};
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 128; ++y) g.values.push_back(static_cast<int16_t>(x * 200 + y + 1));
    return g;
}

md::TerrainRecord Terrain(int id, float x, float y, int16_t layer = 0) {
    md::TerrainRecord t;
    t.resourceId = id;
    t.posX = x;
    t.posY = y;
    t.width = 2;
    t.height = 3;
    t.rotationY = 90;
    t.layerIndex = layer;
    t.scaleX = 1.5f;
    return t;
}

class MapDataManagerTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MapDataManager::DestroyInstance();
        MapDataManager::SetMapAreaSize(1280, 1280);
    }
    void TearDown() override {
        // Waits so that no decoding thread is still at work when the instance goes away, also
        // after a test that left early.
        MapDataManager::Instance().WaitForDecoding(10s);
        MapDataManager::DestroyInstance();
        EngineTest::TearDown();
    }
    static engine::TextAsset* Text(const std::vector<uint8_t>& bytes) {
        // Built from a pair of iterators, since the streams contain zero bytes that would end a C
        // string.
        auto t = std::make_shared<engine::TextAsset>(std::string(bytes.begin(), bytes.end()));
        return static_cast<engine::TextAsset*>(engine::KeepAsset(t));
    }
    // Starts a decode and records its outcome.
    struct Outcome {
        int calls = 0;
        // Empty until the callback has run, which keeps apart a decode that failed and one that
        // has not reported.
        std::optional<bool> ok;
    };
    std::shared_ptr<Outcome> Start(MapDataManager::Kind kind, engine::Object* obj) {
        // The callback shares ownership, so it may run after the test has dropped its own pointer.
        auto o = std::make_shared<Outcome>();
        MapDataManager::Instance().Deserialize(kind, obj, [o](bool ok) {
            ++o->calls;
            o->ok = ok;
        });
        return o;
    }
    // Waits for the decoding threads, then runs the frame that delivers.
    void Deliver() {
        ASSERT_TRUE(MapDataManager::Instance().WaitForDecoding(10s));
        Frame();
    }
    // The full round: start, wait, deliver. On return the callback has run and any published data
    // can be read.
    std::shared_ptr<Outcome> Load(MapDataManager::Kind kind, const std::vector<uint8_t>& bytes) {
        auto o = Start(kind, Text(bytes));
        Deliver();
        return o;
    }
    // Looks up with a cell size of 10, which splits the 1280 wide area into the 128 cells of
    // FullGrid.
    static int Tile(float x, float y, int level = 0, int index = 0, Layer layer = Layer::eSurface) {
        return MapDataManager::Instance().GetUVIndexByPosition(layer, index, Vector2{x, y}, 10, level);
    }
};

TEST_F(MapDataManagerTest, SurfaceLookupsWrapAroundTheCentredArea) {
    EXPECT_EQ(Tile(0, 0), 0) << "nothing before the asset has loaded";
    // Level 3 is written before level 0, so a lookup that took the level as a position in the file
    // would miss. Level 0 also has a second grid of 1 x 2 cells.
    auto o = Load(MapDataManager::Kind::Surface, md::WriteSurface({{3, {FullGrid()}}, {0, {FullGrid(), {1, 2, {7, -5}}}}}));
    ASSERT_EQ(o->calls, 1);
    EXPECT_EQ(o->ok, true);
    // The cell is (position + 640) / 10, wrapped at 128. For 0: 640 / 10 = 64. For -641: -1 wraps
    // to 1279, cell 127. For -1925: -1285 wraps to 1275, cell 127.
    struct Case {
        float x, y;
        int cellX, cellY;
    } cases[] = {
        {-640, -640, 0, 0}, {639.9f, -640, 127, 0}, {640, -640, 0, 0},   {-641, -640, 127, 0},
        {0, 0, 64, 64},     {-640, 639.9f, 0, 127}, {1920, -1925, 0, 127}, {5, -645.5f, 64, 127},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tile(c.x, c.y), c.cellX * 200 + c.cellY + 1) << c.x << "," << c.y;
    // Position (0, 0) is cell (64, 64), whose value is 64 * 200 + 64 + 1 = 12865; the later tests
    // use it to see that the surface data is still there.
    EXPECT_EQ(Tile(0, 0, 3), 64 * 200 + 64 + 1);
    EXPECT_EQ(Tile(0, 0, 0, 0, Layer::eTerrain), 0) << "only the surface layer has tiles";
    EXPECT_EQ(Tile(0, 0, 9), 0) << "a level the store does not hold";
    EXPECT_EQ(Tile(0, 0, 0, 2), 0) << "an index beyond the level's grids";
    EXPECT_EQ(Tile(0, 0, 0, -1), 0);
    // Position (-640, -630) is cell (0, 1), the second value of the 1 x 2 grid.
    EXPECT_EQ(Tile(-640, -630, 0, 1), -5) << "a small grid, values sign-extended";
    EXPECT_EQ(Tile(-620, -640, 0, 1), 0) << "a cell beyond the small grid";
    EXPECT_EQ(MapDataManager::Instance().GetUVIndexByPosition(Layer::eSurface, 0, {0, 0}, 0, 0), 0)
        << "a zero cell size reads no cell";
}

TEST_F(MapDataManagerTest, TerrainAndMountainsKeepTheirGraphs) {
    auto& m = MapDataManager::Instance();
    auto o = Load(MapDataManager::Kind::Terrain, md::WriteTerrainObjects({Terrain(1, 1, 2), Terrain(2, -3, 4)}));
    EXPECT_EQ(o->ok, true);
    auto list = m.GetTerrainDynamicData();
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->resourceId, 2);
    EXPECT_FLOAT_EQ((*list)[1]->posX, -3);
    EXPECT_EQ((*list)[1]->rotationY, 90);
    EXPECT_EQ(m.GetTerrainDynamicData(), list) << "the kept list itself";

    o = Load(MapDataManager::Kind::Mountain,
             md::WriteMountains({{7, {Terrain(10, 5, 6, 2), Terrain(11, 50, 60, 9)}}, {-3, {Terrain(12, 7, 8)}}}));
    EXPECT_EQ(o->ok, true);
    auto groups = m.GetMountainData();
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ((*groups)[0]->key, 7);
    // The two members of group 7 differ in position and layer, so values taken from the second, 50
    // and 9, would be noticed.
    EXPECT_FLOAT_EQ((*groups)[0]->posX, 5) << "the first member's placement";
    EXPECT_EQ((*groups)[0]->layerIndex, 2);
    EXPECT_FLOAT_EQ((*groups)[0]->scaleX, 1.5f);
    EXPECT_EQ((*groups)[1]->key, -3);
    EXPECT_EQ(m.GetMountainGroup(7)->size(), 2u);
    EXPECT_THROW(m.GetMountainGroup(8), std::out_of_range);

    m.OnClear();
    EXPECT_TRUE(m.GetTerrainDynamicData()->empty());
    EXPECT_EQ(m.GetMountainData()->size(), 2u) << "mountain groups survive OnClear";
    EXPECT_EQ(m.thread(MapDataManager::Kind::Terrain), nullptr);
}

TEST_F(MapDataManagerTest, SharedRecordsStayShared) {
    auto o = Load(MapDataManager::Kind::Mountain, vaskor::test::mapdata::MountainGroups());
    ASSERT_EQ(o->ok, true);
    auto& m = MapDataManager::Instance();
    // Compares pointers: one record of the file that two groups refer to must decode to one
    // object, not to equal copies.
    EXPECT_EQ(m.GetMountainGroup(7)->at(1), m.GetMountainGroup(-3)->at(0));
    m.GetMountainGroup(7)->at(1)->posX = 99;
    EXPECT_FLOAT_EQ(m.GetMountainGroup(-3)->at(0)->posX, 99);
}

TEST_F(MapDataManagerTest, AnEmptyMountainGroupFailsTheGroupList) {
    Load(MapDataManager::Kind::Mountain, md::WriteMountains({{1, {}}}));
    // A group takes its placement from its first member, and here there is none. The exception
    // comes when the list is asked for, not from the load.
    EXPECT_THROW(MapDataManager::Instance().GetMountainData(), std::out_of_range);
}

TEST_F(MapDataManagerTest, NotATextAssetFailsAtOnceWithoutAThread) {
    auto tex = std::make_shared<engine::Texture2D>();
    auto* obj = engine::KeepAsset(tex);
    for (engine::Object* o : {obj, static_cast<engine::Object*>(nullptr)}) {
        auto out = Start(MapDataManager::Kind::Surface, o);
        // No wait and no frame in between: the callback has run before Deserialize returns, unlike
        // with a text asset.
        EXPECT_EQ(out->calls, 1);
        EXPECT_EQ(out->ok, false);
    }
    EXPECT_EQ(MapDataManager::Instance().thread(MapDataManager::Kind::Surface), nullptr);
    EXPECT_EQ(MapDataManager::Instance().GetDecorateData(obj), nullptr);
}

// Every bad stream logs, answers false and leaves the earlier store alone.
TEST_F(MapDataManagerTest, BadStreamsFailAndKeepTheStore) {
    using namespace vaskor::test;
    ASSERT_EQ(Load(MapDataManager::Kind::Surface, md::WriteSurface({{0, {FullGrid()}}}))->ok, true);
    ASSERT_EQ(Load(MapDataManager::Kind::Terrain, md::WriteTerrainObjects({Terrain(1, 0, 0)}))->ok, true);

    // Writes a list of one terrain record whose posX has the given declared type and whose class
    // has the given name. writePosX must write a value of the declared type, so that the stream
    // itself stays well formed and just the record's shape is wrong.
    auto terrainWith = [](MemberDecl posX, auto writePosX, const std::string& cls = "TerrainDynamicData") {
        NrbfWriter w;
        w.Header(1);
        w.Library(2, mapdata::kUserLib);
        w.SystemClass(1, mapdata::kTerrainList, mapdata::ListMembers({"", nrbf::kClass, 0, cls + "[]", 2}))
            .Ref(3).I32(1).I32(1);
        w.BinaryArray(3, 0, {1}, MemberDecl{"", nrbf::kClass, 0, cls, 2});
        auto members = mapdata::TerrainMembers();
        members[1] = posX;
        w.Class(4, cls, members, 2).I32(1);
        writePosX(w);
        w.F32(0).U8(1).U8(1).I16(0).I16(0).F32(1).F32(1).F32(1);
        return w.End().bytes;
    };
    auto truncated = md::WriteSurface({{0, {FullGrid()}}});
    // Half the bytes end the stream in the middle of the grid's values.
    truncated.resize(truncated.size() / 2);
    // A surface stream with the usual chain of dictionary, pair, list and grid, except that the 1
    // x 1 grid has Int32 elements where Int16 is expected.
    NrbfWriter int32Grid;
    {
        using namespace mapdata;
        int32Grid.Header(1);
        int32Grid.SystemClass(1, DictionaryName(kGridList), DictionaryMembers(kGridList)).I32(1).Ref(2).I32(1).Ref(3);
        int32Grid.SystemClass(2, "C", {});
        int32Grid.BinaryArray(3, 0, {1}, SysClass("", PairName(kGridList)));
        int32Grid.SystemClass(4, PairName(kGridList), {Prim("key", nrbf::kInt32), SysClass("value", kGridList)}).I32(0).Ref(5);
        int32Grid.SystemClass(5, kGridList, ListMembers({"", nrbf::kObjectArray})).Ref(6).I32(1).I32(1);
        int32Grid.BinaryArray(6, 0, {1}, MemberDecl{"", nrbf::kObject}).Ref(7);
        int32Grid.BinaryArray(7, 2, {1, 1}, Prim("", nrbf::kInt32)).I32(5);
        int32Grid.End();
    }
    struct Case {
        const char* name;
        MapDataManager::Kind kind;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty asset", MapDataManager::Kind::Surface, {}},
        {"truncated stream", MapDataManager::Kind::Surface, truncated},
        {"root of another kind", MapDataManager::Kind::Surface, md::WriteTerrainObjects({Terrain(5, 0, 0)})},
        {"grid of Int32", MapDataManager::Kind::Surface, int32Grid.bytes},
        {"member of the wrong type", MapDataManager::Kind::Terrain,
         terrainWith(Prim("posX", nrbf::kInt32), [](NrbfWriter& w) { w.I32(3); })},
        {"unknown record class", MapDataManager::Kind::Terrain,
         terrainWith(Prim("posX", nrbf::kSingle), [](NrbfWriter& w) { w.F32(3); }, "Other")},
        {"decorations as terrain", MapDataManager::Kind::Terrain, md::WriteDecorations({{1, 2, 3, 4, 5}})},
    };
    for (auto& c : cases) {
        // Cleared so that the message found below was logged by this case and not by an earlier
        // one.
        console_->Clear();
        auto o = Load(c.kind, c.bytes);
        EXPECT_EQ(o->calls, 1) << c.name;
        EXPECT_EQ(o->ok, false) << c.name;
        EXPECT_TRUE(console_->Contains("MapDataManager")) << c.name;
        EXPECT_EQ(Tile(0, 0), 64 * 200 + 64 + 1) << c.name << ": the surface store is kept";
        EXPECT_EQ(MapDataManager::Instance().GetTerrainDynamicData()->size(), 1u) << c.name;
    }
}

// Any exception on the decoding thread, not only the decoder's own failures,
// reaches the script as one failed completion.
TEST_F(MapDataManagerTest, AnyExceptionOnTheDecodingThreadPostsAFailedCompletion) {
    ASSERT_EQ(Load(MapDataManager::Kind::Surface, md::WriteSurface({{0, {FullGrid()}}}))->ok, true);
    ASSERT_EQ(Load(MapDataManager::Kind::Terrain, md::WriteTerrainObjects({Terrain(1, 0, 0)}))->ok, true);
    struct Case {
        const char* name;
        MapDataManager::Kind kind;
        // Thrown from the decode hook. The bytes beside it are valid, so the load would succeed
        // without the fault.
        std::function<void()> fault;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"out of memory", MapDataManager::Kind::Surface, [] { throw std::bad_alloc(); },
         md::WriteSurface({{0, {FullGrid()}}}), "surface data: decoding failed: std::bad_alloc"},
        {"a runtime error", MapDataManager::Kind::Terrain, [] { throw std::runtime_error("disk gone"); },
         md::WriteTerrainObjects({Terrain(2, 0, 0), Terrain(3, 0, 0)}), "terrain dynamic data: decoding failed: disk gone"},
        {"not an exception class", MapDataManager::Kind::Mountain, [] { throw 42; },
         md::WriteMountains({{9, {Terrain(4, 0, 0)}}}), "mountain data: decoding failed"},
    };
    for (auto& c : cases) {
        console_->Clear();
        // The hook holds c by reference. That works because Load waits for the decoding before the
        // loop moves on to the next case.
        MapDataManager::Instance().SetDecodeHook([&c](MapDataManager::Kind k) {
            if (k == c.kind) c.fault();
        });
        auto o = Load(c.kind, c.bytes);
        EXPECT_EQ(o->calls, 1) << c.name;
        EXPECT_EQ(o->ok, false) << c.name;
        EXPECT_TRUE(console_->Contains(c.logged)) << c.name;
        EXPECT_EQ(Tile(0, 0), 64 * 200 + 64 + 1) << c.name << ": the surface store is kept";
        // The terrain case carries two records, so a count of 1 shows that its data was not
        // published.
        EXPECT_EQ(MapDataManager::Instance().GetTerrainDynamicData()->size(), 1u) << c.name;
    }
    // Has to go before the next load, as the hook still refers to the last case of the finished
    // loop. The same mountain bytes then decode, so a failure leaves nothing behind that blocks
    // later requests.
    MapDataManager::Instance().SetDecodeHook(nullptr);
    EXPECT_EQ(Load(MapDataManager::Kind::Mountain, md::WriteMountains({{9, {Terrain(4, 0, 0)}}}))->ok, true);
}

TEST_F(MapDataManagerTest, ACompletionQueuedBeforeOnClearCallsBackButRefillsNothing) {
    auto o = Start(MapDataManager::Kind::Surface, Text(md::WriteSurface({{0, {FullGrid()}}})));
    ASSERT_TRUE(MapDataManager::Instance().WaitForDecoding(10s));
    EXPECT_EQ(o->calls, 0) << "delivered on the main thread only";
    // Placed between the end of the decode and the frame that delivers it. The decode itself
    // succeeded, so the callback reports true, but its data belongs to the time before the clear
    // and is dropped.
    MapDataManager::Instance().OnClear();
    Frame();
    EXPECT_EQ(o->calls, 1);
    EXPECT_EQ(o->ok, true);
    EXPECT_EQ(Tile(0, 0), 0) << "the cleared store stays empty";
}

TEST_F(MapDataManagerTest, OnClearStopsARunningDecode) {
    std::vector<std::pair<int32_t, std::vector<md::TileGridData>>> levels;
    // 80 full grids, about 2.6 MB of tile values, make it likely that the decode is still running
    // when OnClear arrives.
    for (int l = 0; l < 40; ++l) levels.push_back({l, {FullGrid(), FullGrid()}});
    auto* asset = Text(md::WriteSurface(levels));
    auto o = Start(MapDataManager::Kind::Surface, asset);
    // Taken before OnClear, after which the manager no longer hands out the thread.
    auto thread = MapDataManager::Instance().thread(MapDataManager::Kind::Surface);
    ASSERT_NE(thread, nullptr);
    MapDataManager::Instance().OnClear();
    EXPECT_TRUE(thread->IsCancellationRequested());
    ASSERT_TRUE(thread->Wait(10s));
    Frames(2);
    // Which of the two happens depends on timing, so both are accepted; the empty store below must
    // hold either way.
    EXPECT_LE(o->calls, 1) << "stopped: no call; finished first: one call";
    EXPECT_EQ(Tile(0, 0), 0) << "nothing published into the cleared store";
    // A later request works as usual.
    auto again = Load(MapDataManager::Kind::Surface, md::WriteSurface({{0, {FullGrid()}}}));
    EXPECT_EQ(again->ok, true);
    EXPECT_EQ(Tile(0, 0), 64 * 200 + 64 + 1);
}

TEST_F(MapDataManagerTest, TwoRequestsBothCallBackAndTheLastFinishedWins) {
    auto a = Start(MapDataManager::Kind::Terrain, Text(md::WriteTerrainObjects({Terrain(1, 0, 0)})));
    auto first = MapDataManager::Instance().thread(MapDataManager::Kind::Terrain);
    // Fixes the order: the first decode has finished before the second starts. Both results are
    // then delivered by the same frame, and the sizes 1 and 2 tell which one stayed.
    ASSERT_TRUE(first->Wait(10s));
    auto b = Start(MapDataManager::Kind::Terrain, Text(md::WriteTerrainObjects({Terrain(2, 0, 0), Terrain(3, 0, 0)})));
    Deliver();
    EXPECT_EQ(a->ok, true);
    EXPECT_EQ(b->ok, true);
    EXPECT_EQ(MapDataManager::Instance().GetTerrainDynamicData()->size(), 2u);
}

TEST_F(MapDataManagerTest, DecorationsDecodeOnTheCallingThread) {
    auto& m = MapDataManager::Instance();
    // The result is returned directly, with no wait or frame. The id 4000000000 is beyond the
    // signed 32-bit maximum of 2147483647, so it has to be kept unsigned.
    auto list = m.GetDecorateData(Text(md::WriteDecorations({{4000000000u, -5, 12, 1, 2}, {7, 0, -640, 3, 4}})));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->resourceId, 4000000000u);
    EXPECT_EQ((*list)[1]->posY, -640);
    auto hand = m.GetDecorateData(Text(vaskor::test::mapdata::Decorations()));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->size(), 3u);
    EXPECT_EQ(m.GetDecorateData(Text(md::WriteTerrainObjects({Terrain(1, 0, 0)}))), nullptr);
    EXPECT_EQ(m.GetDecorateData(Text({1, 2, 3})), nullptr);
}

}  // namespace
