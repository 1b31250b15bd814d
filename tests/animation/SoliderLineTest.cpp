// March lines: the start values a line picks when it wakes, its own property
// block until dynamic instancing takes it over, and the script interface of
// lines and of dynamic instancing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "InstancingFixture.h"
#include "animation/lua_animation.h"
#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"

namespace {

using namespace vaskor;
using animation::SoliderLineControl;

// March lines are checked first from C++ and then, together with dynamic instancing, from Lua. A
// line's values live in its control's fields, in its _lineItem and, while it is drawn alone, in
// the renderer's property block; the first tests follow them from waking through setters and
// frames. The second fixture builds a scene with two units and a line and lets scripts add, remove
// and regroup them. There a renderer's enabled flag tells who draws: off while the object is in a
// group, on again once it has left.
class SoliderLineTest : public test::InstancingTest {
protected:
    // A line whose scene data hold other values than the start ones.
    LineParts AuthoredLine() {
        auto* go = engine::GameObject::Create("Line");
        // Kept inactive while it is filled, because activation at the end wakes the control. On an
        // active object it would wake inside AddComponent, before its renderer and values were
        // set.
        go->SetActive(false);
        go->AddComponent<engine::MeshFilter>()->set_sharedMesh(lineMesh);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->set_sharedMaterial(lineMat);
        auto* c = go->AddComponent<SoliderLineControl>();
        c->_renderer = engine::Ref<engine::Renderer>(r);
        c->_wide = 3;
        c->_height = 7;
        c->_tiling = 9;
        // Green and a speed of 5 are values a woken line must not show, so a start value that was
        // not applied is easy to tell from one that was.
        c->_color = engine::Color(0, 1, 0, 0.5f);
        c->_speed = 5;
        go->SetActive(true);
        return {go, r, c};
    }
    // Returns a snapshot, so it has to be called again after a frame to see newer values.
    static engine::MaterialPropertyBlock BlockOf(const engine::Renderer* r) {
        engine::MaterialPropertyBlock b;
        r->GetPropertyBlock(b);
        return b;
    }
};

TEST_F(SoliderLineTest, AFreshLineStartsStillWithAColourBetweenRedAndBlue) {
    // Five lines, because the check is a relation and not a fixed colour: a red of 0.25, for
    // example, must come with a blue of 0.75.
    for (int i = 0; i < 5; ++i) {
        auto l = AuthoredLine();
        const SoliderLineControl& c = *l.control;
        EXPECT_FALSE(c.startInstancedProxy);
        EXPECT_EQ(c._speed, 0);
        EXPECT_EQ(c._lineItem->_speed, 0);
        EXPECT_FLOAT_EQ(c._color.r + c._color.b, 1.0f);
        EXPECT_EQ(c._color.g, 0);
        EXPECT_EQ(c._color.a, 1);
        EXPECT_EQ(c._lineItem->_color, c._color);
        EXPECT_EQ(c._lineItem->_wide, 3);
        EXPECT_EQ(c._lineItem->_height, 7);
        EXPECT_EQ(c._lineItem->_tiling, 9);

        // Drawn alone: "Color_M" and "_Speed_M", not the instanced names.
        const auto block = BlockOf(l.renderer);
        EXPECT_EQ(block.GetFloat("_Wide"), 3);
        EXPECT_EQ(block.GetFloat("_High"), 7);
        EXPECT_EQ(block.GetFloat("_Tiling"), 9);
        EXPECT_EQ(block.GetColor(engine::Shader::PropertyToID("Color_M")), c._color);
        // A fresh line's speed is 0, so the test asks whether the property is present instead of
        // reading its value. The block is already filled here, before any frame has run.
        EXPECT_TRUE(block.HasProperty("_Speed_M"));
        EXPECT_FALSE(block.HasProperty("_Color"));
        EXPECT_FALSE(block.HasProperty("_Speed"));
    }
}

TEST_F(SoliderLineTest, TheBlockFollowsTheValuesUntilInstancingTakesTheLineOver) {
    auto l = AuthoredLine();
    // After the colour come width, height, tiling and speed, so the block must show a speed of 8
    // after the next frame.
    l.control->SetSoliderLineProperties(engine::Color(1, 1, 1, 1), 2, 4, 6, 8);
    Frame();
    EXPECT_EQ(BlockOf(l.renderer).GetFloat("_Speed_M"), 8);

    // Set before the new values, so they must not reach the block: it stays at width 2 and speed
    // 8, while _lineItem moves on to 20 and can serve the instanced drawing.
    l.control->startInstancedProxy = true;
    l.control->SetSoliderLineProperties(engine::Color(0, 0, 0, 1), 20, 40, 60, 80);
    Frames(2);
    const auto block = BlockOf(l.renderer);
    EXPECT_EQ(block.GetFloat("_Speed_M"), 8) << "left alone while the proxy flag is set";
    EXPECT_EQ(block.GetFloat("_Wide"), 2);
    EXPECT_EQ(l.control->_lineItem->_wide, 20);
}

TEST_F(SoliderLineTest, SettingTheColourChangesOnlyTheColour) {
    auto l = AuthoredLine();
    l.control->SetSoliderLineProperties(engine::Color(1, 0, 0, 1), 2, 4, 6, 8);
    l.control->SetSoliderLineColor(engine::Color(0, 1, 1, 1));
    const auto& item = *l.control->_lineItem;
    EXPECT_EQ(item._color, engine::Color(0, 1, 1, 1));
    // The colour is kept twice, in the item and in the control, and the setter has to change both.
    EXPECT_EQ(l.control->_color, engine::Color(0, 1, 1, 1));
    EXPECT_EQ(item._wide, 2);
    EXPECT_EQ(item._height, 4);
    EXPECT_EQ(item._tiling, 6);
    EXPECT_EQ(item._speed, 8);
    EXPECT_TRUE(console_->Contains("color:"));
}

TEST_F(SoliderLineTest, TemplateDataNamesTheRendererBelowTheLine) {
    auto* go = engine::GameObject::Create("Route");
    // Inactive until the template data are applied, since waking uses the renderer that those data
    // name. It sits on the child, not on the line's own object.
    go->SetActive(false);
    auto* strip = engine::GameObject::Create("Strip");
    strip->transform()->SetParent(go->transform(), false);
    auto* r = strip->AddComponent<engine::MeshRenderer>();
    auto* c = go->AddComponent<SoliderLineControl>();
    c->ApplyTemplateData(nlohmann::json::parse(R"({"_renderer": "Strip", "_wide": 2.5})"));
    go->SetActive(true);
    EXPECT_EQ(c->_renderer.get(), r);
    EXPECT_EQ(c->_lineItem->_wide, 2.5f);
    EXPECT_TRUE(r->HasPropertyBlock());
}

// ScriptTest supplies the Lua state and its helpers, InstancingScene the units, the line and the
// instancing component.
class InstancingScriptTest : public test::ScriptTest, public test::InstancingScene {
protected:
    void SetUp() override {
        // Added before the base SetUp, which prepares the Lua state, so that the animation classes
        // are part of it when the requires below run.
        script::LuaBinder::AddRegistrar(&animation::RegisterAnimationArea);
        ScriptTest::SetUp();
        Build();
        a = Soldier();
        b = Soldier({1, 0, 10});
        line = Line();
        Set("dyn", dyn);
        Set("a", a.root);
        Set("b", b.root);
        // The control and the object are separate globals on purpose: instancing takes scene
        // objects, so only lineObj can join a group.
        Set("line", line.control);
        Set("lineObj", line.root);
        Do("require 'Vaskor.GPUInstancing.Dynamic.GPUInstancingDynamic'\n"
           "require 'Vaskor.GPUInstancing.Dynamic.SoliderLineControl'\n"
           "P = require 'Vaskor.GPUInstancing.Dynamic.SoliderLineMatProps'\n");
    }
    void TearDown() override {
        engine::DrawRecorder::Clear();
        ScriptTest::TearDown();
    }
    void Set(const char* name, engine::Object* o) {
        engine::lua::Stack<engine::Object*>::Push(state_->L(), o);
        lua_setglobal(state_->L(), name);
    }
    // Two units and a line, known to scripts as a, b, line (its control)
    // and lineObj (its object).
    UnitParts a, b;
    LineParts line;
};

TEST_F(InstancingScriptTest, ScriptsAddRemoveAndSteerInstancingAndLines) {
    Do("dyn:ADDInstancedItemToDic(a)\n"
       "dyn:ADDInstancedItemToDic({b, line})\n");
    // The first call passes a single object, the second a list; both units end up under one key
    // and share a group.
    EXPECT_EQ(dyn->groupCount(), 1) << "a line component is no scene object: passed over";
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 2u);
    Do("groups = {} for key, members in pairs(dyn._dyInstancdItemDic) do "
       "  groups[#groups + 1] = {key = key, members = members} end");
    EXPECT_EQ(Eval("#groups"), "1");
    EXPECT_EQ(Eval("#groups[1].members"), "2");
    EXPECT_EQ(Eval("groups[1].members[2]._self == b"), "true");
    EXPECT_EQ(Eval("groups[1].key._type .. ',' .. groups[1].key._layer"), "1,9");

    Do("dyn:SetDrawState(false); dyn:SubtractInstancedItemFromDic({a})");
    EXPECT_FALSE(dyn->_drawState);
    // Leaving the group gives the unit its own renderer back even though drawing was switched off
    // just before.
    EXPECT_TRUE(a.renderer->enabled());
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 1u);

    Do("line:SetSoliderLineProperties({r = 1, g = 0, b = 0, a = 1}, 2, 3, 4, 5)\n"
       "line:SetSoliderLineColor({r = 0, g = 0, b = 1, a = 1})\n"
       "speed = line._lineItem._speed; wide = line._wide; proxy = tostring(line.startInstancedProxy)\n"
       "local p = P.New(); p._speed = 9; line._lineItem = p\n");
    // speed was read before the script put a new item in place, so it is the 5 from the setter,
    // while the native side now sees the 9 of the new item.
    EXPECT_EQ(Global("speed"), "5");
    EXPECT_EQ(Global("wide"), "2");
    EXPECT_EQ(Global("proxy"), "false");
    EXPECT_EQ(line.control->_lineItem->_speed, 9);
    EXPECT_EQ(line.control->_color, engine::Color(0, 0, 1, 1));
    // A line has to keep an item, so nil is refused with an error.
    EXPECT_NE(Error("line._lineItem = nil"), "");
}

TEST_F(InstancingScriptTest, ScriptsReplaceTheGroupTableAsATable) {
    Do("dyn:ADDInstancedItemToDic({a, b, lineObj})\n");
    // The units form one group and the line another.
    ASSERT_EQ(dyn->groupCount(), 2);
    // Drop unit a and the whole line group; keep b.
    Do("local t = dyn._dyInstancdItemDic\n"
       "local kept = {}\n"
       "for key, members in pairs(t) do\n"
       "  if key._type == 1 then\n"
       "    for _, m in ipairs(members) do if m._self == b then kept[key] = {m} end end\n"
       "  end\n"
       "end\n"
       "dyn._dyInstancdItemDic = kept\n");
    ASSERT_EQ(dyn->groupCount(), 1);
    EXPECT_EQ(dyn->_dyInstancdItemDic[0].second->size(), 1u);
    EXPECT_TRUE(a.renderer->enabled()) << "a left every group: its renderer is back";
    // Leaving by assignment has the same effect as being subtracted: the flag is cleared and the
    // renderer is on again. b was kept, so its renderer stays off.
    EXPECT_FALSE(a.anim->startCutomInstanced);
    EXPECT_TRUE(line.renderer->enabled());
    EXPECT_FALSE(b.renderer->enabled());
    EXPECT_EQ(dyn->_finalDataList.size(), 1u) << "the line group is no longer drawn";
    // Removal by object works only if the lookup from object to group was rebuilt along with the
    // table.
    Do("dyn:SubtractInstancedItemFromDic(b)");  // the per-object table followed
    EXPECT_EQ(dyn->groupCount(), 0);
    EXPECT_TRUE(b.renderer->enabled());

    // Tables the groups cannot hold are refused whole.
    Do("dyn:ADDInstancedItemToDic({a, lineObj})\n"
       "good = dyn._dyInstancdItemDic\n"
       "for key, members in pairs(good) do if key._type == 1 then unitKey, unit = key, members[1] "
       "  else lineKey, lineMember = key, members[1] end end\n");
    // In order: no table, no member list, a line member under the unit key, one unit in two
    // groups, the same unit twice in one group, and a key that is no group key.
    for (const char* bad : {"5", "{[unitKey] = 3}", "{[unitKey] = {lineMember}}", "{[unitKey] = {unit}, [lineKey] = {unit}}",
                            "{[unitKey] = {unit, unit}}", "{[1] = {unit}}"}) {
        EXPECT_NE(Error(std::string("dyn._dyInstancdItemDic = ") + bad), "") << bad;
        // Still two groups, and a is still drawn by instancing: the table is checked in full
        // before anything is changed, so a refused one hands no renderer back.
        EXPECT_EQ(dyn->groupCount(), 2) << bad;
        EXPECT_FALSE(a.renderer->enabled()) << bad;
    }
}

}  // namespace
