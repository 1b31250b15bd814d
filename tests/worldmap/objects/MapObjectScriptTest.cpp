// The map objects' data components as scripts see them, and the safe-grid
// labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "worldmap/lua_objects.h"
#include "worldmap/objects/ElementData.h"
#include "worldmap/objects/MapObjectInfo.h"
#include "worldmap/objects/SafeGridController.h"

namespace {

using namespace vaskor;
using namespace vaskor::worldmap;

// Puts components in front of both sides of the script bridge and checks that a value written on
// one side is read on the other. The fixture registers the map object bindings, then Hand makes a
// component, keeps its C++ pointer and stores the same component in a Lua global. Tests alternate
// script lines run through Do and Eval with direct reads of the C++ fields. The safe-grid test
// runs no script: it wires up cells by hand, feeds them data through OnInit, and reads back labels
// and materials.
class MapObjectScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // The registrar is handed over before the base SetUp, so the binder already knows this
        // area when the script environment comes up.
        script::LuaBinder::AddRegistrar(&RegisterMapObjectArea);
        ScriptTest::SetUp();
    }
    // Returns the component that the Lua global refers to, so a test can change it from one side
    // and look from the other. Its game object is reached through gameObject().
    template <class T>
    T* Hand(const char* global, const char* object) {
        T* c = engine::GameObject::Create(object)->AddComponent<T>();
        // Push leaves the component on top of the Lua stack and lua_setglobal pops it, so the
        // stack ends as it began.
        engine::lua::Stack<T*>::Push(state_->L(), c);
        lua_setglobal(state_->L(), global);
        return c;
    }
};

TEST_F(MapObjectScriptTest, ScriptsReadAndWriteTheDataFields) {
    Do("require('Vaskor.BuildInfo') require('Vaskor.AdventureStage') require('Vaskor.ElementData')");
    auto* b = Hand<BuildInfo>("b", "House");
    EXPECT_EQ(Eval("type(b.buildingIndex)"), "string");  // "" and not nil
    EXPECT_EQ(Eval("b.buildingIndex"), "");
    Do("b.buildingIndex = 'b_12' b.objType = 3 b.state = 2");
    EXPECT_EQ(b->buildingIndex, "b_12");
    EXPECT_EQ(b->objType, 3);
    EXPECT_EQ(b->state, 2);

    auto* n = Hand<NpcInfo>("n", "Npc");
    Do("n.NpcId = 41");
    EXPECT_EQ(n->NpcId, 41);

    auto* s = Hand<AdventureStage>("s", "Stage");
    auto* visual = engine::GameObject::Create("Visual");
    engine::lua::Stack<engine::GameObject*>::Push(state_->L(), visual);
    lua_setglobal(state_->L(), "visual");
    Do("s.stageId = 7 s.campaignId = 2 s.stageObj = visual");
    EXPECT_EQ(s->stageId, 7);
    EXPECT_EQ(s->campaignId, 2);
    EXPECT_EQ(s->stageObj.get(), visual);
    // The field's object must equal the one pushed separately as a global, so identity survives
    // the way through C++ and back.
    EXPECT_EQ(Eval("s.stageObj == visual"), "true");

    auto* flag = Hand<UnionFlagObject>("flag", "Flag");
    // An unset reference reads as nil, unlike the unset string above.
    EXPECT_EQ(Eval("flag.FlagRenderer"), "nil");
    flag->FlagRenderer = flag->gameObject()->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(Eval("flag.FlagRenderer ~= nil"), "true");
}

TEST_F(MapObjectScriptTest, ElementDataAnswersNumbers) {
    Do("require('Vaskor.ElementData')");
    auto* e = Hand<ElementData>("e", "Ball");
    e->type = ElementType::Spring;
    e->fsmState = ElementFSMState::MoveToTarget;
    e->state = ElementState::Inactive;
    e->speed = {1.5f, -2, 3};
    e->targetPosition = {4, 5, 6};
    // Enum values reach scripts as plain numbers: Spring is 13, Inactive 2 and MoveToTarget 6.
    EXPECT_EQ(Eval("e:GetType()"), "13");
    EXPECT_EQ(Eval("e:GetState()"), "2");
    EXPECT_EQ(Eval("e:GetFsmState()"), "6");
    // The vector comes back as three separate results, while the nil arguments only fill the
    // parameter places.
    Do("x, y, z = e:GetSpeed(nil, nil, nil) tx, ty, tz = e:GetTargetPosition(nil, nil, nil)");
    EXPECT_EQ(Global("x") + "," + Global("y") + "," + Global("z"), "1.5,-2,3");
    EXPECT_EQ(Global("tx") + "," + Global("ty") + "," + Global("tz"), "4,5,6");
    // A number, so a script compares it with 1 (0 is true in a condition).
    EXPECT_EQ(Eval("type(e:IsDurationSpeed())"), "number");
    EXPECT_EQ(Eval("e:IsDurationSpeed()"), "0");
    // Numbers convert back to enums on writing, so 11 is stored as Open.
    Do("e.isDurationSpeed = true e.gId = 9 e.fsmState = 11");
    EXPECT_EQ(Eval("e:IsDurationSpeed()"), "1");
    EXPECT_EQ(e->gId, 9);
    EXPECT_EQ(e->fsmState, ElementFSMState::Open);
    auto* body = e->gameObject()->AddComponent<engine::Rigidbody>();
    engine::lua::Stack<engine::Rigidbody*>::Push(state_->L(), body);
    lua_setglobal(state_->L(), "body");
    Do("e.rd = body");
    EXPECT_EQ(e->rd.get(), body);
}

TEST_F(MapObjectScriptTest, SafeGridLabelsAndColoursItsCells) {
    auto* grid = engine::GameObject::Create("SafeGrid")->AddComponent<SafeGridController>();
    auto can = std::make_shared<engine::Material>("grid/can");
    auto cannot = std::make_shared<engine::Material>("grid/cannot");
    // Order matters: the first material is for cells whose flag is true, the second for those
    // whose flag is false.
    grid->materials = {static_cast<engine::Material*>(engine::KeepAsset(can)),
                       static_cast<engine::Material*>(engine::KeepAsset(cannot))};
    for (int i = 0; i < SafeGridController::kCells; ++i) {
        auto* cell = engine::GameObject::Create("Cell" + std::to_string(i));
        grid->textArray[i] = cell->AddComponent<engine::TextMesh>();
        grid->renderers[i] = cell->AddComponent<engine::MeshRenderer>();
    }
    // A label shows x and z, with z printed after the letter y, and drops the height: {10, 4, 11}
    // gives (x:10_y11).
    grid->OnInit(SafeGridData({{3, 0, 7}, {-1, 0, 2.5f}, {0, 0, 0}, {10, 4, 11}}, {true, false, true, false}));
    EXPECT_EQ(grid->textArray[0]->text(), "(x:3_y7)");
    EXPECT_EQ(grid->textArray[1]->text(), "(x:-1_y2.5)");
    EXPECT_EQ(grid->textArray[3]->text(), "(x:10_y11)");
    EXPECT_EQ(grid->renderers[0]->sharedMaterial(), can.get());
    EXPECT_EQ(grid->renderers[1]->sharedMaterial(), cannot.get());
    EXPECT_EQ(grid->renderers[2]->sharedMaterial(), can.get());

    // Data for fewer than four cells leave the others as they were.
    grid->OnInit(SafeGridData({{5, 0, 6}}, {false}));
    EXPECT_EQ(grid->textArray[0]->text(), "(x:5_y6)");
    EXPECT_EQ(grid->renderers[0]->sharedMaterial(), cannot.get());
    EXPECT_EQ(grid->textArray[1]->text(), "(x:-1_y2.5)");
    // The stored data is replaced as a whole, so one entry is left although the other cells still
    // show the first call's labels.
    EXPECT_EQ(grid->data.gridIndex.size(), 1u);
}

}  // namespace
