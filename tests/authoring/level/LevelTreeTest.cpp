// The level authoring trees: standard containers and their order, child
// containers, collection, object names, area markers and the selection
// gizmo, for both formats.

#include <gtest/gtest.h>

#include <cmath>

#include "authoring/authoring_module.h"
#include "authoring/level/LevelFixture.h"
#include "authoring/level/RTSBehaviors.h"
#include "authoring/level/RTSLevel.h"
#include "authoring/level/RTSWayPoints.h"
#include "authoring/level/Tovra3Behaviors.h"
#include "authoring/level/Tovra3Level.h"
#include "engine/Gizmos.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"

namespace vaskor::test {
namespace {

namespace rts = authoring::rtslevel;
namespace tv = authoring::tovra;
using engine::Vector3;
using Names = std::vector<std::string>;

class LevelTreeTest : public EngineTest {};

// Recognises the cube by its mesh being the very one that Primitives hands out, not by shape or
// name. An object without a MeshFilter answers false.
bool IsCentreCube(const engine::Transform* t) {
    auto* filter = t->gameObject()->GetComponent<engine::MeshFilter>();
    return filter && filter->sharedMesh() == engine::Primitives::GetMesh(engine::PrimitiveType::Cube);
}

// ---- Containers ----

TEST_F(LevelTreeTest, FirstFormatCheckInitOnAnEmptyObjectBuildsAndOrdersTheContainers) {
    engine::GameObject* go = engine::GameObject::Create("Level");
    // Moved off the origin on purpose: a container left at world zero would have the local
    // position (-10, 0, -10) and fail the checks below.
    go->transform()->SetPosition({10, 0, 10});
    auto* level = go->AddComponent<rts::RTSLevel>();
    level->CheckInit();

    // The parentheses around Names{...} are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would otherwise split the macro's arguments.
    EXPECT_EQ(ChildNames(go->transform()), (Names{"MilestoneList", "DropProcessList", "WayPointList", "CenterObject"}));
    for (const char* name : {"MilestoneList", "DropProcessList", "WayPointList"}) {
        engine::Transform* c = go->transform()->Find(name);
        EXPECT_NE(c->gameObject()->GetComponent<rts::RTSListOp>(), nullptr) << name;
        EXPECT_EQ(c->localPosition(), Vector3()) << name;
    }
    EXPECT_EQ(level->WayPointList.get(), go->transform()->Find("WayPointList"));
    // ASSERT, because the following lines dereference CenterObject.
    ASSERT_TRUE(level->CenterObject);
    EXPECT_TRUE(IsCentreCube(level->CenterObject.get()));
    EXPECT_EQ(level->CenterObject->localPosition(), Vector3());
    EXPECT_EQ(rts::RTSLevel::Inst(), level);

    // Again: nothing new.
    level->CheckInit();
    // Three containers and the centre. A CheckInit that created without looking first would leave
    // eight children here.
    EXPECT_EQ(go->transform()->childCount(), 4);
}

TEST_F(LevelTreeTest, FirstFormatCheckInitKeepsWhatIsThereAndPutsTheCentreLast) {
    engine::Transform* root = engine::GameObject::Create("Level")->transform();
    // The starting order is wrong on purpose: the centre comes first and a foreign object stands
    // before the only container, so CheckInit has to create, adopt and reorder in one call.
    engine::Transform* centre = AddChild(root, "CenterObject");
    engine::Transform* extra = AddChild(root, "Notes");
    engine::Transform* points = AddChild(root, "WayPointList");
    AddChild(points, "p1");
    auto* level = root->gameObject()->AddComponent<rts::RTSLevel>();
    level->CheckInit();

    // The standard containers take the first places in their fixed order, a child that CheckInit
    // does not know follows them, and the centre closes the list.
    EXPECT_EQ(ChildNames(root), (Names{"MilestoneList", "DropProcessList", "WayPointList", "Notes", "CenterObject"}));
    EXPECT_EQ(level->WayPointList.get(), points);
    // The child p1 is still there, so the existing container was adopted, not replaced by a new
    // one of the same name.
    EXPECT_EQ(points->childCount(), 1);
    EXPECT_EQ(level->CenterObject.get(), centre);
    EXPECT_EQ(extra->GetSiblingIndex(), 3);
}

TEST_F(LevelTreeTest, ThirdFormatCheckInitKeepsTheTimerListAndLeavesTheCentre) {
    engine::Transform* root = engine::GameObject::Create("Level")->transform();
    engine::Transform* timers = AddChild(root, "TimerList");
    // The timer gives the list some content, so the later child count can tell a kept TimerList
    // from a rebuilt one.
    AddChildWith<tv::Tovra3Timer>(timers, "t1");
    auto* level = root->gameObject()->AddComponent<tv::Tovra3Level>();
    level->CheckInit();

    // TimerList began as the only child and ends at index 4, with the missing containers created
    // around it.
    EXPECT_EQ(ChildNames(root), (Names{"MilestoneList", "DropProcessList", "WayPointList", "LevelProcessList",
                                       "TimerList", "IsoLatedAreaList", "CenterObject"}));
    EXPECT_EQ(level->TimerList.get(), timers);
    EXPECT_EQ(timers->childCount(), 1);
    // TimerList is not in this loop because the test made it itself as a plain object; only
    // containers created by CheckInit are checked for their Tovra3ListOp.
    for (const char* name : {"MilestoneList", "DropProcessList", "WayPointList", "LevelProcessList", "IsoLatedAreaList"})
        EXPECT_NE(root->Find(name)->gameObject()->GetComponent<tv::Tovra3ListOp>(), nullptr) << name;
    EXPECT_TRUE(IsCentreCube(level->CenterObject.get()));
    // Checked before Level2 exists, so the expectation does not depend on which of two levels Inst
    // would answer.
    EXPECT_EQ(tv::Tovra3Level::Inst(), level);

    // A centre placed first stays the same object; only the containers move.
    engine::Transform* root2 = engine::GameObject::Create("Level2")->transform();
    engine::Transform* centre = AddChild(root2, "CenterObject");
    auto* level2 = root2->gameObject()->AddComponent<tv::Tovra3Level>();
    level2->CheckInit();
    EXPECT_EQ(level2->CenterObject.get(), centre);
    EXPECT_EQ(root2->childCount(), 7);
    // Six containers fill the indexes 0 to 5, which pushes the centre from index 0 to 6, the last
    // of the seven children.
    EXPECT_EQ(root2->GetChild(5)->gameObject()->name(), "IsoLatedAreaList");
}

TEST_F(LevelTreeTest, InitCreateMakesEachRecordsChildContainers) {
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    auto* ms = AddChildWith<rts::RTSMilestone>(root, "ms");
    ms->InitCreate();
    EXPECT_EQ(ChildNames(ms->transform()),
              (Names{"SkillAddList", "SkillRemoveList", "BossList", "IntialEventList", "ObjectiveList", "TriggerList"}));
    // Index 3 is IntialEventList. The containers inside a record carry the list component too, not
    // just those directly under the level.
    EXPECT_NE(ms->transform()->GetChild(3)->gameObject()->GetComponent<rts::RTSListOp>(), nullptr);
    ms->InitCreate();  // a second call adds nothing
    EXPECT_EQ(ms->transform()->childCount(), 6);

    auto* drop = AddChildWith<rts::RTSDropProcess>(root, "drop");
    drop->InitCreate();
    EXPECT_EQ(ChildNames(drop->transform()), (Names{"ScoreNodeList"}));

    auto* ms3 = AddChildWith<tv::Tovra3Milestone>(root, "ms3");
    // The third format's milestone has four containers: it lacks the two skill lists of the first
    // format, so BossList moves up to index 0.
    ms3->InitCreate();
    EXPECT_EQ(ChildNames(ms3->transform()), (Names{"BossList", "IntialEventList", "ObjectiveList", "TriggerList"}));
    EXPECT_NE(ms3->transform()->GetChild(0)->gameObject()->GetComponent<tv::Tovra3ListOp>(), nullptr);
    auto* drop3 = AddChildWith<tv::Tovra3DropProcess>(root, "drop3");
    drop3->InitCreate();
    EXPECT_EQ(ChildNames(drop3->transform()), (Names{"ScoreNodeList"}));
    auto* proc = AddChildWith<tv::Tovra3LevelProcess>(root, "proc");
    proc->InitCreate();
    EXPECT_EQ(ChildNames(proc->transform()), (Names{"LevelScoreNodeList"}));
}

// ---- Collection ----

TEST_F(LevelTreeTest, CollectingKeepsChildOrderSkipsStrangersAndNumbersStartPoints) {
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    auto* ms = AddChildWith<rts::RTSMilestone>(root, "ms");
    ms->InitCreate();
    engine::Transform* objectives = ms->transform()->Find("ObjectiveList");
    // The ids run 2, then 1, so that sorting by id would show up: the collected list must follow
    // the order of the children.
    AddChildWith<rts::RTSObjective>(objectives, "a")->data.objectiveId = 2;
    // Two kinds of stranger are placed between the objectives: an object with a different record
    // component, and below it one with no record component at all. Both must be skipped without
    // leaving a gap.
    AddChildWith<rts::RTSMilestoneEvent>(objectives, "wrong kind");
    AddChild(objectives, "plain");
    AddChildWith<rts::RTSObjective>(objectives, "b")->data.objectiveId = 1;
    // The first number of each entry is its Index, here 7, 7 and 0. fillData overwrites them with
    // 1, 2 and 3 by position, which removes the duplicate, and keeps the rest: the third entry
    // still has StartPt 5.
    ms->data.startPtList = {{7, 1, 2}, {7, 3, 4}, {0, 5, 6}};
    // InitCreate made a SkillAddList without children, so this entry has no object behind it and
    // must be gone after fillData.
    ms->data.skillAddList = {{99}};  // replaced by what the tree holds

    ms->fillData();
    ASSERT_EQ(ms->data.objectiveList.size(), 2u);
    EXPECT_EQ(ms->data.objectiveList[0].objectiveId, 2);
    EXPECT_EQ(ms->data.objectiveList[1].objectiveId, 1);
    EXPECT_TRUE(ms->data.skillAddList.empty());
    std::vector<int32_t> indexes;
    for (const auto& g : ms->data.startPtList) indexes.push_back(g.Index);
    EXPECT_EQ(indexes, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ms->data.startPtList[2].StartPt, 5);

    // A trigger without its containers collects empty lists.
    auto* trig = AddChildWith<rts::RTSTrigger>(root, "t");
    // InitCreate is not called on this trigger, so there is no ActionList child to read. The entry
    // is put in so that an untouched list would be noticed.
    trig->data.actionList = {rts::RTSActionData{}};
    trig->fillData();
    EXPECT_TRUE(trig->data.actionList.empty());
    // A null parent is accepted and gives an empty list. The extra parentheses keep the comma
    // between the template arguments from splitting the macro's argument.
    EXPECT_TRUE((rts::FillListData<rts::RTSAction, rts::RTSActionData>(nullptr, "ActionList").empty()));
}

// ---- Names ----

TEST_F(LevelTreeTest, RecordsNameTheirObjects) {
    rts::RTSMilestoneData ms;
    ms.milestoneId = 1;
    ms.name = "opening";
    ms.initStatus = rts::RTSSMilestoneState::Active;
    tv::Tovra3MilestoneData ms3;
    ms3.milestoneId = 2;
    ms3.name = "later";
    ms3.initStatus = rts::RTSSMilestoneState::Finish;
    rts::RTSObjectiveData must{5, "kill"};
    rts::RTSObjectiveData optional{4, "hold"};
    // Only the optional objective gets a tail: "4-hold-非必要", against plain "5-kill" for the one
    // left at its default.
    optional.unMustTarget = true;
    rts::WaveInfoData wave;
    wave.waveId = 11;
    wave.readyTime = 4.5f;
    rts::WaveInfoData wholeSeconds;
    wholeSeconds.waveId = 12;
    wholeSeconds.readyTime = 3;

    // Actions and conditions use their display name when there is one. Otherwise the part of the
    // internal name after the last underscore is used: "act_spawn_wave" gives "wave", and "spawn",
    // having no underscore, stays whole. Milestones show a state tail for Active but none for
    // Finish, and wave times drop needless decimals, so 3 gives "3s".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {rts::MilestoneName(ms), "1-opening-进行中"},
        {rts::MilestoneName(ms3), "2-later"},
        {rts::ObjectiveName(must), "5-kill"},
        {rts::ObjectiveName(optional), "4-hold-非必要"},
        {rts::EventName({3, "intro"}), "3-intro"},
        {rts::TriggerName({7, "ambush"}), "7-ambush"},
        {rts::ActionName({"Spawn", "act_spawn_wave"}), "Spawn"},
        {rts::ActionName({"", "act_spawn_wave"}), "wave"},
        {rts::ActionName({"", "spawn"}), "spawn"},
        {rts::ActionName({"", ""}), ""},
        {rts::ConditionName({"HP low", "cond_hp_below"}), "HP low"},
        {rts::ConditionName({"", "cond_hp_below"}), "below"},
        {rts::ConditionName({"", "always"}), "always"},
        {rts::WaveName(wave), "11-4.5s"},
        {rts::WaveName(wholeSeconds), "12-3s"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);

    // The components answer the same.
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    auto* act = AddChildWith<tv::Tovra3Action>(root, "a");
    act->data.actionName = "act_spawn_wave";
    EXPECT_EQ(act->ObjectName(), "wave");
    auto* m3 = AddChildWith<tv::Tovra3Milestone>(root, "m");
    m3->data = ms3;
    // The same record named "2-later" while finished; switching the state to Active is what adds
    // the tail.
    m3->data.initStatus = rts::RTSSMilestoneState::Active;
    EXPECT_EQ(m3->ObjectName(), "2-later-进行中");
}

TEST_F(LevelTreeTest, WayPointsNameTheirSceneObjects) {
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    auto* guard = AddChildWith<rts::RTSWPGuardPoint>(root, "g");
    guard->data().name = "N";
    guard->data().tmplId = 12;
    // Melee is shown with the second guard label, at index 1, which reads 近战(2).
    guard->data().guardType = rts::GuardType::Melee;
    guard->data().initStatus = rts::WPStatus::Open;
    guard->SetObjectName();
    EXPECT_EQ(guard->gameObject()->name(),
              "N-12-" + std::string(rts::RTSWPGuardPoint::GuardTypeNames[1]) + "-激活");
    guard->data().initStatus = rts::WPStatus::Destory;
    // The object name is composed when SetObjectName runs, so a change to the data is followed by
    // another call. With the Destory status the 激活 tail disappears and the guard label stays.
    guard->SetObjectName();
    EXPECT_EQ(guard->gameObject()->name(), "N-12-近战(2)");

    // A plain way point has no guard label, so its name is just the name, the template id and the
    // state tail.
    auto* point = AddChildWith<rts::RTSWPBase>(root, "p");
    point->data().name = "road";
    point->data().tmplId = 3;
    point->SetObjectName();
    EXPECT_EQ(point->gameObject()->name(), "road-3-激活");  // starts open by default
    auto* barrack = AddChildWith<tv::Tovra3WPBarrack>(root, "b");
    barrack->data().name = "camp";
    barrack->data().tmplId = 8;
    barrack->data().initStatus = rts::WPStatus::Close;
    barrack->SetObjectName();
    EXPECT_EQ(barrack->gameObject()->name(), "camp-8");
}

// ---- Area markers ----

TEST_F(LevelTreeTest, AreaMarkerFollowsTheRadiusThroughTheParentsScale) {
    engine::Transform* parent = engine::GameObject::Create("parent")->transform();
    // Only x is scaled, which shows how the marker is computed. Its local size is the diameter
    // divided by the parent's x scale, 2 * 3 / 2 = 3, and the same figure goes to z although the
    // parent's z scale is 1. The marker's own y of 0.2 is kept.
    parent->SetLocalScale({2, 1, 1});
    auto* wp = AddChildWith<rts::RTSWPBase>(parent, "wp");
    engine::Transform* area = AddChild(wp->transform(), "Area");
    area->SetLocalScale({1, 0.2f, 1});
    wp->data().radius = 3;
    wp->Init();
    EXPECT_EQ(wp->areaT.get(), area);
    EXPECT_EQ(area->localScale(), (Vector3{3, 0.2f, 3}));

    wp->data().radius = 5;
    // CheckUpdate reads the radius again and resizes the marker that Init found: 2 * 5 / 2 = 5.
    wp->CheckUpdate();
    EXPECT_EQ(area->localScale(), (Vector3{5, 0.2f, 5}));

    // Without a marker nothing happens.
    auto* bare = AddChildWith<rts::RTSWPBase>(parent, "bare");
    bare->Init();
    EXPECT_FALSE(bare->areaT);
}

TEST_F(LevelTreeTest, BarrackAndGuardPointKeepTheirOwnMarkers) {
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    auto* barrack = AddChildWith<rts::RTSWPBarrack>(root, "b");
    // A decoy directly under the barrack, where a plain way point keeps its marker. The barrack
    // has to pick the Area below "direction" instead.
    AddChild(barrack->transform(), "Area");  // not the barrack's
    engine::Transform* area = AddChild(AddChild(barrack->transform(), "direction"), "Area");
    barrack->data().radius = 2;
    barrack->Init();
    EXPECT_EQ(barrack->areaT.get(), area);
    EXPECT_EQ(area->localScale(), (Vector3{4, 1, 4}));

    auto* barrack3 = AddChildWith<tv::Tovra3WPBarrack>(root, "b3");
    engine::Transform* area3 = AddChild(AddChild(barrack3->transform(), "direction"), "Area");
    barrack3->Init();
    EXPECT_EQ(area3->localScale(), (Vector3{6, 1, 6}));  // radius 3 by default

    auto* guard = AddChildWith<rts::RTSWPGuardPoint>(root, "g");
    engine::Transform* ring = AddChild(guard->transform(), "Area");
    engine::Transform* range = AddChild(guard->transform(), "GuardArea");
    // A guard point drives two markers from two fields: Area from the radius, 2 * 0.5 = 1, and
    // GuardArea from guardRange, 2 * 4 = 8.
    guard->data().guardRange = 4;
    guard->Init();
    EXPECT_EQ(ring->localScale(), (Vector3{1, 1, 1}));  // radius 0.5
    EXPECT_EQ(range->localScale(), (Vector3{8, 1, 8}));
}

TEST_F(LevelTreeTest, MarkerUnderAZeroXScaleIsLeftAlone) {
    engine::Transform* parent = engine::GameObject::Create("flat")->transform();
    // The marker's size is divided by this x scale, so zero would give an infinite local scale.
    // The marker keeps the size it had instead.
    parent->SetLocalScale({0, 1, 1});
    auto* wp = AddChildWith<rts::RTSWPBase>(parent, "wp");
    engine::Transform* area = AddChild(wp->transform(), "Area");
    area->SetLocalScale({1, 1, 1});
    wp->Init();
    EXPECT_EQ(area->localScale(), (Vector3{1, 1, 1}));
    // An infinite local scale times the parent's zero would be NaN; the untouched scale of 1 gives
    // a finite 0.
    EXPECT_TRUE(std::isfinite(area->lossyScale().x));
}

// ---- Selection gizmo ----

TEST_F(LevelTreeTest, SelectedWayPointDrawsAGreenUnitWireCube) {
    // The list of drawn shapes is static and shared by all callers, so it is emptied first; shapes
    // left by an earlier test would upset the count and the access to entry 0.
    engine::Gizmos::Clear();
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    root->SetPosition({1, 2, 3});
    auto* wp = AddChildWith<rts::RTSWPGuardPoint>(root, "g");
    wp->transform()->SetLocalPosition({0, 0, 5});

    // Selecting the root draws nothing although its child is a way point: only the selected
    // object's own components draw.
    EXPECT_EQ(engine::Gizmos::DrawSelected(root->gameObject()), 0);
    EXPECT_EQ(engine::Gizmos::DrawSelected(wp->gameObject()), 1);
    ASSERT_EQ(engine::Gizmos::Drawn().size(), 1u);
    const engine::GizmoShape& cube = engine::Gizmos::Drawn()[0];
    EXPECT_EQ(cube.kind, engine::GizmoShape::Kind::WireCube);
    // The centre is in world space: the root's (1, 2, 3) plus the local (0, 0, 5) gives (1, 2, 8).
    EXPECT_EQ(cube.center, (Vector3{1, 2, 8}));
    EXPECT_EQ(cube.size, Vector3::one());
    EXPECT_EQ(cube.color, (engine::Color{0, 1, 0, 1}));

    engine::Object::DestroyImmediate(wp->gameObject());
    // An empty selection is accepted and draws nothing. Null is passed here, not wp, whose object
    // has just been destroyed.
    EXPECT_EQ(engine::Gizmos::DrawSelected(nullptr), 0);
    engine::Gizmos::Clear();
    EXPECT_TRUE(engine::Gizmos::Drawn().empty());
}

// ---- Creatable by class name ----

TEST_F(LevelTreeTest, BothTreesComponentsAreCreatableByTheirFormatsNames) {
    // Comes before the first AddComponent by name, which has only a string to go by.
    authoring::RegisterAuthoringComponents();
    engine::GameObject* go = engine::GameObject::Create("named");
    // The dynamic_cast lets one null check cover both failures: no component created, or one of
    // the wrong class.
    auto* first = dynamic_cast<rts::RTSLevel*>(go->AddComponent("RTSLevel.RTSLevel"));
    ASSERT_NE(first, nullptr);
    // CheckInit has not been called here, so adding the component is enough for Inst to answer it.
    EXPECT_EQ(rts::RTSLevel::Inst(), first);  // set when it wakes
    EXPECT_NE(dynamic_cast<tv::Tovra3Level*>(go->AddComponent("Vaskor.Tovra.Tovra3Level")), nullptr);
    EXPECT_NE(dynamic_cast<rts::RTSWPGuardPoint*>(go->AddComponent("RTSLevel.RTSWPGuardPoint")), nullptr);
    EXPECT_NE(dynamic_cast<tv::Tovra3WPBarrack*>(go->AddComponent("Vaskor.Tovra.Tovra3WPBarrack")), nullptr);

    engine::Object::DestroyImmediate(go);
    // Destroying the object has to reset Inst; otherwise later code would be handed a pointer to a
    // dead level.
    EXPECT_EQ(rts::RTSLevel::Inst(), nullptr);
}

}  // namespace
}  // namespace vaskor::test
