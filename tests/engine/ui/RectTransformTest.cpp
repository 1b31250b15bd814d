/*
 * Checks the arithmetic that ties anchors, pivot, size delta and anchored position to a rect, its
 * offsets and its world corners. Most tests hang children under a 200 x 100 parent centred on the
 * origin, so the expected numbers can be worked out by hand. Others cover what has to survive a
 * change: the anchored position when the parent resizes or is replaced, and place and children
 * when a plain transform is swapped for a rect transform. The last one repeats the corner checks
 * below a scaled canvas, where one local unit covers two pixels.
 */
#include "engine/ui/RectTransform.h"

#include "UiFixture.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using namespace engine::ui;
using vaskor::test::Near;

namespace {

// The parent has no parent of its own and sits unscaled at the origin, so its local coordinates
// are also world coordinates.
class RectTransformTest : public vaskor::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        parentGo_ = CreateUIObject("Parent");
        parent_ = GetRectTransform(parentGo_);
        parent_->SetSizeDelta({200, 100});  // rect (-100, -50, 200, 100)
    }
    GameObject* parentGo_ = nullptr;
    RectTransform* parent_ = nullptr;
};

// The first five vectors are the input in the order they are applied; the rect and the three
// vectors after it are the expected results. The rect is relative to the child's own pivot, the
// local position to the parent's pivot, and the offsets to the anchors.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect rect;
    Vector2 localPos, offsetMin, offsetMax;
};

// Taking "top stretch": the anchors span the parent's top edge, so the width is 200 + 0 and the
// height 0 + 30. The pivot is on the child's top edge, 5 below the anchors, at 50 - 5 = 45. The
// upper offset is therefore -5 and the lower one -5 - 30 = -35.
TEST_F(RectTransformTest, AnchorAndPivotLayoutTable) {
    const LayoutCase cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, 5}, {-20, -10, 40, 20}, {10, 5}, {-10, -5}, {30, 15}},
        {"bottom-left point", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {0, 0, 40, 20}, {-90, -45}, {10, 5}, {50, 25}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0}, {10, 5}, {-10, -5}},
        {"top stretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -5}, {-100, -30, 200, 30}, {0, 45}, {0, -35}, {0, -5}},
        {"top-right point", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}, {-50, -50, 50, 50}, {90, 40}, {-60, -60}, {-10, -10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = GetRectTransform(CreateUIObject("Child", parent_));
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        Rect r = rt->rect();
        EXPECT_TRUE(Near({r.x, r.y}, {c.rect.x, c.rect.y})) << r.ToString();
        EXPECT_TRUE(Near({r.width, r.height}, {c.rect.width, c.rect.height})) << r.ToString();
        EXPECT_TRUE(Near({rt->localPosition().x, rt->localPosition().y}, c.localPos));
        EXPECT_TRUE(Near(rt->offsetMin(), c.offsetMin)) << rt->offsetMin().ToString();
        EXPECT_TRUE(Near(rt->offsetMax(), c.offsetMax)) << rt->offsetMax().ToString();
        EXPECT_TRUE(Near(rt->anchoredPosition(), c.anchored));

        // Offsets written back give the same rect (the setters invert the getters).
        Vector2 mn = rt->offsetMin(), mx = rt->offsetMax();
        // Moving one corner has to change both size and anchored position. In the "centre point"
        // case the lower offset goes from (-10, -5) to (-7, -1), the size from 40 x 20 to 37 x 16,
        // and the anchored position to (11.5, 7), which leaves the upper offset at (30, 15).
        rt->SetOffsetMin(mn + Vector2{3, 4});
        EXPECT_TRUE(Near(rt->offsetMin(), mn + Vector2{3, 4}));
        EXPECT_TRUE(Near(rt->offsetMax(), mx)) << "moving the lower corner leaves the upper one";
        rt->SetOffsetMax(mx - Vector2{1, 2});
        EXPECT_TRUE(Near(rt->offsetMax(), mx - Vector2{1, 2}));
        EXPECT_TRUE(Near(rt->offsetMin(), mn + Vector2{3, 4}));
        // Removed at once, so each case works with a parent that has no other children.
        Object::DestroyImmediate(rt->gameObject());
    }
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndParentEdges) {
    auto* rt = GetRectTransform(CreateUIObject("Child", parent_));
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0.5f});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
    EXPECT_FLOAT_EQ(rt->rect().width, 150);
    EXPECT_FLOAT_EQ(rt->rect().height, 80);
    // The size delta is the size less the anchor box: 150 - 200 = -50 and 80 - 50 = 30.
    EXPECT_TRUE(Near(rt->sizeDelta(), {-50, 30}));  // anchor box 200 x 50

    // The parent's top is at y 50, so an inset of 10 and a height of 30 give 40 down to 10. From
    // the left edge at -100, an inset of 5 and a width of 60 give -95 to -35.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
    auto corners = rt->GetWorldCorners();  // parent at the origin, unscaled
    EXPECT_TRUE(Near(corners[1], {-95, 40, 0})) << corners[1].ToString();  // top-left
    EXPECT_TRUE(Near(corners[3], {-35, 10, 0})) << corners[3].ToString();  // bottom-right
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionWhenTheParentResizesOrMoves) {
    auto* rt = GetRectTransform(CreateUIObject("Corner", parent_));
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({-10, -10});
    auto* grand = GetRectTransform(CreateUIObject("Grand", rt));
    grand->SetAnchorMin({0, 0});
    grand->SetAnchorMax({1, 1});
    grand->SetAnchoredPosition({2, 3});

    // The child hangs on the top-right corner, which moves to (200, 100), so it lands at (190,
    // 90). With the parent's pivot then moved to its bottom-left, the same corner is (400, 200)
    // and the child reads (390, 190).
    parent_->SetSizeDelta({400, 200});
    EXPECT_TRUE(Near(rt->anchoredPosition(), {-10, -10}));
    EXPECT_TRUE(Near({rt->localPosition().x, rt->localPosition().y}, {190, 90}));
    parent_->SetPivot({0, 0});
    EXPECT_TRUE(Near({rt->localPosition().x, rt->localPosition().y}, {390, 190}));
    // Resizing the middle object moves the anchors of the stretched grandchild, whose anchored
    // position must still hold.
    rt->SetSizeDelta({60, 60});
    EXPECT_TRUE(Near(grand->anchoredPosition(), {2, 3}));

    // Re-parenting: without keeping world position the anchored position
    // stays; keeping it, the world position stays.
    auto* other = GetRectTransform(CreateUIObject("Other"));
    other->SetSizeDelta({1000, 1000});
    other->SetPosition({500, 0, 0});
    rt->SetParent(other, false);
    EXPECT_TRUE(Near(rt->anchoredPosition(), {-10, -10}));
    EXPECT_TRUE(Near(grand->anchoredPosition(), {2, 3}));
    // Read before the move, as the next SetParent is asked to keep this position and may change
    // the anchored one to do so.
    Vector3 world = rt->position();
    rt->SetParent(parent_, true);
    EXPECT_TRUE(Near(rt->position(), world));
}

TEST_F(RectTransformTest, ReplacingThePlainTransformKeepsPlaceAndChildren) {
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(parent_, false);
    plain->transform()->SetLocalPosition({7, 8, 0});
    GameObject* kid = GameObject::Create("Kid");
    kid->transform()->SetParent(plain->transform(), false);
    // Added after the plain object, so the two sibling indices show whether the replacement kept
    // its slot or was appended at the end.
    GameObject* sibling = CreateUIObject("Sibling", parent_);
    // Taken before the swap, so that it refers to the transform being replaced; asking the object
    // afterwards would return the new one.
    Ref<Transform> old(plain->transform());

    RectTransform* rt = AddRectTransform(plain);
    ASSERT_NE(rt, nullptr);
    EXPECT_FALSE(old) << "handles to the old transform read as gone";
    EXPECT_EQ(plain->transform(), rt);
    EXPECT_EQ(rt->parent(), parent_);
    EXPECT_EQ(rt->GetSiblingIndex(), 0);
    EXPECT_EQ(GetRectTransform(sibling)->GetSiblingIndex(), 1);
    EXPECT_EQ(kid->transform()->parent(), rt);
    EXPECT_TRUE(Near(rt->localPosition(), {7, 8, 0}));
    EXPECT_EQ(AddRectTransform(plain), rt) << "a second call keeps the rect transform";
}

TEST_F(RectTransformTest, WorldCornersUnderAScaledCanvas) {
    Canvas* canvas = MakeCanvas("Root");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {960, 540};
    // The scaler works during the canvas update, so the factor is read only after one. 1920 / 960
    // and 1080 / 540 both give 2.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    RectTransform* root = canvas->rectTransform();
    EXPECT_TRUE(Near({root->rect().width, root->rect().height}, {960, 540}));

    auto* inset = GetRectTransform(CreateUIObject("Inset", root));
    inset->SetAnchorMin({0, 0});
    inset->SetAnchorMax({1, 1});
    inset->SetOffsetMin({10, 10});
    inset->SetOffsetMax({-10, -10});
    // Insets of 10 local units become 20 pixels, so the corners lie at 20 and at 1920 - 20 = 1900
    // by 1080 - 20 = 1060.
    auto c = inset->GetWorldCorners();
    EXPECT_TRUE(Near(c[0], {20, 20, 0})) << c[0].ToString();
    EXPECT_TRUE(Near(c[1], {20, 1060, 0})) << c[1].ToString();
    EXPECT_TRUE(Near(c[2], {1900, 1060, 0})) << c[2].ToString();
    EXPECT_TRUE(Near(c[3], {1900, 20, 0})) << c[3].ToString();

    // 100 x 50 units cover 200 x 100 pixels around the centre (960, 540), so x runs from 860 to
    // 1060 and y from 490 to 590.
    auto* box = GetRectTransform(MakeImage("Box", root, {0, 0}, {100, 50}));
    auto b = box->GetWorldCorners();
    EXPECT_TRUE(Near(b[0], {860, 490, 0})) << b[0].ToString();
    EXPECT_TRUE(Near(b[2], {1060, 590, 0})) << b[2].ToString();
    EXPECT_TRUE(box->ContainsScreenPoint({861, 491}));
    EXPECT_FALSE(box->ContainsScreenPoint({859, 540}));

    // A new screen size re-drives the root canvas.
    Screen::Set(1920, 1440);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);  // match width
    EXPECT_TRUE(Near({root->rect().width, root->rect().height}, {960, 720}));
    EXPECT_TRUE(Near(box->GetWorldCorners()[0], {860, 670, 0}));
}

}  // namespace
