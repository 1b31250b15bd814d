/*
 * Checks the setters that store a value and return true when it differs from the old one, which
 * lets a caller skip needless updates. Colours, plain values and shared references are covered.
 */
#include "ui/SetPropertyUtility.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vaskor::ui::SetPropertyUtility;
using vaskor::ui::SetPropertyUtility2;

TEST(SetPropertyUtilityTest, StoresAndAnswersOnlyOnChange) {
    engine::Color c(1, 0, 0, 1);
    EXPECT_FALSE(SetPropertyUtility::SetColor(c, engine::Color(1, 0, 0, 1)));
    EXPECT_TRUE(SetPropertyUtility::SetColor(c, engine::Color(1, 0, 0, 0.999f))) << "alpha alone is a change";
    EXPECT_EQ(c.a, 0.999f);

    int n = 3;
    EXPECT_FALSE(SetPropertyUtility2::SetStruct(n, 3));
    EXPECT_TRUE(SetPropertyUtility2::SetStruct(n, 4));
    EXPECT_EQ(n, 4);
}

TEST(SetPropertyUtilityTest, TwoEmptyReferencesAreEqual) {
    auto a = std::make_shared<int>(1);
    std::shared_ptr<int> slot;
    // Two null references count as equal, so clearing an empty slot reports no change, while
    // clearing a filled one does.
    EXPECT_FALSE(SetPropertyUtility::SetClass(slot, std::shared_ptr<int>()));
    EXPECT_TRUE(SetPropertyUtility::SetClass(slot, a));
    EXPECT_FALSE(SetPropertyUtility::SetClass(slot, a));
    EXPECT_TRUE(SetPropertyUtility::SetClass(slot, std::shared_ptr<int>()));
    EXPECT_EQ(slot, nullptr);
}

}  // namespace
