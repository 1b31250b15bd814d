/*
 * Drives the two event listener components from Lua and checks which script functions run, in what
 * order and with what arguments. Script handlers append text to the global table `log`; a test
 * fires events, then reads and empties that table through Log(), so an expectation covers what
 * happened since the previous read. Events come either from direct calls to the listener's On...
 * methods or from the EventSystem, which finds its target from a screen point or the current
 * selection. The scroll fixture extends the basic one to check that a drag heard by a cell can
 * also move the list around it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "script/ScriptFixture.h"
#include "ui/events/EventScene.h"
#include "ui/events/EventBridgeClasses.h"
#include "ui/events/PanelEventListener.h"
#include "ui/events/UIEventListener.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;
using ui::UIEventListener;

class EventBridgeTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // The registrar goes in before the base set-up, so the listener classes are bound by the
        // time the scripts below use them.
        script::LuaBinder::AddRegistrar(&ui::RegisterUiEventsArea);
        ScriptTest::SetUp();
        const test::EventScene scene = test::EventScene::Build();
        events_ = scene.events;
        canvas_ = scene.canvas;
        // rec(self, name, args) appends "self:name[...]" to `log`: the
        // array's length, its data kind ("P" pointer, "A" axis, "B" base) and
        // its flags.
        Do(R"(
            log = {}
            function describe(args)
                local d = args[0]
                local kind = 'B'
                if d.moveVector ~= nil then kind = 'A' elseif d.pressPosition ~= nil then kind = 'P' end
                local t = { kind }
                for i = 1, args.Length - 1 do t[#t + 1] = tostring(args[i]) end
                return table.concat(t, ',')
            end
            function rec(self, name, args)
                log[#log + 1] = (self and self.name or 'nil') .. ':' .. name .. '[' .. describe(args) .. ']'
            end
            function slot(name) return function(self, args) rec(self, name, args) end end
            function joined() local r = table.concat(log, '|') log = {} return r end
            t = { name = 't' }
        )");
    }
    // The screen is shared by the whole process, so it is reset once the base has finished its own
    // tear-down and the next test starts from the default again.
    void TearDown() override {
        ScriptTest::TearDown();
        engine::Screen::Reset();
    }

    // The type of `v` picks the Stack specialisation, so the script sees the object as that class.
    // lua_setglobal pops the pushed value and leaves the Lua stack balanced.
    template <class T>
    void SetGlobal(const char* name, T* v) {
        engine::lua::Stack<T*>::Push(state_->L(), v);
        lua_setglobal(state_->L(), name);
    }
    // Reading is destructive, because joined() empties the log. A test must therefore compare the
    // result at once or store it. The text travels through the global `r`, which this call
    // overwrites.
    std::string Log() {
        Do("r = joined()");
        return Global("r");
    }
    // A UI object with an image under `parent`, centred `center` pixels from
    // the parent's centre.
    GameObject* MakeImage(const char* name, engine::Transform* parent, Vector2 center, Vector2 size) {
        GameObject* go = CreateUIObject(name, parent);
        auto* rt = GetRectTransform(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        go->AddComponent<Image>();
        return go;
    }
    // A listener on an image at the screen's centre, as the global `l`.
    UIEventListener* MakeListener(engine::Transform* parent = nullptr) {
        // Without a parent the cell goes directly under the canvas. A second call in one test
        // would point the global `l` at the newer listener.
        GameObject* go = MakeImage("Cell", parent ? parent : canvas_->transform(), {0, 0}, {100, 100});
        auto* l = go->AddComponent<UIEventListener>();
        SetGlobal("l", l);
        return l;
    }

    // Both pointers are borrowed from the scene that SetUp builds; the fixture does not delete
    // them.
    EventSystem* events_ = nullptr;
    Canvas* canvas_ = nullptr;
    // Half of 1920 by 1080, in screen pixels. An image made at {0, 0} under the canvas is hit by a
    // pointer at this point.
    const Vector2 centre_{960, 540};
};

// One row of the table below: `send` fires the event, `expected` is the whole joined log it must
// leave, with an empty string meaning that no slot runs. `event` only labels a failure.
struct EventCase {
    const char* event;
    std::function<void(UIEventListener*, EventSystem*)> send;
    const char* expected;
};

// Fills the slots first and then fires the events one at a time, so a call that reached a wrong
// slot would show up as an extra entry in the log.
TEST_F(EventBridgeTest, EachEventCallsItsSlotsInOrderWithItsArray) {
    UIEventListener* l = MakeListener();
    // The argument order differs between the methods. Those named AddOn... take the table first
    // and then the function, and so does AddUpdateSelectedListener; the remaining ones take the
    // function first. A pair passed the wrong way round would not register the function.
    Do(R"(
        l:AddOnClickListener(t, slot('onClick'))
        l:AddOnPressListener(t, slot('onPointer'))
        l:AddDownListener(slot('onPointerDown'), t)
        l:AddUpListener(slot('onPointerUp'), t)
        l:AddOnHoverListener(t, slot('onHover'))
        l:AddEnterListener(slot('onPointerEnter'), t)
        l:AddExitListener(slot('onPointerExit'), t)
        l:AddOnDragListener(t, slot('onDrag'))
        l:AddBeginDragListener(slot('onBeginDrag'), t)
        l:AddDragListener(slot('onDraging'), t)
        l:AddEndDragListener(slot('onEndDrag'), t)
        l:AddOnDropListener(t, slot('onDrop'))
        l:AddOnMoveListener(t, slot('onMove'))
        l:AddOnSelectListener(t, slot('onSelect'))
        l:AddSelectListener(slot('onBeginSelect'), t)
        l:AddUpdateSelectedListener(t, slot('onUpdateSelected'))
        l:AddDeselectListener(slot('onDeselect'), t)
        l:AddOnSubmitListener(t, slot('onSubmit'))
        l:AddOnCancelListener(t, slot('onCancel'))
        l:AddOnScrollListener(t, slot('onScroll'))
    )");
    // The lambdas below capture these three by reference, so they must stay alive for as long as
    // `cases` is used.
    PointerEventData p;
    AxisEventData a;
    BaseEventData b;
    // Where an event has a general and a specific slot, the general one runs first. The flags of
    // onDrag read as "dragging" and "just begun": true,true at the start, true,false while moving,
    // false,false at the end. onSelect follows the same pattern for selecting, staying selected
    // and deselecting. onPointer and onHover carry a single flag, true for down or enter and false
    // for up or exit.
    const EventCase cases[] = {
        {"click", [&](UIEventListener* x, EventSystem*) { x->OnPointerClick(p); }, "t:onClick[P]"},
        {"down", [&](UIEventListener* x, EventSystem*) { x->OnPointerDown(p); }, "t:onPointer[P,true]|t:onPointerDown[P]"},
        {"up", [&](UIEventListener* x, EventSystem*) { x->OnPointerUp(p); }, "t:onPointer[P,false]|t:onPointerUp[P]"},
        {"enter", [&](UIEventListener* x, EventSystem*) { x->OnPointerEnter(p); }, "t:onHover[P,true]|t:onPointerEnter[P]"},
        {"exit", [&](UIEventListener* x, EventSystem*) { x->OnPointerExit(p); }, "t:onHover[P,false]|t:onPointerExit[P]"},
        {"begin drag", [&](UIEventListener* x, EventSystem*) { x->OnBeginDrag(p); }, "t:onDrag[P,true,true]|t:onBeginDrag[P]"},
        {"drag", [&](UIEventListener* x, EventSystem*) { x->OnDrag(p); }, "t:onDrag[P,true,false]|t:onDraging[P]"},
        {"end drag", [&](UIEventListener* x, EventSystem*) { x->OnEndDrag(p); }, "t:onDrag[P,false,false]|t:onEndDrag[P]"},
        {"drop", [&](UIEventListener* x, EventSystem*) { x->OnDrop(p); }, "t:onDrop[P]"},
        {"move", [&](UIEventListener* x, EventSystem*) { x->OnMove(a); }, "t:onMove[A]"},
        {"select", [&](UIEventListener* x, EventSystem*) { x->OnSelect(b); }, "t:onSelect[B,true,true]|t:onBeginSelect[B,true,true]"},
        {"update selected", [&](UIEventListener* x, EventSystem*) { x->OnUpdateSelected(b); }, "t:onSelect[B,true,false]|t:onUpdateSelected[B]"},
        {"deselect", [&](UIEventListener* x, EventSystem*) { x->OnDeselect(b); }, "t:onSelect[B,false,false]|t:onDeselect[B]"},
        {"submit", [&](UIEventListener* x, EventSystem*) { x->OnSubmit(b); }, "t:onSubmit[B,true]"},
        {"cancel", [&](UIEventListener* x, EventSystem*) { x->OnCancel(b); }, "t:onCancel[B,true]"},
        {"scroll", [&](UIEventListener* x, EventSystem*) { x->OnScroll(p); }, "t:onScroll[P]"},
        {"initialize potential drag", [&](UIEventListener* x, EventSystem*) { x->OnInitializePotentialDrag(p); }, ""},
        // Through the event system: navigation reaches the selected listener.
        {"navigation", [&](UIEventListener* x, EventSystem* es) {
             // Move, Submit and Cancel go to the selected object, so the selection must come
             // first. Clearing it at the end adds the deselect entries and leaves nothing
             // selected.
             es->SetSelectedGameObject(x->gameObject());
             es->Move(MoveDirection::Left);
             es->Submit();
             es->Cancel();
             es->SetSelectedGameObject(nullptr);
         }, "t:onSelect[B,true,true]|t:onBeginSelect[B,true,true]|t:onMove[A]|t:onSubmit[B,true]|t:onCancel[B,true]|"
            "t:onSelect[B,false,false]|t:onDeselect[B]"},
    };
    for (const EventCase& c : cases) {
        // Log() empties the table after each row, so one row's entries cannot leak into the next
        // comparison.
        c.send(l, events_);
        EXPECT_EQ(Log(), c.expected) << c.event;
    }
}

TEST_F(EventBridgeTest, EntriesRunFirstAndScriptsReadTheEventData) {
    UIEventListener* l = MakeListener();
    // This C++ entry and the script slot below listen to the same click. The entry writes to the
    // same log, which makes their relative order visible.
    l->Add(EventTriggerType::PointerClick, [&](BaseEventData&) {
        Do("log[#log + 1] = 'entry'");
    });
    // The match keeps the first word of the object's text, which is its name. pcall turns the
    // error raised by args[1] into false, so the handler can finish and log the outcome.
    Do(R"(
        l:AddOnClickListener(t, function(self, args)
            local d = args[0]
            log[#log + 1] = string.format('click at %d,%d on %s, count %d, 3 elements? %s', d.position.x, d.position.y,
                tostring(d.pointerPress):match('^(%S+)'), d.clickCount, tostring(pcall(function() return args[1] end)))
        end)
    )");
    events_->Click(centre_);
    EXPECT_EQ(Log(), "entry|click at 960,540 on Cell, count 1, 3 elements? false")
        << "the array of a click holds the data only; reading past it is a script error";
}

TEST_F(EventBridgeTest, OnePressGivesThePressStateThenTheDown) {
    MakeListener();
    // The down listener is registered before the press listener, yet the press entry comes first
    // in the log: the order belongs to the slots and not to the order of registration.
    Do("fn = slot('fn') fn2 = slot('fn2') l:AddDownListener(fn, t) l:AddOnPressListener(t, fn2)");
    events_->PointerDown(centre_);
    EXPECT_EQ(Log(), "t:fn2[P,true]|t:fn[P]");
    events_->PointerUp(centre_);
    // No up listener exists yet, so the release reaches the press slot alone.
    EXPECT_EQ(Log(), "t:fn2[P,false]");
    // Without a table the function gets nil first.
    Do("l:AddDownListener(fn, nil) l:AddUpListener(fn)");
    events_->Click(centre_);
    // A click is a press and a release here, so both flags of the press slot appear. Registering
    // `fn` again replaced the earlier pair with `t`, which is why the down entry now starts with
    // nil. Leaving the table out has the same effect as passing nil.
    EXPECT_EQ(Log(), "t:fn2[P,true]|nil:fn[P]|t:fn2[P,false]|nil:fn[P]");
}

TEST_F(EventBridgeTest, AMissingFunctionKeepsTheSlot) {
    MakeListener();
    // An explicit nil and an omitted argument both count as a missing function. Each logs its own
    // message and leaves the pair set by the first call in place.
    Do("l:AddOnClickListener(t, slot('first')) l:AddOnClickListener(t, nil) l:AddOnClickListener(t)");
    EXPECT_EQ(console_->Count("LuaFunction is null"), 2u);
    events_->Click(centre_);
    EXPECT_EQ(Log(), "t:first[P]");
    Do("l:AddOnClickListener(t, slot('second'))");
    events_->Click(centre_);
    EXPECT_EQ(Log(), "t:second[P]") << "a new pair replaces the old one";
}

TEST_F(EventBridgeTest, AFailingHandlerIsLoggedAndTheNextSlotRuns) {
    MakeListener();
    // The failing function sits in the slot that runs first, so the entry of the second slot
    // proves that the error did not end the event.
    Do("l:AddOnPressListener(t, function() error('press broke') end) l:AddDownListener(slot('down'), t)");
    events_->PointerDown(centre_);
    EXPECT_EQ(Log(), "t:down[P]");
    // The message starts with the class and the slot's name, which leads a script author to the
    // handler at fault.
    EXPECT_TRUE(console_->Contains("UIEventListener.onPointer: "));
    EXPECT_TRUE(console_->Contains("press broke"));
    EXPECT_TRUE(console_->Contains("stack traceback")) << "the error comes with its traceback";
    // Ends the press that is still open. The failing handler runs once more for the release, and
    // nothing is checked about it.
    events_->PointerUp(centre_);
}

TEST_F(EventBridgeTest, AListenerDestroyedByItsHandlerCallsNothingMore) {
    UIEventListener* l = MakeListener();
    // A Lua C function is a plain function pointer, so the lambda can capture nothing. The static
    // variable is how it reaches the listener.
    static UIEventListener* victim;
    victim = l;
    lua_pushcfunction(state_->L(), [](lua_State*) -> int {
        engine::Object::DestroyImmediate(victim);
        return 0;
    });
    lua_setglobal(state_->L(), "destroyListener");
    // The press handler destroys the listener while the listener is still handling the
    // pointer-down. The log entry is written before that, and the down slot, which would come
    // next, must not run. After a handler returns, the listener therefore has to check that it
    // still exists before touching its slots.
    Do("l:AddOnPressListener(t, function(self, args) rec(self, 'press', args) destroyListener() end) "
       "l:AddDownListener(slot('down'), t)");
    events_->PointerDown(centre_);
    EXPECT_EQ(Log(), "t:press[P,true]");
    // The game object is still there without its listener, so the release finds nothing to call.
    events_->PointerUp(centre_);
    EXPECT_EQ(Log(), "");
}

// A vertical scroll view 300 high at the screen's centre with a 1000-high
// content and one listened cell in it.
class ScrollCellTest : public EventBridgeTest {
protected:
    void SetUp() override {
        EventBridgeTest::SetUp();
        GameObject* view = MakeImage("Scroll", canvas_->transform(), {0, 0}, {200, 300});
        scroll_ = view->AddComponent<ScrollRect>();
        view->AddComponent<RectMask2D>();
        content_ = GetRectTransform(CreateUIObject("Content", view->transform()));
        // Anchors on the view's top edge and a pivot at the content's top make anchoredPosition.y
        // the scroll offset: at 0 the two tops meet at screen y 540 + 150 = 690, and a larger
        // value moves the content up. The cell sits 400 above the content's centre, which is 500
        // below its top, hence 690 - 100 = 590.
        content_->SetAnchorMin({0, 1});
        content_->SetAnchorMax({1, 1});
        content_->SetPivot({0.5f, 1});
        content_->SetSizeDelta({0, 1000});
        scroll_->content = engine::Ref<RectTransform>(content_);
        scroll_->horizontal = false;
        // Without inertia the content stops with the pointer, so its final position can be
        // compared exactly. Clamping holds the offset between 0 and 1000 - 300 = 700, and the
        // drags here stay inside that range.
        scroll_->inertia = false;
        scroll_->movementType = ScrollRect::MovementType::Clamped;
        // The cell's centre is 100 below the content's top: screen y 590.
        GameObject* cell = MakeImage("Cell", content_, {0, 400}, {200, 80});
        cell->SetActive(false);  // fields first, then it wakes and starts
        listener_ = cell->AddComponent<UIEventListener>();
        SetGlobal("l", listener_);
    }
    // The flag is set while the cell is inactive, because the listener looks for its drag receiver
    // when it starts. Setting it after the frame would come too late for the tests that expect a
    // receiver.
    void Run(bool openScroll) {
        listener_->openScroll = openScroll;
        listener_->gameObject()->SetActive(true);
        Frame();  // starts the listener
        Do("l:AddOnDragListener(t, slot('onDrag'))");
        // Moves the pointer 100 pixels up, starting on the cell's centre.
        events_->Drag({960, 590}, {960, 690});
    }
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    UIEventListener* listener_ = nullptr;
};

TEST_F(ScrollCellTest, ACellWithOpenScrollStillScrollsItsList) {
    // The script slot hears the whole drag even though it is also passed on to the list. The drag
    // covers 100 pixels in four steps of 25. It begins once the first step is done, and the scroll
    // view measures from there, which leaves 75 of movement.
    Run(true);
    EXPECT_EQ(Log(), "t:onDrag[P,true,true]|t:onDrag[P,true,false]|t:onDrag[P,true,false]|t:onDrag[P,true,false]|"
                     "t:onDrag[P,true,false]|t:onDrag[P,false,false]");
    EXPECT_EQ(listener_->dragHandler(), scroll_);
    EXPECT_NEAR(content_->anchoredPosition().y, 100 - 25, 1e-3f) << "moved from where the drag began, past the threshold";
}

TEST_F(ScrollCellTest, WithoutOpenScrollTheListStays) {
    Run(false);
    EXPECT_EQ(Log(), "t:onDrag[P,true,true]|t:onDrag[P,true,false]|t:onDrag[P,true,false]|t:onDrag[P,true,false]|"
                     "t:onDrag[P,true,false]|t:onDrag[P,false,false]");
    // With the flag off no receiver is looked up at the start, so the script still hears the drag
    // but the content stays at 0.
    EXPECT_EQ(listener_->dragHandler(), nullptr);
    EXPECT_NEAR(content_->anchoredPosition().y, 0, 1e-3f);
    // Asked for by the registration, the receivers are found then.
    Do("l:AddOnDragListener(t, function() error('drag broke') end, true)");
    // The true passed as the third argument of the registration turned the pass-on on. The content
    // starts from 0 again, since the first drag moved nothing, so the same gesture ends at 75.
    events_->Drag({960, 590}, {960, 690});
    EXPECT_NEAR(content_->anchoredPosition().y, 75, 1e-3f) << "a failing handler does not stop the pass-on";
    EXPECT_TRUE(console_->Contains("drag broke"));
}

TEST_F(EventBridgeTest, ASelectedListenerHearsEveryFrame) {
    UIEventListener* l = MakeListener();
    Do("l:AddOnSelectListener(t, slot('onSelect'))");
    events_->SetSelectedGameObject(l->gameObject());
    EXPECT_EQ(Log(), "t:onSelect[B,true,true]");
    // The event system notifies the selected object once per frame. Three frames give three
    // entries, with the second flag false because the selection is no longer new.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Log(), "t:onSelect[B,true,false]|t:onSelect[B,true,false]|t:onSelect[B,true,false]");
}

TEST_F(EventBridgeTest, ReleasedWithTheListener) {
    UIEventListener* l = MakeListener();
    // The closure made by slot('c') is kept by no script variable. Surviving the full collection
    // shows that the listener's own reference keeps it alive.
    Do("l:AddOnClickListener(t, slot('c')) collectgarbage()");
    ASSERT_TRUE(l->slot(UIEventListener::kOnClick)->func.IsAlive());
    // A copy is taken because the slot goes away with the listener. The copy must then report a
    // dead function, so holding one does not prolong the life of the script reference.
    engine::lua::LuaFunction f = l->slot(UIEventListener::kOnClick)->func;
    engine::Object::Destroy(l->gameObject());
    // Destroy takes effect with the frame, unlike DestroyImmediate, so the check has to wait for
    // it.
    Frame();
    EXPECT_FALSE(f.IsAlive()) << "destroying the listener releases its script references";
}

TEST_F(EventBridgeTest, ScriptsReachTheRowsAndAnObjectsComponents) {
    UIEventListener* listener = MakeListener();
    // The result string is built before openScroll is assigned, so its last value is the default,
    // false, while the C++ check afterwards sees the written true. Asking for a component that the
    // object lacks gives nil.
    Do(R"(
        local U = require('Vaskor.UIEventListener')
        r = table.concat({ tostring(U == require('Vaskor.UIEventListener')), tostring(Vaskor.UIEventListener == U),
                           tostring(Vaskor.PanelEventListener.VoidDragDelegate ~= nil),
                           tostring(l:GetComponent('Engine.UI.Image') ~= nil), tostring(l:GetComponent('Vaskor.UIEventListener') == l),
                           tostring(l:GetComponent('Engine.UI.Button')), tostring(l.openScroll) }, ',')
        l.openScroll = true
    )");
    EXPECT_EQ(Global("r"), "true,true,true,true,true,nil,false");
    EXPECT_TRUE(listener->openScroll);
}

// ---------------------------------------------------------------- panel listener

TEST_F(EventBridgeTest, PanelCallbacksMadeFromScriptFunctions) {
    GameObject* go = MakeImage("Panel", canvas_->transform(), {0, 0}, {100, 100});
    auto* pl = go->AddComponent<ui::PanelEventListener>();
    SetGlobal("pl", pl);
    // Given a function alone, the delegate calls it with the object and the data. Given a table
    // too, it puts that table in front, which is why the drag callback takes `self` first.
    Do(R"(
        local Delegate = Vaskor.PanelEventListener.VoidDragDelegate
        pl.beginDragHandler = Delegate(function(obj, data)
            log[#log + 1] = 'begin ' .. tostring(obj):match('^(%S+)') .. ' ' .. data.pressPosition.y end)
        pl.dragHandler = Delegate(function(self, obj, data) log[#log + 1] = self.name .. ' drag' end, t)
        pl.endDragHandler = Delegate(function() error('end broke') end)
        pl.initializePotentialDragHandler = Delegate(function() log[#log + 1] = 'never' end)
    )");
    // One step gives one begin, one drag and one end. The begin entry shows 540 although the
    // pointer moved to 580, because pressPosition stays where the press happened. The failing end
    // callback is reported in the console and logs no entry.
    events_->Drag(centre_, centre_ + Vector2{0, 40}, 1);
    EXPECT_EQ(Log(), "begin Panel 540|t drag");
    EXPECT_TRUE(console_->Contains("end broke"));
    PointerEventData d;
    // No callback is set for these two events, and calling them directly leaves their names in the
    // console.
    pl->OnScroll(d);
    pl->OnSelect(d);
    EXPECT_TRUE(console_->Contains("OnScroll"));
    EXPECT_TRUE(console_->Contains("OnSelect"));
    EXPECT_EQ(Log(), "") << "the potential-drag callback is only stored";
}

}  // namespace
