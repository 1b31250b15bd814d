// LuaUtil as scripts use it: each test builds a small scene in C++, hands
// its objects to a bound state as globals and drives the class from Lua.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "animation/AnimationFixture.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "render/effects/EffectBehaviours.h"
#include "root/LuaUtil.h"
#include "root/LuaUtilFixture.h"
#include "ui/VInputField.h"

namespace vaskor::test {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::ui::RectTransform;
using ::testing::HasSubstr;

// The animation tests' unit builder, for a measured unit.
struct Units : AnimationTest {
    using AnimationTest::MakeUnit;
    using AnimationTest::Wake;
};

// rawequal skips any __eq metamethod, so it compares table identity: the second require must hand
// back the very table held in the global LuaUtil. The loop over hidden helpers looks twice. A
// member stored in the table itself makes the expression false, and one reached through a
// metatable yields its value, so the result is nil when neither lookup finds it.
TEST_F(LuaUtilTest, TheClassIsBuiltOnceWithItsOwnMembersAndFields) {
    Do("local again = require('Vaskor.LuaUtil') same = tostring(rawequal(again, LuaUtil))");
    EXPECT_EQ(Global("same"), "true");
    EXPECT_EQ(Eval("LuaUtil.New()"), "Vaskor.LuaUtil");
    EXPECT_EQ(Eval("LuaUtil.SHOW_UI .. ',' .. LuaUtil.HIDE_UI"), "5,8");
    // The helpers that only serve other members are not reachable.
    for (const char* hidden : {"CalcTextLength", "CalcPlanePosition", "SetSortOrderCanvas", "SetSortOrderRenderer",
                               "SetSortOrderSortingGroup", "SetTimeLineInverted"})
        EXPECT_EQ(Eval(std::string("rawget(LuaUtil, '") + hidden + "') == nil and LuaUtil." + hidden), "nil") << hidden;
    EXPECT_EQ(Eval("LuaUtil.MOTOR_EDITOR()"), "false");
    EXPECT_EQ(Eval("LuaUtil.IsCurWndZoomed()"), "false");
}

TEST_F(LuaUtilTest, OutValuesComeBackAfterTheResultAndTheArgumentCheckCountsThem) {
    GameObject* obj = GameObject::Create("Obj");
    obj->transform()->SetLocalPosition({1, 2, 3});
    Set("obj", obj);
    // The nil arguments are slots for the out values and carry nothing in. select('#', ...) counts
    // what comes back, nils included, so 3 shows that a method with out values alone puts no extra
    // result in front of them.
    Do("n = select('#', LuaUtil.GetLocalPosition(obj, nil, nil, nil)) "
       "x, y, z = LuaUtil.GetLocalPosition(obj, nil, nil, nil)");
    EXPECT_EQ(Global("n"), "3");
    EXPECT_EQ(Eval("x .. ',' .. y .. ',' .. z"), "1,2,3");
    EXPECT_EQ(Eval("select('#', LuaUtil.GetLocalRotation(obj, 0, 0, 0, 0))"), "4");
    EXPECT_EQ(Eval("select('#', LuaUtil.NewCube(nil))"), "1");

    // Each call breaks the argument check in its own way: no out slots, one slot too few, a
    // missing number, nil for the object, a string that is no number, a missing name.
    struct Case {
        const char* call;
        const char* member;
    } cases[] = {
        {"LuaUtil.GetLocalPosition(obj)", "GetLocalPosition"},
        {"LuaUtil.GetPosition(obj, nil, nil)", "GetPosition"},
        {"LuaUtil.SetLocalPosition(obj, 1, 2)", "SetLocalPosition"},
        {"LuaUtil.SetPosition(nil, 1, 2, 3)", "SetPosition"},
        {"LuaUtil.MathXor('a', 1)", "MathXor"},
        {"LuaUtil.FindChildByName(obj)", "FindChildByName"},
    };
    // EndsWith pins the tail of the message to the method name, so nothing may follow it. The
    // ":1:" is the Lua line of the failing call, which holds as long as each case stays on one
    // line.
    for (const Case& c : cases)
        EXPECT_THAT(Error(c.call), ::testing::EndsWith(std::string(":1: invalid arguments to method: Vaskor.LuaUtil.") + c.member))
            << c.call;

    // A destroyed object fails its first use; a freed one the same way.
    engine::Object::DestroyImmediate(obj);
    // The Lua global still refers to the destroyed object, so the failure has to come from the
    // call itself. The C++ pointer obj must not be dereferenced from here on.
    EXPECT_THAT(Error("LuaUtil.GetPositionX(obj)"), HasSubstr("the object has been destroyed"));
    EXPECT_THAT(Error("LuaUtil.SetLocalPosition(obj, 1, 2, 3)"), HasSubstr("Vaskor.LuaUtil.SetLocalPosition"));
}

TEST_F(LuaUtilTest, FindChildByNameSearchesSelfFirstThenInactiveDescendants) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = Child("Panel", root);
    // Btn hangs under an inactive panel, so each hit on it below also proves that inactive
    // branches are searched.
    panel->SetActive(false);
    GameObject* btn = Child("Btn", panel);
    GameObject* self = GameObject::Create("btn");
    // The object named "btn" owns a child named "Btn". A search without regard to case matches
    // both, and the result "btn" instead of "btn/Btn" shows that the object itself is tried before
    // its children.
    Child("Btn", self);
    Set("root", root);
    Set("self", self);
    (void)btn;
    // path() turns a result into "parent/name", or the bare name for an object without a parent,
    // so that equal names can be told apart. Leaving out the third argument of FindChildByName
    // acts like true and ignores case; false demands the exact spelling. FindSelfChildByName takes
    // a path from the object down, so "Panel/Btn" is found while "Btn" alone is not.
    Do(R"(
        local function path(o) if o == nil then return "nil" end
            local p = LuaUtil.GetParent(o)
            return (p and (p.name .. "/") or "") .. o.name end
        cases = {
            {LuaUtil.FindChildByName(root, "btn"), "Panel/Btn"},
            {LuaUtil.FindChildByName(root, "btn", true), "Panel/Btn"},
            {LuaUtil.FindChildByName(root, "btn", false), "nil"},
            {LuaUtil.FindChildByName(root, "Btn", false), "Panel/Btn"},
            {LuaUtil.FindChildByName(self, "btn"), "btn"},
            {LuaUtil.FindChildByName(self, "BTN", false), "nil"},
            {LuaUtil.FindChildByName(root, "none"), "nil"},
            {LuaUtil.FindSelfChildByName(root, "Panel/Btn"), "Panel/Btn"},
            {LuaUtil.FindSelfChildByName(root, "Btn"), "nil"},
        }
        out = {}
        for i, c in ipairs(cases) do out[i] = path(c[1]) == c[2] and "ok" or (i .. ": " .. path(c[1])) end
    )");
    for (const std::string& s : Strings("out")) EXPECT_EQ(s, "ok");
    // Here a child that is not found raises an error naming the method, whereas the searches above
    // return nil.
    EXPECT_THAT(Error("LuaUtil.GetComponentByChildName(root, 'Nowhere', 'Transform')"),
                HasSubstr("Vaskor.LuaUtil.GetComponentByChildName"));
    EXPECT_EQ(Eval("LuaUtil.GetComponentByChildName(root, 'Panel/Btn', 'Transform') ~= nil"), "true");
}

TEST_F(LuaUtilTest, ReparentingToNilKeepsLocalValuesUnlessTheWorldPlacementIsAskedFor) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* a = Child("A", parent);
    GameObject* b = Child("B", parent);
    // Both children start at world x 10 + 1 = 11. Detached plainly, A keeps its local 1, which is
    // then its world value too; B is detached with true as third argument and keeps the world
    // value 11.
    a->transform()->SetLocalPosition({1, 0, 0});
    b->transform()->SetLocalPosition({1, 0, 0});
    Set("a", a);
    Set("b", b);
    Do("LuaUtil.SetParent(a, nil) LuaUtil.SetParentFix(b, nil, true)");
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 1);   // jumped
    EXPECT_FLOAT_EQ(b->transform()->position().x, 11);  // stayed
    EXPECT_EQ(Eval("LuaUtil.GetParent(a)"), "nil");
}

TEST_F(LuaUtilTest, WorldAndLocalConversionsRoundTrip) {
    GameObject* obj = GameObject::Create("Obj");
    obj->transform()->SetPosition({3, -2, 5});
    obj->transform()->SetRotation(engine::Quaternion::Euler(10, 70, -30));
    // Uneven scale together with rotation and an offset makes the order of the steps matter: the
    // way back has to undo them in reverse. No axis may be 0 here, since the inverse divides by
    // the scale.
    obj->transform()->SetLocalScale({2, 0.5f, 3});
    // An object with an untouched transform must return its input unchanged in both directions.
    // This catches two conversions that are both wrong yet cancel each other out in the round
    // trip.
    GameObject* origin = GameObject::Create("Origin");
    Set("obj", obj);
    Set("origin", origin);
    Do(R"(
        local lx, ly, lz = LuaUtil.WorldToLocalPosition(obj, 7, 8, -9, nil, nil, nil)
        local wx, wy, wz = LuaUtil.LocalToWorldPosition(obj, lx, ly, lz, nil, nil, nil)
        err = math.max(math.abs(wx - 7), math.abs(wy - 8), math.abs(wz + 9))
        local ox, oy, oz = LuaUtil.LocalToWorldPosition(origin, 7, 8, -9, nil, nil, nil)
        local px, py, pz = LuaUtil.WorldToLocalPosition(origin, 7, 8, -9, nil, nil, nil)
        same = string.format("%g,%g,%g %g,%g,%g", ox, oy, oz, px, py, pz)
    )");
    // err is the largest deviation on any axis. It is compared with a tolerance because the
    // rotation goes through floating point and does not come back exactly.
    EXPECT_LT(std::stod(Global("err")), 1e-4);
    EXPECT_EQ(Global("same"), "7,8,-9 7,8,-9");
}

TEST_F(LuaUtilTest, ModelSizeComesFromThePlayerThenRenderersElseOneWithAWarning) {
    // A unit whose player knows the bounds of its clip; its renderer's box
    // is larger and is not asked.
    auto unit = Units::MakeUnit("Knight", "knight", {{"run", "Run"}});
    auto* recording = unit.model->AddComponent<RecordingRenderer>();
    recording->clips = {Clip("Run", 8, 1.0f / 30)};
    unit.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(recording);
    auto bounds = std::make_shared<animation::AnimationBoundsManifest>();
    // The second triple holds the full sizes 2, 3 and 4 on x, y and z. The entry is keyed by the
    // clip name "Run", which must match the name of the clip given to the renderer above.
    bounds->AnimationBoundsMetadatas = std::vector<animation::AnimationBoundsMetadata>{{"Run", {{0, 1, 0}, {2, 3, 4}}}};
    unit.player->AnimationBoundsManifestAsset = bounds;
    unit.model->AddComponent<engine::MeshRenderer>()->set_localBounds({{0, 0, 0}, {50, 50, 50}});
    // The renderer, its clip and the bounds are all assigned before the unit is woken.
    Units::Wake(unit);
    // The scale enters the result: x becomes 2 * 2 = 4, while y and z keep 3 and 4. It is set
    // after waking, so the size has to follow the scale at the time of the call.
    unit.root->transform()->SetLocalScale({2, 1, 1});
    Set("knight", unit.root);

    // Two mesh renderers: the larger extent on each axis wins.
    GameObject* house = GameObject::Create("House");
    // Neither box gives the answer alone: x is max(4, 1) = 4, y is max(1, 5) = 5 and z is max(2,
    // 3) = 3.
    house->AddComponent<engine::MeshRenderer>()->set_localBounds({{0, 0, 0}, {4, 1, 2}});
    Child("Roof", house)->AddComponent<engine::MeshRenderer>()->set_localBounds({{0, 0, 0}, {1, 5, 3}});
    Set("house", house);

    // With neither a player nor a renderer to measure, the size falls back to the object's scale
    // and one warning is logged. Three different factors make a swapped axis visible.
    GameObject* empty = GameObject::Create("Empty");
    empty->transform()->SetLocalScale({2, 3, 4});
    Set("empty", empty);

    // The out values arrive as x, z, y, so the height comes last: the house with sizes 4, 5, 3 on
    // x, y, z reads "4 3 5".
    Do(R"(
        local function size(o) return string.format("%g %g %g", LuaUtil.GetModelSize(o, nil, nil, nil)) end
        knightSize, houseSize, emptySize = size(knight), size(house), size(empty)
    )");
    EXPECT_EQ(Global("knightSize"), "4 4 3");  // x 2 * 2, z 4, y 3
    EXPECT_EQ(Global("houseSize"), "4 3 5");
    EXPECT_EQ(Global("emptySize"), "2 4 3");   // the lossy scale as x, z, y
    EXPECT_EQ(console_->Count("Sorry, couldn't get size, name = Empty"), 1u);
}

TEST_F(LuaUtilTest, ObjectOperationsIgnoreWhatIsNotAnObjectWhereTheySaySo) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({5, 0, 0});
    GameObject* obj = Child("Obj", parent);
    obj->transform()->SetLocalPosition({1, 1, 1});
    obj->transform()->SetLocalScale({3, 3, 3});
    GameObject* hidden = Child("Hidden", obj);
    hidden->SetActive(false);
    Set("obj", obj);
    Set("transform", obj->transform());
    // A transform, a number and nil are passed over without an error. The transform belongs to obj
    // itself, so a reset that accepted it would show in the parent and scale checked next.
    Do("LuaUtil.ResetGameObject(transform) LuaUtil.ResetGameObject(7) LuaUtil.SetGameObjectLayer(nil, 5)");
    EXPECT_EQ(obj->transform()->parent(), parent->transform());
    EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 3);

    // The layer goes down the whole branch, inactive children included; Hidden is reached although
    // it is switched off.
    Do("LuaUtil.SetGameObjectLayer(obj, 9) active = tostring(LuaUtil.IsActive(LuaUtil.FindChildByName(obj, 'Hidden')))");
    EXPECT_EQ(hidden->layer(), 9);
    EXPECT_EQ(Global("active"), "false");

    // The reset detaches the object as well as clearing its local values. Position and scale are
    // read as local values, which for an object without a parent are the world ones too.
    Do("LuaUtil.ResetGameObject(obj)");
    EXPECT_EQ(obj->transform()->parent(), nullptr);
    EXPECT_EQ(obj->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(obj->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(Eval("LuaUtil.GetObjectType(obj)"), "Engine.GameObject");
    EXPECT_EQ(Eval("LuaUtil.GetObjectType(transform)"), "Engine.Transform");
}

TEST_F(LuaUtilTest, SizeDeltaXOnAStretchedRectWritesItsHeight) {
    GameObject* parent = UiChild("Parent", nullptr, {400, 300});
    GameObject* child = UiChild("Child", parent, {100, 20});
    auto* rt = engine::ui::GetRectTransform(child);
    // Where the anchors differ, a rect's size is the parent's size times the anchor span plus
    // sizeDelta; where they coincide it is sizeDelta alone. So the width here is sizeDelta.x and
    // the height 300 * 1 + 20 = 320.
    rt->SetAnchorMin({0.5f, 0});
    rt->SetAnchorMax({0.5f, 1});  // stretched vertically: height 300 + 20
    Set("child", child);
    // The y that gets stored is the rect's current height of 320, not the former sizeDelta.y of
    // 20. On a stretched axis that adds to the parent's share, giving 300 + 320 = 620.
    Do("LuaUtil.SetSizeDeltaX(child, 50)");
    EXPECT_EQ(rt->sizeDelta(), (engine::Vector2{50, 320}));
    EXPECT_FLOAT_EQ(rt->rect().height, 620);
    // The horizontal anchors coincide, so the width equals sizeDelta.x: 50 + 10 = 60.
    Do("LuaUtil.AddSizeDeltaX(child, 10) w, h = LuaUtil.GetRectTransformRect(child, nil, nil)");
    EXPECT_EQ(Global("w"), "60");
    Set("plain", GameObject::Create("Plain"));
    // select(n, ...) returns everything from the nth value on, and the concatenation keeps the
    // first of those, so the two calls pick the width and the height. An object without a
    // RectTransform reports 0 for both instead of raising an error.
    EXPECT_EQ(Eval("select(1, LuaUtil.GetRectTransformRect(plain, nil, nil)) .. ',' .. "
                   "select(2, LuaUtil.GetRectTransformRect(plain, nil, nil))"),
              "0,0");
}

TEST_F(LuaUtilTest, ScrollToIndexClampsAndLogsAMissingContent) {
    GameObject* list = UiChild("List", nullptr, {100, 300});
    auto* sr = list->AddComponent<engine::ui::ScrollRect>();
    GameObject* view = UiChild("Viewport", list, {100, 300});
    view->AddComponent<engine::ui::RectMask2D>();
    // The content is 1000 high in a viewport of 300, which leaves 700 to scroll. An item and its
    // gap take 90 + 10 = 100.
    GameObject* content = UiChild("Content", view, {100, 1000});
    content->AddComponent<engine::ui::VerticalLayoutGroup>()->spacing = 10;
    for (int i = 0; i < 10; ++i) UiChild("Item", content, {100, 90});
    sr->horizontal = false;
    sr->viewport = engine::Ref<RectTransform>(engine::ui::GetRectTransform(view));
    sr->content = engine::Ref<RectTransform>(engine::ui::GetRectTransform(content));
    Set("list", list);
    // Indices count from 1: item 4 starts after three steps, at 3 * 100 = 300, hence 300 / 700. An
    // index below the range ends at 0 and one beyond it at 1.
    struct Case {
        int index;
        float position;
    } cases[] = {{4, 300.0f / 700}, {1, 0}, {99, 1}, {-5, 0}};
    for (const Case& c : cases) {
        Do("LuaUtil.ScrollToIndex(list, " + std::to_string(c.index) + ")");
        EXPECT_NEAR(sr->verticalNormalizedPosition(), c.position, 1e-4) << c.index;
    }

    // A ScrollRect without content is logged and the call returns normally, while an object
    // without any ScrollRect raises an error.
    GameObject* bare = UiChild("Bare", nullptr, {100, 100});
    bare->AddComponent<engine::ui::ScrollRect>();
    Set("bare", bare);
    Do("LuaUtil.ScrollToIndex(bare, 2)");
    EXPECT_EQ(console_->Count("ScrollRect没有指定content"), 1u);
    Set("plain", GameObject::Create("Plain"));
    EXPECT_THAT(Error("LuaUtil.ScrollToIndex(plain, 1)"), HasSubstr("Vaskor.LuaUtil.ScrollToIndex"));
}

TEST_F(LuaUtilTest, StripTextWithSuffixCutsBetweenCodePointsOnly) {
    // Size 20: a Latin letter is 10 pixels, an emoji 20; "..." is 30.
    GameObject* go = UiChild("Label", nullptr, {400, 40});
    auto* label = go->AddComponent<engine::ui::Text>();
    label->set_fontSize(20);
    Set("label", label);
    // Once a text is too wide, the letters share the width with the dots: 65 - 30 = 35 leaves room
    // for three letters of 10, and 69 - 30 = 39 holds "ab" but not the emoji, which would reach
    // 40. The literals are split after \x80 because a hex escape in C++ swallows every hex digit
    // that follows, and c, d, e and f are such digits.
    struct Case {
        const char* input;
        int maxWidth;
        const char* shown;
    } cases[] = {
        {"abcde", 100, "abcde"},               // fits
        {"abcdefghij", 125, "abcdefghij"},     // exceeds only at its last unit
        {"abcdefghij", 65, "abc..."},          // exceeds at unit 3 of 10
        {"ab\xF0\x9F\x98\x80" "cdefgh", 69, "ab..."},  // the emoji (units 2 and 3) exceeds
        {"abc\xF0\x9F\x98\x80" "defgh", 69, "abc..."},  // it would end at unit 3: no half of it
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        Do(std::string("LuaUtil.StripTextWithSuffix(label, '") + c.input + "', " + std::to_string(c.maxWidth) + ")");
        EXPECT_EQ(label->text(), c.shown) << c.input << " in " << c.maxWidth;
    }
    // One letter of 10 and one emoji of 20. The helper is called from C++ because it is not bound
    // for scripts; an emoji measured as two separate units would not reliably give this sum.
    EXPECT_EQ(root::LuaUtil::CalcTextLength("a\xF0\x9F\x98\x80", *label), 30);
}

TEST_F(LuaUtilTest, TextOverflowComparesWhatIsPlacedWithTheTextAsked) {
    GameObject* go = UiChild("Label", nullptr, {50, 20});
    auto* label = go->AddComponent<engine::ui::Text>();
    label->set_fontSize(20);  // 5 letters per line, one line
    label->set_text("abc");
    Set("label", label);
    EXPECT_EQ(Eval("LuaUtil.CheckTextOverflow(label, '')"), "false");
    // Eight letters against room for five, so some cannot be placed. The argument is what counts:
    // the label itself still holds "abc", which fits.
    EXPECT_EQ(Eval("LuaUtil.CheckTextOverflow(label, 'abcdefgh')"), "true");
    EXPECT_EQ(Eval("LuaUtil.CheckTextOverflow(label, 'ab')"), "false");
    EXPECT_EQ(Eval("LuaUtil.CheckTextOverflow(nil, 'abcdefgh')"), "false");
    label->set_text("abcdefgh");
    // With nil as text the label's own text is judged, so it has to be set to the long one first.
    EXPECT_EQ(Eval("LuaUtil.CheckTextOverflow(label, nil)"), "true");
}

TEST_F(LuaUtilTest, ShowReqCostSwapsLabelSizesOnceAndOnlyKnownSizes) {
    GameObject* button = UiChild("Button", nullptr, {200, 80});
    GameObject* group = UiChild("Group", button, {200, 80});
    group->AddComponent<engine::ui::VerticalLayoutGroup>();
    GameObject* cost = UiChild("Cost", group, {200, 40});
    // The cost object starts hidden. The label sizes swap when this state changes, so the starting
    // state decides whether the first call does anything.
    cost->SetActive(false);
    auto* label = UiChild("Label", group, {200, 40})->AddComponent<engine::ui::Text>();
    label->set_fontSize(22);
    Set("button", button);
    Do("LuaUtil.ShowReqCost(button, true)");
    EXPECT_TRUE(cost->activeSelf());
    EXPECT_EQ(label->fontSize(), 20);
    // The upper bound for automatic resizing moves along with the font size.
    EXPECT_EQ(label->resizeTextMaxSize, 20);
    Do("LuaUtil.ShowReqCost(button, true)");  // already shown: nothing
    EXPECT_EQ(label->fontSize(), 20);
    Do("LuaUtil.ShowReqCost(button, false)");
    EXPECT_FALSE(cost->activeSelf());
    EXPECT_EQ(label->fontSize(), 22);
    // 24 is not one of the sizes that get swapped, so the label keeps it while the cost object is
    // still shown. A nil button is ignored.
    label->set_fontSize(24);
    Do("LuaUtil.ShowReqCost(button, true) LuaUtil.ShowReqCost(nil, false)");
    EXPECT_TRUE(cost->activeSelf());
    EXPECT_EQ(label->fontSize(), 24);
}

TEST_F(LuaUtilTest, SetAllCanvasActiveReachesInactiveDescendants) {
    GameObject* root = UiChild("Root", nullptr, {100, 100});
    root->AddComponent<engine::ui::Canvas>();
    GameObject* inner = UiChild("Inner", root, {100, 100});
    auto* canvas = inner->AddComponent<engine::ui::Canvas>();
    auto* raycaster = inner->AddComponent<engine::ui::GraphicRaycaster>();
    GameObject* model = Child("Model", inner);
    model->AddComponent<engine::MeshRenderer>();
    // Switched off after its components are in place: the calls below must find canvas, raycaster
    // and model in an inactive branch.
    inner->SetActive(false);
    Set("root", root);
    Do("LuaUtil.SetAllCanvasActive(root, false)");
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(raycaster->enabled());
    // The model has no canvas to disable, so it is hidden through its layer. Switching on again
    // sets the layer to "UI", not to whatever it was before.
    EXPECT_EQ(model->layer(), engine::LayerMask::NameToLayer("UIHide"));
    Do("LuaUtil.SetAllCanvasActive(root, true)");
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(model->layer(), engine::LayerMask::NameToLayer("UI"));
    // UpdateCanvasEnabled leaves the inactive part alone.
    Do("LuaUtil.UpdateCanvasEnabled(root, false)");
    // Both canvases were enabled by the call before, so the inner one still being on shows that
    // this method skipped it, while the root's canvas went off.
    EXPECT_TRUE(canvas->enabled());
    EXPECT_FALSE(root->GetComponent<engine::ui::Canvas>()->enabled());
}

TEST_F(LuaUtilTest, ImagesAndInputFieldLimits) {
    GameObject* go = UiChild("Image", nullptr, {10, 10});
    auto* img = go->AddComponent<engine::ui::Image>();
    Set("img", img);
    using Type = engine::ui::Image::Type;
    // The first entry is spelled as std::pair because the element type of the list is deduced from
    // it; the braced ones convert to that. The number 7 comes last, when the image is Filled, so
    // Simple must really have been set and is not just a leftover default.
    for (auto [t, type] : {std::pair{1, Type::Sliced}, {2, Type::Tiled}, {3, Type::Filled}, {7, Type::Simple}}) {
        Do("LuaUtil.SetImageType(img, " + std::to_string(t) + ")");
        EXPECT_EQ(img->type(), type) << t;
    }
    // The loop ended on Simple, so the filled type is set once more to look at the fill direction
    // that comes with it.
    Do("LuaUtil.SetImageType(img, 3)");
    EXPECT_EQ(img->fillMethod, engine::ui::Image::FillMethod::Horizontal);

    auto* field = UiChild("Field", nullptr, {10, 10})->AddComponent<ui::VInputField>();
    Frame();  // the field starts: the limit cuts from its value-changed listener
    // A limit of 0 means no limit, as the long text below shows.
    EXPECT_EQ(field->charLimit, 0);
    field->set_text("unlimited text");
    EXPECT_EQ(field->text(), "unlimited text");
    Set("field", field);
    Do("LuaUtil.SetVkInputFieldCharLimit(field, 5)");
    EXPECT_EQ(Eval("field.charLimit"), "5");
    // The limit counts UTF-8 bytes but never cuts through a character: "ab" + é + "c" is 2 + 2 + 1
    // = 5, and an emoji after one letter is 1 + 4 = 5. After two letters it would make 6, so the
    // cut falls back to 2 bytes.
    struct Case {
        const char* text;
        const char* kept;
    } cases[] = {
        {"abcdefg", "abcde"},
        {"ab\xC3\xA9" "cd", "ab\xC3\xA9" "c"},           // é is two bytes
        {"a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80"},  // the emoji's four bytes fit
        {"ab\xF0\x9F\x98\x80", "ab"},                    // five bytes would split it: it goes whole
    };
    // The text is read right after it is set, without a frame between, so the cut has to happen
    // while set_text runs.
    for (const Case& c : cases) {
        field->set_text(c.text);
        EXPECT_EQ(field->text(), c.kept) << c.text;
    }
}

class LuaUtilFilesTest : public LuaUtilTest {
protected:
    // The parent folder must exist already: the stream creates none and reports no failure here,
    // so a wrong path would surface only in a later expectation.
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
};

TEST_F(LuaUtilFilesTest, DirectoryGetFilesFillsKeysFromZeroAndKeepsOtherKeys) {
    fs::path dir = fs::path(persistent()) / "logs";
    fs::create_directories(dir / "sub");
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) Touch(dir / n);
    state_->DoString("t = {keep = 'me'} LuaUtil.DirectoryGetFiles('" + dir.string() + "', t)");
    // Lua's length operator counts from key 1, so three files under 0, 1 and 2 give a length of 2.
    // Scripts have to start their loop at 0.
    EXPECT_EQ(Eval("#t"), "2");  // keys 0, 1 and 2
    EXPECT_EQ(Eval("t.keep"), "me");
    // A directory listing has no guaranteed order, so the names are sorted before they are
    // compared.
    Do("names = {} for i = 0, 2 do names[#names + 1] = t[i] end table.sort(names)");
    EXPECT_THAT(Strings("names"), ::testing::ElementsAre((dir / "a.txt").string(), (dir / "b.txt").string(),
                                                         (dir / "c.txt").string()));
    EXPECT_EQ(Eval("t[3]"), "nil");  // the sub-folder is no file
    Touch(fs::path(streaming()) / "packaged.bytes");
    Do("p = {} LuaUtil.DirectoryGetFiles('" + streaming() + "', p)");
    EXPECT_EQ(Eval("p[0]"), (fs::path(streaming()) / "packaged.bytes").string());
}

TEST_F(LuaUtilFilesTest, PathsOutsideTheOwnFoldersAreRefusedAndChangeNothing) {
    fs::path outside = dir_.path() / "outside";
    fs::create_directories(outside);
    Touch(outside / "keep.txt");
    // The link lies inside the persistent folder but leads out of it. Like the ".." cases, its
    // path begins with the permitted folder, so comparing the text of the path is not enough: it
    // has to be resolved first.
    fs::create_symlink(outside, fs::path(persistent()) / "link");
    std::string p = persistent();
    struct Case {
        std::string call;
        const char* member;
    } cases[] = {
        {"LuaUtil.DirectoryGetFiles('" + outside.string() + "', t)", "DirectoryGetFiles"},
        {"LuaUtil.DirectoryGetFiles('" + p + "/../outside', t)", "DirectoryGetFiles"},
        {"LuaUtil.DirectoryGetFiles('" + p + "/link', t)", "DirectoryGetFiles"},
        {"LuaUtil.DirectoryGetFiles('/etc', t)", "DirectoryGetFiles"},
        {"LuaUtil.DirectoryGetFiles('" + p + "/missing', t)", "DirectoryGetFiles"},
        {"LuaUtil.DeleteFile('" + (outside / "keep.txt").string() + "')", "DeleteFile"},
        {"LuaUtil.DeleteFile('" + p + "/../outside/keep.txt')", "DeleteFile"},
        {"LuaUtil.DeleteFile('" + p + "/link/keep.txt')", "DeleteFile"},
        {"LuaUtil.DeleteFile('" + streaming() + "/x')", "DeleteFile"},
        {"LuaUtil.DeleteFile('" + p + "/..')", "DeleteFile"},
        {"LuaUtil.DeleteFile('" + p + "/missing/x.txt')", "DeleteFile"},
    };
    // One table is shared by all listing calls. If a refused call had stored a file, key 0 would
    // be filled and the final expression would give false instead of 1.
    Do("t = {keep = 1}");
    for (const Case& c : cases)
        EXPECT_THAT(Error(c.call), HasSubstr(std::string("Vaskor.LuaUtil.") + c.member)) << c.call;
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_EQ(Eval("t[0] == nil and t.keep"), "1");
}

TEST_F(LuaUtilFilesTest, DeleteFileDeletesInsideThePersistentFolderOnly) {
    fs::path file = fs::path(persistent()) / "cache" / "old.bin";
    fs::create_directories(file.parent_path());
    Touch(file);
    // A link inside the folder goes as itself; its target stays.
    fs::path outside = dir_.path() / "target.txt";
    Touch(outside);
    fs::create_symlink(outside, fs::path(persistent()) / "alias.txt");
    // The second call finds the file gone and must pass quietly. That holds while the parent
    // folder exists; a path in a missing folder is an error.
    Do("LuaUtil.DeleteFile('" + file.string() + "') LuaUtil.DeleteFile('" + file.string() + "')");
    Do("LuaUtil.DeleteFile('" + persistent() + "/alias.txt')");
    EXPECT_FALSE(fs::exists(file));
    // is_symlink looks at the link itself, while exists would follow it to the target.
    EXPECT_FALSE(fs::is_symlink(fs::path(persistent()) / "alias.txt"));
    EXPECT_TRUE(fs::exists(outside));
    // The folder is empty by now, and it is refused all the same.
    EXPECT_THAT(Error("LuaUtil.DeleteFile('" + (fs::path(persistent()) / "cache").string() + "')"), HasSubstr("folder"));
}

TEST_F(LuaUtilFilesTest, CreateTimeIsLocalSecondsSinceYearOneInThirtyTwoBits) {
    fs::path file = fs::path(persistent()) / "made.txt";
    // The creation time is not known exactly, so the clock is read before and after and the result
    // must lie between the two.
    time_t before = std::time(nullptr);
    Touch(file);
    time_t after = std::time(nullptr);
    // The sum of Unix time, UTC offset and the seconds from year 1 to 1970 needs more than 32
    // bits, so it is formed in 64 and then cut. The constant alone leaves 2006054656, still
    // positive; 200000000 seconds later the value passes 2^31 and reads as -2088912640.
    auto expect = [](time_t t) {
        struct tm local {};
        localtime_r(&t, &local);
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(t) + local.tm_gmtoff + 62135596800LL));
    };
    int32_t got = std::stoi(Eval("LuaUtil.FileGetCreateTime('" + file.string() + "')"));
    EXPECT_GE(got - expect(before), 0);  // the difference of wrapped values stays meaningful
    EXPECT_LE(got - expect(after), 0);
    EXPECT_THAT(Error("LuaUtil.FileGetCreateTime('" + persistent() + "/none')"), HasSubstr("FileGetCreateTime"));
}

TEST_F(LuaUtilTest, ValuesBase64XorAndGuids) {
    // The inputs cover all three padding lengths. The last one uses Lua escapes for the bytes 255,
    // 0 and 1; the zero in the middle must not end the data, and 255 must not be treated as text.
    struct Case {
        const char* bytes;
        const char* base64;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\\255\\0\\1", "/wAB"}};
    for (const Case& c : cases)
        EXPECT_EQ(Eval(std::string("LuaUtil.ConvertByteToBase64('") + c.bytes + "')"), c.base64) << c.bytes;
    EXPECT_EQ(Eval("LuaUtil.MathXor(5, 3)"), "6");
    // The operands are signed 32-bit style values in two's complement: -1 has all bits set, so
    // flipping the lowest one gives -2.
    EXPECT_EQ(Eval("LuaUtil.MathXor(-1, 0)"), "-1");
    EXPECT_EQ(Eval("LuaUtil.MathXor(-1, 1)"), "-2");
    Do("a, b = LuaUtil.GetGuidString(), LuaUtil.GetGuidString()");
    std::string a = Global("a");
    EXPECT_THAT(a, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_NE(a, Global("b"));
}

TEST_F(LuaUtilTest, DeviceQuestions) {
    EXPECT_EQ(Eval("LuaUtil.GetAxisScrollWheel()"), "0");
    engine::Input::SetAxis("Mouse ScrollWheel", 0.5f);
    EXPECT_EQ(Eval("LuaUtil.GetAxisScrollWheel()"), "0.5");
    // The axis value is static state shared with other tests, so it is cleared here, and the next
    // line checks that it reads 0 again.
    engine::Input::Reset();
    EXPECT_EQ(Eval("LuaUtil.GetAxisScrollWheel()"), "0");
    // An unknown axis name throws, so the 0 above is a real reading and not the answer to a
    // misspelt name.
    EXPECT_THROW(engine::Input::GetAxis("Mouse Wheel"), std::invalid_argument);
    Do("LuaUtil.SetScreenOrientation(1)");
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    // A number without an orientation leaves the current one in place, hence still Portrait.
    Do("LuaUtil.SetScreenOrientation(9)");
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Eval("LuaUtil.isDebugBuild()"), "false");
    EXPECT_THAT(Error("LuaUtil.OpenStandbyProtection(true, 10, 0.2, 30)"), HasSubstr("idle power saver"));
}

}  // namespace
}  // namespace vaskor::test

namespace vaskor::test {
namespace {

TEST_F(LuaUtilTest, ResetDelayReplaysTheDelaysOfActiveDelayFxOnly) {
    GameObject* fx = GameObject::Create("Fx");
    GameObject* spark = Child("Spark", fx);
    GameObject* off = Child("Off", fx);
    auto* own = fx->AddComponent<render::DelayFx>();
    auto* sparkDelay = spark->AddComponent<render::DelayFx>();
    off->AddComponent<render::DelayFx>();
    // Switched off before the reset, so its delay must not start; otherwise the replay would bring
    // up an object that was meant to stay hidden.
    off->SetActive(false);
    own->delayTime = 0.2f;
    sparkDelay->delayTime = 0.4f;
    Set("fx", fx);
    Do("LuaUtil.ResetDelay(fx)");
    EXPECT_FALSE(fx->activeSelf());
    // activeSelf ignores the parent, so this shows that Spark was switched off itself and is not
    // merely hidden under Fx.
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Five frames of 0.05 make 0.25 seconds, past the 0.2 of Fx but short of the 0.4 of Spark.
    // Four more reach 0.45 and bring up Spark. The delays must keep running while their objects
    // are inactive.
    Frames(5, 0.05);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_FALSE(spark->activeSelf());
    Frames(4, 0.05);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_FALSE(off->activeSelf()) << "an inactive one is not started, nor shown";
}

}  // namespace
}  // namespace vaskor::test
