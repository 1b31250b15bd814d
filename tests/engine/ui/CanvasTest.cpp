/*
 * Covers how a canvas gets its scale, sorting, inherited group state and safe area, and what a
 * still canvas costs per frame. Scale cases go through the scaler's direct calculation and then
 * through the screen and a forced canvas update, so both routes must agree. Sorting and group
 * cases build small parent chains and read the resolved result from the lowest object. The last
 * case warms the canvas up before counting allocations.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "support/AllocationCount.h"

using namespace engine;
using namespace engine::ui;

namespace {

using CanvasTest = vaskor::test::UiTest;
using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

// One row of scaler input. matchValue runs from 0 (width decides) to 1 (height decides), and
// expected is the number of screen pixels per canvas unit.
struct ScalerCase {
    const char* name;
    Mode mode;
    Match match;
    float matchValue;
    int w, h;
    float dpi;
    float expected;
};

TEST_F(CanvasTest, ScalerFactorsForScreensAndMatchValues) {
    // For the 2048 x 1536 tablet the width ratio is 1.0667 and the height ratio 1.4222. Expand
    // takes the smaller, Shrink the larger, and the halfway blend is their geometric mean, about
    // 1.2317, not the plain average 1.2444. With a dpi of 0 the physical mode falls back to 96,
    // giving 96 / 72 = 1.3333.
    const ScalerCase cases[] = {
        {"design screen", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 1920, 1080, 320, 1},
        {"wide, match width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 2436, 1125, 320, 2436.0f / 1920},
        {"wide, match height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, 2436, 1125, 320, 1125.0f / 1080},
        {"tablet, halfway (log blend)", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, 2048, 1536, 320,
         std::sqrt((2048.0f / 1920) * (1536.0f / 1080))},
        {"tablet, expand", Mode::ScaleWithScreenSize, Match::Expand, 0, 2048, 1536, 320, 2048.0f / 1920},
        {"tablet, shrink", Mode::ScaleWithScreenSize, Match::Shrink, 0, 2048, 1536, 320, 1536.0f / 1080},
        {"match out of range clamps", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 7, 2436, 1125, 320, 1125.0f / 1080},
        {"constant pixel size", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, 2436, 1125, 320, 1.5f},
        {"physical points", Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, 1920, 1080, 320, 320.0f / 72},
        {"physical, unknown dpi", Mode::ConstantPhysicalSize, Match::MatchWidthOrHeight, 0, 1920, 1080, 0, 96.0f / 72},
    };
    Canvas* canvas = MakeCanvas("Root");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // This value matters to the constant pixel size row alone; the other rows would fail if it
    // leaked into their result.
    scaler->scaleFactor = 1.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->uiScaleMode = c.mode;
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.matchValue;
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.w, c.h, c.dpi), c.expected, 1e-4f);
        // The same through the screen and the canvas.
        Screen::Set(c.w, c.h, c.dpi);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        Rect r = canvas->rectTransform()->rect();
        // The canvas rectangle is the screen divided by the factor. For 2436 x 1125 matched by
        // width, 1.26875 gives 1920 x 886.7 units, which multiply back to the screen size.
        EXPECT_NEAR(r.width * canvas->scaleFactor(), c.w, 0.01f);
        EXPECT_NEAR(r.height * canvas->scaleFactor(), c.h, 0.01f);
    }
}

TEST_F(CanvasTest, NestedCanvasesInheritSortingUnlessTheyOverride) {
    // List position gives the layer value: Default is 0 and Front is 1. The differing layers let
    // the later check tell the child's own layer from its parent's.
    SortingLayers::Set({"Default", "Front"});
    Canvas* root = MakeCanvas("Root", 7);
    root->set_sortingLayerName("Front");
    GameObject* childGo = CreateUIObject("Child", root->transform());
    auto* child = childGo->AddComponent<Canvas>();
    child->set_sortingOrder(100);
    EXPECT_FALSE(child->isRootCanvas());
    EXPECT_EQ(child->rootCanvas(), root);
    EXPECT_EQ(child->effectiveSortingOrder(), 7) << "draws with its parent";
    EXPECT_EQ(child->effectiveSortingLayerName(), "Front");
    EXPECT_EQ(child->sortingOrder(), 100) << "reads back what was set";
    child->set_overrideSorting(true);
    EXPECT_EQ(child->effectiveSortingOrder(), 100);
    // Overriding switches the layer together with the order: the child leaves Front and uses its
    // own layer, which was never set and so is Default.
    EXPECT_EQ(child->effectiveSortingLayerValue(), 0);

    // A nested canvas is not driven to the screen.
    RectTransform* rt = child->rectTransform();
    rt->SetSizeDelta({10, 10});
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(rt->rect().width, 10);
    // Disabling the root makes the child a root canvas of its own.
    root->set_enabled(false);
    EXPECT_TRUE(child->isRootCanvas());
    EXPECT_EQ(FindCanvas(childGo), child);
}

TEST_F(CanvasTest, CanvasGroupsMultiplyUntilOneIgnoresItsParents) {
    Canvas* root = MakeCanvas("Root");
    GameObject* a = CreateUIObject("A", root->transform());
    GameObject* b = CreateUIObject("B", a->transform());
    GameObject* c = CreateUIObject("C", b->transform());
    auto* ga = a->AddComponent<CanvasGroup>();
    ga->alpha = 0.5f;
    ga->blocksRaycasts = false;
    auto* gb = b->AddComponent<CanvasGroup>();
    gb->alpha = 0.5f;
    // C has no group of its own, so its state comes from walking up through B and A: 0.5 * 0.5 =
    // 0.25. One blocking flag switched off anywhere on that path is enough to turn raycasts off.
    GroupState s = EvaluateCanvasGroups(c);
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_TRUE(s.interactable);
    gb->ignoreParentGroups = true;
    gb->interactable = false;
    // The walk now stops after B. A's alpha and its raycast flag drop out, while B's own settings
    // still apply, including the interactable flag just cleared.
    s = EvaluateCanvasGroups(c);
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_TRUE(s.blocksRaycasts);
    EXPECT_FALSE(s.interactable);
}

}  // namespace

namespace {

TEST_F(CanvasTest, ScreenSafeAreaIsClippedToTheScreenAndResetBySize) {
    Screen::Set(2436, 1125, 458);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 2436, 1125}));
    Screen::SetSafeArea({132, 63, 2172, 1062});
    EXPECT_EQ(Screen::safeArea(), (Rect{132, 63, 2172, 1062}));
    // Clipping works on the edges, not on the size alone: x runs from -50 to 2950 and becomes 0 to
    // 2436, and y runs from 100 to 2100 and becomes 100 to 1125, a height of 1025.
    Screen::SetSafeArea({-50, 100, 3000, 2000});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 100, 2436, 1025}));
    EXPECT_EQ(Screen::currentResolution().height, 1125);
    EXPECT_FLOAT_EQ(Screen::dpi(), 458);
    // A new size must discard the old safe area, which would otherwise reach beyond the smaller
    // screen.
    Screen::Set(1280, 720);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1280, 720}));
}

}  // namespace

namespace {

class SteadyCanvasTest : public vaskor::test::UiTest {};

TEST_F(SteadyCanvasTest, AStillCanvasWithALabelAllocatesNothingPerFrame) {
    engine::ui::Canvas* canvas = MakeCanvas("Still");
    MakeImage("Back", canvas->transform(), {0, 0}, {400, 200});
    engine::GameObject* label = engine::ui::CreateUIObject("Label", canvas->transform());
    engine::ui::GetRectTransform(label)->SetSizeDelta({300, 40});
    label->AddComponent<engine::ui::Text>()->set_text("Steady label");
    // These frames absorb one-time work such as the first layout and text build. The counter is
    // created after them, so it sees the steady state alone.
    for (int i = 0; i < 5; ++i) Frame();
    vaskor::test::AllocationCount count;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(count.Stop(), 0);
}

}  // namespace
