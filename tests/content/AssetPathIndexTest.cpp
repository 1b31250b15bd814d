#include <gtest/gtest.h>

#include <string>

#include "content/AssetPathIndex.h"

namespace {

using vaskor::content::AssetPathIndex;

TEST(AssetPathIndexTest, PathsAreFoundByTheirWholeTextThroughGrowthAndAgainInTheSameOrder) {
    AssetPathIndex index;
    auto add = [&](const std::string& path, const std::string& inBundle) {
        index.Add(path, "b:" + path, inBundle);
    };
    // A path inside its bundle that is the path itself, one that is not
    // "Assets/" and the path, and many ordinary ones (the table grows).
    add("Assets/ui/a.png", "Assets/ui/a.png");
    add("ui\\b.png", "Assets/ui/b.png");
    for (int i = 0; i < 1000; ++i) {
        const std::string path = "Arts/f" + std::to_string(i) + "/a.txt";
        add(path, "Assets/" + path);
    }
    struct Case {
        std::string path;
        std::string inBundle;  // empty: not in the index
    };
    const Case cases[] = {
        {"Assets/ui/a.png", "Assets/ui/a.png"},
        {"ui\\b.png", "Assets/ui/b.png"},
        {"Arts/f0/a.txt", "Assets/Arts/f0/a.txt"},
        {"Arts/f999/a.txt", "Assets/Arts/f999/a.txt"},
        {"ui/a.png", ""},       // the tail of a record's path inside the bundle
        {"ui/b.png", ""},       // that record's path inside the bundle, less "Assets/"
        {"Arts/f1000/a.txt", ""},
        {"arts/f1/a.txt", ""},  // case counts
    };
    // Twice: the second time each lookup first tries the record that came
    // after the one before it the first time.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            auto* r = index.Find(c.path);
            if (c.inBundle.empty()) {
                EXPECT_EQ(r, nullptr);
                continue;
            }
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->path, c.path);
            EXPECT_EQ(r->inBundle, c.inBundle);
            EXPECT_EQ(r->bundleName, "b:" + c.path);
        }
    }
}

}  // namespace
