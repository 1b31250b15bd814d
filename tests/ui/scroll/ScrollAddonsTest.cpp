/*
 * Checks the scroll add-ons through one table of named cases, each a lambda that builds its own
 * small UI tree, feeds it input and compares positions or flags. Input takes two routes: pointer
 * events handed straight to a component's handlers, and touches or a mouse position placed in the
 * static engine input. Cases whose component has to start, ease or coast also run frames. Between
 * cases only the input is reset, while the objects stay until the fixture ends, so a case must not
 * count on an empty scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiClasses.h"
#include "support/EngineFixture.h"
#include "ui/scroll/CenterOnChild.h"
#include "ui/scroll/DragComponent.h"
#include "ui/scroll/MyDrag.h"
#include "ui/scroll/ScrollRectLockDerection.h"
#include "ui/scroll/TechScrollRect.h"
#include "ui/scroll/UGUIDragItem.h"
#include "ui/scroll/UIScrollRect.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

// The size is written as a size delta, which equals the real size only while the anchors are not
// stretched. Without a parent the object becomes a root of its own.
RectTransform* Rect(const char* name, Vector2 size, engine::Transform* parent = nullptr) {
    GameObject* go = engine::ui::CreateUIObject(name, parent);
    RectTransform* rt = engine::ui::GetRectTransform(go);
    rt->SetSizeDelta(size);
    return rt;
}

// Only the position is filled in. A handler that needs any other field of the event sees its
// default.
engine::ui::PointerEventData At(float x, float y) {
    engine::ui::PointerEventData e;
    e.position = {x, y};
    return e;
}

// Both fingers get the same phase and no movement delta, so a pinch has to be worked out from the
// distance between the positions in successive calls.
void Touches(Vector2 a, Vector2 b, engine::TouchPhase phase) {
    engine::Touch t[2];
    t[0] = {0, a, {}, 0, phase};
    t[1] = {1, b, {}, 0, phase};
    engine::Input::SetTouches(t);
}

// A scroll rect of `T` over a content, both axes scrolling.
template <class T>
T* ScrollOver(Vector2 view, Vector2 contentSize, RectTransform** content) {
    RectTransform* root = Rect("Scroll", view);
    *content = Rect("Content", contentSize, root);
    T* r = root->gameObject()->AddComponent<T>();
    r->content = engine::Ref<RectTransform>(*content);
    // Unrestricted movement keeps the scroll rect from pulling the content back into its view, so
    // a position read back is the one the add-on let through.
    r->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    return r;
}

class ScrollAddonsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ui::RegisterUiClasses();
    }
    void TearDown() override {
        // The engine input is static, so touches left by the last case would otherwise reach the
        // next test.
        engine::Input::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(ScrollAddonsTest, EachAddOnKeepsItsRule) {
    struct Case {
        // The name is a full sentence because it is what a failure prints. Lambdas capture the
        // fixture only where they run frames or read the console.
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a pinch never zooms between the default scales of 1 and 1",
         [] {
             RectTransform* c;
             auto* r = ScrollOver<ui::TechScrollRect>({100, 100}, {200, 200}, &c);
             // The first step only records the starting distance of 100. The second sees 150, but
             // with minimum and maximum both 1 no scale lies between them, so the content keeps
             // its size.
             Touches({0, 0}, {100, 0}, engine::TouchPhase::Began);
             r->ZoomStep();
             Touches({0, 0}, {150, 0}, engine::TouchPhase::Moved);
             r->ZoomStep();
             EXPECT_EQ(c->localScale(), Vector3::one());
         }},
        {"a pinch that would reach the maximum is refused, one inside it is applied",
         [] {
             RectTransform* c;
             auto* r = ScrollOver<ui::TechScrollRect>({100, 100}, {200, 200}, &c);
             r->SetMinScale(0.5f);
             r->SetMaxScale(2);
             Touches({0, 0}, {100, 0}, engine::TouchPhase::Began);
             r->ZoomStep();
             Touches({0, 0}, {200, 0}, engine::TouchPhase::Moved);  // 100 / (200 / 2) + 1 = 2
             r->ZoomStep();
             EXPECT_EQ(c->localScale(), Vector3::one());
             // A refused pinch still moves the reference distance on. This step is measured from
             // 200, giving 25 / (200 / 2) + 1 = 1.25; from the original 100 it would be 2.25 and
             // refused again.
             Touches({0, 0}, {225, 0}, engine::TouchPhase::Moved);  // + 25 / 100
             r->ZoomStep();
             // An applied zoom writes x and y only and leaves z at 0, unlike the untouched scale
             // of one on all axes.
             EXPECT_EQ(c->localScale(), (Vector3{1.25f, 1.25f, 0}));
         }},
        {"a content without width is not zoomed",
         [] {
             RectTransform* c;
             auto* r = ScrollOver<ui::TechScrollRect>({100, 100}, {0, 200}, &c);
             r->SetMinScale(0);
             r->SetMaxScale(100);
             // The zoom divides by half the content's width, here 0. The scale has to stay at one
             // instead of becoming infinite.
             Touches({0, 0}, {100, 0}, engine::TouchPhase::Began);
             r->ZoomStep();
             Touches({0, 0}, {150, 0}, engine::TouchPhase::Moved);
             r->ZoomStep();
             EXPECT_EQ(c->localScale(), Vector3::one());
         }},
        {"a bare touch count without touches is no pinch",
         [] {
             RectTransform* c;
             auto* r = ScrollOver<ui::TechScrollRect>({100, 100}, {200, 200}, &c);
             // The count says two while no touch records exist, so the step must not index the
             // touches on the strength of the count alone.
             engine::Input::SetTouchCount(2);
             EXPECT_NO_THROW(r->ZoomStep());
             EXPECT_EQ(c->localScale(), Vector3::one());
         }},
        {"with the drag limit on and bounds at 0 every move off 0 is refused",
         [] {
             RectTransform* c;
             auto* r = ScrollOver<ui::TechScrollRect>({100, 100}, {400, 400}, &c);
             r->SetDragLimit(true);
             r->SetContentAnchoredPosition({10, -5});
             EXPECT_EQ(c->anchoredPosition(), (Vector2{0, 0}));
             // From here x may lie between -50 and 0 and y between 0 and 50. Each axis is judged
             // by itself, and a value outside is dropped, not clamped: y = 60 leaves y at 0 and
             // does not move it to 50.
             r->SetBounds(-50, 0, 0, 50);
             r->SetContentAnchoredPosition({-20, 60});  // x inside, y refused
             EXPECT_EQ(c->anchoredPosition(), (Vector2{-20, 0}));
             r->SetDragLimit(false);
             r->SetContentAnchoredPosition({10, -5});
             EXPECT_EQ(c->anchoredPosition(), (Vector2{10, -5}));
         }},
        {"a diagonal first movement locks a two-way scroll rect to horizontal",
         [this] {
             RectTransform* c;
             auto* r = ScrollOver<engine::ui::ScrollRect>({100, 100}, {400, 400}, &c);
             auto* lock = r->gameObject()->AddComponent<ui::ScrollRectLockDerection>();
             // Lets the lock component start before its handlers are called.
             Frame();
             auto e = At(0, 0);
             lock->OnBeginDrag(e);
             // Equal movement on both axes counts as horizontal. The content's movement alone
             // decides this; the lock gets no drag event between begin and end.
             r->SetContentAnchoredPosition({-30, 30});
             EXPECT_TRUE(r->horizontal);
             EXPECT_FALSE(r->vertical);
             r->SetContentAnchoredPosition({-30, 60});  // decided once per drag
             EXPECT_FALSE(r->vertical);
             // The end of the drag gives both axes back and clears the decision, so the next drag
             // can choose the other one.
             lock->OnEndDrag(e);
             EXPECT_TRUE(r->horizontal && r->vertical);
             lock->OnBeginDrag(e);
             r->SetContentAnchoredPosition({-30, 90});  // straight down: vertical
             EXPECT_FALSE(r->horizontal);
             EXPECT_TRUE(r->vertical);
         }},
        {"pages of a 1,000-wide content in a 400-wide panel, flush at the end when limited",
         [this] {
             for (bool limited : {false, true}) {
                 RectTransform* panel = Rect("Panel", {400, 300});
                 RectTransform* content = Rect("Content", {1000, 300}, panel);
                 auto* d = content->gameObject()->AddComponent<ui::DragComponent>();
                 // Has to be set before the frame, in which the page list is built.
                 d->isLimitSlideRange = limited;
                 Frame();
                 EXPECT_EQ(d->allPageCount, 3);
                 // 1000 / 400 = 2.5 rounds up to three pages. The last would start at -800 and
                 // show 200 of empty panel; the limit pulls it in to -(1000 - 400) = -600.
                 EXPECT_EQ(d->listPageValue, limited ? (std::vector<float>{0, -400, -600}) : (std::vector<float>{0, -400, -800}));
             }
         }},
        {"a panel without width shows one page",
         [this] {
             // The page count divides by the panel's width. A width of 0 must give the single page
             // at 0, not an endless list.
             RectTransform* panel = Rect("Panel", {0, 300});
             auto* d = Rect("Content", {1000, 300}, panel)->gameObject()->AddComponent<ui::DragComponent>();
             Frame();
             EXPECT_EQ(d->listPageValue, (std::vector<float>{0}));
         }},
        {"a forward drag to -150 with dragRange 0.5 settles on the page at -400",
         [this] {
             RectTransform* outer = Rect("Outer", {400, 300});
             outer->gameObject()->AddComponent<engine::ui::ScrollRect>();
             RectTransform* panel = Rect("Panel", {400, 300}, outer);
             RectTransform* content = Rect("Content", {1000, 300}, panel);
             auto* d = content->gameObject()->AddComponent<ui::DragComponent>();
             Frame();
             // Nobody assigned this reference: the component found the scroll rect itself, two
             // levels above the content.
             EXPECT_TRUE(d->scroolRect.get());
             content->SetAnchoredPosition({0, 0});
             engine::Input::SetMousePosition({500, 100, 0});
             auto e = At(500, 100);
             d->OnBeginDrag(e);
             // Only the engine's mouse position moves; the event still says 500. The shift of 350
             // - 500 = -150 therefore shows that the drag follows the mouse position and not the
             // event.
             engine::Input::SetMousePosition({350, 100, 0});
             d->OnDrag(e);
             EXPECT_EQ(content->anchoredPosition().x, -150);
             d->OnEndDrag(e);
             // -150 is nearer to page 0 than to -400, so rounding to the nearest page would go
             // back. The forward drag carries it to the next page instead.
             EXPECT_EQ(d->targetPos, -400);
             // The release only picks the target. The content eases towards it over the following
             // frames, hence the tolerance of half a pixel.
             for (int i = 0; i < 60; ++i) Frame();
             EXPECT_NEAR(content->anchoredPosition().x, -400, 0.5f);
         }},
        {"a drag item in Rect mode 800 wide keeps covering its 400-wide parent",
         [] {
             RectTransform* parent = Rect("Parent", {400, 400});
             RectTransform* item = Rect("Item", {800, 800}, parent);
             auto* d = item->gameObject()->AddComponent<ui::UGUIDragItem>();
             d->dragMode = ui::UGUIDragItem::DragMode::Rect;
             auto down = At(0, 0);
             // Pressing at 0 makes the later event positions equal to the item's wanted position.
             d->OnPointerDown(down);
             // The item may move by half the surplus width, (800 - 400) / 2 = 200 either way,
             // before an edge of the parent shows. So 300 and -500 stop at 200 and -200, and 120
             // passes unchanged.
             for (auto [x, expected] : {std::pair{300.0f, 200.0f}, {-500.0f, -200.0f}, {120.0f, 120.0f}}) {
                 auto e = At(x, 0);
                 d->OnDrag(e);
                 EXPECT_EQ(item->localPosition().x, expected) << x;
             }
             // The same limit holds for y, and z is passed through.
             EXPECT_EQ(d->AdjustPos({0, 250, 3}), (Vector3{0, 200, 3}));
         }},
        {"a drag item in Child mode stays inside its parent",
         [] {
             RectTransform* parent = Rect("Parent", {400, 400});
             RectTransform* item = Rect("Item", {100, 100}, parent);
             RectTransform* follower = Rect("Follower", {10, 10});
             auto* d = item->gameObject()->AddComponent<ui::UGUIDragItem>();
             // The follower lies outside the parent and receives a copy of the item's local
             // position after the limit has been applied.
             d->fllowT = engine::Ref<RectTransform>(follower);
             auto e = At(500, -30);
             // Here the item is the smaller one, so it may move by (400 - 100) / 2 = 150: x = 500
             // stops at 150 and y = -30 is kept.
             d->OnDrag(e);
             EXPECT_EQ(item->localPosition(), (Vector3{150, -30, 0}));
             EXPECT_EQ(follower->localPosition(), item->localPosition());
         }},
        {"a short row is centred and does not scroll",
         [this] {
             RectTransform* view = Rect("View", {500, 100});
             RectTransform* content = Rect("Content", {0, 100}, view);
             auto* g = content->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
             g->spacing = 10;
             // With both off, the layout group leaves the children at their own 100, which the
             // sums below depend on.
             g->childControlWidth = g->childForceExpandWidth = false;
             for (int i = 0; i < 3; ++i) Rect("Child", {100, 100}, content);
             auto* r = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
             r->content = engine::Ref<RectTransform>(content);
             r->viewport = engine::Ref<RectTransform>(view);
             view->gameObject()->AddComponent<ui::CenterOnChild>();
             Frame();
             // Three children and two gaps make 3 x 100 + 2 x 10 = 320, leaving (500 - 320) / 2 =
             // 90 on each side. The width comes from the children, as the content's own is 0.
             EXPECT_EQ(content->localPosition().x, 90);
             EXPECT_FALSE(r->enabled());
             // Two more children make 5 x 100 + 4 x 10 = 540, wider than the view. The next frame
             // notices this without being told, puts the row back at 0 and turns scrolling on
             // again.
             for (int i = 0; i < 2; ++i) Rect("Child", {100, 100}, content);  // 540 wide
             Frame();
             EXPECT_EQ(content->localPosition().x, 0);
             EXPECT_TRUE(r->enabled());
         }},
        {"a centring without a layout group says so and stays idle",
         [this] {
             RectTransform* view = Rect("View", {500, 100});
             auto* r = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
             // The content has no layout group, so there is no spacing to compute a row from. The
             // failed start is recorded in the flag and in the console.
             r->content = engine::Ref<RectTransform>(Rect("Content", {0, 100}, view));
             auto* c = view->gameObject()->AddComponent<ui::CenterOnChild>();
             Frame();
             EXPECT_FALSE(c->isInitSucc);
             EXPECT_TRUE(console_->Contains("CenterOnChild init fail"));
         }},
        {"the photo keeps covering the crop frame",
         [] {
             RectTransform* canvas = Rect("Canvas", {1000, 1000});
             RectTransform* photo = Rect("Photo", {600, 400}, canvas);
             RectTransform* frame = Rect("Frame", {300, 300}, canvas);
             auto* d = photo->gameObject()->AddComponent<ui::MyDrag>();
             d->canvas = engine::Ref<RectTransform>(canvas);
             d->imgRect = engine::Ref<RectTransform>(photo);
             d->rangeObject = engine::Ref<RectTransform>(frame);
             auto down = At(10, 10);
             d->OnPointerDown(down);
             // The offset is the photo's position minus the pointer, 0 - 10 on each axis, and is
             // added to later pointer positions so that the photo does not jump to the finger.
             EXPECT_EQ(d->offset, (Vector2{-10, -10}));
             // The photo may shift by half of what it exceeds the frame by: (600 - 300) / 2 = 150
             // in x and (400 - 300) / 2 = 50 in y. Pointer 260 asks for 250 and gets 150; pointer
             // (60, 40) asks for (50, 30) and gets it.
             for (auto [to, expected] : {std::pair{Vector2{260, 10}, Vector2{150, 0}}, {Vector2{-400, -200}, Vector2{-150, -50}},
                                         {Vector2{60, 40}, Vector2{50, 30}}}) {
                 auto e = At(to.x, to.y);
                 d->OnDrag(e);
                 EXPECT_EQ(photo->anchoredPosition(), expected) << to.x << "," << to.y;
             }
         }},
        {"a scroll rect reports once when its content comes to rest after a drag",
         [this] {
             RectTransform* c;
             auto* r = ScrollOver<ui::UIScrollRect>({100, 100}, {100, 2000}, &c);
             r->horizontal = false;
             std::vector<Vector2> ends;
             r->onConentMovementEnd().AddListener([&](Vector2 p) { ends.push_back(p); });
             auto e = At(0, 0);
             r->OnBeginDrag(e);
             auto m = At(0, 50);
             r->OnDrag(m);
             // No frame ran during the drag, so the speed of the release is set by hand.
             r->velocity = {0, 600};
             r->OnEndDrag(m);
             EXPECT_TRUE(ends.empty());  // still moving fast
             // Stops at the first report; the bound of 120 frames keeps a missing report from
             // looping forever.
             for (int i = 0; i < 120 && ends.empty(); ++i) Frame();
             // An assertion that ends the case, because the next line reads the first entry.
             ASSERT_EQ(ends.size(), 1u);
             EXPECT_LT(std::fabs(ends[0].y - c->anchoredPosition().y), 2);  // offered, not applied
             EXPECT_GT(c->anchoredPosition().y, 60);                          // it coasted on
             EXPECT_EQ(r->velocity, (Vector2{}));
             EXPECT_TRUE(console_->Contains("m_OnEventCallback"));
             const float rest = c->anchoredPosition().y;
             // Ten more frames show that the rest is final: the content does not creep on and no
             // second report follows.
             for (int i = 0; i < 10; ++i) Frame();
             EXPECT_EQ(c->anchoredPosition().y, rest);
             EXPECT_EQ(ends.size(), 1u);
         }},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure inside the lambda, which would otherwise show only its
        // own line.
        SCOPED_TRACE(c.name);
        c.run();
        // Touches and the mouse position of one case must not be read by the next one's frames.
        engine::Input::Reset();
    }
}

}  // namespace
