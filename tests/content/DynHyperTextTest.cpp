// The chat label over the on-demand road: its shared style sheet comes from
// the icon bundle, which here lives on the content server, arriving late or
// never.
#include <gtest/gtest.h>

#include "OnDemandFixture.h"
#include "content/DynHyperText.h"
#include "content/FileSync.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClasses.h"

namespace {

using namespace vaskor;
using content::DynHyperText;

class DynHyperTextTest : public test::OnDemandTest {
protected:
    void SetUp() override {
        OnDemandTest::SetUp();
        engine::ui::RegisterUiClasses();  // the style sheet's bundle kind
        DynHyperText::ResetStyles();
        Write("Emoji/Icon/chatStyles.asset.m3d", R"({"kind":"hypertext-styles","fontSize":30,"color":[1,0,0,1]})");
        Write("Emoji/Icon/smile.txt", "an icon");
        StartContent({std::string(DynHyperText::IconBundlePath)});
    }
    void TearDown() override {
        DynHyperText::ResetStyles();
        OnDemandTest::TearDown();
    }
    static DynHyperText* Label(const std::string& name) {
        auto* label = engine::ui::CreateUIObject(name)->AddComponent<DynHyperText>();
        label->set_color({0, 0, 1, 1});
        label->set_fontSize(18);
        return label;
    }
    static void ExpectStyled(DynHyperText* label) {
        ASSERT_NE(label->styleSheet(), nullptr);
        EXPECT_EQ(label->styleSheet()->fontSize, 30);
        EXPECT_EQ(label->styleSheet()->color, (engine::Color{1, 0, 0, 1}));
        EXPECT_TRUE(label->overrideFontColor());
        EXPECT_TRUE(label->overrideFontSize());
        EXPECT_EQ(label->fontSizeInUse(), 18) << "the label's own size wins";
        EXPECT_EQ(label->colorInUse(), (engine::Color{0, 0, 1, 1})) << "and its own colour";
        const engine::ui::TextGenerationSettings drawn = label->GetGenerationSettings({200, 40});
        EXPECT_EQ(drawn.fontSize, 18) << "what the label draws with";
        EXPECT_EQ(drawn.color, (engine::Color{0, 0, 1, 1}));
    }
    static content::FileSync& Sync() { return content::FileSync::Instance(); }
};

TEST_F(DynHyperTextTest, ABundleThatArrivesLateStylesEveryLabelThatAsked) {
    DynHyperText* first = Label("Chat1");
    DynHyperText* second = Label("Chat2");
    EXPECT_EQ(first->styleSheet(), nullptr);
    EXPECT_EQ(DynHyperText::HyperTextStyles(), nullptr);
    EXPECT_EQ(Sync().PendingRequests(), 2u) << "each label asks on its own";

    ASSERT_TRUE(StepUntil([&] { return Sync().PendingRequests() == 0; }));
    ExpectStyled(first);
    ExpectStyled(second);
    // Each completion loaded the sheet again; the last one is shared.
    EXPECT_NE(first->styleSheet(), second->styleSheet());
    EXPECT_TRUE(DynHyperText::HyperTextStyles() == first->styleSheet() ||
                DynHyperText::HyperTextStyles() == second->styleSheet());
    EXPECT_EQ(Count(std::string(DynHyperText::IconBundlePath)), 1) << "the loaded sheet's reference only";

    // Once the sheet is shared a new label takes it at once, asking nothing.
    DynHyperText* later = Label("Chat3");
    EXPECT_EQ(Sync().PendingRequests(), 0u);
    EXPECT_EQ(later->styleSheet(), DynHyperText::HyperTextStyles());
    ExpectStyled(later);

    // With the bundle on the device but no sheet loaded (the shared one
    // forgotten), a new label loads it at once, asking the sync nothing.
    DynHyperText::ResetStyles();
    DynHyperText* local = Label("Chat4");
    EXPECT_EQ(Sync().PendingRequests(), 0u);
    ASSERT_NE(DynHyperText::HyperTextStyles(), nullptr);
    EXPECT_EQ(local->styleSheet(), DynHyperText::HyperTextStyles());
    ExpectStyled(local);
}

TEST_F(DynHyperTextTest, ABundleThatNeverArrivesLeavesTheLabelPlainAndALaterLabelAsksAgain) {
    server.Fault("/" + File(std::string(DynHyperText::IconBundlePath))->DownloadPath(), test::HttpFault::NotFound);
    DynHyperText* plain = Label("Chat");
    ASSERT_TRUE(StepUntil([&] { return Sync().PendingRequests() == 0; }));
    EXPECT_EQ(plain->styleSheet(), nullptr);
    EXPECT_FALSE(plain->overrideFontSize());
    EXPECT_EQ(plain->fontSizeInUse(), 18);
    EXPECT_EQ(DynHyperText::HyperTextStyles(), nullptr);

    // The label's request is the file sync's key "-1".
    server.ClearFaults();
    DynHyperText* withdrawn = Label("Withdrawn");
    EXPECT_EQ(Sync().PendingRequests(), 1u);
    Sync().ClearCallback("-1");
    EXPECT_EQ(Sync().PendingRequests(), 0u);

    DynHyperText* next = Label("Next");
    ASSERT_TRUE(StepUntil([&] { return Sync().PendingRequests() == 0; }));
    ExpectStyled(next);
    EXPECT_EQ(plain->styleSheet(), nullptr) << "a failed request stays failed for its label";
    EXPECT_EQ(withdrawn->styleSheet(), nullptr);
}

}  // namespace
