// The node animations: leaf timing (values lag the clock by one frame),
// sequences and parallels, the component built from template data with its
// speed and script finish callback, and the setters.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiClasses.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "ui/tween/FAnimation.h"
#include "ui/tween/FNode.h"
#include "ui/tween/FSetters.h"
#include "ui/tween/TweenClasses.h"

namespace {

using namespace vaskor;
using nlohmann::json;
using ui::FValue;

// Keeps each value in the order it is handed over, so a test can see how often a node calls its
// setter as well as with what. numbers() reads the number field without looking at the kind, so it
// suits number nodes only.
struct Recorder : ui::IFSetter {
    std::vector<FValue> values;
    void OnSet(const FValue& v) override { values.push_back(v); }
    std::vector<float> numbers() const {
        std::vector<float> out;
        for (const auto& v : values) out.push_back(v.number);
        return out;
    }
};

// Makes a number node that is ready for Exec. The recorder is passed as a plain pointer and must
// outlive the node; null is allowed for nodes whose values nobody reads.
std::shared_ptr<ui::NumberTo> Number(float s, float e, float t, Recorder* r = nullptr) {
    auto n = std::make_shared<ui::NumberTo>();
    n->Init(s, e, t);
    n->SetSetter(r);
    return n;
}

TEST(FNodeTest, NumberToHandsTheStartAtExecThenLagsTheClockByOneFrame) {
    Recorder r;
    auto n = Number(0, 10, 1, &r);
    n->Exec();
    EXPECT_EQ(r.numbers(), (std::vector<float>{0}));
    // Each update hands over the value for the time reached so far and then adds its own step.
    // Four steps of 0.25 hand 0, 2.5, 5 and 7.5, and although the clock then stands at 1, only the
    // fifth update notices and finishes with 10.
    for (int i = 0; i < 4; ++i) n->Update(0.25f);
    EXPECT_EQ(r.numbers(), (std::vector<float>{0, 0, 2.5f, 5, 7.5f}));
    EXPECT_FALSE(n->IsFinish);
    n->Update(0.25f);
    EXPECT_TRUE(n->IsFinish);
    EXPECT_FALSE(n->IsRuning);
    EXPECT_EQ(r.values.back().number, 10.0f);
    EXPECT_EQ(n->FinishValue.number, 10.0f);
    n->Update(0.25f);
    EXPECT_EQ(r.values.size(), 6u) << "a finished node takes no more updates";
    n->Exec();
    EXPECT_TRUE(n->IsRuning) << "Exec restarts a finished node";
    EXPECT_EQ(r.values.back().number, 0.0f);
}

TEST(FNodeTest, SequenceAndParallelFinishAfterTheirChildren) {
    // Two nodes of 0 s: each finishes inside its Exec; the sequence runs the
    // second on the first frame and finishes on the second.
    auto seq = std::make_shared<ui::Sequence>();
    // The sequence passes on the finish value of its last child, so the handler receives 7 and not
    // 3.
    seq->Init({Number(1, 3, 0), Number(4, 7, 0)});
    std::vector<float> finishes;
    seq->AddFinishHandler([&](const FValue& v) { finishes.push_back(v.number); });
    seq->Exec();
    seq->Update(0.1f);
    EXPECT_FALSE(seq->IsFinish);
    seq->Update(0.1f);
    EXPECT_TRUE(seq->IsFinish);
    EXPECT_EQ(finishes, (std::vector<float>{7}));

    auto par = std::make_shared<ui::Parallel>();
    auto slow = Number(0, 1, 0.5f), fast = Number(0, 1, 0.25f);
    par->Init({slow, fast});
    int finished = 0;
    // Starts as a number so that the check below can tell it was overwritten: a parallel finishes
    // with an empty value, since no single child speaks for it.
    FValue last{99.0f};
    par->AddFinishHandler([&](const FValue& v) { ++finished, last = v; });
    par->Exec();
    int frames = 0;
    while (!par->IsFinish && frames < 10) par->Update(0.25f), ++frames;
    // slow: values at 0 and 0.25, finishes on frame 3, the same frame the
    // parallel sees all children done.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(last.kind, FValue::Kind::None);

    auto empty = std::make_shared<ui::Sequence>();
    empty->Exec();
    EXPECT_TRUE(empty->IsFinish) << "no children: done at once";
}

TEST(FNodeTest, BezierFinishesAtTheTimeReachedEvenPastOne) {
    Recorder r;
    ui::Vec3Bezier b;
    b.Init({0, 0, 0}, {2, 0, 0}, {1, 2, 0}, 1);
    b.SetSetter(&r);
    b.Exec();
    b.Update(0.55f);
    b.Update(0.55f);  // elapsed 0.55: handed
    b.Update(0.1f);   // elapsed 1.1: finish
    ASSERT_TRUE(b.IsFinish);
    // The time is not cut off at 1, so u is -0.1. That gives x = 2 * 1.1 * -0.1 * 1 + 1.21 * 2 =
    // 2.2 and y = 2 * 1.1 * -0.1 * 2 = -0.44. The term for the start point is left out because
    // that point is the origin.
    const float t = 1.1f, u = 1 - t;
    const engine::Vector3 want{2 * t * u * 1 + t * t * 2, 2 * t * u * 2, 0};
    EXPECT_NEAR(b.FinishValue.vector.x, want.x, 1e-5);
    EXPECT_NEAR(b.FinishValue.vector.y, want.y, 1e-5);
    EXPECT_LT(b.FinishValue.vector.y, 0.0f) << "past the end point";
}

TEST(FNodeTest, CurveLeavesFollowTheirCurvesAndKeepTheEndDepth) {
    Recorder r;
    ui::NumberCurveTo c;
    // The curve gives the share of the way from 10 to 20. It is 0.25 at time 0.5, hence 12.5, and
    // ends at 0.5, so the node finishes with 15 and does not reach 20.
    c.Init(10, 20, engine::AnimationCurve::Linear(0, 0, 1, 0.5f), 1);  // reaches half way
    c.SetSetter(&r);
    c.Exec();
    c.Update(0.5f);
    c.Update(0.5f);  // hands the value at 0.5
    EXPECT_FLOAT_EQ(r.values.back().number, 12.5f);
    c.Update(0.5f);
    ASSERT_TRUE(c.IsFinish);
    EXPECT_FLOAT_EQ(c.FinishValue.number, 15.0f) << "start + sub x curve(1)";

    ui::Vec3SpeedCurve v;
    // The first curve scales the way in x and the second the way in y, so y ends at 4 * 2 = 8,
    // past the end point's 4. No curve is given for z.
    v.Init({0, 0, 1}, {10, 4, 7}, engine::AnimationCurve::Linear(0, 0, 1, 1), engine::AnimationCurve::Linear(0, 0, 1, 2), 1);
    v.Exec();
    for (int i = 0; i < 3; ++i) v.Update(0.5f);
    ASSERT_TRUE(v.IsFinish);
    EXPECT_FLOAT_EQ(v.FinishValue.vector.x, 10.0f);
    EXPECT_FLOAT_EQ(v.FinishValue.vector.y, 8.0f);
    EXPECT_FLOAT_EQ(v.FinishValue.vector.z, 7.0f) << "z is the end point's";
}

// ------------------------------------------------------------ component

class FAnimationTest : public test::ScriptTest {
protected:
    // The registrar goes in before the base SetUp. The class registrations must be done before
    // Build is called, because its template names components by their type strings.
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&ui::RegisterFAnimationArea);
        ScriptTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterTweenClasses();
    }
    // A root with an FAnimation over `builder` and a child "Target" with
    // every setter.
    engine::GameObject* Build(json builder, float speed = 1) {
        json anim = {{"Name", "Fade"}, {"Speed", speed}, {"nodeBuilder", builder}};
        json target = {{"name", "Target"},
                       {"components", json::array({{{"type", "Engine.RectTransform"}},
                                                   {{"type", "Engine.CanvasGroup"}},
                                                   {{"type", "Game.UI.Animation.ScaleSetter"}},
                                                   {{"type", "Game.UI.Animation.UIAlphaSetter"}},
                                                   {{"type", "Game.UI.Animation.ActiveSetter"}},
                                                   {{"type", "Game.UI.Animation.PositionSetter"}}})}};
        json tree = {{"name", "Root"},
                     {"components", json::array({{{"type", "Game.UI.Animation.FAnimation"}, {"data", anim}}})},
                     {"children", json::array({target})}};
        auto prefab = std::make_shared<engine::Prefab>();
        std::string error;
        EXPECT_TRUE(engine::TemplateNode::Parse(tree, prefab->root, error)) << error;
        engine::GameObject* root = prefab->Instantiate();
        // The prefab is held by the fixture so that it stays alive as long as the objects made
        // from it. A second Build in the same test adds another and points anim_ and target_ at
        // the new tree.
        prefabs_.push_back(prefab);
        anim_ = root->GetComponent<ui::FAnimation>();
        target_ = root->transform()->Find("Target")->gameObject();
        return root;
    }
    // Describes a single number node acting on Target. The setter number picks which of its
    // components receives the values; in these tests 0 drives the scale, 1 the alpha and 4 the
    // active state.
    static json Leaf(int setter, float s, float e, float t, const char* key = "") {
        return {{"nodeType", 0},
                {"numberToList", json::array({{{"Key", key},
                                               {"SetterObject", {{"$object", "Target"}}},
                                               {"SetterType", setter},
                                               {"Start", s},
                                               {"End", e},
                                               {"Time", t}}})}};
    }
    std::vector<std::shared_ptr<engine::Prefab>> prefabs_;
    ui::FAnimation* anim_ = nullptr;
    engine::GameObject* target_ = nullptr;
};

TEST_F(FAnimationTest, TemplateTreeDrivesItsSettersAtTheComponentSpeed) {
    // Two nodes of 1 s in a row. At speed 2 a frame of 0.25 s counts as 0.5 s, so each node
    // finishes on the third frame after it starts.
    json seq = {{"nodeType", 2}, {"Children", json::array({Leaf(0, 0, 2, 1, "grow"), Leaf(1, 1, 0, 1, "fade")})}};
    Build(seq, 2);
    ASSERT_NE(anim_, nullptr);
    ASSERT_NE(anim_->GetFNode("grow"), nullptr);
    EXPECT_EQ(anim_->GetFNode("missing"), nullptr);
    anim_->Play();
    Frame(0.25);  // elapsed 0 -> 0.5 (speed 2)
    Frame(0.25);  // hands 1
    EXPECT_FLOAT_EQ(target_->transform()->localScale().x, 1.0f);
    Frame(0.25);  // grow finishes with 2, fade starts
    EXPECT_FLOAT_EQ(target_->transform()->localScale().x, 2.0f);
    auto* group = target_->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Fade began inside the frame that finished grow, so these three frames hand 1, then 0.5, then
    // finish with 0, and the sequence finishes in the same frame.
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(anim_->rootNode()->IsFinish);

    // Speed 0 freezes the tree.
    anim_->Speed = 0;
    anim_->Play();
    Frames(5, 0.25);
    EXPECT_FALSE(anim_->rootNode()->IsFinish);
    // Play began the tree again and grow handed over its start value of 0, replacing the 2 from
    // the first run. The frames after that added no time.
    EXPECT_FLOAT_EQ(target_->transform()->localScale().x, 0.0f);
}

TEST_F(FAnimationTest, ActiveSetterIgnoresValuesBetweenZeroAndOne) {
    // 0.5 stays put; 0 deactivates.
    Build({{"nodeType", 3}, {"Children", json::array({Leaf(4, 0.5f, 0.5f, 0, "half")})}});
    anim_->Play();
    Frame(0.1);
    EXPECT_TRUE(target_->activeSelf());
    auto zero = Leaf(4, 0, 0, 0);
    Build(zero);
    anim_->Play();
    // No frame is needed here: a node of 0 s finishes inside its Exec, so Play alone has already
    // handed over the 0.
    EXPECT_FALSE(target_->activeSelf());
}

TEST_F(FAnimationTest, WrongKindOfValueIsLoggedOnceAndSkipped) {
    // A Bezier (vectors) into a scale setter (numbers), by template data.
    json bez = {{"nodeType", 4},
                {"vec3BezierList", json::array({{{"SetterObject", {{"$object", "Target"}}},
                                                 {"SetterType", 0},
                                                 {"Start", {0, 0, 0}},
                                                 {"End", {1, 1, 1}},
                                                 {"Control", {0, 1, 0}},
                                                 {"Time", 1}}})}};
    Build(bez);
    anim_->Play();
    Frames(6, 0.25);
    EXPECT_TRUE(anim_->rootNode()->IsFinish) << "the node still runs and finishes";
    EXPECT_EQ(console_->Count("ScaleSetter"), 1u);
    // One value comes from Exec, four from the updates at 0, 0.25, 0.5 and 0.75, and one from the
    // finish. The sixth frame adds nothing because the node is done by then.
    EXPECT_EQ(target_->GetComponent<ui::ScaleSetter>()->rejected(), 6);
    EXPECT_FLOAT_EQ(target_->transform()->localScale().x, 1.0f);
}

TEST_F(FAnimationTest, ScriptsSeeEveryFinishOfTheLastCallbackOnly) {
    Build(Leaf(0, 0, 1, 0.25f, "k"));
    lua_State* L = state_->L();
    // Publishes the component as a Lua global, so the script below works on the same object that
    // the test plays.
    engine::lua::Stack<ui::FAnimation*>::Push(L, anim_);
    lua_setglobal(L, "anim");
    // The second SetLuaFinish replaces the first, and its table comes back as self, which is how
    // the log shows the name of the one that ran. FinishEvent on the node is separate and receives
    // the finish value.
    Do(R"(
        calls = {}
        local a = {name = "first"}
        local b = {name = "second"}
        anim:SetLuaFinish(a, function(self) calls[#calls + 1] = self.name end)
        anim:SetLuaFinish(b, function(self) calls[#calls + 1] = self.name end)
        node = anim:GetFNode("k")
        values = {}
        node.FinishEvent = function(v) values[#values + 1] = v end
        missing = anim:GetFNode("none")
    )");
    // Playing twice shows that both callbacks stay in place after a finish. The node takes 0.25 s
    // and finishes on the second frame, so three frames are enough for a round.
    for (int round = 0; round < 2; ++round) {
        anim_->Play();
        Frames(3, 0.25);
    }
    EXPECT_EQ(Strings("calls"), (std::vector<std::string>{"second", "second"}));
    EXPECT_EQ(Eval("#values"), "2");
    EXPECT_EQ(Eval("values[1]"), "1");
    EXPECT_EQ(Eval("missing == nil"), "true");
    EXPECT_EQ(Eval("node.IsFinish"), "true");
    EXPECT_EQ(Eval("node.FinishValue"), "1");

    // Script-made Bezier nodes.
    Do(R"(
        local Bez = require("Game.UI.Animation.Vec3Bezier")
        bz = Bez.New()
        bz:Init(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(4, 0, 0), Engine.Vector3.New(2, 0, 0), 1)
        bz:Exec()
        bz:Update(0.5)
        bz:Update(0.5)
        bz:Update(0.5)
    )");
    EXPECT_EQ(Eval("bz.IsFinish"), "true");
    // The third update finds the clock at exactly 1, so the curve finishes on its end point,
    // unlike the uneven steps of the C++ Bezier test.
    EXPECT_EQ(Eval("bz.FinishValue.x"), "4");
}

}  // namespace
