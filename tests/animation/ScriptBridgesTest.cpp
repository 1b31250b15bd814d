// The script event bridges with a real Lua state: animation events raised by
// an animator's clip, contact messages of the physics steps and a trigger
// volume, each reaching a script function with its table; the listener
// rules, the errors and the references.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AnimationFixture.h"
#include "animation/AnimatorEventDispatcher.h"
#include "animation/BlendAndIKController.h"
#include "animation/RigidbodyEventDispatcher.h"
#include "animation/TrigerEventHandlers.h"
#include "animation/lua_animation.h"
#include "engine/animator/Animator.h"
#include "engine/lua/Lua.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "script/LuaBinder.h"
#include "support/LuaRegistryRefs.h"

namespace {

using namespace vaskor;
using animation::AnimatorEventDispatcher;
using animation::RigidbodyEventDispatcher;
using animation::TrigerEventHandlers;

// Lua functions are handed to native components as listeners, and what they did is read back as
// text. The fixture binds the animation area into a new Lua state and defines two script globals,
// log and note; a listener calls note, and Log() joins the entries and empties the list. Tests put
// a component into a global, register functions from a script, raise events by running frames or
// calling the component directly, then compare Log(). The reference test compares differences of
// Refs() instead. The state has to be bound before a script runs and is closed before the base
// fixture goes.
class ScriptBridgesTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // The expected logs depend on this ratio: two frames in contact must give one enter and
        // one stay, and more steps per frame would add stay entries.
        engine::Time::set_fixedDeltaTime(1.0f / 30);  // one physics step per frame
        script::LuaBinder::AddRegistrar(&animation::RegisterAnimationArea);
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        script::LuaBinder::Bind(state_->L());
        // Both names are globals because each Do is a chunk of its own. note takes strings or
        // numbers only, since table.concat raises an error on a boolean or a table.
        Do("log = {}; function note(s) log[#log + 1] = s end");
    }
    void TearDown() override {
        // Closed first, so that no script value referring to a component outlives the base
        // fixture's teardown.
        state_.reset();
        AnimationTest::TearDown();
    }
    lua_State* L() { return state_->L(); }
    void Do(const std::string& code) { state_->DoString(code); }
    // Takes the base pointer, yet scripts go on to call methods of the derived component on the
    // value.
    void Global(const char* name, engine::Object* o) {
        engine::lua::Stack<engine::Object*>::Push(L(), o);
        lua_setglobal(L(), name);
    }
    // The script's notes joined by "|", then cleared.
    std::string Log() {
        // Reading and clearing happen in one chunk, so the next call covers only what came after
        // this one. An empty list joins to "", which is how tests state that nothing was heard.
        Do("r_ = table.concat(log, '|'); log = {}");
        lua_getglobal(L(), "r_");
        // Copied before the pop, because Lua keeps the characters valid only while the value is on
        // the stack.
        std::string v = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return v;
    }
    size_t Refs() { return test::LiveRegistryRefs(L()); }

    std::unique_ptr<engine::lua::LuaState> state_;
};

TEST_F(ScriptBridgesTest, AnimationEventsOfTheClipReachTheScript) {
    engine::GameObject* go = engine::GameObject::Create("Knight");
    auto* d = go->AddComponent<AnimatorEventDispatcher>();
    auto* animator = go->AddComponent<engine::Animator>();
    auto c = std::make_shared<engine::AnimatorController>();
    // The events lie at 0.1, 0.2, 0.3 and 0.4, and the last one carries a name that no listener
    // registers.
    c->animationClips.push_back({"attack", 1.0f, false,
                                 {{0.1f, "OnEvent", "hit"}, {0.2f, "OnCallBack", ""}, {0.3f, "OnAnimOpenCallBack", ""},
                                  {0.4f, "OnEvent", "unheard"}}});
    animator->set_runtimeAnimatorController(c);
    Global("d", d);
    Do(R"(
        unit = {name = 'unit'}; other = {name = 'other'}
        d:RegisterEventListener('hit', function(args) note('hit ' .. #args .. ' ' .. args[1].name) end, unit)
        d:RegisterEventListener('hit', function(args) note('second') end, other)
        d:SetEventCallBackFunc(function(self) note('callback ' .. self.name) end, unit)
        d:SetAnimOpenCallBackFunc(function(self) note('open ' .. self.name) end, other)
    )");
    EXPECT_TRUE(console_->Contains("AnimatorEventDispatcher can't add listener"));
    // Counts named listeners only: two attempts for 'hit' leave one, and the two callbacks set
    // through their own setters are not included.
    EXPECT_EQ(d->ListenerCount(), 1u);
    animator->Play("attack");
    // 20 frames of 0.05 make 1.0 second, well past the last event at 0.4.
    Frames(20, 0.05);
    // A named listener gets a list whose first entry is its registered table, hence "hit 1 unit";
    // the two callbacks get their table directly as self.
    EXPECT_EQ(Log(), "hit 1 unit|callback unit|open other") << "the first listener stays; an event nobody listens to is quiet";

    // A table alone replaces only the table; a function alone only the function.
    Do("t2 = {name = 't2'}; d:SetEventCallBackFunc(nil, t2); d:OnCallBack()");
    // Nil means keep: the previous call left the old function with t2, and this one leaves t2 with
    // the new function. OnCallBack is called directly, so no clip has to play.
    Do("d:SetEventCallBackFunc(function(self) note('new ' .. self.name) end, nil); d:OnCallBack()");
    EXPECT_EQ(Log(), "callback t2|new t2");
    Do("d:UnRegisterEventListener('hit'); d:OnEvent('hit')");
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptBridgesTest, ContactsOfTheBodyReachTheListenerOfTheirKind) {
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>();
    auto* d = ball->AddComponent<RigidbodyEventDispatcher>();
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<engine::BoxCollider>();
    zone->set_isTrigger(true);
    // Both colliders are parked 10 units away before the first frame, so that frame must log
    // nothing.
    wall->transform()->SetPosition({10, 0, 0});
    zone->transform()->SetPosition({-10, 0, 0});
    Global("d", d);
    // Collision functions receive a record and reach the object through collision.collider, while
    // trigger functions receive the other collider itself. A wrong self fails the assert before
    // note runs, so it shows up as a missing entry in the log.
    Do(R"(
        me = {}
        local function hit(kind) return function(self, collision)
            assert(self == me)
            note(kind .. ' ' .. collision.collider.gameObject.name)
        end end
        local function touch(kind) return function(self, other)
            assert(self == me)
            note(kind .. ' ' .. other.gameObject.name)
        end end
        d:RegisterCollisionEnterEvent(hit('collision enter'), me)
        d:RegisterCollisionStayEvent(hit('collision stay'), me)
        d:RegisterCollisionExitEvent(hit('collision exit'), me)
        d:RegisterTriggerEnterEvent(touch('trigger enter'), me)
        d:RegisterTriggerStayEvent(touch('trigger stay'), me)
        d:RegisterTriggerExitEvent(touch('trigger exit'), me)
        d:RegisterTriggerEnterEvent(function() note('second') end, me)
    )");
    EXPECT_TRUE(console_->Contains("RigidbodyEventDispatcher can't add listener"));
    Frame();
    EXPECT_EQ(Log(), "");
    wall->transform()->SetPosition({0.9f, 0, 0});
    // At 0.9 the box overlaps the ball: the first frame gives enter, the second stay, and the
    // frame after moving away gives exit.
    Frames(2);
    wall->transform()->SetPosition({10, 0, 0});
    Frame();
    EXPECT_EQ(Log(), "collision enter Wall|collision stay Wall|collision exit Wall");
    zone->transform()->SetPosition({0, 0.9f, 0});
    Frames(2);
    zone->transform()->SetPosition({-10, 0, 0});
    Frame();
    EXPECT_EQ(Log(), "trigger enter Zone|trigger stay Zone|trigger exit Zone");

    Do("d:UnRegisterAllEventListener()");
    zone->transform()->SetPosition({0, 0.9f, 0});
    Frame();
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(d->HasListener(RigidbodyEventDispatcher::EventName::OnTriggerEnter));
}

TEST_F(ScriptBridgesTest, ATriggerVolumeSetsItselfUpAndTearsItsPhysicsDown) {
    engine::GameObject* gate = engine::GameObject::Create("Gate");
    // Both colliders are added before the handler, which sets itself up inside AddComponent: the
    // checks below run without a frame in between. Of the two it takes the box, which was added
    // first.
    auto* box = gate->AddComponent<engine::BoxCollider>();
    auto* extra = gate->AddComponent<engine::SphereCollider>();
    auto* h = gate->AddComponent<TrigerEventHandlers>();
    engine::Rigidbody* body = gate->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << "a bare object gets a body";
    EXPECT_EQ(h->rBody(), body);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(box->isTrigger()) << "the object's collider becomes a trigger";
    EXPECT_EQ(h->colider(), box);

    // The visitor has no rigidbody, so the one the handler gave the gate is the only body in this
    // scene.
    auto* visitor = engine::GameObject::Create("Visitor")->AddComponent<engine::SphereCollider>();
    visitor->transform()->SetPosition({5, 0, 0});
    Global("h", h);
    // The table comes first, then the functions for enter, stay and exit.
    Do(R"(
        gate = {}
        h:InitTriggersEvent(gate, function(self, o) note('enter ' .. o.gameObject.name) end,
                                  function(self, o) note('stay') end,
                                  function(self, o) note('exit ' .. o.gameObject.name) end)
    )");
    visitor->transform()->SetPosition({0.5f, 0, 0});
    Frames(3);
    visitor->transform()->SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(Log(), "enter Visitor|stay|stay|exit Visitor") << "stay once per physics step";

    engine::Object::Destroy(h);
    Frames(2);  // the body and colliders go at the end of the frame after the component's
    EXPECT_EQ(gate->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(gate->GetComponents<engine::Collider>().empty()) << "also the collider it did not make a trigger";
    (void)extra;
}

TEST_F(ScriptBridgesTest, EveryReferenceIsReleasedWhenReplacedOrDestroyed) {
    engine::GameObject* go = engine::GameObject::Create("Holder");
    go->AddComponent<engine::BoxCollider>();
    auto* aed = go->AddComponent<AnimatorEventDispatcher>();
    auto* red = go->AddComponent<RigidbodyEventDispatcher>();
    auto* teh = go->AddComponent<TrigerEventHandlers>();
    Global("aed", aed);
    Global("red", red);
    Global("teh", teh);
    Do("f = function() end; t = {}");
    // Taken after the components, f and t are in place, so later differences count only what the
    // components hold.
    const size_t before = Refs();
    Do(R"(
        aed:RegisterEventListener('a', f, t); aed:RegisterEventListener('b', f, t)
        aed:SetEventCallBackFunc(f, t); aed:SetEventCallBackFunc(function() end, {})
        aed:SetAnimOpenCallBackFunc(f, t)
        red:RegisterCollisionEnterEvent(f, t); red:RegisterTriggerExitEvent(f, t)
        teh:InitTriggersEvent(t, f, f, f)
    )");
    // Each registration holds its own function and table reference, even for the same f and t. Two
    // named listeners make 4, the event callback 2 after its replacement, the open callback 2, two
    // rigidbody listeners 4, and the volume one table plus three functions, 4: 16 in total.
    EXPECT_EQ(Refs(), before + 4 + 2 + 2 + 4 + 4) << "a replaced callback pair lets go of the old one";
    Do("teh:InitTriggersEvent({}, function() end, f, f)");
    EXPECT_EQ(Refs(), before + 16) << "InitTriggersEvent releases what it replaces";
    Do("aed:UnRegisterEventListener('a'); red:UnRegisterAllEventListener()");
    // Dropping 'a' frees one pair, and clearing the rigidbody dispatcher frees its two pairs: 16 -
    // 2 - 4 leaves 10.
    EXPECT_EQ(Refs(), before + 16 - 2 - 4);
    // An empty function and table hold no reference, so destruction also has to cope with a
    // listener that has nothing to release.
    red->RegisterTriggerStayEvent(engine::lua::LuaFunction(), engine::lua::LuaTable());
    // Destroyed at once rather than at the end of a frame, so the count can be read on the next
    // line.
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(Refs(), before) << "destroying the components releases everything they held";
}

}  // namespace

namespace {

TEST_F(ScriptBridgesTest, TheFourClassesAreBuiltOnTheirFirstRequire) {
    Do(R"(
        for _, n in ipairs({'Vaskor.AnimatorEventDispatcher', 'Vaskor.RigidbodyEventDispatcher',
                            'Vaskor.TrigerEventHandlers', 'Vaskor.BlendAndIKController'}) do
            note(type(require(n)))
        end
        note(tostring(require('Vaskor.BlendAndIKController') == Vaskor.BlendAndIKController))
    )");
    // The last entry shows that require returns the very table found under the global Vaskor, not
    // a second copy. It went through tostring because note's list cannot join a boolean.
    EXPECT_EQ(Log(), "table|table|table|table|true");

    engine::GameObject* go = engine::GameObject::Create("Hero");
    auto* ctrl = go->AddComponent<animation::BlendAndIKController>();
    Global("ctrl", ctrl);
    Do("ctrl.Height = 3; ctrl:SetAttackDirection(0, 0, 1); ctrl:SetMoveDirection(1, 0, 0); note(ctrl.Height)");
    EXPECT_EQ(Log(), "3");
    EXPECT_FLOAT_EQ(ctrl->Height, 3);
    EXPECT_EQ(ctrl->moveDir, (engine::Vector3{1, 0, 0}));
    // Nothing here assigns a target, so the component has provided one itself. Its local y is the
    // Height of 3 that the script set before giving the directions, and no frame was needed.
    ASSERT_NE(ctrl->IKTarget.get(), nullptr);
    EXPECT_FLOAT_EQ(ctrl->IKTarget->localPosition().y, 3);
}

}  // namespace
