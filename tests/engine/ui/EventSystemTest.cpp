/*
 * Sends clicks, moves, scrolls and submits at screen points through events_ and checks which
 * objects hear of them and in what order. The images on the canvases are what a raycast can hit,
 * and Recorder components write what reaches them into the test's log_. The points rest on a 1920
 * x 1080 screen, so an image placed at (0, 0) lies around (960, 540). The pointer's place carries
 * over from one call to the next, which is why an enter or exit shows up only where the hovered
 * objects change. The last test goes past events_ and sends through ExecuteEvents itself.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "support/CountingAllocator.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Records every pointer event it gets, with its object's name.
class Recorder : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler {
public:
    // Must be set before the first event arrives, since Add uses it without a null check.
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }
    void OnScroll(PointerEventData&) override { Add("scroll"); }
};

class EventSystemTest : public vaskor::test::UiTest {
protected:
    // A full-screen button on its own root canvas; counts its clicks.
    Button* FullScreenButton(const char* name, int order, int* clicks) {
        Canvas* c = MakeCanvas(name, order);
        GameObject* go = MakeImage((std::string(name) + "Button").c_str(), c->transform(), {0, 0}, {1920, 1080});
        auto* b = go->AddComponent<Button>();
        // The pointer is captured by value, so the counter it points to has to outlive every click
        // on this button.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    std::vector<std::string> log_;
};

// Each block makes one change to the upper button or its canvas and undoes it before the next, so
// a click that reaches the lower button has a single cause. The low count goes up by one per block
// while high stays at 1 from the first click.
TEST_F(EventSystemTest, ClickGoesToTheTopCanvasUnlessItLetsRaycastsThrough) {
    int low = 0, high = 0;
    Button* lowBtn = FullScreenButton("Low", 5, &low);
    Button* highBtn = FullScreenButton("High", 10, &high);
    const Vector2 p{300, 300};

    events_->Click(p);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    // Each of these lets the click through to the canvas below.
    auto* group = highBtn->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    events_->Click(p);
    EXPECT_EQ(low, 1) << "group stops raycasts";
    group->blocksRaycasts = true;

    highBtn->GetComponent<Image>()->raycastTarget = false;
    events_->Click(p);
    EXPECT_EQ(low, 2) << "graphic is no raycast target";
    highBtn->GetComponent<Image>()->raycastTarget = true;

    highBtn->gameObject()->SetActive(false);
    events_->Click(p);
    EXPECT_EQ(low, 3) << "object inactive";
    highBtn->gameObject()->SetActive(true);

    // The raycaster sits on the canvas object, which is the button's parent, not on the button.
    highBtn->transform()->parent()->gameObject()->GetComponent<GraphicRaycaster>()->set_enabled(false);
    events_->Click(p);
    EXPECT_EQ(low, 4) << "canvas without an enabled raycaster";
    highBtn->transform()->parent()->gameObject()->GetComponent<GraphicRaycaster>()->set_enabled(true);

    // Sorting order decides, not creation order.
    highBtn->transform()->parent()->gameObject()->GetComponent<Canvas>()->set_sortingOrder(1);
    // The canvases now have orders 1 and 5, so the one created first is on top.
    events_->Click(p);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 1);

    // A non-interactable button swallows the click but raises nothing.
    lowBtn->set_interactable(false);
    // The lower button is still the top one here. That high stays at 1 as well shows the click did
    // not fall through to the canvas beneath.
    events_->Click(p);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 1);
}

TEST_F(EventSystemTest, RaycastOrdersBySortingLayerOrderAndSiblingOrder) {
    SortingLayers::Set({"Default", "Front"});
    Canvas* a = MakeCanvas("A", 50);
    GameObject* under = MakeImage("Under", a->transform(), {0, 0}, {400, 400});
    GameObject* over = MakeImage("Over", a->transform(), {0, 0}, {200, 200});
    Canvas* b = MakeCanvas("B", 0);
    GameObject* front = MakeImage("Front", b->transform(), {0, 0}, {100, 100});
    // B has order 0 against A's 50, so nothing but the later sorting layer can put its image first
    // in the hits.
    b->set_sortingLayerName("Front");
    // A nested canvas drawing over its parent, and one without a raycaster.
    GameObject* nestGo = CreateUIObject("Nest", a->transform());
    auto* nest = nestGo->AddComponent<Canvas>();
    nest->set_overrideSorting(true);
    // Order 60 against the parent's 50 puts Nested ahead of both images that belong directly to A.
    nest->set_sortingOrder(60);
    nestGo->AddComponent<GraphicRaycaster>();
    GameObject* nested = MakeImage("Nested", nestGo->transform(), {0, 0}, {300, 300});
    GameObject* deafGo = CreateUIObject("Deaf", a->transform());
    deafGo->AddComponent<Canvas>();
    // Covers the tested points with its 1000 x 1000 size, yet must not appear in the hits, as its
    // own canvas has no raycaster.
    MakeImage("Unhit", deafGo->transform(), {0, 0}, {1000, 1000});

    PointerEventData d;
    d.position = {960, 540};
    std::vector<RaycastResult> hits;
    events_->RaycastAll(d, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Nested", "Over", "Under"}));
    EXPECT_EQ(hits[2].index, 2);

    // Over now comes before Under among A's children, so their two places in the result swap while
    // the canvases keep theirs.
    over->transform()->SetAsFirstSibling();
    events_->RaycastAll(d, hits);
    // Still four and not eight: RaycastAll replaces what the vector held from the call before.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[2].gameObject.get(), under) << "the later sibling draws on top";
    EXPECT_EQ(hits[0].gameObject.get(), front);
    EXPECT_EQ(hits[1].gameObject.get(), nested);

    // Outside the smaller graphics only the big one is hit; off-screen nothing.
    EXPECT_TRUE(events_->IsPointerOverUI({960 + 190, 540}));
    d.position = {960 + 190, 540};
    events_->RaycastAll(d, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), under);
    EXPECT_FALSE(events_->IsPointerOverUI({10, 10}));
}

TEST_F(EventSystemTest, EventsGoUpTheHierarchyToTheirHandlers) {
    Canvas* c = MakeCanvas("Root");
    GameObject* panel = CreateUIObject("Panel", c->transform());
    GameObject* icon = MakeImage("Icon", panel->transform(), {0, 0}, {100, 100});
    // The recorder sits on the panel, which has no image of its own. The icon takes the raycast
    // hit, and the events must climb one level to be logged.
    auto* rec = panel->AddComponent<Recorder>();
    rec->log = &log_;
    const Vector2 centre{960, 540};

    events_->Click(centre);
    EXPECT_EQ(log_, (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:up", "Panel:click"}));
    EXPECT_TRUE(events_->IsPointerOverGameObject());

    // A drag past the threshold on the pressed object itself: drag events,
    // and the release over it still clicks.
    log_.clear();
    events_->PointerDown(centre);
    events_->PointerMove(centre + Vector2{5, 0});  // under the threshold
    // This single move logs both begin and drag, as the distance from the press is now past the
    // threshold. The 5 pixel move before it logs nothing.
    events_->PointerMove(centre + Vector2{30, 0});
    events_->PointerUp(centre + Vector2{30, 0});
    // The end of the drag comes after up and click. There is no second enter, because the pointer
    // never left the panel since the first click.
    EXPECT_EQ(log_, (std::vector<std::string>{"Panel:down", "Panel:begin", "Panel:drag", "Panel:up", "Panel:click", "Panel:end"}));

    // Moving off the object: exit; scroll finds no handler over empty screen.
    log_.clear();
    events_->PointerMove({10, 10});
    events_->Scroll({10, 10}, {0, 1});
    // A scroll also moves the pointer to its point, so the panel logs an enter before the scroll
    // itself.
    events_->Scroll(centre, {0, 1});
    EXPECT_EQ(log_, (std::vector<std::string>{"Panel:exit", "Panel:enter", "Panel:scroll"}));
    EXPECT_EQ(icon->GetComponent<Recorder>(), nullptr);

    // A disabled handler gets nothing; the event goes on up to the next one.
    auto* rootRec = c->gameObject()->AddComponent<Recorder>();
    rootRec->log = &log_;
    rec->set_enabled(false);
    log_.clear();
    events_->Click(centre);
    // No enter for the root: the pointer has been over the icon since the last scroll, so this
    // click changes nothing about what is hovered.
    EXPECT_EQ(log_, (std::vector<std::string>{"Root:down", "Root:up", "Root:click"}));
}

TEST_F(EventSystemTest, PressSelectsAndUpdateSelectedRunsEachFrame) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Btn", c->transform(), {0, 0}, {100, 100});
    auto* btn = go->AddComponent<Button>();
    auto* trigger = go->AddComponent<EventTrigger>();
    int updates = 0, selects = 0;
    trigger->Add(EventTriggerType::UpdateSelected, [&](BaseEventData&) { ++updates; });
    trigger->Add(EventTriggerType::Select, [&](BaseEventData&) { ++selects; });
    events_->Click({960, 540});
    EXPECT_EQ(events_->currentSelectedGameObject(), go);
    // Read after the release, so the press state is over and the selection is what remains.
    EXPECT_EQ(btn->currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(selects, 1);
    Frames(3);
    // One call per frame. The click itself adds none, or the count would be above 3.
    EXPECT_EQ(updates, 3);
    int submits = 0;
    // Added after the click above, so the count can come from Submit alone.
    btn->onClick.AddListener([&] { ++submits; });
    events_->Submit();
    EXPECT_EQ(submits, 1);
    events_->Click({10, 10});
    EXPECT_EQ(events_->currentSelectedGameObject(), nullptr) << "a press on nothing clears the selection";
    // With nothing selected, a further frame must leave the count at 3.
    Frame();
    EXPECT_EQ(updates, 3);
}

TEST_F(EventSystemTest, EventTriggerEntriesRunInOrderForTheirKind) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Area", c->transform(), {0, 0}, {100, 100});
    auto* trigger = go->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->Add(EventTriggerType::PointerDown, [&](BaseEventData& e) {
        // The cast holds because pointer kinds are sent with a PointerEventData. std::to_string
        // prints six decimals, hence 950.000000 in the expected text.
        seen.push_back("down " + std::to_string(static_cast<PointerEventData&>(e).position.x));
    });
    trigger->Add(EventTriggerType::PointerClick, [&](BaseEventData&) { seen.push_back("click1"); });
    ListenerId second = trigger->Add(EventTriggerType::PointerClick, [&](BaseEventData&) { seen.push_back("click2"); });
    trigger->Add(EventTriggerType::Scroll, [&](BaseEventData&) { seen.push_back("scroll"); });
    events_->Click({950, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"down 950.000000", "click1", "click2"}));
    // Each Add made an entry of its own, even for a kind already present, so index 2 is click2:
    // down is 0, click1 is 1.
    EXPECT_TRUE(trigger->triggers[2].callback.RemoveListener(second));
    seen.clear();
    events_->Click({950, 540});
    events_->Scroll({950, 540}, {0, 2});
    EXPECT_EQ(seen, (std::vector<std::string>{"down 950.000000", "click1", "scroll"}));
}

}  // namespace

namespace {

// Destroys another component at once when clicked.
class Destroyer : public MonoBehaviour, public IPointerClickHandler {
public:
    Component* victim = nullptr;
    void OnPointerClick(PointerEventData&) override {
        if (victim) Object::DestroyImmediate(victim);
        // Cleared so that a second click does not destroy through a dangling pointer.
        victim = nullptr;
    }
};

TEST_F(EventSystemTest, AHandlerDestroyedByAnEarlierOneIsSkipped) {
    Canvas* c = MakeCanvas("Root");
    GameObject* go = MakeImage("Target", c->transform(), {0, 0}, {100, 100});
    // Has to be added before the recorder: handlers on one object run in component order, and the
    // destroying one must come first.
    auto* d = go->AddComponent<Destroyer>();
    auto* r = go->AddComponent<Recorder>();
    r->log = &log_;
    d->victim = r;
    events_->Click({960, 540});  // the recorder's down and up ran; its click is skipped, not called freed
    EXPECT_EQ(log_, (std::vector<std::string>{"Target:enter", "Target:down", "Target:up"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

// Counts its clicks; the outer one clicks the inner object from inside its
// own handler.
class Relay : public MonoBehaviour, public IPointerClickHandler {
public:
    // Null on the relays that do not forward, which also ends the chain of nested sends.
    GameObject* inner = nullptr;
    int clicks = 0;
    void OnPointerClick(PointerEventData& e) override {
        ++clicks;
        // This runs while the outer send is still going through its own handlers, so the nested
        // send must not disturb the outer one's list.
        if (inner) ExecuteEvents::Execute<IPointerClickHandler>(inner, e, &IPointerClickHandler::OnPointerClick);
    }
};

TEST_F(EventSystemTest, SendingAnEventAllocatesNothingOnceWarm) {
    auto* outer = GameObject::Create("outer");
    auto* inner = GameObject::Create("inner");
    auto* a = outer->AddComponent<Relay>();
    // Comes after the forwarding relay, so its count shows that the outer send carries on
    // correctly once the nested one returns.
    auto* b = outer->AddComponent<Relay>();
    auto* c = inner->AddComponent<Relay>();
    a->inner = inner;
    PointerEventData data;
    auto send = [&] { return ExecuteEvents::Execute<IPointerClickHandler>(outer, data, &IPointerClickHandler::OnPointerClick); };
    // The warm-up send happens before counting starts, so whatever is allocated on first use is
    // left out. It also makes the click counts 1 + 20 = 21.
    ASSERT_TRUE(send());
    vaskor::test::AllocationCount count;
    for (int i = 0; i < 20; ++i) send();
    EXPECT_EQ(count.Stop(), 0);
    EXPECT_EQ(a->clicks, 21);
    EXPECT_EQ(b->clicks, 21);
    EXPECT_EQ(c->clicks, 21) << "the nested send reached the inner object";
    EXPECT_TRUE(ExecuteEvents::CanHandle<IPointerClickHandler>(inner));
    // A disabled component no longer counts as a handler, and with no other relay on the inner
    // object CanHandle turns false.
    c->set_enabled(false);
    EXPECT_FALSE(ExecuteEvents::CanHandle<IPointerClickHandler>(inner));
}

}  // namespace
