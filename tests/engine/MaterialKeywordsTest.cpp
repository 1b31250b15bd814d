// A material's keywords answer as an ordered set of texts: the same order,
// the same answers to enable, disable and ask as std::set<std::string>,
// through the switch from the few kept in place to the list, and back.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/MaterialKeywords.h"

namespace {

using engine::MaterialKeywords;

// Short and long texts (past the in-place string size), prefixes of each
// other, capitals before small letters, an empty one.
const std::vector<std::string> kWords = {"", "A", "B", "_FX", "_FX_ON", "a", "b",
                                         "FX_ON", "FX_ONE", "_NORMALMAP_AND_DETAIL_ON",
                                         "_NORMALMAP_AND_DETAIL", "TEAM", "\xC3\xA9t\xC3\xA9"};

void ExpectSame(const MaterialKeywords& k, const std::set<std::string>& model, const std::string& where) {
    EXPECT_EQ(std::vector<std::string>(k.begin(), k.end()), std::vector<std::string>(model.begin(), model.end())) << where;
    EXPECT_EQ(k.size(), model.size()) << where;
    for (const std::string& w : kWords) EXPECT_EQ(k.Contains(w), model.count(w) == 1) << where << " asks " << w;
}

TEST(MaterialKeywordsTest, AnswersAsAnOrderedSetOfTexts) {
    struct Case {
        const char* name;
        uint32_t seed;
        int inserts;  // in 8: how often a step enables rather than disables
    };
    const Case cases[] = {
        {"mostly enabling", 1, 7}, {"balanced", 2, 4}, {"mostly disabling", 3, 2}, {"grow and shrink", 4, 5},
    };
    for (const Case& c : cases) {
        MaterialKeywords k;
        std::set<std::string> model;
        uint32_t x = c.seed;
        for (int step = 0; step < 400; ++step) {
            x = x * 1664525u + 1013904223u;
            const std::string& w = kWords[(x >> 8) % kWords.size()];
            const std::string where = std::string(c.name) + " step " + std::to_string(step);
            if (((x >> 20) & 7) < static_cast<uint32_t>(c.inserts)) {
                EXPECT_EQ(k.Insert(w), model.insert(w).second) << where;
            } else {
                EXPECT_EQ(k.Erase(w), model.erase(w) == 1) << where;
            }
            ExpectSame(k, model, where);
            // A copy answers the same and stays apart.
            if (step % 50 == 0) {
                MaterialKeywords copy = k;
                ExpectSame(copy, model, where + " (copy)");
                copy.Insert("copy only");
                EXPECT_FALSE(k.Contains("copy only")) << where;
            }
        }
    }
}

TEST(MaterialKeywordsTest, AMaterialsKeywordsCopyAndMergeInOrder) {
    engine::Material a, b;
    for (const char* w : {"_FX_ON", "A"}) a.EnableKeyword(w);
    for (const char* w : {"TEAM", "A", "_NORMALMAP_AND_DETAIL_ON"}) b.EnableKeyword(w);
    a.CopyPropertiesFromMaterial(b);
    EXPECT_EQ(a.shaderKeywords(), (std::vector<std::string>{"A", "TEAM", "_FX_ON", "_NORMALMAP_AND_DETAIL_ON"}));
    auto copy = std::static_pointer_cast<engine::Material>(a.Clone());
    copy->DisableKeyword("TEAM");
    EXPECT_EQ(copy->shaderKeywords(), (std::vector<std::string>{"A", "_FX_ON", "_NORMALMAP_AND_DETAIL_ON"}));
    EXPECT_TRUE(a.IsKeywordEnabled("TEAM"));
    EXPECT_FALSE(a.IsKeywordEnabled("team"));
}

}  // namespace
