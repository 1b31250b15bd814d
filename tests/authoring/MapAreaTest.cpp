// The map areas: ids, the current area and the default one, painting and
// erasing on the area grid, and the shapes handed back.

#include <gtest/gtest.h>

#include <any>

#include "authoring/MapSceneFixture.h"

namespace vaskor::test {
namespace {

using tools::Events;
using tools::IEvent;
using tools::MapAreaData;
using tools::MapAreaManager;
using tools::MapGrid;
using tools::ObjEvent;

// Records the area events in the order they are dispatched, so a test can check which event came,
// whether it had a payload and what it carried. Tests that look only at later steps clear the
// record first.
class MapAreaTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        for (Events e : {Events::SELECT_MAP_AREA, Events::REMOVE_MAP_AREA, Events::ADD_MAP_AREA_SCOPE})
            tools::EventManager::I().AddListener(e, [this, e](IEvent* p) {
                // Payloads live only while they are dispatched: keep what they carry.
                auto* o = dynamic_cast<ObjEvent*>(p);
                // The cast gives null both for a missing payload and for one of another type. The
                // separate flag keeps these two apart, and obj stays empty in either case.
                seen_.push_back({e, p != nullptr, o ? o->obj : std::any()});
            });
    }
    // The area an event carried.
    static MapAreaManager::AreaPtr AreaOf(const std::any& obj) { return std::any_cast<MapAreaManager::AreaPtr>(obj); }
    static MapAreaData Area(int32_t id) {
        MapAreaData a;
        a.id = id;
        return a;
    }
    // Reads the colour from the cell's material, so the checks see what is drawn and not just the
    // stored area id.
    static engine::Color Tint(const MapGrid* g) { return g->mat->GetColor(MapGrid::kTintColor); }
    struct Seen {
        Events id;
        bool payload;
        std::any obj;
    };
    std::vector<Seen> seen_;
};

// Creating an area also selects it: the first creation sends exactly one event carrying the new
// area, and after the second the current area is b. The default stays with area 1, since a later
// area does not take it over.
TEST_F(MapAreaTest, FreshEditorNumbersAreasFromOneAndTheFirstIsTheDefault) {
    Loaded(MapFile(10, 10));
    auto a = Areas().CreateArea();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].id, Events::SELECT_MAP_AREA);
    EXPECT_EQ(AreaOf(seen_[0].obj), a);
    auto b = Areas().CreateArea();
    EXPECT_EQ(a->id, 1);
    EXPECT_EQ(b->id, 2);
    EXPECT_EQ(Areas().defaultUnlockArea, 1);
    EXPECT_EQ(Areas().curArea(), b);
    EXPECT_EQ(Areas().m_maxAreaId, 2);
    EXPECT_TRUE(a->name.empty());
    EXPECT_TRUE(a->conditions.empty());
    EXPECT_EQ(a->born, tools::V2Int(0, 0));
    for (int id : {1, 2}) {
        // Every new area gets its own colour entry, with fixed alpha 200 and channels held in
        // ranges, so the test checks bounds and not exact values.
        const engine::Color32 c = Areas().colors.at(id);
        EXPECT_EQ(c.a, 200);
        EXPECT_TRUE(c.r >= 1 && c.r <= 199 && c.g >= 100 && c.b >= 200) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    auto areas = Areas().GetAreas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas.at(2), b);
}

TEST_F(MapAreaTest, FileAreasSetTheNextIdAndTheDefault) {
    auto file = MapFile(10, 10);
    file->areas = std::vector<MapAreaData>{Area(3), Area(7)};
    file->defaultUnlockArea = 3;
    Loaded(file);
    EXPECT_EQ(Areas().listArea.size(), 2u);
    EXPECT_EQ(Areas().defaultUnlockArea, 3);
    // The next id follows the largest one in the file, not the number of areas: 3 and 7 give 8.
    // The default named by the file is kept when an area is added.
    EXPECT_EQ(Areas().CreateArea()->id, 8);
    EXPECT_EQ(Areas().defaultUnlockArea, 3);

    // A file without its own list keeps the editor's; the largest id stays.
    auto other = MapFile(10, 10);
    // A missing list and an empty one mean different things: the missing one leaves areas 3, 7 and
    // 8 in place, the empty one below removes them.
    other->areas.reset();
    Loaded(other);
    EXPECT_EQ(Areas().listArea.size(), 3u);
    auto none = MapFile(10, 10);  // an empty list of its own
    Loaded(none);
    EXPECT_TRUE(Areas().listArea.empty());
    // The largest id so far was 8, and clearing the list does not lower it, so the next area is 9.
    EXPECT_EQ(Areas().CreateArea()->id, 9);
}

TEST_F(MapAreaTest, RemovingAnAreaClearsItsCellsAndTellsOnlyForTheCurrentOne) {
    Loaded(MapFile(10, 10));
    auto one = Areas().CreateArea();
    Areas().AddAreaScope(Areas().GetGrid(1, 1));
    // The new area becomes current at once, so the paint on the next line belongs to area 2 and
    // leaves cell (1, 1) with area 1.
    auto two = Areas().CreateArea();
    Areas().AddAreaScope(Areas().GetGrid(2, 2));
    // Creating and painting have filled the record; it is emptied so that what follows comes from
    // the removals alone.
    seen_.clear();

    Areas().RemoveArea(*one);
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(Areas().curArea(), two);
    MapGrid* g = Areas().GetGrid(1, 1);
    // Removal resets the cell's id and tint, but keeps its text, the area's colour entry and the
    // default id. Area 1 is therefore still the default although it has left the list.
    EXPECT_EQ(g->areaId, -1);
    EXPECT_EQ(g->txtValue->text(), "1");  // the shown value stays
    EXPECT_EQ(Tint(g), tools::ToColor(MapAreaManager::defaultColor));
    EXPECT_EQ(Areas().colors.count(1), 1u);
    EXPECT_EQ(Areas().defaultUnlockArea, 1);

    Areas().RemoveArea(*two);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].id, Events::REMOVE_MAP_AREA);
    // The event for the removed current area carries nothing, so listeners cannot read from it
    // which area is gone.
    EXPECT_FALSE(seen_[0].payload);
    EXPECT_EQ(Areas().curArea(), nullptr);
    EXPECT_TRUE(Areas().listArea.empty());

    // Area 5 was never in the list. The request ends in a console message, and the next id is
    // still 3.
    Areas().RemoveArea(Area(5));
    EXPECT_TRUE(console_->Contains("错误, 找不到要删除的区域!!!"));
    EXPECT_EQ(Areas().CreateArea()->id, 3);  // ids are not reused
}

TEST_F(MapAreaTest, DefaultUnlockAreaFollowsTheTick) {
    struct Case {
        int before;
        int area;
        bool select;
        int after;
    } cases[] = {
        {1, 2, true, 2},
        {1, 2, false, 1},  // unticking another area changes nothing
        {2, 2, false, 0},
        {0, 4, true, 4},
    };
    // Ticking makes the area the default. Unticking resets the default to 0 only if that area held
    // it: 2 with area 2 unticked gives 0, while 1 with area 2 unticked stays 1. Only ids matter,
    // as none of these areas is in a list.
    for (const Case& c : cases) {
        Areas().defaultUnlockArea = c.before;
        Areas().OnSetDefaultUnlockArea(Area(c.area), c.select);
        EXPECT_EQ(Areas().defaultUnlockArea, c.after) << c.before << " " << c.area << " " << c.select;
    }
}

TEST_F(MapAreaTest, PaintingAndErasingWorkOnTheCurrentAreaOnly) {
    Loaded(MapFile(10, 10));
    MapGrid* cell = Areas().GetGrid(3, 4);
    // Without a current area both calls are ignored: the cell keeps -1 and no event is sent.
    Areas().AddAreaScope(cell);  // no current area
    Areas().DelAreaScope(cell);
    EXPECT_EQ(cell->areaId, -1);
    EXPECT_TRUE(seen_.empty());

    auto one = Areas().CreateArea();
    auto two = Areas().CreateArea();
    // Area 2 was created last and is therefore current, so the cell takes its id, text and tint,
    // and the event carries the cell itself.
    Areas().AddAreaScope(cell);
    EXPECT_EQ(cell->areaId, 2);
    EXPECT_EQ(cell->txtValue->text(), "2");
    EXPECT_EQ(Tint(cell), tools::ToColor(Areas().colors.at(2)));
    ASSERT_EQ(seen_.back().id, Events::ADD_MAP_AREA_SCOPE);
    EXPECT_EQ(std::any_cast<MapGrid*>(seen_.back().obj), cell);

    Areas().OnSelecArea(one);
    // Erasing compares the cell's area with the current one, so an area cannot lose cells while
    // another is being edited.
    Areas().DelAreaScope(cell);  // a cell of area 2 while 1 is current
    EXPECT_EQ(cell->areaId, 2);
    Areas().OnSelecArea(two);
    Areas().DelAreaScope(cell);
    EXPECT_EQ(cell->areaId, -1);
    // Erasing also rewrites the text, unlike removing a whole area, which leaves the old number
    // showing.
    EXPECT_EQ(cell->txtValue->text(), "-1");
    EXPECT_EQ(Tint(cell), tools::ToColor(MapAreaManager::defaultColor));
}

TEST_F(MapAreaTest, TheAreaGridIsBuiltHiddenAndHandsBackItsShape) {
    auto file = MapFile(10, 10);
    file->areas = std::vector<MapAreaData>{Area(4)};
    // The shape must match the grid of a 10 by 10 map. The rows come from 10 / 0.72746 = 13.7,
    // rounded up to 14 and made odd, so 15; the columns from 10 / 0.63 = 15.9, so 16 and then 17.
    file->areaShapes = std::vector<std::vector<int32_t>>(15, std::vector<int32_t>(17, -1));
    (*file->areaShapes)[0][0] = 4;
    (*file->areaShapes)[5][6] = 4;
    Loaded(file);
    engine::GameObject* layer = Areas().tfAreaLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name(), "AreaLayer");
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_EQ(layer->transform()->position(), tools::AdventureConst::MapOffset);
    MapGrid* g = Areas().GetGrid(2, 3);
    // The object's name puts the column first, while GetGrid takes the row first: cell (2, 3) is
    // called "3-2".
    EXPECT_EQ(g->gameObject()->name(), "3-2");
    EXPECT_EQ(g->transform()->localScale(), engine::Vector3(0.7f, 0.7f, 0.7f));
    EXPECT_EQ(g->transform()->localPosition(), tools::MapGridManager::GetPosByRowCol(2, 3));
    EXPECT_EQ(g->txtValue->text(), "-1");
    EXPECT_EQ(Areas().GetGrid(5, 6)->txtValue->text(), "4");
    EXPECT_EQ(Tint(Areas().GetGrid(5, 6)), tools::ToColor(Areas().colors.at(4)));

    auto shape = Areas().GetAreaShape();
    ASSERT_EQ(shape.size(), 15u);
    EXPECT_EQ(shape[0][0], 4);
    EXPECT_EQ(shape[5][6], 4);
    EXPECT_EQ(shape[5][7], -1);
    auto cells = Areas().GetMapArea(4);
    ASSERT_EQ(cells.size(), 2u);
    // The cells of an area come back row by row, so (0, 0) stands before (5, 6).
    EXPECT_EQ(cells[0], Areas().GetGrid(0, 0));
    EXPECT_EQ(cells[1], Areas().GetGrid(5, 6));
    EXPECT_EQ(Areas().GetAreaByPos(5, 6), 4);
    // Rows run from 0 to 14, so row 15 lies outside. Positions off the grid answer -1, the same as
    // an unpainted cell.
    EXPECT_EQ(Areas().GetAreaByPos(15, 0), -1);
    EXPECT_EQ(Areas().GetAreaByPos(0, -1), -1);

    const engine::Vector3 p = tools::MapGridManager::GetPosByRowCol(5, 6);
    EXPECT_EQ(Areas().GetGridByPos(p), Areas().GetGrid(5, 6));
    // The offset is added to the position before the cell is looked up. A point one column gap to
    // the left, with an offset of one gap, therefore finds the same cell.
    Areas().offsetX = tools::AdventureConst::GapX;
    EXPECT_EQ(Areas().GetGridByPos(p - engine::Vector3(tools::AdventureConst::GapX, 0, 0)), Areas().GetGrid(5, 6));

    // Unpainted: all -1.
    Loaded(MapFile(10, 10));
    // Loading another file rebuilds the grid, so nothing of area 4 is left in the shape.
    EXPECT_EQ(Areas().GetAreaShape(), std::vector<std::vector<int32_t>>(15, std::vector<int32_t>(17, -1)));
}

// Painted cells of an area the list lacks hold a colour under the next id;
// creating areas then skips the taken ids instead of failing from then on.
TEST_F(MapAreaTest, CreatingSkipsIdsThatPaintedCellsHold) {
    auto file = MapFile(10, 10);
    file->areas = std::vector<MapAreaData>{Area(1)};
    file->areaShapes = std::vector<std::vector<int32_t>>(15, std::vector<int32_t>(17, -1));
    (*file->areaShapes)[0][0] = 2;
    (*file->areaShapes)[0][1] = 3;
    Loaded(file);
    // Loading gave area 2 a colour for its painted cell although the list holds only area 1. That
    // entry is what marks the id as taken.
    ASSERT_EQ(Areas().colors.count(2), 1u);
    const engine::Color32 painted = Areas().colors.at(2);
    auto a = Areas().CreateArea();
    ASSERT_NE(a, nullptr);
    // The largest listed id is 1, so the search starts at 2, passes the painted 2 and 3 and stops
    // at 4. The next creation goes on from there with 5.
    EXPECT_EQ(a->id, 4);
    EXPECT_TRUE(console_->Contains("area ids 2 to 3 are taken"));
    EXPECT_EQ(Areas().CreateArea()->id, 5);
    EXPECT_EQ(Areas().colors.at(2), painted);  // the painted area keeps its colour
    EXPECT_EQ(Areas().GetGrid(0, 0)->areaId, 2);
    EXPECT_FALSE(console_->Contains("错误, 区域id重复!!!"));
}

}  // namespace
}  // namespace vaskor::test
