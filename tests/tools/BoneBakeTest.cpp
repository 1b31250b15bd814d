// The bone texture bake of the content-pack tool.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "contentpack/BoneBake.h"

namespace {

using nlohmann::json;
using vaskor::contentpack::BakeBoneTexture;

// Copies the blob's bytes into floats, in the machine's own byte order; memcpy avoids reading the
// string through a misaligned float pointer. Bytes beyond the last whole float are ignored.
std::vector<float> Floats(const std::string& blob) {
    std::vector<float> f(blob.size() / sizeof(float));
    std::memcpy(f.data(), blob.data(), f.size() * sizeof(float));
    return f;
}

TEST(BoneBake, RowsHoldEachBonesSkinningMatrixPerFrame) {
    json src = json::parse(R"({"bones": [{"name": "Root"}, {"name": "Arm", "parent": 0, "offset": [0, 1, 0]}],
        "clips": [{"name": "Lift", "frames": 3, "keys": {"Arm": {"axis": [0, 0, 1], "from": 0, "to": 90}}},
                  {"name": "Still", "frames": 2}]})");
    std::string meta, blob, error;
    ASSERT_TRUE(BakeBoneTexture(src, meta, blob, error)) << error;
    json m = json::parse(meta);
    EXPECT_EQ(m["width"], 6);  // 2 bones x 3 texels
    // One row per frame over all clips: 3 for Lift and 2 for Still, so Still starts at row 3.
    EXPECT_EQ(m["height"], 5);
    EXPECT_EQ(m["format"], "RGBAFloat");
    EXPECT_EQ(m["clips"][1]["StartIndex"], 3);
    EXPECT_EQ(m["clips"][1]["TotalFrame"], 2);
    std::vector<float> f = Floats(blob);
    // A row is 6 texels of 4 floats, 24 in all, and each bone takes 12 of them as a 3x4 matrix
    // stored row by row.
    ASSERT_EQ(f.size(), 5u * 24u);
    // Frame 0 is the bind pose: identity rows for every bone.
    EXPECT_EQ(f[0], 1.0f);
    // The arm is the second bone, so its matrix starts at float 12; element 5 is the second
    // diagonal entry.
    EXPECT_EQ(f[12 + 5], 1.0f);
    // Frame 2 of Lift: the arm turned 90 degrees about z around its joint at
    // (0, 1, 0): the point (0, 2, 0) lands on (-1, 1, 0).
    const float* arm = &f[2 * 24 + 12];
    // Multiplies the matrix by (0, 2, 0, 1); the fourth element of each row is the translation.
    const float x = arm[0] * 0 + arm[1] * 2 + arm[2] * 0 + arm[3];
    const float y = arm[4] * 0 + arm[5] * 2 + arm[6] * 0 + arm[7];
    EXPECT_NEAR(x, -1.0f, 1e-5f);
    EXPECT_NEAR(y, 1.0f, 1e-5f);
}

TEST(BoneBake, MalformedDescriptionsFailWithAReason) {
    // In order: no bones, a parent index outside the list, a repeated bone name, zero frames, too
    // many frames, and keys for a bone that does not exist.
    const char* bad[] = {
        R"({"clips": [{"name": "A", "frames": 1}]})",
        R"({"bones": [{"name": "A", "parent": 3}], "clips": [{"name": "A", "frames": 1}]})",
        R"({"bones": [{"name": "A"}, {"name": "A"}], "clips": [{"name": "A", "frames": 1}]})",
        R"({"bones": [{"name": "A"}], "clips": [{"name": "A", "frames": 0}]})",
        R"({"bones": [{"name": "A"}], "clips": [{"name": "A", "frames": 5000}]})",
        R"({"bones": [{"name": "A"}], "clips": [{"name": "A", "frames": 2, "keys": {"B": {}}}]})",
    };
    for (const char* s : bad) {
        // Fresh strings for each case, so a reason left by an earlier one cannot satisfy the
        // check.
        std::string meta, blob, error;
        EXPECT_FALSE(BakeBoneTexture(json::parse(s), meta, blob, error)) << s;
        EXPECT_FALSE(error.empty()) << s;
    }
}

}  // namespace
