// Scene element property bags and the components over them: the bag and
// view conversions with their failures, elements built by the engine's own
// template path (links between elements, placed copies following their
// template), and what the battle scripts see through a real Lua state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "animation/animation_module.h"
#include "animation/elements/ElementInfo.h"
#include "animation/elements/SceneElementTags.h"
#include "animation/elements/UDynObject.h"
#include "animation/lua_animation.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"

namespace {

using namespace vaskor;
using animation::DynError;
using animation::ElementInfo;
using animation::ElementInfo2;
using animation::PropertyView;
using animation::PropValue;
using animation::RawType;
using animation::UDynObject;
using engine::Vector2;

// Fixture for elements that are built from JSON templates and then examined from C++ or through
// Lua globals. Build makes the object tree, Find gets a typed component out of it, and SetGlobal
// hands an object to the script state inherited from ScriptTest.
class SceneElementsTest : public test::ScriptTest {
protected:
    // Keep the order: the area's registrar is added before the base SetUp, and the component types
    // are registered after it. The templates below name components by string, so both
    // registrations must be done before Build is called.
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&animation::RegisterAnimationArea);
        ScriptTest::SetUp();
        engine::RegisterPhysicsComponents();
        animation::RegisterAnimationComponents();
    }
    // Builds an authored object tree through the engine's template path.
    engine::GameObject* Build(const nlohmann::json& j) {
        // ASSERT_TRUE cannot be used in a function that returns a value. A parse failure is
        // therefore reported with its text, and the build still runs on whatever the node holds.
        engine::TemplateNode node;
        std::string error;
        EXPECT_TRUE(engine::TemplateNode::Parse(j, node, error)) << error;
        return engine::BuildFromTemplate(node, nullptr);
    }
    template <class T>
    T* Find(engine::GameObject* root, const char* path) {
        // The path is relative to the root's transform. A path that leads nowhere gives null, so
        // tests assert on the result before they use it; the root itself must not be null.
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    void SetGlobal(const char* name, engine::Object* o) {
        // The push leaves one value on the Lua stack and lua_setglobal pops it, so the stack ends
        // at the height it had.
        engine::lua::Stack<engine::Object*>::Push(state_->L(), o);
        lua_setglobal(state_->L(), name);
    }
};

// One element child with an ElementInfo of the given bag.
nlohmann::json Element(const char* name, nlohmann::json bag, const char* type = "Vaskor.Tovra.ElementInfo") {
    // The extra pair of braces around type and data makes "components" an array holding one
    // object. The bag is moved into the template under the key SerdeValue.
    return {{"name", name}, {"components", {{{"type", type}, {"data", {{"SerdeValue", std::move(bag)}}}}}}};
}

// The names are out of order on purpose, and the two properties share Ints: 5 is the value of b
// and 2 is the point count of a. Just one point is stored for that count of two, so reading a has
// to fill in the second.
UDynObject ExampleBag() {
    UDynObject bag;
    bag.PropNameList = {"b", "a"};
    bag.PropTypeList = {RawType::Int, RawType::ListVec2};
    bag.Ints = {5, 2};
    bag.Vector2s = {{1, 1}};
    return bag;
}

TEST_F(SceneElementsTest, BagAndViewConvertBothWaysInSortedOrder) {
    PropertyView view;
    ASSERT_EQ(ExampleBag().ToDict(view), DynError::None);
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(view.begin()->first, "a");
    // The count of 2 decides the length, not the number of stored points: the missing second point
    // reads as {0, 0}.
    EXPECT_EQ(std::get<std::vector<Vector2>>(view["a"]), (std::vector<Vector2>{{1, 1}, {0, 0}}));
    EXPECT_EQ(std::get<int32_t>(view["b"]), 5);

    UDynObject back;
    ASSERT_EQ(UDynObject::FromDict(view, back), DynError::None);
    EXPECT_EQ(back.PropNameList, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(back.PropTypeList, (std::vector<RawType>{RawType::ListVec2, RawType::Int}));
    // FromDict writes in the view's sorted order, so the count of a now stands before the value of
    // b: {5, 2} has become {2, 5}. The filled-in zero point is written out as well, which makes
    // the new bag longer than the one it came from.
    EXPECT_EQ(back.Ints, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(back.Vector2s, (std::vector<Vector2>{{1, 1}, {0, 0}}));
}

// A repeated name does not fail the conversion. The first value, 1, stays and the second is
// reported on the console.
TEST_F(SceneElementsTest, DuplicateNameKeepsTheFirstValueAndIsLogged) {
    UDynObject bag;
    bag.PropNameList = {"hp", "hp"};
    bag.PropTypeList = {RawType::Int, RawType::Int};
    bag.Ints = {1, 2};
    PropertyView view;
    ASSERT_EQ(bag.ToDict(view), DynError::None);
    EXPECT_EQ(std::get<int32_t>(view["hp"]), 1);
    EXPECT_TRUE(console_->Contains("same key in ElementInfo key:hp"));
}

// A failed ToDict has to leave the caller's view as it was, neither cleared nor partly filled.
TEST_F(SceneElementsTest, BagsThatDoNotConvertAreRangeErrorsAndLeaveTheView) {
    struct Case {
        const char* what;
        UDynObject bag;
    };
    // Here x can be read from the single float before y finds none left, so this case also shows
    // that values read before the failure do not reach the view.
    UDynObject shortFloats;
    shortFloats.PropNameList = {"x", "y"};
    shortFloats.PropTypeList = {RawType::Float, RawType::Float};
    shortFloats.Floats = {1};
    UDynObject negativeCount;
    negativeCount.PropNameList = {"path"};
    negativeCount.PropTypeList = {RawType::ListVec2};
    // For a list property the entry in Ints is its point count, so -1 is a count below zero and
    // not a value.
    negativeCount.Ints = {-1};
    UDynObject hugeCount = negativeCount;
    // One more than the largest count allowed, which pins the limit itself.
    hugeCount.Ints = {UDynObject::kMaxListPoints + 1};
    UDynObject pointsUsedUp;  // the list's count moves the cursor past the end
    pointsUsedUp.PropNameList = {"a", "b"};
    pointsUsedUp.PropTypeList = {RawType::ListVec2, RawType::Vec2};
    // A list may have fewer stored points than its count, as in ExampleBag, but a single Vec2 may
    // not: b needs a stored point and there is none.
    pointsUsedUp.Ints = {1};
    UDynObject fewerTypes;
    fewerTypes.PropNameList = {"x"};
    for (const Case& c : {Case{"short list", shortFloats}, Case{"negative count", negativeCount},
                          Case{"huge count", hugeCount}, Case{"points used up", pointsUsedUp},
                          Case{"fewer types than names", fewerTypes}}) {
        // The view is made anew for each case, so an entry left by one bag cannot hide or cause a
        // failure in the next.
        PropertyView view{{"kept", int32_t{3}}};
        EXPECT_EQ(c.bag.ToDict(view), DynError::Range) << c.what;
        ASSERT_EQ(view.size(), 1u) << c.what;
        EXPECT_EQ(std::get<int32_t>(view["kept"]), 3) << c.what;
    }
}

TEST_F(SceneElementsTest, ViewValuesABagCannotStoreAreCastErrorsAndLeaveTheBag) {
    UDynObject bag = ExampleBag();
    // A double has no kind of its own in a bag, and 1 << 40 is beyond the range of int32_t.
    for (PropValue bad : {PropValue{2.5}, PropValue{int64_t{1} << 40}}) {
        // The good entry a sorts before z, so the conversion meets the bad value after one that
        // would have fitted. The bag must still keep its old names.
        PropertyView view{{"a", int32_t{1}}, {"z", bad}};
        EXPECT_EQ(UDynObject::FromDict(view, bag), DynError::Cast);
        EXPECT_EQ(bag.PropNameList, ExampleBag().PropNameList);
    }
    // Unknown kinds in a bag read as none, and none goes back as an object.
    UDynObject odd;
    odd.PropNameList = {"q"};
    // 42 is none of the kinds a bag knows. The conversion succeeds all the same, and the name
    // stays in the view with an empty value.
    odd.PropTypeList = {static_cast<RawType>(42)};
    PropertyView view;
    ASSERT_EQ(odd.ToDict(view), DynError::None);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(view["q"]));
    ASSERT_EQ(UDynObject::FromDict(view, odd), DynError::None);
    // The round trip does not bring the unknown kind back: the empty value is written as an Object
    // property with one entry in Objects.
    EXPECT_EQ(odd.PropTypeList, std::vector<RawType>{RawType::Object});
    EXPECT_EQ(odd.Objects.size(), 1u);
}

// SetValue changes existing properties and keeps their kind. It converts a value when nothing is
// lost, and otherwise returns false with the view and the bag untouched.
TEST_F(SceneElementsTest, SetValueKeepsThePropertyKindOrChangesNothing) {
    engine::GameObject* go = engine::GameObject::Create("Unit");
    auto* e = go->AddComponent<ElementInfo>();
    *e->SerdeValue = ExampleBag();
    // Writing to the bag directly does not change the view; ReadProps fills PropValues from it.
    ASSERT_EQ(e->ReadProps(), DynError::None);
    auto before = e->GetSerdeValue();

    EXPECT_FALSE(e->SetValue("missing", PropValue{int32_t{1}}));
    EXPECT_FALSE(e->SetValue("b", PropValue{7.5}));
    // Text is not parsed into a number, even when it spells one.
    EXPECT_FALSE(e->SetValue("b", PropValue{std::string("7")}));
    EXPECT_EQ(e->GetSerdeValue(), before);
    // count is used because operator[] would insert the very key whose absence is being tested.
    EXPECT_EQ(e->PropValues.count("missing"), 0u);
    EXPECT_EQ(std::get<int32_t>(e->GetValue("b")), 5);

    // 7.0 is a whole number, so it is accepted for the Int property and stored as int32_t 7, while
    // 7.5 above was refused.
    EXPECT_TRUE(e->SetValue("b", PropValue{7.0}));
    EXPECT_EQ(std::get<int32_t>(e->GetValue("b")), 7);
    // A successful SetValue writes the whole view back to the bag in sorted order. The list count
    // 2 therefore comes first and the new value 7 second, although ExampleBag had b in front.
    EXPECT_EQ(e->GetSerdeValue()->Ints, (std::vector<int32_t>{2, 7}));

    // A view holding a value no bag stores: SetValue refuses and puts the
    // old value back; SaveToProps leaves the bag.
    e->PropValues["z"] = 1.5;
    auto bag = e->GetSerdeValue();
    // 9 would suit b by itself. The call fails because the whole view goes to the bag and z cannot
    // be stored, so b has to return to 7.
    EXPECT_FALSE(e->SetValue("b", PropValue{int32_t{9}}));
    EXPECT_EQ(std::get<int32_t>(e->PropValues["b"]), 7);
    EXPECT_EQ(e->SaveToProps(), DynError::Cast);
    EXPECT_EQ(e->GetSerdeValue(), bag);
}

// Two elements of one template; "link" holds a reference to the other's
// ElementInfo.
nlohmann::json LinkedPair(int gateGid) {
    // In PropTypeList, 0 takes its value from Ints and 6 from Objects. Ints therefore holds just
    // the 7 of GID, and link uses the one object reference.
    nlohmann::json tower = {{"PropNameList", {"GID", "link"}},
                            {"PropTypeList", {0, 6}},
                            {"Ints", {7}},
                            {"Objects", {{{"$object", "Gate"}, {"$component", "Vaskor.Tovra.ElementInfo"}}}}};
    nlohmann::json gate = {{"PropNameList", {"GID"}}, {"PropTypeList", {0}}, {"Ints", {gateGid}}};
    return {{"name", "Level"}, {"children", {Element("Tower", tower), Element("Gate", gate)}}};
}

TEST_F(SceneElementsTest, TemplateElementsResolveLinksThroughTheirGid) {
    engine::GameObject* root = Build(LinkedPair(42));
    auto* tower = Find<ElementInfo>(root, "Tower");
    ASSERT_NE(tower, nullptr);
    // The template sets no ElementType, so this is the value an element has when its data leaves
    // it out.
    EXPECT_EQ(tower->ElementType, 1);
    // GetValue does not return the linked object: it follows the reference to Gate and answers
    // with Gate's GID, 42.
    EXPECT_EQ(std::get<int32_t>(tower->GetValue("link")), 42);
    EXPECT_EQ(std::get<int32_t>(tower->GetValue("GID")), 7);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(tower->GetValue("absent")));
}

TEST_F(SceneElementsTest, ALinkCycleAnswersNone) {
    // A's GID links B and B's links A.
    auto bagTo = [](const char* other) {
        // GID is itself an object reference here. Asking A for its GID asks B, which asks A again,
        // so following links without a stop would never end.
        return nlohmann::json{{"PropNameList", {"GID"}},
                              {"PropTypeList", {6}},
                              {"Objects", {{{"$object", other}, {"$component", "ElementInfo"}}}}};
    };
    engine::GameObject* root =
        Build({{"name", "Level"}, {"children", {Element("A", bagTo("B")), Element("B", bagTo("A"))}}});
    auto* a = Find<ElementInfo>(root, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(a->GetValue("GID")));
}

TEST_F(SceneElementsTest, PlacedCopyFollowsItsTemplateForBaseFields) {
    // The two bags differ in both fields, hp 100 against 60 and speed 1.5 against 3, so the number
    // alone tells which bag an answer came from.
    nlohmann::json templ = {{"PropNameList", {"hp", "speed"}}, {"PropTypeList", {0, 1}}, {"Ints", {100}}, {"Floats", {1.5}}};
    nlohmann::json copy = {{"PropNameList", {"hp", "speed"}}, {"PropTypeList", {0, 1}}, {"Ints", {60}}, {"Floats", {3}}};
    // The UDynObjectComp carries the copy's bag, and the ElementInfo2 beside it carries the
    // template's. UseBaseFileds lists the fields that follow the template.
    engine::GameObject* go = Build({{"name", "Tower"},
                                    {"components",
                                     {{{"type", "Vaskor.Tovra.UDynObjectComp"}, {"data", {{"SerdeValue", copy}}}},
                                      {{"type", "Vaskor.Tovra.ElementInfo2"},
                                       {"data", {{"SerdeValue", templ}, {"UseBaseFileds", {"hp"}}}}}}}});
    auto* e = go->GetComponent<ElementInfo2>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsSubClass());
    EXPECT_TRUE(e->IsBaseField("hp"));
    EXPECT_EQ(std::get<int32_t>(e->GetValue("hp")), 100);       // the template's
    EXPECT_EQ(std::get<float>(e->GetValue("speed")), 3.0f);     // the copy's
    EXPECT_EQ(std::get<int32_t>(e->GetUValue("hp")), 100);
    // OverrideSet contains hp, the field that takes the template's value, not one that the copy
    // sets for itself.
    EXPECT_EQ(e->OverrideSet.count("hp"), 1u);

    // The second call must not add the name again, so the list ends as hp, speed.
    e->SetUseBaseField("speed", true);
    e->SetUseBaseField("speed", true);
    EXPECT_EQ(e->UseBaseFileds, (std::vector<std::string>{"hp", "speed"}));
    // The direct push makes the list hp, speed, hp. Turning hp off has to remove both entries,
    // since one left behind would keep the field on the template's value.
    e->UseBaseFileds.push_back("hp");
    e->SetUseBaseField("hp", false);
    EXPECT_EQ(e->UseBaseFileds, (std::vector<std::string>{"speed"}));
    // The two fields have changed places: speed now reads the template's 1.5 and hp the copy's own
    // 60.
    EXPECT_EQ(std::get<float>(e->GetValue("speed")), 1.5f);
    EXPECT_EQ(std::get<int32_t>(e->GetValue("hp")), 60);

    // A script's SetValue writes the copy's bag, never the template's.
    EXPECT_TRUE(e->SetValue("hp", PropValue{int32_t{55}}));
    // By now hp no longer follows the template. The new value lands in the bag of the
    // UDynObjectComp, and the element's own bag keeps 100.
    EXPECT_EQ(go->GetComponent<animation::UDynObjectComp>()->SerdeValue->Ints, std::vector<int32_t>{55});
    EXPECT_EQ(e->SerdeValue->Ints, std::vector<int32_t>{100});
}

TEST_F(SceneElementsTest, ReadAllPropsRereadsTheViewsOfItsBags) {
    nlohmann::json templ = {{"PropNameList", {"hp"}}, {"PropTypeList", {0}}, {"Ints", {100}}};
    nlohmann::json copy = {{"PropNameList", {"hp"}}, {"PropTypeList", {0}}, {"Ints", {60}}};
    engine::GameObject* with = Build({{"name", "With"},
                                      {"components",
                                       {{{"type", "Vaskor.Tovra.UDynObjectComp"}, {"data", {{"SerdeValue", copy}}}},
                                        {{"type", "Vaskor.Tovra.ElementInfo2"}, {"data", {{"SerdeValue", templ}}}}}}});
    engine::GameObject* without = Build(
        {{"name", "Without"}, {"components", {{{"type", "Vaskor.Tovra.ElementInfo2"}, {"data", {{"SerdeValue", templ}}}}}}});

    auto* w = with->GetComponent<ElementInfo2>();
    // Both bags are changed behind the element's back, with different numbers, so the views stay
    // out of date until ReadAllProps.
    w->GetComponent<animation::UDynObjectComp>()->SerdeValue->Ints = {61};
    w->SerdeValue->Ints = {101};
    ASSERT_EQ(w->ReadAllProps(), DynError::None);
    // With a UDynObjectComp present, PropValues comes from that component's bag and BasePropValues
    // from the element's own.
    EXPECT_EQ(std::get<int32_t>(w->PropValues["hp"]), 61);
    EXPECT_EQ(std::get<int32_t>(w->BasePropValues["hp"]), 101);

    auto* wo = without->GetComponent<ElementInfo2>();
    EXPECT_FALSE(wo->IsSubClass());
    wo->SerdeValue->Ints = {102};
    ASSERT_EQ(wo->ReadAllProps(), DynError::None);
    // With no UDynObjectComp beside it, the element's own bag feeds PropValues.
    EXPECT_EQ(std::get<int32_t>(wo->PropValues["hp"]), 102);
    EXPECT_EQ(std::get<int32_t>(wo->BasePropValues["hp"]), 100);  // only Init rereads it
}

TEST_F(SceneElementsTest, MalformedTemplateBagIsLoggedAndLeftEmpty) {
    // "x" cannot be read as an integer. The element is the root of this template, so the component
    // is taken from the root itself. It must still be created, with an empty view.
    engine::GameObject* root = Build(Element("Broken", {{"PropNameList", {"a"}}, {"Ints", {"x"}}}));
    auto* e = root->GetComponent<ElementInfo>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->PropValues.empty());
    EXPECT_TRUE(console_->Contains("SerdeValue not taken"));
}

TEST_F(SceneElementsTest, ScriptsReadSetAndSaveElementProperties) {
    // One property of each of six kinds. Ints serves two of them in name order: 3 is the value of
    // count and 2 the number of points in path.
    nlohmann::json bag = {{"PropNameList", {"count", "gate", "name", "path", "rate", "spot"}},
                          {"PropTypeList", {0, 6, 2, 7, 1, 4}},
                          {"Ints", {3, 2}},
                          {"Floats", {0.25}},
                          {"Strings", {"north"}},
                          {"Vector3s", {{1, 2, 3}}},
                          {"Vector2s", {{1, 1}, {2, 2}}},
                          {"Objects", {{{"$object", "Gate"}, {"$component", "Vaskor.Tovra.ElementInfo"}}}}};
    nlohmann::json gate = {{"PropNameList", {"GID"}}, {"PropTypeList", {0}}, {"Ints", {42}}};
    engine::GameObject* root = Build({{"name", "Level"}, {"children", {Element("Tower", bag), Element("Gate", gate)}}});
    SetGlobal("info", Find<ElementInfo>(root, "Tower"));
    Do("ElementInfo = require 'Vaskor.Tovra.ElementInfo'");

    EXPECT_EQ(Eval("info:GetValue('count')"), "3");
    EXPECT_EQ(Eval("info:GetValue('name')"), "north");
    EXPECT_EQ(Eval("info:GetValue('rate')"), "0.25");
    EXPECT_EQ(Eval("info:GetValue('spot').z"), "3");
    // Lists keep zero-based indexes in Lua, so [1] is the second point, {2, 2}, and the text reads
    // "2 2".
    EXPECT_EQ(Eval("info:GetValue('path').Count .. ' ' .. info:GetValue('path')[1].x"), "2 2");
    EXPECT_EQ(Eval("info:GetValue('gate')"), "42");
    EXPECT_EQ(Eval("info:GetValue('none')"), "nil");
    EXPECT_EQ(Eval("info.ElementType"), "1");

    EXPECT_EQ(Eval("info:SetValue('count', 7)"), "true");
    EXPECT_EQ(Eval("info:SetValue('rate', 0.5)"), "true");
    EXPECT_EQ(Eval("info:SetValue('count', 7.5)"), "false");
    // Lua itself would turn a number into a string, but SetValue does not: the property stays a
    // string.
    EXPECT_EQ(Eval("info:SetValue('name', 7)"), "false");
    EXPECT_EQ(Eval("info:SetValue('nope', 1)"), "false");
    EXPECT_EQ(Eval("info:GetValue('count')"), "7");
    // Saving and then reading again replaces the view with what the bag holds, so the checks that
    // follow prove that the new values reached the bag.
    Do("info:SaveToProps(); info:ReadProps()");
    EXPECT_EQ(Eval("info:GetValue('rate')"), "0.5");
    EXPECT_EQ(Eval("info:GetSerdeValue().Ints[0]"), "7");

    // The bag a script hands over is the one the element reads from.
    Do("b = info:GetSerdeValue(); b.Ints = {9, 2}; info:SetSerdeValue(b); info:ReadProps()");
    EXPECT_EQ(Eval("info:GetValue('count')"), "9");
    // b is still the element's bag after SetSerdeValue, so emptying its Ints takes away the
    // numbers that count and path need, with no further call to hand it over.
    Do("b.Ints = {}");
    // In a script the failed conversion is raised as a Lua error that names the method, where C++
    // gets an error code. The view keeps the 9 from the last good read.
    EXPECT_NE(Error("info:ReadProps()").find("ReadProps"), std::string::npos);
    EXPECT_EQ(Eval("info:GetValue('count')"), "9");
}

TEST_F(SceneElementsTest, ScriptsReachColliderTagsAndCurves) {
    engine::GameObject* go = Build(
        {{"name", "Wall"},
         {"components",
          {{{"type", "Engine.BoxCollider"}},
           {{"type", "Vaskor.Tovra.Tovra3Collider"},
            {"data", {{"GID", 5}, {"Type", 2}, {"Collider", {{"$object", ""}, {"$component", "Engine.BoxCollider"}}}}}},
           {{"type", "Vaskor.WarCurve"},
            {"data", {{"curveGO", {{"keys", {{0, 0}, {1, 10}}}}}, {"curveBack", {{"keys", {{0, 1}}}}}}}}}}});
    auto* tag = go->GetComponent<animation::Tovra3Collider>();
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(tag->Collider.get(), nullptr);
    SetGlobal("tag", tag);
    SetGlobal("curve", go->GetComponent<animation::WarCurve>());
    SetGlobal("wall", go);
    Do("require 'Vaskor.Tovra.Tovra3Collider'; require 'Vaskor.WarCurve'");
    EXPECT_EQ(Eval("tag.GID .. ' ' .. tag.Type .. ' ' .. tostring(tag.Collider.enabled)"), "5 2 true");
    // The arguments are GID, collider and type, in that order. Passing nil clears the collider
    // reference, which then prints as nil.
    Do("tag:Init(8, nil, 3)");
    EXPECT_EQ(Eval("tag.GID .. ' ' .. tag.Type .. ' ' .. tostring(tag.Collider)"), "8 3 nil");
    // The keys run from (0, 0) to (1, 10), so halfway along the curve gives 5.
    EXPECT_EQ(Eval("curve.curveGO:Evaluate(0.5)"), "5");
    // With the added key, curveBack's curve runs from (0, 1) to (1, 3). Once it is assigned to
    // curveGO, the value at 1 is 3 and no longer 10.
    Do("c = curve.curveBack; c:AddKey(1, 3); curve.curveGO = c");
    EXPECT_EQ(Eval("curve.curveGO:Evaluate(1)"), "3");
}

}  // namespace
