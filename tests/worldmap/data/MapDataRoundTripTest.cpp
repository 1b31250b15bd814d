/*
 * Checks that map data survives being read into a generic object graph and written out again. An
 * asset is built, passed through Rewritten, and given to the world map's decoders, whose records
 * are compared with the values put in. One test covers the four shapes of data, the other the
 * identity of records that are referred to twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/FileBinaryConvertHelper.h"
#include "content/MapDataWriter.h"
#include "content/NrbfTestWriter.h"
#include "worldmap/data/MapDataDecode.h"

namespace {

using vaskor::content::FileBinaryConvertHelper;
namespace md = vaskor::content::mapdata;
namespace hand = vaskor::test::mapdata;
using namespace vaskor::worldmap;

// The asset read and written back: what the world map decodes from it.
std::vector<uint8_t> Rewritten(const std::vector<uint8_t>& asset) {
    auto graph = FileBinaryConvertHelper::DeSerializable(asset);
    EXPECT_TRUE(graph.ok()) << graph.error();
    // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded
    // above and an empty stream goes back to the caller. A failed write below gives an empty
    // stream too.
    if (!graph.ok()) return {};
    return FileBinaryConvertHelper::Serializable(graph.value()).value_or(std::vector<uint8_t>{});
}

void ExpectTerrain(const TerrainDynamicData& d, const md::TerrainRecord& t) {
    // Floats are compared exactly: the values used, such as 640.25 and 0.125, are exact in binary
    // and the trip must not change a bit.
    EXPECT_EQ(d.resourceId, t.resourceId);
    EXPECT_EQ(d.posX, t.posX);
    EXPECT_EQ(d.posY, t.posY);
    EXPECT_EQ(d.width, t.width);
    EXPECT_EQ(d.height, t.height);
    EXPECT_EQ(d.rotationY, t.rotationY);
    EXPECT_EQ(d.layerIndex, t.layerIndex);
    EXPECT_EQ(d.scaleX, t.scaleX);
    EXPECT_EQ(d.scaleY, t.scaleY);
    EXPECT_EQ(d.scaleZ, t.scaleZ);
}

}  // namespace

TEST(MapDataRoundTrip, EachShapeWrittenBackDecodesToTheSameRecords) {
    const md::TerrainRecord a{1001, -12.5f, 640.25f, 2, 3, 90, 1, 1.0f, 1.5f, 2.0f};
    // Takes the fields to awkward values: a negative id, the largest byte and a zero, and negative
    // 16-bit numbers that would show a lost sign.
    const md::TerrainRecord b{-7, 0.0f, -639.75f, 255, 0, -180, -2, 0.5f, 0.25f, 0.125f};

    auto surface = DecodeSurface(Rewritten(md::WriteSurface({{0, {{2, 3, {1, 2, 3, 4, 5, 6}}}}, {5, {}}})));
    ASSERT_TRUE(surface.ok()) << surface.error();
    ASSERT_EQ(surface.value()->size(), 2u);
    const auto& grid = *surface.value()->at(0).at(0);
    EXPECT_EQ(grid.lengthX, 2);
    EXPECT_EQ(grid.lengthY, 3);
    // With y running fastest in a 2 x 3 grid, (1, 2) is value 1 * 3 + 2 = 5 counted from 0, the 6.
    EXPECT_EQ(grid.At(1, 2), 6);
    // A level without grids must come back as an empty level, not vanish.
    EXPECT_TRUE(surface.value()->at(5).empty());

    auto terrain = DecodeTerrainObjects(Rewritten(md::WriteTerrainObjects({a, b})));
    ASSERT_TRUE(terrain.ok()) << terrain.error();
    ASSERT_EQ(terrain.value()->size(), 2u);
    ExpectTerrain(*terrain.value()->at(0), a);
    ExpectTerrain(*terrain.value()->at(1), b);

    auto mountains = DecodeMountains(Rewritten(md::WriteMountains({{7, {a, b}}, {-3, {b}}})));
    ASSERT_TRUE(mountains.ok()) << mountains.error();
    const auto& groups = mountains.value()->groups;
    ASSERT_EQ(groups.size(), 2u);
    // Groups keep the order they were written in; sorted by key, -3 would come first.
    EXPECT_EQ(groups[0].first, 7);
    EXPECT_EQ(groups[1].first, -3);
    ASSERT_EQ(groups[1].second->size(), 1u);
    ExpectTerrain(*groups[1].second->at(0), b);

    auto decorations = DecodeDecorations(Rewritten(md::WriteDecorations({{4000000000u, -5, 12, 1, 2}})));
    ASSERT_TRUE(decorations.ok()) << decorations.error();
    ASSERT_EQ(decorations.value()->size(), 1u);
    const DecorateData& d = *decorations.value()->at(0);
    EXPECT_EQ(d.resourceId, 4000000000u);
    EXPECT_EQ(d.posX, -5);
    EXPECT_EQ(d.posY, 12);
    EXPECT_EQ(d.width, 1);
    EXPECT_EQ(d.height, 2);
}

TEST(MapDataRoundTrip, SharedRecordsStayShared) {
    // Grid A sits in both levels; record B in both mountain groups.
    auto surface = DecodeSurface(Rewritten(hand::SurfaceTiles()));
    ASSERT_TRUE(surface.ok()) << surface.error();
    // Equality of pointers, not of contents: writing the graph must keep references as references,
    // or the two levels would each get a copy.
    EXPECT_EQ(surface.value()->at(0).at(0), surface.value()->at(1).at(1));
    auto mountains = DecodeMountains(Rewritten(hand::MountainGroups()));
    ASSERT_TRUE(mountains.ok()) << mountains.error();
    EXPECT_EQ(mountains.value()->groups[0].second->at(1), mountains.value()->groups[1].second->at(0));
}
