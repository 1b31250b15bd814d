/*
 * Tests how LuaBehaviour hands scene objects to script tables and connects control events to Lua
 * functions. The fixture registers the script classes, creates one screen with a LuaBehaviour
 * published as `lb`, and installs Lua helpers that record calls in `log` and sounds and guide
 * clicks in `notes`. Tests bind controls, operate them from C++, and compare the joined records.
 * Clicks pass through a debounce window held in static members, so tests advance the clock between
 * presses that are meant to count. Several tests keep a copy of a Lua reference to see when a
 * binding releases it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "script/NotificationCenter.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"
#include "script/ScriptFixture.h"
#include "ui/binding/LuaBehaviour.h"
#include "support/LuaRegistryRefs.h"
#include "ui/BtnAudioComponent.h"
#include "ui/NoviceGuideComponent.h"
#include "ui/UiToolkitClasses.h"
#include "ui/VkInputField.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::ui::Button;
using engine::ui::CreateUIObject;
using ui::LuaBehaviour;

class LuaBehaviourTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // Both registrars are added before the base SetUp, and the engine classes are registered
        // after it.
        script::LuaBinder::AddRegistrar(&script::RegisterCoreScriptingArea);
        script::LuaBinder::AddRegistrar(&ui::RegisterScriptComponentsArea);
        ScriptTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterUiToolkitClasses();
        ui::RegisterScriptComponentClasses();
        // The click time and window are static and outlive a test, so they are put back to known
        // values here.
        LuaBehaviour::clickTime = 0;
        LuaBehaviour::clickDeltaTime = 0.1f;
        Frame(1.0);  // the game clock well past the first debounce window
        // rec(self, ...) appends "selfname:arg,arg" to `log`; engine objects
        // print as their names. Click sounds and guide clicks land in `notes`.
        Do(R"(
            log = {} notes = {}
            local function text(v)
                if type(v) == 'table' then return v.name or 'table' end
                if type(v) == 'userdata' then return (tostring(v):match('^(.-) %(') or tostring(v)) end
                return tostring(v)
            end
            function rec(self, ...)
                local t = {}
                for i = 1, select('#', ...) do t[#t + 1] = text(select(i, ...)) end
                log[#log + 1] = text(self) .. ':' .. table.concat(t, ',')
            end
            function other(self, ...) log[#log + 1] = 'other:' .. text(self) end
            function mk(name) return { name = name } end
            a = mk('a') b = mk('b')
            local NC = require('Vaskor.NotificationCenter').Instance
            watcher = mk('watcher')
            NC:RegisterObserver('PlayClickAudio', function(_, id) notes[#notes + 1] = 'sound ' .. tostring(id) end, watcher)
            guide = mk('guide')
            NC:RegisterObserver('startNextGuide', function(_, id) notes[#notes + 1] = 'guide ' .. tostring(id) end, guide)
            function joined(t) return table.concat(t, '|') end
        )");
        screen_ = CreateUIObject("Screen");
        lb_ = screen_->AddComponent<LuaBehaviour>();
        // The scripts in the tests reach the component through this name.
        SetGlobal("lb", lb_);
    }
    void TearDown() override {
        // The notification centre is a single shared instance whose observers here are Lua
        // functions, so they are removed while the script state still exists.
        script::NotificationCenter::Instance().ClearObservers();
        ScriptTest::TearDown();
    }

    // The static type T decides which Lua binding the pointer is pushed with, and lua_setglobal
    // pops the value again, so the stack stays balanced.
    template <class T>
    void SetGlobal(const char* name, T* v) {
        engine::lua::Stack<T*>::Push(state_->L(), v);
        lua_setglobal(state_->L(), name);
    }
    // Creates a control on its own child object of the screen and publishes it to Lua under the
    // same name.
    template <class T>
    T* Ui(const char* name) {
        GameObject* go = CreateUIObject(name, screen_->transform());
        T* c = go->AddComponent<T>();
        c->set_name(name);  // components print under their own names in the log
        SetGlobal(name, c);
        return c;
    }
    // Joins the records without clearing them, so within a test every later expectation starts
    // with the entries of the earlier ones.
    std::string Log() {
        Do("r = joined(log)");
        return Global("r");
    }
    std::string Notes() {
        Do("r = joined(notes)");
        return Global("r");
    }

    GameObject* screen_ = nullptr;
    LuaBehaviour* lb_ = nullptr;
};

TEST_F(LuaBehaviourTest, TemplateEntriesFillTheScriptTable) {
    const char* tpl = R"({
        "name": "Panel",
        "components": [
            {"type": "Engine.RectTransform"},
            {"type": "Vaskor.LuaBehaviour", "data": {
                "aObjs": [
                    {"name": "ok", "path": "Body/Ok", "type": "Engine.UI.Button"},
                    {"name": "body", "path": "Body"},
                    {"name": "self"},
                    {"name": "dup", "path": "Body"},
                    {"name": "dup", "path": "Body/Ok"},
                    {"name": "gone", "path": "Body/Nope"},
                    {"path": "Body"},
                    {"name": "bodyRect", "path": "Body", "type": "Engine.RectTransform"}
                ],
                "popupObj": "Body/Anim", "isPopup": true}}],
        "children": [{"name": "Body", "components": [{"type": "Engine.RectTransform"}],
                      "children": [{"name": "Ok", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.UI.Button"}]},
                                   {"name": "Anim"}]}]
    })";
    engine::TemplateNode node;
    std::string error;
    ASSERT_TRUE(engine::TemplateNode::Parse(nlohmann::json::parse(tpl), node, error)) << error;
    GameObject* panel = engine::BuildFromTemplate(node, nullptr);
    auto* lb = panel->GetComponent<LuaBehaviour>();
    ASSERT_NE(lb, nullptr);
    ASSERT_EQ(lb->aObjs.size(), 7u) << "the entry without a name is skipped";
    SetGlobal("panelLb", lb);
    SetGlobal("okButton", panel->transform()->Find("Body/Ok")->gameObject()->GetComponent<Button>());
    // An entry with a type yields that component, one without a type yields the object at the
    // path, and one without a path yields the panel itself. The popup object arrives under the key
    // `PopupAnim`.
    Do("t = { name = 'screen' } panelLb:RegisterTable(t) "
       "r = tostring(t.ok == okButton) .. ',' .. tostring(t.body) .. ',' .. tostring(t.self) .. ',' .. tostring(t.dup) .. ','"
       " .. tostring(t.gone) .. ',' .. tostring(t.PopupAnim) .. ',' .. tostring(t.bodyRect ~= nil)");
    EXPECT_EQ(Global("r"), "true,Body (Engine.Object),Panel (Engine.Object),Ok (Engine.Object),nil,Anim (Engine.Object),true")
        << "a later entry with the same name wins; an unresolved one stays nil";
    EXPECT_TRUE(console_->Contains("'gone' does not resolve"));
}

TEST_F(LuaBehaviourTest, PopupAndSafeAreaNeedTheRightObjects) {
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(screen_->transform(), false);
    GameObject* bg = CreateUIObject("Bg", screen_->transform());
    // The two entries differ on purpose: SafeArea holds a plain game object, while SafeBG holds a
    // rect transform, which is the kind that gets stretched.
    lb_->aObjs = {{"SafeArea", engine::Ref<engine::Object>(plain)}, {"SafeBG", engine::Ref<engine::Object>(bg->transform())}};
    lb_->isPopup = true;  // but no popupObj
    auto* bgRect = engine::ui::GetRectTransform(bg);
    // Moved away from 0 first, so the check below shows that RegisterTable set the anchor.
    bgRect->SetAnchorMin({0.3f, 0.3f});
    Do("t = {} lb:RegisterTable(t) r = tostring(t.PopupAnim) .. ',' .. tostring(t.SafeArea ~= nil)");
    EXPECT_EQ(Global("r"), "nil,true");
    // A 1920 x 1080 screen: the background spans the whole screen; the plain
    // object named SafeArea is no rect transform and is left alone.
    EXPECT_EQ(bgRect->anchorMin().x, 0.0f);
    // Anchors from 0 to 1 stretch the background over its whole parent.
    EXPECT_EQ(bgRect->anchorMax().x, 1.0f);
}

TEST_F(LuaBehaviourTest, EachControlEventReachesItsScriptFunction) {
    auto* slider = Ui<engine::ui::Slider>("slider");
    auto* scroll = Ui<engine::ui::ScrollRect>("scroll");
    auto* bar = Ui<engine::ui::Scrollbar>("bar");
    auto* toggle = Ui<engine::ui::Toggle>("toggle");
    auto* drop = Ui<engine::ui::Dropdown>("drop");
    auto* field = Ui<engine::ui::InputField>("field");
    auto* vk = Ui<ui::VkInputField>("vk");
    auto* label = Ui<engine::ui::Text>("label");
    auto* hyper = Ui<engine::ui::HyperText>("hyper");
    // Links are numbered from 0 in the order they are added: "sword" is 0 and "Ann" is 1.
    hyper->AddLink("item", "sword");
    hyper->AddLink("player", "Ann");
    // The bound table is passed as the first argument, which `rec` prints before the colon. The
    // wrapper for the hyper text spreads the link into its class name, index and name so that they
    // show up in the log.
    Do("lb:AddSliderValueChangeEvent(slider, rec, a) lb:AddScrollBarValueChangeEvent(bar, rec, a) "
       "lb:AddToggleValueChanged(toggle, rec, a) lb:AddDropdownValueChanged(drop, rec, a) "
       "lb:AddInputFieldEndEdit(field, rec, a) lb:AddInputFieldValueChanged(field, rec, b) "
       "lb:AddVkInputFieldEndEdit(vk, rec, a) lb:AddTextClick(label, rec, b) lb:AddScrollRectValueChangeEvent(scroll, rec, a) "
       "lb:AddHyperTextCallback(hyper, function(self, label, link) "
       "  rec(self, label, link.className, link.index, link.name) end, b)");

    slider->set_value(0.5f);
    bar->set_value(0.25f);
    toggle->set_isOn(true);
    drop->set_options({{"zero"}, {"one"}, {"two"}});
    drop->set_value(2);
    field->ActivateInputField();
    // The engine's own field takes text right after activation, without a frame in between, and
    // reports "hi" as one change.
    field->SendText("hi");
    field->SendReturn();
    // The toolkit's field edits once a late update activated it; on the
    // default platform it types through the on-screen keyboard.
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    // The label is assigned before the field is activated, since the toolkit's field shows its
    // text through it.
    vk->set_textComponent(CreateUIObject("vkLabel", vk->transform())->AddComponent<engine::ui::Text>());
    vk->ActivateInputField();
    Frame();
    vk->SendText("yo");
    vk->SendReturn();
    Frame();
    // A second edit, ended with false, shows that the flag reaches the script: the log has
    // "yo,true" and then "yo,false".
    vk->ActivateInputField();
    Frame();
    vk->DeactivateInputField(false);
    Button* labelButton = label->gameObject()->GetComponent<Button>();
    ASSERT_NE(labelButton, nullptr) << "AddTextClick adds a button to the label's object";
    // The added button has no name of its own from the test, and the log prints the button, not
    // the label.
    labelButton->set_name("labelButton");
    labelButton->Press();
    // The event is raised directly, so no scrolling layout has to be built.
    scroll->onValueChanged.Invoke({0.0f, 1.0f});
    EXPECT_TRUE(hyper->ClickLink(1));
    // There are two links, so index 2 is out of range and the call returns false.
    EXPECT_FALSE(hyper->ClickLink(2));
    // The argument order depends on the control: slider and scroll bar pass the control first,
    // toggle and input field pass the value first, and the drop-down passes just the index.
    EXPECT_EQ(Log(),
              "a:slider,0.5|a:bar,0.25|a:true,toggle|a:2|b:hi,field|a:hi,field|a:yo,true|a:yo,false|b:labelButton|a:scroll,(0.0, 1.0)|b:hyper,player,1,Ann")
        << "drop-down indices are the engine's 0-based ones";
    // The seven are slider, scroll bar, toggle, drop-down, scroll rect, hyper text and the label's
    // button.
    EXPECT_EQ(lb_->interactives.size(), 7u) << "input fields keep no entry; the text click keeps the button's";
}

TEST_F(LuaBehaviourTest, RebindingKeepsTheFirstPairForTheSameTable) {
    auto* btn = Ui<Button>("btn");
    Do("lb:AddClick(btn, rec, a)");
    engine::lua::LuaFunction second = Fn("other");
    // A second reference to the Lua table that is already bound. The binding compares the tables
    // themselves, so a new reference still counts as the same table.
    engine::lua::LuaTable sameTable = Table("a");
    lb_->AddClick(btn, second, sameTable);
    EXPECT_FALSE(second.IsAlive()) << "the new function is released";
    EXPECT_FALSE(sameTable.IsAlive()) << "the new table reference is released";
    btn->Press();
    EXPECT_EQ(Log(), "a:btn");
    // The second binding did not add another listener, so one press makes one call.
    EXPECT_EQ(btn->onClick.GetListenerCount(), 1u);

    // Another table: the old pair goes, the new one is called from then on.
    engine::lua::LuaFunction kept = lb_->interactives.begin()->second->func;
    // Lets the debounce window pass, so that the press below is not swallowed after the one above.
    Frame(1.0);
    Do("lb:AddClick(btn, other, b)");
    EXPECT_FALSE(kept.IsAlive()) << "the old function is released";
    btn->Press();
    EXPECT_EQ(Log(), "a:btn|other:b");
    EXPECT_EQ(btn->onClick.GetListenerCount(), 1u);

    // Input fields: a new binding replaces the old listener whatever the table.
    auto* field = Ui<engine::ui::InputField>("field");
    Do("lb:AddInputFieldValueChanged(field, rec, a) lb:AddInputFieldValueChanged(field, other, a)");
    field->set_text("x");
    // One new entry, from `other`, although both bindings named the same table. A button would
    // have kept the first function here.
    EXPECT_EQ(Log(), "a:btn|other:b|other:a");
    EXPECT_EQ(field->onValueChanged.GetListenerCount(), 1u);
}

TEST_F(LuaBehaviourTest, MissingControlOrFunctionBindsNothing) {
    auto* btn = Ui<Button>("btn");
    engine::lua::LuaTable self = Table("a");
    lb_->AddClick(btn, {}, self);
    // A call that binds nothing still takes over the references it was given and releases them, so
    // a failed binding leaves no registry slot behind.
    EXPECT_FALSE(self.IsAlive()) << "without a function the table is released";
    EXPECT_TRUE(lb_->interactives.empty());

    engine::lua::LuaFunction fn = Fn("rec");
    self = Table("a");
    // The reverse case: function and table are valid but the control is null, and both references
    // are released.
    lb_->AddClick(nullptr, fn, self);
    EXPECT_FALSE(fn.IsAlive());
    EXPECT_FALSE(self.IsAlive());
    EXPECT_TRUE(console_->Contains("the control to bind is null"));

    fn = Fn("rec");
    // A null label is reported with a message of its own, and the function is released here too.
    lb_->AddTextClick(nullptr, fn, {});
    EXPECT_FALSE(fn.IsAlive());
    EXPECT_EQ(console_->Count("AddTextClick text is null or luafunc is null"), 1u);
    EXPECT_TRUE(lb_->interactives.empty());
    Do("lb:AddInputFieldEndEdit(nil, rec, a)");  // nothing to bind to; no failure
}

TEST_F(LuaBehaviourTest, ClicksShareOneDebounceOnTheUnscaledClock) {
    auto* one = Ui<Button>("one");
    auto* two = Ui<Button>("two");
    one->gameObject()->AddComponent<ui::BtnAudioComponent>()->audioID = 42;
    // A second component on another object shows that the window is shared by all screens and not
    // kept per component.
    auto* otherScreen = CreateUIObject("Other")->AddComponent<LuaBehaviour>();
    SetGlobal("lb2", otherScreen);
    Do("lb:AddClick(one, rec, a) lb2:AddClick(two, rec, b)");
    // The sound id is read when binding: a later change does not count.
    one->gameObject()->GetComponent<ui::BtnAudioComponent>()->audioID = 7;

    one->Press();
    Frame(0.05);
    // 0.05 seconds is inside the window of 0.1. The refused click makes no sound either, as the
    // notes show.
    two->Press();  // 50 ms later on another screen: ignored
    EXPECT_EQ(Log(), "a:one");
    EXPECT_EQ(Notes(), "sound 42");
    // 0.05 + 0.06 = 0.11 seconds since the accepted click, just past the window. The refused click
    // in between did not start the window again.
    Frame(0.06);
    two->Press();
    EXPECT_EQ(Log(), "a:one|b:two");
    // A button without an audio component reports the sound id -1.
    EXPECT_EQ(Notes(), "sound 42|sound -1");

    // Paused at time scale 0 the buttons still answer: the window runs on
    // real time, so a click a second later passes and one in the same
    // frame does not.
    Frame(1.0);
    // From here scaled time stands still, so a window measured on it would never run out.
    engine::Time::set_timeScale(0);
    Frame(1.0);
    one->Press();
    Frame(1.0);
    one->Press();
    // Same frame as the accepted click on `one`, so it is refused, as is the one 0.05 seconds
    // later. The press after a further 0.06 passes.
    two->Press();
    Frame(0.05);
    two->Press();
    Frame(0.06);
    two->Press();
    EXPECT_EQ(Log(), "a:one|b:two|a:one|a:one|b:two");
    // The time scale is global and is put back before the last checks.
    engine::Time::set_timeScale(1);

    Do("Vaskor.LuaBehaviour.clickDeltaTime = 0");
    EXPECT_EQ(LuaBehaviour::clickDeltaTime, 0.0f);
    // With a window of 0 two presses in the same frame both count.
    one->Press();
    one->Press();
    EXPECT_EQ(Log(), "a:one|b:two|a:one|a:one|b:two|a:one|a:one");
    Do("r = tostring(Vaskor.LuaBehaviour.clickTime)");
    // The value is compared after a trip through Lua's text form, which shows that the script
    // reads the same static member.
    EXPECT_EQ(std::stof(Global("r")), LuaBehaviour::clickTime);
}

TEST_F(LuaBehaviourTest, GuideClickFollowsTheScriptAndSurvivesClearAll) {
    auto* btn = Ui<Button>("btn");
    auto* guide = btn->gameObject()->AddComponent<ui::NoviceGuideComponent>();
    guide->componentId = 12;
    auto* plain = Ui<Button>("plain");
    plain->gameObject()->AddComponent<ui::NoviceGuideComponent>();  // id -1: no guide click
    // The first handler writes to `notes` instead of `log`, so the order of sound, script and
    // guide can be read from one list.
    Do("lb:AddClick(btn, function(self) notes[#notes + 1] = 'script ' .. self.name end, a) lb:AddClick(plain, rec, b)");
    btn->Press();
    Frame(1.0);
    plain->Press();
    // For one click the sound comes first, then the script, then the guide with its id. The second
    // button adds a sound but no guide entry.
    EXPECT_EQ(Notes(), "sound -1|script a|guide 12|sound -1");

    // Removes the script pairs but leaves the click listener on the button.
    lb_->ClearAll();
    EXPECT_TRUE(lb_->interactives.empty());
    Frame(1.0);
    btn->Press();
    EXPECT_EQ(Notes(), "sound -1|script a|guide 12|sound -1|sound -1|guide 12")
        << "after ClearAll the click still sounds and guides, but reaches no script";
    Frame(1.0);
    Do("lb:AddClick(btn, rec, a)");
    btn->Press();
    EXPECT_EQ(Log(), "b:plain|a:btn") << "binding again installs a fresh binding";
}

// A stand-in gate on a button, as the download-gated button is.
class PendingGate : public engine::MonoBehaviour, public ui::IDownloadGatedButton {
public:
    // The test switches this by hand to play the end of a download.
    bool finished = false;
    int downloads = 0;
    bool IsFinish() const override { return finished; }
    // Counts the requests, so a test can tell a held-back click from one that was ignored
    // altogether.
    void OnClickDownload() override { ++downloads; }
};

TEST_F(LuaBehaviourTest, UnfinishedDownloadGateHoldsTheClickBack) {
    auto* btn = Ui<Button>("btn");
    auto* gate = btn->gameObject()->AddComponent<PendingGate>();
    Do("lb:AddClick(btn, rec, a)");
    // With the gate unfinished the click still plays its sound and asks for the download, but
    // stops before the script.
    btn->Press();
    EXPECT_EQ(gate->downloads, 1);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Notes(), "sound -1");
    EXPECT_TRUE(console_->Contains("[WaitForDownload] Button Skip btn"));
    gate->finished = true;
    // The held-back click also started the debounce window, so time has to pass before the next
    // press.
    Frame(1.0);
    btn->Press();
    EXPECT_EQ(Log(), "a:btn");
}

TEST_F(LuaBehaviourTest, BindingBeforeWakeLogsTheInactiveObject) {
    GameObject* hidden = CreateUIObject("HiddenPanel");
    // Deactivated before the component is added, so the component does not wake.
    hidden->SetActive(false);
    auto* lb = hidden->AddComponent<LuaBehaviour>();
    EXPECT_FALSE(lb->awake());
    auto* btn = CreateUIObject("btn", hidden->transform())->AddComponent<Button>();
    btn->set_name("btn");
    SetGlobal("hiddenLb", lb);
    SetGlobal("hiddenBtn", btn);
    Do("hiddenLb:AddClick(hiddenBtn, rec, a)");
    EXPECT_EQ(console_->Count("This GameObject(HiddenPanel) is not activated"), 1u);
    EXPECT_EQ(lb->interactives.size(), 1u) << "the binding is made all the same";
    // Activating the object wakes the component, and the binding made before that works without
    // being repeated.
    hidden->SetActive(true);
    EXPECT_TRUE(lb->awake());
    btn->Press();
    EXPECT_EQ(Log(), "a:btn");
    // Binds the same button through the fixture's own component, which is awake, so the count of
    // messages stays at 1.
    Do("lb:AddClick(hiddenBtn, rec, b)");
    EXPECT_EQ(console_->Count("is not activated"), 1u) << "an awake component logs nothing";
}

TEST_F(LuaBehaviourTest, ComponentThatNeverWokeStillReleasesOnDestroy) {
    GameObject* hidden = CreateUIObject("HiddenPanel");
    hidden->SetActive(false);
    auto* lb = hidden->AddComponent<LuaBehaviour>();
    // This button sits on the fixture's screen and not on the hidden object, so it survives the
    // destruction and can still be pressed.
    auto* btn = Ui<Button>("btn");
    engine::lua::LuaFunction f = Fn("rec");
    // A copy shares the registry slot with the reference given away, which lets the test watch for
    // its release.
    engine::lua::LuaFunction held = f;
    lb->AddClick(btn, std::move(f), Table("a"));
    ASSERT_TRUE(held.IsAlive());
    engine::Object::Destroy(hidden);
    // Destroy is carried out during the frame, so the release is checked after it.
    Frame();
    EXPECT_FALSE(held.IsAlive());
    Frame(1.0);
    btn->Press();
    EXPECT_EQ(Log(), "");
}

TEST_F(LuaBehaviourTest, DestroyReleasesEveryKeptBinding) {
    auto* btn = Ui<Button>("btn");
    auto* slider = Ui<engine::ui::Slider>("slider");
    // The two controls get references of their own, although both functions are the same Lua
    // function.
    engine::lua::LuaFunction f1 = Fn("rec"), f2 = Fn("rec");
    engine::lua::LuaTable t1 = Table("a"), t2 = Table("b");
    engine::lua::LuaFunction h1 = f1, h2 = f2;  // copies share the registry slot
    engine::lua::LuaTable k1 = t1, k2 = t2;
    lb_->AddClick(btn, std::move(f1), std::move(t1));
    lb_->AddSliderValueChangeEvent(slider, std::move(f2), std::move(t2));
    ASSERT_TRUE(h1.IsAlive() && h2.IsAlive() && k1.IsAlive() && k2.IsAlive());

    // Destroys the component alone. The screen and its controls stay and can still raise their
    // events.
    engine::Object::Destroy(lb_);
    Frame();
    EXPECT_FALSE(h1.IsAlive());
    EXPECT_FALSE(h2.IsAlive());
    EXPECT_FALSE(k1.IsAlive());
    EXPECT_FALSE(k2.IsAlive());
    Frame(1.0);
    btn->Press();
    slider->set_value(0.7f);
    EXPECT_EQ(Log(), "") << "listeners left on the controls call nothing";
    // The button's listener still plays the click sound, although the component that installed it
    // is gone.
    EXPECT_EQ(Notes(), "sound -1");
}

}  // namespace

namespace {

TEST_F(LuaBehaviourTest, ScriptsSeeTheEntriesAndTheSharedDebounce) {
    Ui<Button>("btn");
    // Entries can be created from Lua, and their `obj` hands back the same engine object that was
    // assigned.
    Do("f = Vaskor.LuaBehaviour.LuaObjFeild.New() f.name = 'ok' f.obj = btn "
       "r = f.name .. ',' .. tostring(f.obj == btn)");
    EXPECT_EQ(Global("r"), "ok,true");
    lb_->aObjs = {{"first", engine::Ref<engine::Object>(screen_)}, {"second", {}}};
    // The list keeps the engine's conventions in Lua: it has a `Count` and its first index is 0.
    // An entry with an empty reference reads as nil.
    Do("list = lb.aObjs r = list.Count .. ',' .. list[0].name .. ',' .. tostring(list[1].obj)");
    EXPECT_EQ(Global("r"), "2,first,nil");
    Do("Vaskor.LuaBehaviour.clickDeltaTime = 0.25 r = tostring(Vaskor.LuaBehaviour.clickDeltaTime)");
    EXPECT_EQ(LuaBehaviour::clickDeltaTime, 0.25f);
    // A surplus argument is an error and not silently dropped, and it reaches C++ as an exception.
    EXPECT_THROW(Do("lb:AddClick(btn, rec, a, 'extra')"), engine::lua::LuaException);
}

TEST_F(LuaBehaviourTest, InputFieldBindingsOutliveClearAllAndTheComponentAndGoWithTheirField) {
    lua_State* L = state_->L();
    auto* field = Ui<engine::ui::InputField>("field");
    auto* vk = Ui<ui::VkInputField>("vk");
    // Taken after both controls exist and are published, so the difference counts just the
    // references held by bindings.
    const size_t base = test::LiveRegistryRefs(L);
    // Every run creates new Lua functions, so references left over from an earlier run would raise
    // the count.
    auto bindAll = [&] {
        Do("lb:AddInputFieldEndEdit(field, function(self, t) rec(self, 'end', t) end, a) "
           "lb:AddInputFieldValueChanged(field, function(self, t) rec(self, 'val', t) end, a) "
           "lb:AddVkInputFieldEndEdit(vk, function(self, t) rec(self, 'vk', t) end, b)");
    };
    bindAll();
    // Each pair holds one reference to the function and one to the table, which makes 3 x 2 = 6.
    EXPECT_EQ(test::LiveRegistryRefs(L), base + 6) << "three (function, table) pairs";
    bindAll();
    EXPECT_EQ(test::LiveRegistryRefs(L), base + 6) << "rebinding releases the pairs it replaces";
    field->set_text("x");
    EXPECT_EQ(Log(), "a:val,x");

    // The fields' holders belong to their listeners, not to the component.
    lb_->ClearAll();
    // ClearAll empties the component's own entries. Input field bindings are not among them, so
    // the count does not move.
    EXPECT_EQ(test::LiveRegistryRefs(L), base + 6);
    field->set_text("y");
    EXPECT_EQ(Log(), "a:val,x|a:val,y") << "fields still call their scripts after ClearAll";
    engine::Object::Destroy(lb_);
    Frame();
    // Destroying the component leaves the count unchanged as well, since the listeners that hold
    // the pairs live on the fields.
    EXPECT_EQ(test::LiveRegistryRefs(L), base + 6);
    field->set_text("z");
    EXPECT_EQ(Log(), "a:val,x|a:val,y|a:val,z") << "and after the component is gone";

    // Nothing leaks: the pairs go with the fields' listeners.
    engine::Object::Destroy(field->gameObject());
    // Both fields have to go before the count can return to its starting value, because the third
    // pair hangs on this one.
    engine::Object::Destroy(vk->gameObject());
    Frame();
    EXPECT_EQ(test::LiveRegistryRefs(L), base);
}

}  // namespace
