/*
 * Exercises sliders, toggles, drop-downs, input fields and scroll views through simulated pointer
 * events and direct setter calls, checking the resulting values along with the exact events
 * raised. Controls sit at known offsets from the centre of a 1920 x 1080 screen, (960, 540), so
 * pointer positions can be worked out by hand. Listeners record into local lists, which also shows
 * when nothing should have been raised. The scroll motion cases share a fixture with a 300-pixel
 * view over 1000-pixel content, giving 700 pixels of travel.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using namespace engine::ui;
using vaskor::test::Near;

namespace {

using ControlsTest = vaskor::test::UiTest;

struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float expected;
};

TEST_F(ControlsTest, SliderClampsAndRoundsWholeNumbers) {
    // Halves go to the even neighbour, so 2.5 becomes 2 where ordinary rounding would give 3. The
    // limits apply to whole numbers too: 7.2 in a range up to 5 ends at 5.
    const SliderCase cases[] = {
        {"inside", 0, 1, false, 0.25f, 0.25f},
        {"below", 0, 1, false, -3, 0},
        {"above", 0, 1, false, 9, 1},
        {"whole rounds", 0, 10, true, 3.6f, 4},
        {"whole half to even", 0, 10, true, 2.5f, 2},
        {"whole clamps then rounds", -5, 5, true, 7.2f, 5},
        {"negative range", -10, -2, false, -11, -10},
    };
    Canvas* c = MakeCanvas("Root");
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto* s = MakeImage("Slider", c->transform(), {0, 0}, {200, 20})->AddComponent<Slider>();
        // The minimum goes first so that it stays below the maximum at each step: for -10 to -2,
        // setting the maximum first would put it under a minimum of 0.
        s->set_minValue(tc.min);
        s->set_maxValue(tc.max);
        s->set_wholeNumbers(tc.whole);
        std::vector<float> events;
        s->onValueChanged.AddListener([&](float v) { events.push_back(v); });
        // Read after the range is set, because the range may already have moved the value: with
        // -10 to -2 the initial 0 cannot stay. The listener is also added after that, so it
        // records nothing from the set-up.
        const float before = s->value();
        s->set_value(tc.set);
        EXPECT_FLOAT_EQ(s->value(), tc.expected);
        if (tc.expected != before) {
            EXPECT_EQ(events, (std::vector<float>{tc.expected}));
        } else {
            EXPECT_TRUE(events.empty());
        }
        events.clear();
        s->set_value(tc.set);
        EXPECT_TRUE(events.empty()) << "the same value raises nothing";
        // The listener holds a reference to this round's event list, so the slider has to go
        // before the list does.
        Object::DestroyImmediate(s->gameObject());
    }

    // Narrowing the range moves the value and tells the listeners.
    auto* s = MakeImage("Slider", c->transform(), {0, 0}, {200, 20})->AddComponent<Slider>();
    s->set_maxValue(100);
    s->set_value(80);
    std::vector<float> events;
    s->onValueChanged.AddListener([&](float v) { events.push_back(v); });
    // The value 80 no longer fits and drops to 50, which must raise one event carrying the new
    // value, as a direct set would.
    s->set_maxValue(50);
    EXPECT_FLOAT_EQ(s->value(), 50);
    EXPECT_EQ(events, (std::vector<float>{50}));
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
    // The value changes silently, so the event count stays at 1, while the normalized value still
    // follows: 10 / 50 = 0.2.
    s->SetValueWithoutNotify(10);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.2f);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFill) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Slider", c->transform(), {0, 0}, {200, 20});  // x 860..1060
    auto* s = go->AddComponent<Slider>();
    GameObject* fillArea = CreateUIObject("Fill Area", go->transform());
    auto* area = GetRectTransform(fillArea);
    // The area stretches over the whole slider, so the fill's anchors can be read directly as
    // fractions of the slider's width.
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 1});
    area->SetSizeDelta({0, 0});
    auto* fill = GetRectTransform(CreateUIObject("Fill", fillArea->transform()));
    s->fillRect = Ref<RectTransform>(fill);
    s->set_maxValue(10);
    s->set_wholeNumbers(true);

    events_->PointerDown({860 + 50, 540});
    EXPECT_FLOAT_EQ(s->value(), 2) << "a quarter of the way, rounded (2.5 halves to even)";
    // 150 of 200 pixels is 7.5, which rounds to the even 8.
    events_->PointerMove({860 + 150, 540});
    EXPECT_FLOAT_EQ(s->value(), 8);
    // The pointer is far outside the slider here, but the press began on it, so it keeps receiving
    // the moves.
    events_->PointerMove({2000, 540});
    EXPECT_FLOAT_EQ(s->value(), 10) << "past the end clamps";
    events_->PointerUp({2000, 540});
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    s->set_value(3);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0);
    // The fill follows a value set from code too, without a frame in between: 3 of 10 puts its
    // right anchor at 0.3.
    EXPECT_NEAR(fill->anchorMax().x, 0.3f, 1e-6f);
}

TEST_F(ControlsTest, ASliderKeepsTheValueItsPressFoundUntilTheRelease) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Slider", c->transform(), {0, 0}, {200, 20});  // x 860..1060
    auto* s = go->AddComponent<Slider>();
    s->set_value(1);
    EXPECT_FALSE(s->valueBeforePress().has_value());
    events_->PointerDown({860 + 50, 540});
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    // An assertion that stops the test is needed here, since the next check dereferences the
    // optional and reading an empty one is undefined.
    ASSERT_TRUE(s->valueBeforePress().has_value());
    EXPECT_FLOAT_EQ(*s->valueBeforePress(), 1);
    events_->PointerMove({860 + 150, 540});
    EXPECT_FLOAT_EQ(*s->valueBeforePress(), 1) << "a drag keeps what the press found";
    events_->PointerUp({860 + 150, 540});
    EXPECT_FALSE(s->valueBeforePress().has_value());

    // A slider that is not interactable ignores the press, so it must not record a value to go
    // back to either.
    s->set_interactable(false);  // a press that does not move it
    events_->PointerDown({860 + 50, 540});
    EXPECT_FALSE(s->valueBeforePress().has_value());
    events_->PointerUp({860 + 50, 540});
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    Canvas* c = MakeCanvas("Root");
    auto* group = CreateUIObject("Group", c->transform())->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::vector<bool>> changes(3);
    for (int i = 0; i < 3; ++i) {
        // The toggles stand at x 760, 960 and 1160 on screen, 200 apart and 100 wide, so a click
        // reaches exactly one.
        GameObject* go = MakeImage("T", c->transform(), {static_cast<float>(i * 200 - 200), 0}, {100, 100});
        auto* tg = go->AddComponent<Toggle>();
        tg->set_group(group);
        tg->onValueChanged.AddListener([&changes, i](bool on) { changes[static_cast<size_t>(i)].push_back(on); });
        t.push_back(tg);
    }
    Frame();  // the group starts: with none on, the first goes on
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    events_->Click({960 + 200, 540});  // the third
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[2]->isOn());
    // The first toggle has seen both changes: switched on by the group's start, then off when the
    // third was clicked. Changes made by the group raise events just as clicks do.
    EXPECT_EQ(changes[0], (std::vector<bool>{true, false}));
    EXPECT_EQ(changes[2], (std::vector<bool>{true}));

    events_->Click({960 + 200, 540});  // again: cannot switch the last one off
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(changes[2].size(), 1u) << "no event when nothing changed";

    // With this set, the group may be left empty. It still allows no more than one at a time, as
    // switching on the second and then the first shows.
    group->allowSwitchOff = true;
    t[2]->set_isOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    t[1]->set_isOn(true);
    t[0]->set_isOn(true);
    EXPECT_EQ(group->GetFirstActiveToggle(), t[0]);
    EXPECT_FALSE(t[1]->isOn());

    // A toggle outside the group just flips.
    auto* lone = MakeImage("Lone", c->transform(), {0, 300}, {50, 50})->AddComponent<Toggle>();
    // The toggle's centre is at 540 + 300 = 840. An odd number of clicks from off leaves it on, so
    // a single lost or doubled click would fail the check.
    events_->Click({960, 840});
    events_->Click({960, 840});
    events_->Click({960, 840});
    EXPECT_TRUE(lone->isOn());
}

TEST_F(ControlsTest, DropdownValueIsAClampedZeroBasedIndex) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Dropdown", c->transform(), {0, 0}, {200, 40});
    auto* dd = go->AddComponent<Dropdown>();
    auto* caption = CreateUIObject("Label", go->transform())->AddComponent<Text>();
    dd->captionText = Ref<Text>(caption);
    std::vector<int> events;
    dd->onValueChanged.AddListener([&](int v) { events.push_back(v); });

    // Without options there is no valid index, so the value stays at 0 and no event is recorded;
    // the later list of events starts with the first real change.
    dd->set_value(2);
    EXPECT_EQ(dd->value(), 0) << "no options: nothing happens";
    dd->AddOptions({"Low", "Medium", "High"});
    EXPECT_EQ(caption->text(), "Low");
    dd->set_value(2);
    EXPECT_EQ(caption->text(), "High");
    dd->set_value(9);
    dd->set_value(-4);
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(events, (std::vector<int>{2, 0})) << "9 clamps to 2 (no change), -4 to 0";

    events_->Click({960, 540});
    EXPECT_TRUE(dd->isExpanded());
    // Choosing an option does three things together: it sets the value, updates the caption and
    // closes the list.
    dd->SelectOption(1);
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(caption->text(), "Medium");
    // Clearing returns the value to 0 and empties the caption, but raises no event, so the list
    // below still ends with 1.
    dd->ClearOptions();
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(caption->text(), "");
    EXPECT_EQ(events, (std::vector<int>{2, 0, 1}));
}

TEST_F(ControlsTest, AnOpenDropdownListsItsOptionsAboveTheCanvasAndAClickChooses) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Dropdown", c->transform(), {0, 100}, {200, 40});
    auto* dd = go->AddComponent<Dropdown>();
    dd->AddOptions({"Low", "Medium", "High"});
    // A later sibling lies where the list opens: the list must cover it.
    MakeImage("Cover", c->transform(), {0, 0}, {400, 200});
    std::vector<int> events;
    dd->onValueChanged.AddListener([&](int v) { events.push_back(v); });

    // The drop-down covers y 620 to 660 and the cover image reaches up to 640, so the click at 650
    // hits the part that is still free.
    events_->Click({960, 650});
    ASSERT_TRUE(dd->isExpanded());
    GameObject* list = dd->list();
    ASSERT_NE(list, nullptr);
    // The list hangs on the canvas rather than on the drop-down, as its last child. Later siblings
    // draw on top and are hit first, which lifts it above the cover.
    EXPECT_EQ(list->transform()->parent(), c->transform());
    EXPECT_EQ(list->transform()->GetSiblingIndex(), c->transform()->childCount() - 1);
    ASSERT_EQ(list->transform()->childCount(), 3);
    EXPECT_EQ(list->transform()->GetChild(2)->gameObject()->name(), "Item 2: High");
    const auto* label = list->transform()->GetChild(2)->Find("Item Label")->gameObject()->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "High");
    // Item k's centre: 20 + 40 k below the drop-down's bottom edge (y = 620 on screen).
    events_->Click({960, 620 - 20 - 40 * 2});
    // The click fell at y 520, inside the cover's 440 to 640. The choice therefore also proves
    // that the list takes the hit before the cover.
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(events, (std::vector<int>{2}));
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->list(), nullptr);
    // The raw pointer can still be used because no frame has run since the list closed;
    // destruction waits for the end of the frame.
    EXPECT_FALSE(list->activeSelf()) << "closed at once, destroyed at the frame's end";

    // Switching the drop-down off closes its list.
    events_->Click({960, 650});
    // A Ref is used this time because the check comes after the frame that destroys the list: it
    // turns empty, where a raw pointer would dangle.
    Ref<GameObject> second(dd->list());
    ASSERT_TRUE(second);
    go->SetActive(false);
    EXPECT_FALSE(dd->isExpanded());
    Frame();
    EXPECT_FALSE(second);
}

TEST_F(ControlsTest, InputFieldLimitsValidatesAndEndsEditing) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Input", c->transform(), {0, 0}, {300, 50});
    auto* f = go->AddComponent<InputField>();
    auto* label = CreateUIObject("Text", go->transform())->AddComponent<Text>();
    f->textComponent = Ref<Text>(label);
    std::vector<std::string> changed, ended;
    f->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    f->set_characterLimit(4);
    // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would cut
    // inside the second one. Four code points, twelve bytes, must remain.
    f->set_text("城市建设者");  // five code points
    EXPECT_EQ(f->text(), "城市建设");
    EXPECT_EQ(label->text(), "城市建设");

    f->SendText("x");
    EXPECT_EQ(f->text(), "城市建设") << "typing needs focus";
    events_->Click({960, 540});
    EXPECT_TRUE(f->isFocused());
    // Backspace removes one whole character, leaving three. Of the two letters that follow, the
    // first fills the limit of 4 and the second is dropped.
    f->SendBackspace();
    f->SendText("ab");
    EXPECT_EQ(f->text(), "城市建a") << "the limit stops typing";
    f->SendReturn();
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"城市建a"}));

    // Zero means no limit, not an empty field: the four characters typed below are all kept.
    f->set_characterLimit(0);
    f->contentType = InputField::ContentType::IntegerNumber;
    f->set_text("");
    f->ActivateInputField();
    // Characters are judged one at a time, and a bad one does not reject the rest. The first minus
    // is accepted at the start, the second is dropped because it follows a digit, and the letter
    // is dropped too.
    f->SendText("-1-2a3");
    EXPECT_EQ(f->text(), "-123");
    events_->Click({10, 10});  // clicking elsewhere deselects and ends the edit
    EXPECT_EQ(ended.back(), "-123");
    EXPECT_EQ(changed.back(), "-123");
}

TEST_F(ControlsTest, ScrollRectNormalizedPositionDragAndButtonsInside) {
    Canvas* c = MakeCanvas("Root");
    GameObject* view = MakeImage("Scroll", c->transform(), {0, 0}, {200, 300});  // y 390..690
    auto* sr = view->AddComponent<ScrollRect>();
    view->AddComponent<RectMask2D>();
    auto* content = GetRectTransform(CreateUIObject("Content", view->transform()));
    // The content is as wide as the view and hangs from its top edge by its own top. Anchored y is
    // therefore the distance scrolled, from 0 at the top to 1000 - 300 = 700 at the bottom.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    sr->content = Ref<RectTransform>(content);
    sr->horizontal = false;
    sr->movementType = ScrollRect::MovementType::Clamped;
    std::vector<Vector2> moves;
    sr->onValueChanged.AddListener([&](Vector2 p) { moves.push_back(p); });

    // The normalized position runs the other way from anchored y: 1 is the top of the content and
    // 0 the bottom.
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4f) << "top of the content shown";
    sr->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-3f);
    sr->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 350, 1e-3f);
    // Each of the two setter calls raised one event; reading the position raised none.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NEAR(moves.back().y, 0.5f, 1e-4f);

    // A button in the content: a drag that starts on it scrolls and does not click.
    int clicks = 0;
    // The offset counts from the content's centre, which lies 500 below its top, so 100 up from
    // there leaves 400.
    GameObject* item = MakeImage("Item", content, {0, 100}, {200, 80});  // centre 400 below the content's top
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Item centre in screen space: view top (690) + 350 scrolled - 400.
    const Vector2 itemAt{960, 690 + 350 - 400};
    events_->Click(itemAt);
    EXPECT_EQ(clicks, 1);
    // Of the 100 pixels, 25 are used up before the drag takes hold, so the content moves 75, from
    // 350 to 425.
    events_->Drag(itemAt, itemAt + Vector2{0, 100});
    EXPECT_EQ(clicks, 1);
    // The content follows from where the drag began, past the 10-pixel threshold.
    EXPECT_NEAR(content->anchoredPosition().y, 350 + 100 - 25, 1e-3f);
    // The pull is far longer than the 275 pixels of travel left, so the clamp has to stop the
    // content exactly at 700.
    events_->Drag({960, 400}, {960, 2000});
    EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-3f) << "clamped at the bottom end";
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-4f);
    // Outside the mask the content's items are not hit: the item now sits
    // at 690 + 700 - 400, above the view.
    events_->Click({960, 990});
    EXPECT_EQ(clicks, 1);
    // The item still lies outside the view; the flag alone decides whether the mask's rectangle
    // limits hits on it.
    item->GetComponent<Image>()->maskable = false;
    events_->Click({960, 990});
    EXPECT_EQ(clicks, 2) << "a graphic that is not maskable ignores the mask";
}

}  // namespace

namespace {

class ScrollMotionTest : public vaskor::test::UiTest {
protected:
    // The base set-up runs first because the helpers used here belong to it. The movement type is
    // left for each test to choose, since that is what they compare.
    void SetUp() override {
        UiTest::SetUp();
        Canvas* c = MakeCanvas("Root");
        GameObject* view = MakeImage("Scroll", c->transform(), {0, 0}, {200, 300});  // y 390..690
        sr_ = view->AddComponent<ScrollRect>();
        content_ = GetRectTransform(CreateUIObject("Content", view->transform()));
        content_->SetAnchorMin({0, 1});
        content_->SetAnchorMax({1, 1});
        content_->SetPivot({0.5f, 1});
        content_->SetSizeDelta({0, 1000});
        content_->SetAnchoredPosition({0, 0});
        sr_->content = Ref<RectTransform>(content_);
        sr_->horizontal = false;
    }
    ScrollRect* sr_ = nullptr;
    RectTransform* content_ = nullptr;
};

TEST_F(ScrollMotionTest, ElasticPullResistsAndSpringsBack) {
    sr_->movementType = ScrollRect::MovementType::Elastic;
    int moves = 0;
    sr_->onValueChanged.AddListener([&](Vector2) { ++moves; });
    // Pull the top of the content 75 pixels down past the view's top edge.
    events_->Drag({960, 600}, {960, 500});
    const float y = content_->anchoredPosition().y;
    EXPECT_LT(y, 0);
    EXPECT_GT(y, -75) << "pulled past the end, the content moves less than the pointer";
    // The number is 300 * (1 - 1 / (75 * 0.55 / 300 + 1)): the further the pull, the less each
    // extra pixel moves the content, and it can never reach the view's full height.
    EXPECT_NEAR(y, -36.264f, 1e-3f) << "75 px past the end of a 300 px view shows as about 36 px";
    // Cleared so that the last check counts movement from the spring back and not from the drag.
    moves = 0;
    Frames(5);
    EXPECT_NEAR(content_->anchoredPosition().y, 0, 1e-3f);
    EXPECT_GT(moves, 0);
}

TEST_F(ScrollMotionTest, ContentIsMeasuredInTheViewsSpace) {
    // Scaling to half makes the 1000-unit content 500 tall in the view, so the travel is 500 - 300
    // = 200 instead of 700. A holder that fills the view must not change either figure.
    struct Case {
        const char* how;
        float scaleY;
        bool underHolder;  // a stretched child of the view between the two
        float atBottom;    // anchored y that shows the content's bottom end
    } cases[] = {
        {"a direct child", 1, false, 700},
        {"scaled to half its height", 0.5f, false, 200},
        {"under a holder", 1, true, 700},
        {"scaled, under a holder", 0.5f, true, 200},
    };
    for (const Case& c : cases) {
        RectTransform* parent = GetRectTransform(sr_->gameObject());
        if (c.underHolder) {
            parent = GetRectTransform(CreateUIObject("Holder", parent));
            parent->SetAnchorMin({0, 0});
            parent->SetAnchorMax({1, 1});
            parent->SetSizeDelta({0, 0});
        }
        auto* content = GetRectTransform(CreateUIObject("Content", parent));
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        content->SetLocalScale({1, c.scaleY, 1});
        // The same scroll view is pointed at new content each round. The earlier content stays in
        // the scene but no longer counts.
        sr_->content = Ref<RectTransform>(content);
        EXPECT_NEAR(sr_->verticalNormalizedPosition(), 1, 1e-4f) << c.how;
        sr_->set_verticalNormalizedPosition(0);
        EXPECT_NEAR(content->anchoredPosition().y, c.atBottom, 1e-3f) << c.how;
        EXPECT_NEAR(sr_->verticalNormalizedPosition(), 0, 1e-4f) << c.how;
        std::vector<Vector2> moves;
        sr_->onValueChanged.AddListener([&](Vector2 p) { moves.push_back(p); });
        // A quarter of the way down leaves 0.75 of the normalized range, for example 1 - 175 / 700
        // without scaling.
        sr_->SetContentAnchoredPosition({0, c.atBottom / 4});
        ASSERT_EQ(moves.size(), 1u) << c.how;
        EXPECT_NEAR(moves[0].y, 0.75f, 1e-4f) << c.how;
        EXPECT_NEAR(moves[0].x, 0, 1e-4f) << c.how << ": an axis that does not scroll reads 0";
        // The listener refers to this round's local list, and the scroll view outlives the round,
        // so it must be removed before the next case moves the content.
        sr_->onValueChanged.RemoveAllListeners();
    }
}

TEST_F(ScrollMotionTest, InertiaDecaysAndScrollbarsFollow) {
    // Without limits, neither a clamp nor a spring interferes, so the distance measured comes from
    // the velocity alone.
    sr_->movementType = ScrollRect::MovementType::Unrestricted;
    sr_->velocity = {0, 600};
    Frame(0.1);
    const float y1 = content_->anchoredPosition().y;
    // The velocity is slowed before it is applied: 600 * 0.135^0.1 is about 491.1, and 0.1 s of
    // that is 49.11. Moving first would give 60.
    EXPECT_NEAR(y1, 49.11f, 1e-2f) << "600 px/s for 0.1 s, slowed by the deceleration rate 0.135 per second";
    EXPECT_LT(sr_->velocity.y, 600);
    Frame(0.1);
    EXPECT_GT(content_->anchoredPosition().y, y1);

    sr_->movementType = ScrollRect::MovementType::Clamped;
    // The content still has speed left from the frames above; it is stopped and put back at the
    // top so that the scrollbar checks start from a known position.
    sr_->StopMovement();
    content_->SetAnchoredPosition({0, 0});
    GameObject* barGo = CreateUIObject("Bar", sr_->transform());
    auto* bar = barGo->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    sr_->set_verticalScrollbar(bar);
    // The handle size is the visible share of the content, 300 / 1000.
    EXPECT_NEAR(bar->size(), 0.3f, 1e-4f);
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
    // The link works both ways. A bar value of 0.25 scrolls three quarters of the 700 pixels, to
    // 525, and moving the scroll view afterwards has to bring the bar along.
    bar->set_value(0.25f);
    EXPECT_NEAR(content_->anchoredPosition().y, 700 * 0.75f, 1e-2f);
    sr_->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
}

}  // namespace
