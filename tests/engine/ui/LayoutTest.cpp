/*
 * Checks how layout groups, the content size fitter and text measuring turn preferred sizes into
 * rectangles. Elements report preferred sizes, a group places its children from them, and the
 * tests read the result back as world corners or local rects. Changes queue a rebuild that runs
 * with the canvas update in a frame, or at once when it is forced, so sizes are read only after
 * one of the two. World y grows upwards, and the expected numbers assume a 1920 x 1080 screen with
 * its centre at (960, 540).
 */
#include "engine/ui/Layout.h"

#include "UiFixture.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using vaskor::test::Near;

namespace {

using LayoutTest = vaskor::test::UiTest;

TEST_F(LayoutTest, VerticalGroupPlacesChildrenByTheirSizes) {
    Canvas* c = MakeCanvas("Root");
    GameObject* list = CreateUIObject("List", c->transform());
    auto* listRt = GetRectTransform(list);
    listRt->SetSizeDelta({300, 400});  // centred: top at 540 + 200
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The list spans x 810 to 1110, so the rows run from
    // 820 to 1090 and the first one starts 5 below the top.
    group->padding = {10, 20, 5, 0};
    group->spacing = 4;
    // With this on, the rows would share the spare height. Off, they keep 30, 50 and 20, and the
    // rest of the 400 stays empty.
    group->childForceExpandHeight = false;
    const float heights[] = {30, 50, 20};
    std::vector<RectTransform*> rows;
    for (float h : heights) {
        GameObject* row = CreateUIObject("Row", list->transform());
        row->AddComponent<LayoutElement>()->SetPreferredHeight(h);
        rows.push_back(GetRectTransform(row));
    }
    // Neither this child nor the inactive one below may take up room or spacing; the preferred
    // height of 113 further down would show it if they did.
    GameObject* skipped = CreateUIObject("Ignored", list->transform());
    skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* hidden = CreateUIObject("Hidden", list->transform());
    hidden->AddComponent<LayoutElement>()->SetPreferredHeight(500);
    hidden->SetActive(false);

    EXPECT_GT(LayoutRebuilder::PendingCount(), 0u);
    Frame();  // the canvas update runs the queued rebuild
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
    // The first row runs from 735 down to 705; the gap of 4 puts the top of the second at 701.
    float top = 740 - 5;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        auto w = rows[i]->GetWorldCorners();
        EXPECT_TRUE(Near(w[1], {810 + 10, top, 0})) << w[1].ToString();          // top-left
        EXPECT_TRUE(Near(w[3], {1110 - 20, top - heights[i], 0})) << w[3].ToString();  // bottom-right
        top -= heights[i] + 4;
    }
    EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 30 + 4 + 50 + 4 + 20);

    // A fitter sizes the list to its content, keeping the anchors.
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(listRt);
    EXPECT_FLOAT_EQ(listRt->rect().height, 113);
    EXPECT_FLOAT_EQ(listRt->rect().width, 300);
    // The list shrinks from 400 to 113 around its centre pivot, so its top moves to 540 + 56.5 =
    // 596.5 and the first row starts at 591.5.
    EXPECT_TRUE(Near(rows[0]->GetWorldCorners()[1], {820, 540 + 113.0f / 2 - 5, 0}));
}

TEST_F(LayoutTest, HorizontalGroupExpandsAndTextReportsItsPreferredSize) {
    Canvas* c = MakeCanvas("Root");
    GameObject* bar = CreateUIObject("Bar", c->transform());
    GetRectTransform(bar)->SetSizeDelta({400, 40});
    auto* group = bar->AddComponent<HorizontalLayoutGroup>();
    auto* label = CreateUIObject("Label", bar->transform())->AddComponent<Text>();
    label->set_fontSize(20);
    label->set_text("Hi 城");  // 10 + 10 + 5 + 20
    EXPECT_FLOAT_EQ(label->preferredWidth(), 45);
    auto* rest = CreateUIObject("Rest", bar->transform())->AddComponent<LayoutElement>();
    rest->SetPreferredWidth(100);
    LayoutRebuilder::ForceRebuildLayoutImmediate(GetRectTransform(bar));
    // 400 - 145 spare, shared equally by force-expand.
    EXPECT_FLOAT_EQ(label->rectTransform()->rect().width, 45 + 127.5f);
    EXPECT_FLOAT_EQ(rest->rectTransform()->rect().width, 100 + 127.5f);
    EXPECT_FLOAT_EQ(label->rectTransform()->rect().height, 40);
    // Without expansion the children keep 45 and 100. Aligned right in a bar that spans x 760 to
    // 1160, the label starts at 1015 and the other child at 1060.
    group->childForceExpandWidth = false;
    group->childAlignment = TextAnchor::MiddleRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(GetRectTransform(bar));
    EXPECT_FLOAT_EQ(label->rectTransform()->rect().width, 45);
    EXPECT_TRUE(Near(rest->rectTransform()->GetWorldCorners()[2], {960 + 200, 560, 0}))
        << rest->rectTransform()->GetWorldCorners()[2].ToString() << " " << label->rectTransform()->GetWorldCorners()[0].ToString();
}

TEST_F(LayoutTest, TextLayoutWrapsAndCountsPlacedCharacters) {
    Canvas* c = MakeCanvas("Root");
    auto* t = CreateUIObject("T", c->transform())->AddComponent<Text>();
    t->set_fontSize(10);  // narrow 5, space 3, wide 10, line 10
    t->rectTransform()->SetSizeDelta({30, 20});
    // Each word is 20 wide and two with a space are 43, more than the box's 30, so every word gets
    // its own line. The box is 20 high and holds two lines: "aaaa " and "bbbb ", 10 characters
    // with their spaces. The preferred height ignores the box and counts all three lines.
    t->set_text("aaaa bbbb cccc");
    TextLayoutResult r = t->CurrentLayout();
    EXPECT_EQ(r.lineCount, 2) << "three lines wrap at the spaces; two fit";
    EXPECT_EQ(r.characterCountVisible, 10);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 30);
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->CurrentLayout().characterCountVisible, 14);
    t->set_text("<b>ab</b>");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 10) << "tags take no room";
    // The tags now count as ordinary characters, so the same string measures wider than its two
    // letters.
    t->supportRichText = false;
    EXPECT_GT(t->preferredWidth(), 10);
    EXPECT_EQ(t->GlyphAdvance(U'城'), 10);
}

}  // namespace
