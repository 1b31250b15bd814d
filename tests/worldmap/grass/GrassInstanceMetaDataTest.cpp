// The grass asset: its bundle decoder (stored form, caps, malformed records
// skipped) and the operations between the stored and working forms.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "GrassFixture.h"
#include "engine/AssetDecoder.h"

namespace vaskor::test {
namespace {

using nlohmann::json;

// Runs the real decoder on JSON built in code. A small table of paths stands in for the bundle's
// other assets, so references to meshes and materials can be resolved without files.
class GrassAssetTest : public GrassTest {
protected:
    void SetUp() override {
        GrassTest::SetUp();
        // Decode looks the decoder up by kind, so the kind has to be registered first.
        worldmap::grass::RegisterGrassAssetKind();
        assets_["Assets/Grass/blade.mesh"] = MakeMesh("blade");
        assets_["Assets/Grass/blade.mat"] = MakeMat();
    }
    // Decodes a metadata object as a bundle load would; null with error_ set
    // for a malformed entry.
    GrassInstanceMetaData* Decode(const json& meta) {
        std::string blob;
        engine::AssetDecodeInput in{"Assets/Grass/area.asset", meta, blob,
                                    [this](const std::string& path, engine::Type type) -> engine::Object* {
                                        auto it = assets_.find(path);
                                        // A path that is unknown, or an asset of another type than
                                        // the one asked for, resolves to null.
                                        return it != assets_.end() && type.IsInstance(it->second) ? it->second : nullptr;
                                    }};
        auto asset = engine::FindAssetDecoder(worldmap::grass::kGrassMetaDataKind)->decode(in);
        // The decoder reports failure through its input, so the message is copied out before the
        // input goes out of scope.
        error_ = in.error;
        // The decoded asset is handed to the engine's keeper, because the local shared pointer
        // ends here and the tests hold a raw pointer.
        return asset ? static_cast<GrassInstanceMetaData*>(engine::KeepAsset(asset)) : nullptr;
    }
    // Sixteen numbers, row by row. The translation is the last column, so x is at index 3 and z at
    // index 11.
    static json Placement(float x, float z) {
        return {1, 0, 0, x, 0, 1, 0, 0, 0, 0, 1, z, 0, 0, 0, 1};
    }
    static json BatchJson(json placements) {
        // The stored form is one flat list without inner arrays: two placements become 32 numbers.
        json flat = json::array();
        for (auto& p : placements)
            for (auto& v : p) flat.push_back(v);
        return {{"_mesh", {{"$asset", "Assets/Grass/blade.mesh"}}}, {"_mat", {{"$asset", "Assets/Grass/blade.mat"}}},
                {"_positions", flat}, {"_drawCount", 3}, {"_dataDone", false}, {"_heightTexture", nullptr},
                {"_windIntensity_x", 0.1}, {"_windVector", {0, 0, 1, 0}}};
    }
    // Two batches, a 2 x 3 grid: (0, 0) holds both, (0, 1) is absent, (0, 2)
    // an empty list, (1, 0) a cell without a list, (1, 2) batch 1's second.
    static json Area() {
        return {{"_datas", {BatchJson({Placement(0, 0)}), BatchJson({Placement(0, 0), Placement(2, 4)})}},
                {"_min_x", 0}, {"_max_x", 2}, {"_min_z", 0}, {"_max_z", 4}, {"_wide_x", 2}, {"_height_z", 4},
                {"_gridWide", 2}, {"_gridHeight", 3},
                {"_serilizeGridDatas",
                 {{{"_grids",
                    {{{"_gridData", {{{"_instanceID", 0}, {"_posIndexList", {0}}}, {{"_instanceID", 1}, {"_posIndexList", {0}}}}}},
                     nullptr,
                     {{"_gridData", json::array()}}}}},
                  {{"_grids", {json::object(), nullptr, {{"_gridData", {{{"_instanceID", 1}, {"_posIndexList", {1}}}}}}}}}}}};
    }

    std::map<std::string, engine::Object*> assets_;
    std::string error_;
};

// Walks an area through decode, sync to the working forms, sync back, and deep copy. At each step
// it checks that an absent cell stays distinct from an empty one.
TEST_F(GrassAssetTest, StoredAndWorkingFormsRoundTripWithAbsentAndEmptyCells) {
    GrassInstanceMetaData* meta = Decode(Area());
    ASSERT_NE(meta, nullptr) << error_;
    ASSERT_EQ(meta->_datas.size(), 2u);
    EXPECT_EQ(meta->_datas[1]->_positions[1].GetPosition(), (engine::Vector3{2, 0, 4}));
    EXPECT_EQ(meta->_datas[0]->_mesh.get(), assets_["Assets/Grass/blade.mesh"]);
    EXPECT_EQ(meta->_datas[0]->_mat.get(), assets_["Assets/Grass/blade.mat"]);
    EXPECT_FLOAT_EQ(meta->_datas[0]->_windIntensity_x, 0.1f);
    // The JSON says 3, but a stored draw count is not taken over; it is worked out again at run
    // time.
    EXPECT_EQ(meta->_datas[0]->_drawCount, 0);

    // Decoding fills the stored form. The working list and cells read below are available after
    // these two calls.
    meta->SyncDataArrayToList();
    meta->SyncSerilizeGridData2Array();
    ASSERT_EQ(meta->_metaDataList.size(), 2u);
    EXPECT_TRUE(meta->_metaDataList[1]->drawBufferHoldsAll());
    EXPECT_EQ(meta->_metaDataList[1]->_posDraw[1], meta->_metaDataList[1]->_positions[1]);
    // The draw buffer has 600 slots even though this batch has two placements.
    EXPECT_EQ(meta->_metaDataList[1]->_posDraw.size(), 600u);
    ASSERT_NE(meta->CellAt(0, 0), nullptr);
    EXPECT_EQ(meta->CellAt(0, 0)->_gridData.size(), 2u);
    // A null in the JSON gives no cell, while an empty list, or an object without a list, gives a
    // cell with no elements.
    EXPECT_EQ(meta->CellAt(0, 1), nullptr);
    ASSERT_NE(meta->CellAt(0, 2), nullptr);
    EXPECT_TRUE(meta->CellAt(0, 2)->_gridData.empty());
    EXPECT_TRUE(meta->CellAt(1, 0)->_gridData.empty());
    EXPECT_EQ(meta->CellAt(1, 2)->_gridData[0]._posIndexList, std::vector<int>{1});
    EXPECT_EQ(meta->CellAt(2, 0), nullptr);  // outside the grid
    EXPECT_TRUE(meta->gridUsable());

    // Working cells written back are the stored columns' cells.
    auto fresh = std::make_shared<worldmap::grass::GridData>();
    // The flat index is column * _gridHeight + row. With three rows, index 1 is (0, 1), and (1, 2)
    // would be index 5.
    meta->_grassGridDatas[1] = fresh;  // cell (0, 1)
    meta->SyncArrayGridData2Serilize();
    EXPECT_EQ(meta->_serilizeGridDatas[0]._grids[1], fresh);

    // A deep copy shares no record; empty cells are not copied.
    GrassInstanceMetaData* copy = NewAsset();
    // The copy fills both the stored and the working forms, so no sync is called on it before the
    // checks.
    copy->DeepCopyData(meta);
    ASSERT_EQ(copy->_datas.size(), 2u);
    EXPECT_NE(copy->_metaDataList[0], meta->_metaDataList[0]);
    EXPECT_EQ(copy->_metaDataList[1]->_positions, meta->_metaDataList[1]->_positions);
    EXPECT_TRUE(copy->_metaDataList[1]->drawBufferHoldsAll());
    EXPECT_EQ(copy->_gridWide, 2);
    EXPECT_EQ(copy->_height_z, 4);
    // The original is changed after the copy was made. The copy's list must still hold the single
    // index 1.
    meta->CellAt(1, 2)->_gridData[0]._posIndexList.push_back(0);
    EXPECT_EQ(copy->CellAt(1, 2)->_gridData[0]._posIndexList, std::vector<int>{1});
    EXPECT_EQ(copy->CellAt(0, 2), nullptr);
    EXPECT_EQ(copy->_serilizeGridDatas[1]._grids[2].get(), copy->CellAt(1, 2));

    // A negative size changes nothing; a height texture reaches every batch.
    copy->GeneratorGridData(-1, 5);
    EXPECT_EQ(copy->_gridHeight, 3);
    EXPECT_NE(copy->CellAt(0, 0), nullptr);
    auto* tex = static_cast<engine::Texture2D*>(engine::KeepAsset(std::make_shared<engine::Texture2D>()));
    copy->SetInstanceHeightTex(tex);
    EXPECT_EQ(copy->_datas[1]->_heightTexture.get(), tex);
}

// Faults fall into two groups. A wrong type or size at the top level refuses the whole asset,
// while a fault inside one record drops that record with a log line and keeps the rest.
TEST_F(GrassAssetTest, MalformedOrOversizedContentIsRefusedOrSkipped) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        bool refused;            // the entry fails (error set)
        const char* logged;      // else the skip line
    };
    const Case cases[] = {
        {"batches not a list", [](json& j) { j["_datas"] = 5; }, true, nullptr},
        {"too many batches", [](json& j) { j["_datas"] = json(std::vector<json>(4097, nullptr)); }, true, nullptr},
        {"too many cells", [](json& j) { j["_gridWide"] = 4096; j["_gridHeight"] = 4096; }, true, nullptr},
        {"negative size", [](json& j) { j["_gridHeight"] = -3; }, true, nullptr},
        {"bound not a number", [](json& j) { j["_wide_x"] = "wide"; }, true, nullptr},
        {"batch not an object", [](json& j) { j["_datas"][0] = 7; }, false, "batch 0 (not an object) skipped"},
        {"placement of 15 numbers", [](json& j) { j["_datas"][0]["_positions"].erase(0); }, false,
         "batch 0 (placements are not 16 numbers each) skipped"},
        {"index not a number", [](json& j) { j["_serilizeGridDatas"][0]["_grids"][0]["_gridData"][0]["_posIndexList"] = {"a"}; },
         false, "a grid element skipped"},
        {"cell not an object", [](json& j) { j["_serilizeGridDatas"][1]["_grids"][2] = 3; }, false,
         "a grid cell (not an object) skipped"},
    };
    for (const Case& c : cases) {
        // The log is cleared for every case, so a line left by an earlier one cannot satisfy the
        // check.
        console_->Clear();
        // Each case damages a fresh area, so faults do not add up from one case to the next.
        json area = Area();
        c.spoil(area);
        GrassInstanceMetaData* meta = Decode(area);
        if (c.refused) {
            EXPECT_EQ(meta, nullptr) << c.name;
            EXPECT_FALSE(error_.empty()) << c.name;
            continue;
        }
        ASSERT_NE(meta, nullptr) << c.name << ": " << error_;
        EXPECT_TRUE(console_->Contains(c.logged)) << c.name;
        // Grid elements refer to batches by their place in this list. If a skipped batch were
        // removed, batch 1 would move to 0 and its cells would point to the wrong grass.
        EXPECT_EQ(meta->_datas.size(), 2u) << c.name << ": a skipped batch keeps its place";
        // Both syncs must also cope with the gaps that skipped records leave behind.
        meta->SyncDataArrayToList();
        meta->SyncSerilizeGridData2Array();
        EXPECT_NE(meta->_datas[1], nullptr) << c.name;
    }
}

// Takes the decoded area through start-up to the draws. Batch 0 has one placement, in cell (0, 0);
// batch 1 has two, in (0, 0) and (1, 2). The absent and empty cells in view add nothing.
TEST_F(GrassAssetTest, ADecodedAreaDrawsItsVisibleCells) {
    GrassInstanceMetaData* meta = Decode(Area());
    ASSERT_NE(meta, nullptr) << error_;
    gen_->_GrassInstanceMetaData = meta;
    LookDown(1, 2, 8);  // the whole area
    Frame();            // start-up syncs the working forms
    auto draws = Pass();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->count, 1);
    EXPECT_EQ(draws[1]->count, 2);
}

}  // namespace
}  // namespace vaskor::test
