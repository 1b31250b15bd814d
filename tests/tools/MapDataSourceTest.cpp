/*
 * Checks the builder that turns a JSON map description into NRBF bytes by reading those bytes back
 * with the engine's own reader. The surface case is followed down to the tile values, while
 * terrain, mountains and decorations need only build and parse. The last test feeds faulty sources
 * and looks for the part of the error text that tells the author what or where the fault is.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/NrbfGraph.h"
#include "content/NrbfReader.h"
#include "contentpack/MapDataSource.h"

namespace {

using vaskor::contentpack::BuildMapDataAsset;

// Passes the length along with the pointer, since the bytes are binary and may hold zeros. On a
// parse error it records a failure and returns null, so callers test the pointer before using it.
std::shared_ptr<const vaskor::content::NrbfGraph> Read(const std::string& bytes) {
    auto g = vaskor::content::NrbfReader::Read(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_TRUE(g.ok()) << g.error();
    return g.ok() ? g.value() : nullptr;
}

TEST(MapDataSource, EachKindBecomesItsStream) {
    std::string bytes, error;
    ASSERT_TRUE(BuildMapDataAsset(R"({"kind": "surface", "levels": [{"level": 2, "grids": [
        {"width": 4, "height": 3, "fill": 1, "rects": [{"x": 1, "y": 1, "w": 2, "h": 2, "tile": 17}],
         "cells": [[3, 2, -4]]}]}]})", bytes, error)) << error;
    auto g = Read(bytes);
    ASSERT_TRUE(g);
    auto entries = vaskor::content::NrbfDictionaryEntries(*g->root());
    ASSERT_TRUE(entries.ok());
    ASSERT_EQ(entries.value().size(), 1u);
    EXPECT_EQ(entries.value()[0].first.Get<int32_t>(), 2);
    auto grids = vaskor::content::NrbfListItems(*entries.value()[0].second.object());
    ASSERT_TRUE(grids.ok());
    const auto* grid = grids.value()[0].object();
    // The width comes first and the second index runs fastest, so cell (x, y) lies at x * 3 + y.
    // The rect covers (1,1) to (2,2), which are indices 4, 5, 7 and 8, and the cell [3, 2, -4]
    // lands at 11.
    EXPECT_EQ(grid->lengths(), (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(*grid->Primitives<int16_t>(), (std::vector<int16_t>{1, 1, 1, 1, 17, 17, 1, 17, 17, 1, 1, -4}));

    // The empty object shows that the fields of a terrain object may be left out. The resourceId
    // 4000000000 is above the signed 32-bit maximum of 2147483647 and must still be accepted.
    for (const char* src : {R"({"kind": "terrain", "objects": [{"resourceId": 3, "posX": 1.5}, {}]})",
                            R"({"kind": "mountains", "groups": [{"id": 7, "members": [{"width": 2}]}]})",
                            R"({"kind": "decorations", "decorations": [{"resourceId": 4000000000}]})"}) {
        ASSERT_TRUE(BuildMapDataAsset(src, bytes, error)) << src << ": " << error;
        EXPECT_TRUE(Read(bytes)) << src;
    }
}

TEST(MapDataSource, BadSourcesNameThePlace) {
    // `error` is a part of the expected message, not the whole. The values lie just past a limit
    // where they can: width 256 does not fit a byte, x = 2 is the first column outside a grid of
    // width 2, and 40000 is beyond a signed 16-bit number.
    struct Case {
        const char* src;
        const char* error;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"kind": "roads"})", "\"kind\""},
        {R"({"kind": "terrain", "objects": [{"width": 256}]})", "objects[0].width is out of range"},
        {R"({"kind": "terrain", "objects": [{"posX": "a"}]})", "objects[0].posX is not a number"},
        {R"({"kind": "surface", "levels": [{"grids": [{"width": 5000, "height": 1}]}]})", "grid side"},
        {R"({"kind": "surface", "levels": [{"grids": [{"width": 2, "height": 2, "cells": [[2, 0, 1]]}]}]})",
         "outside the grid"},
        {R"({"kind": "surface", "levels": [{"level": 1}, {"level": 1}]})", "appears twice"},
        {R"({"kind": "mountains", "groups": [{"id": 1}, {"id": 1}]})", "appears twice"},
        {R"({"kind": "decorations", "decorations": [{"posX": 40000}]})", "out of range"},
    };
    for (const auto& c : cases) {
        std::string bytes, error;
        EXPECT_FALSE(BuildMapDataAsset(c.src, bytes, error)) << c.src;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.src << " -> " << error;
    }
}

}  // namespace
