// Level documents of both formats: a small authoring tree is collected,
// written and read back through the way-point converters; the written text
// is parsed by the JSON library and checked key by key.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "authoring/level/RTSBehaviors.h"
#include "authoring/level/RTSLevel.h"
#include "authoring/level/RTSWayPoints.h"
#include "authoring/level/Tovra3Behaviors.h"
#include "authoring/level/Tovra3Level.h"
#include "authoring/level/LevelFixture.h"

namespace vaskor::test {
namespace {

namespace rts = authoring::rtslevel;
namespace tv = authoring::tovra;
using ojson = nlohmann::ordered_json;

// ordered_json iterates in insertion order, so comparing this list checks the order of the written
// keys as well as their names. `j` has to be an object: key() throws on an array's iterator.
std::vector<std::string> Keys(const ojson& j) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

// Used for ids in both formats, so a field, reader or writer narrowed to 32 bits would change the
// value and break the round trip.
constexpr int64_t kBigId = 9000000000123;  // beyond 32 bits

// The parts of a milestone both formats share: one event, one objective, one
// boss, and a trigger with one condition and one action.
template <class Milestone, class Event, class Objective, class Unit, class Trigger, class Action>
void FillMilestone(Milestone* m) {
    // InitCreate comes before the Find calls below. They look up list nodes by name, and this
    // function adds none of those nodes itself.
    m->InitCreate();
    engine::Transform* mt = m->transform();
    // The spelling of this node name is part of the lookup, and the written key is spelled the
    // same way, `intialEventList`. Changing one place alone breaks the tree or the document.
    auto* ev = AddChildWith<Event>(mt->Find("IntialEventList"), "event");
    ev->data.eventId = 3;
    ev->data.name = "intro";
    ev->data.eventLogic = "PlayStory";
    *ev->data.eventLogicParams = {{"storyId", 77}, {"skip", false}};
    auto* obj = AddChildWith<Objective>(mt->Find("ObjectiveList"), "objective");
    obj->data.objectiveId = 4;
    obj->data.name = "hold";
    obj->data.unMustTarget = true;
    // A 64-bit id deep inside the milestone. No key check looks at it; the comparison of the
    // read-back level with the collected one covers it.
    obj->data.succRewardId = kBigId;
    *obj->data.objectiveLogicParams = {{"seconds", 30.5}};
    // The boss list ends up with two children, this one and the bare "note". The first-format test
    // expects a collected size of 1, which is how the skipping is checked.
    auto* boss = AddChildWith<Unit>(mt->Find("BossList"), "boss");
    boss->data.unitId = 501;
    boss->data.distance = 2.5f;
    // A child without the expected component is skipped.
    AddChild(mt->Find("BossList"), "note");

    // InitCreate is not called on the trigger, so its ConditionList and ActionList nodes are added
    // by hand below, under the names the collection looks for.
    auto* trig = AddChildWith<Trigger>(mt->Find("TriggerList"), "trigger");
    trig->data.triggerId = 7;
    trig->data.name = "ambush";
    trig->data.triggerEvent.eventName = "EnterArea";
    *trig->data.triggerEvent.eventParams = {{"area", 3}};
    // Both formats take this same condition class, while the action class is a template parameter
    // because it differs between them.
    auto* cond = AddChildWith<rts::RTSCondition>(AddChild(trig->transform(), "ConditionList"), "cond");
    cond->data.condName = "cond_hp_below";
    *cond->data.condParams = {{"hp", 0.25}};
    auto* act = AddChildWith<Action>(AddChild(trig->transform(), "ActionList"), "act");
    // The parameters below become an object because each pair starts with a text. The inner {1, 2}
    // starts with a number, so it stays an array, and the document check expects exactly that.
    act->data.actionName = "act_spawn_wave";
    *act->data.actionParams = {{"waves", {1, 2}}, {"tag", "left"}};
}

// Works on the barrack component of either format, since both expose these members through data().
// A member that one format alone has, such as wavePosType, is set by the test itself.
template <class Barrack>
void FillBarrack(Barrack* b) {
    b->data().name = "north";
    b->data().tmplId = kBigId;
    b->data().type = 2;
    b->data().worldX = 1.5f;
    b->data().wave = 2;
    b->data().loopCount = 3;
    b->data().hasWarning = true;
    // The writer splits this vector into one key per axis, so the test looks for concentrateZ and
    // for no concentrate key. -1.25 is exact in binary and can be compared without a tolerance.
    b->data().concentrate = {4, 0, -1.25f};
    // Two waves with different fields set: the first carries a centre point, the second a ready
    // time. Swapped or merged entries would therefore show up in the comparison.
    b->data().waveList.resize(2);
    b->data().waveList[0].index = 1;
    b->data().waveList[0].waveId = 11;
    b->data().waveList[0].centerPoint = {1, 2, 3};
    b->data().waveList[1].index = 2;
    b->data().waveList[1].waveId = 12;
    b->data().waveList[1].readyTime = 4.5f;
}

// Not a template, because both formats use the same guard point class. The kind is not set here:
// the data's constructor already gives type 5.
void FillGuard(rts::RTSWPGuardPoint* g) {
    g->data().name = "gate";
    g->data().tmplId = 12;
    // Written as the number 3, which the first-format test looks for in the second road entry.
    g->data().guardType = rts::GuardType::Ranged;
    g->data().camp = rts::RTSElementCamp::Monster;
    g->data().guardRange = 6;
    g->data().initStatus = rts::WPStatus::Close;
}

// Adds nothing to the engine fixture; it names the suite and is the base of the parameterised
// BadRoadList below.
class LevelDocumentTest : public EngineTest {};

// Runs the whole path: build a tree, Collect it into plain data, write that as text, inspect the
// text with an independent parser, then read it back and compare. The collected data, not the
// tree, is the reference for the comparison.
TEST_F(LevelDocumentTest, FirstFormatTreeIsCollectedWrittenAndReadBackEqual) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<rts::RTSLevel>();
    // Has to run first: the list nodes and CenterObject used below are members of the level that
    // the test never creates itself.
    level->CheckInit();
    level->data.levelOverType = rts::LevelOverType::OverUI;
    level->data.tmplId = kBigId;
    level->data.name = "first";
    level->data.cameraPos = {1, 2, 3};
    // The z angle stays 0 because the document has keys for the x and y rotation but none for z.
    // Another value would be lost and the read-back comparison would fail.
    level->data.cameraRot = {30, 45, 0};
    level->data.cameraLastPos = {9, 9, 9};  // not written
    level->data.morTarPos = {-1, 0, 0.5f};
    // The scene centre is taken from this object's position, not from a field of level->data. It
    // appears in the document as sceneCenterX 4 and sceneCenterZ -2.
    level->CenterObject->SetPosition({4, 0, -2});

    auto* ms = AddChildWith<rts::RTSMilestone>(level->MilestoneList.get(), "ms");
    ms->data.milestoneId = 1;
    ms->data.name = "opening";
    ms->data.initStatus = rts::RTSSMilestoneState::Active;
    // Just the size is set. The three written entries are still expected to carry Index 1, 2 and
    // 3, counted from 1.
    ms->data.startPtList.resize(3);
    FillMilestone<rts::RTSMilestone, rts::RTSMilestoneEvent, rts::RTSObjective, rts::RTSUnitInfo, rts::RTSTrigger,
                  rts::RTSAction>(ms);
    // Skills are added here and not in FillMilestone, which holds what both formats share.
    AddChildWith<rts::RTSSkillInfo>(ms->transform()->Find("SkillAddList"), "skill")->data.skillID = 9001;

    auto* drop = AddChildWith<rts::RTSDropProcess>(level->DropProcessList.get(), "drop");
    drop->InitCreate();
    drop->data.dropId = 2;
    drop->data.dropMode = rts::DropMode::RandomDrop;
    auto* node = AddChildWith<rts::RTSDropScoreNode>(drop->transform()->Find("ScoreNodeList"), "node");
    node->data.score = 40;
    node->data.dropListId = kBigId;

    // The order of the children matters: the barrack is checked as roadList entry 0 and the guard
    // point as entry 1.
    FillBarrack(AddChildWith<rts::RTSWPBarrack>(level->WayPointList.get(), "barrack"));
    FillGuard(AddChildWith<rts::RTSWPGuardPoint>(level->WayPointList.get(), "guard"));

    const rts::RTSLevelData collected = level->Collect();
    // The size checks that guard an index are ASSERTs, so a missing entry ends the test instead of
    // reading past the end of a vector.
    ASSERT_EQ(collected.milestoneList.size(), 1u);
    const auto& m = collected.milestoneList[0];
    EXPECT_EQ(m.bossList.size(), 1u);
    ASSERT_EQ(m.triggerList.size(), 1u);
    EXPECT_EQ(m.triggerList[0].condList.size(), 1u);
    EXPECT_EQ(m.triggerList[0].actionList.size(), 1u);
    EXPECT_EQ(m.skillAddList.size(), 1u);
    EXPECT_EQ(collected.dropProcessList.at(0).nodeList.size(), 1u);
    ASSERT_EQ(collected.roadList.size(), 2u);

    const std::string text = rts::WriteLevel(collected);
    const ojson doc = ojson::parse(text);
    // Compares the full key list in order, so an added, dropped or moved key fails here. It also
    // proves that cameraLastPos leaves no key behind.
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{
                             "levelOverType", "lastCameraType", "enableCountdown", "tmplId", "name", "configId",
                             "distance", "initX", "initY", "initZ", "initRotX", "initRotY", "morTarPosX", "morTarPosY",
                             "morTarPosZ", "roadList", "milestoneList", "dropProcessList", "sceneCenterX",
                             "sceneCenterY", "sceneCenterZ"}));
    EXPECT_EQ(doc["levelOverType"], 1);
    // The id is small enough for a double to hold exactly, so the value check alone would also
    // pass for a number written as 9000000000123.0. This check rules that out.
    EXPECT_TRUE(doc["tmplId"].is_number_integer());
    EXPECT_EQ(doc["tmplId"].get<int64_t>(), kBigId);
    // Camera position and rotation are flattened: initY is cameraPos.y and initRotY is
    // cameraRot.y.
    EXPECT_EQ(doc["initY"], 2.0);
    EXPECT_EQ(doc["initRotY"], 45.0);
    EXPECT_EQ(doc["sceneCenterX"], 4.0);
    EXPECT_EQ(doc["sceneCenterZ"], -2.0);
    const ojson& barrack = doc["roadList"][0];
    EXPECT_EQ(barrack["type"], 2);
    EXPECT_EQ(barrack["concentrateZ"], -1.25);
    EXPECT_FALSE(barrack.contains("concentrate"));
    // The member is centerPoint but the keys begin with centre: centreY carries its y, here 2.
    EXPECT_EQ(barrack["waveList"][0]["centreY"], 2.0);
    EXPECT_FALSE(barrack["waveList"][0].contains("centerPoint"));
    EXPECT_EQ(doc["roadList"][1]["guardType"], 3);
    const ojson& trig = doc["milestoneList"][0]["triggerList"][0];
    EXPECT_EQ(trig["triggerEvent"]["eventParams"]["area"], 3);
    EXPECT_EQ(trig["actionList"][0]["actionParams"]["waves"], ojson({1, 2}));
    EXPECT_EQ(doc["milestoneList"][0]["intialEventList"][0]["eventLogicParams"]["storyId"], 77);
    std::vector<int> indexes;
    for (const auto& g : doc["milestoneList"][0]["startPtList"]) indexes.push_back(g["Index"]);
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3}));

    rts::RTSLevelData back;
    std::string error;
    ASSERT_TRUE(rts::ReadLevel(text, back, &error)) << error;
    // A field without a key keeps the default of the fresh `back` object, not the {9, 9, 9} set on
    // the tree.
    EXPECT_EQ(back.cameraLastPos, engine::Vector3());
    EXPECT_EQ(back.cameraRot, (engine::Vector3{30, 45, 0}));
    // roadList holds its entries through a base class pointer. The casts check that the reader
    // built the derived class chosen by "type", without which the barrack's and guard's own fields
    // would have no place.
    ASSERT_NE(dynamic_cast<const rts::RTSWPBarrackData*>(back.roadList.at(0).get()), nullptr);
    ASSERT_NE(dynamic_cast<const rts::RTSWPGuardPointData*>(back.roadList.at(1).get()), nullptr);
    rts::RTSLevelData expected = collected;
    // The one field known not to survive is reset in the copy, so the comparison below can demand
    // equality for all the rest.
    expected.cameraLastPos = {};
    EXPECT_TRUE(back == expected);
    // Writing the read-back level again must give the identical text, which also catches a
    // difference that the equality operator might not look at.
    EXPECT_EQ(rts::WriteLevel(back), text);
}

// The same path as the first-format test, for the format that adds level processes, timers,
// isolated areas and weapon and passive skill slots.
TEST_F(LevelDocumentTest, ThirdFormatTreeIsCollectedWrittenAndReadBackEqual) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<tv::Tovra3Level>();
    level->CheckInit();
    level->data.tmplId = 31;
    level->data.maxWeaponSkillSlot = 4;
    level->data.maxPassiveSkillSlot = 2;
    level->data.cameraLastRot = {1, 1, 1};  // not written

    auto* ms = AddChildWith<tv::Tovra3Milestone>(level->MilestoneList.get(), "ms");
    // Here the large id sits on the milestone, so this key is checked for 64 bits in the third
    // format.
    ms->data.milestoneId = kBigId;
    ms->data.switchFrame = 12;
    FillMilestone<tv::Tovra3Milestone, tv::Tovra3MilestoneEvent, tv::Tovra3Objective, tv::Tovra3UnitInfo,
                  tv::Tovra3Trigger, tv::Tovra3Action>(ms);

    auto* drop = AddChildWith<tv::Tovra3DropProcess>(level->DropProcessList.get(), "drop");
    drop->InitCreate();
    AddChildWith<tv::Tovra3DropScoreNode>(drop->transform()->Find("ScoreNodeList"), "node")->data.score = 5;
    auto* proc = AddChildWith<tv::Tovra3LevelProcess>(level->LevelProcessList.get(), "proc");
    proc->InitCreate();
    proc->data.Id = 6;
    *proc->data.scoreParams = {{"rate", 2}};
    auto* score = AddChildWith<tv::Tovra3LevelScoreNode>(proc->transform()->Find("LevelScoreNodeList"), "score");
    score->data.score = 100;
    score->data.monsterChallengeLevel = 3;
    auto* timer = AddChildWith<tv::Tovra3Timer>(level->TimerList.get(), "timer");
    timer->data.typ = tv::TimerType::Dec;
    timer->data.time = 90;
    auto* area = AddChildWith<tv::Tovra3IsoLatedArea>(level->IsoLatedAreaList.get(), "area");
    area->data.shape = tv::IsoLatedShape::Rect;
    area->data.width = 8;
    area->data.areaType = tv::IsoLatedAreaType::MonsterWall;
    // Parameters are set by name with their own type, the text first and then the count. The
    // document check expects "count" before "monster", and ordered_json takes key order into
    // account when comparing.
    area->data.SetTypeParam<std::string>("monster", "wolf");
    area->data.SetTypeParam<int32_t>("count", 4);

    auto* barrack = AddChildWith<tv::Tovra3WPBarrack>(level->WayPointList.get(), "barrack");
    FillBarrack(barrack);
    // Exists in this format's barrack alone, so FillBarrack leaves it out. It is written as 1.
    barrack->data().wavePosType = tv::Tovra3WPBarrackData::WavePosType::Barrack;
    FillGuard(AddChildWith<rts::RTSWPGuardPoint>(level->WayPointList.get(), "guard"));

    const tv::Tovra3LevelData collected = level->Collect();
    ASSERT_EQ(collected.levelProcessList.size(), 1u);
    EXPECT_EQ(collected.levelProcessList[0].nodeList.size(), 1u);
    EXPECT_EQ(collected.timerList.size(), 1u);
    EXPECT_EQ(collected.isoLatedAreaList.size(), 1u);
    EXPECT_EQ(collected.milestoneList.at(0).triggerList.at(0).condList.size(), 1u);

    const std::string text = tv::WriteLevel(collected);
    const ojson doc = ojson::parse(text);
    // Differs from the first format's list: no morTarPos keys, two skill slot keys instead, and
    // three more lists after dropProcessList.
    EXPECT_EQ(Keys(doc),
              (std::vector<std::string>{"levelOverType", "lastCameraType", "enableCountdown", "tmplId", "name",
                                        "configId", "distance", "initX", "initY", "initZ", "initRotX", "initRotY",
                                        "maxWeaponSkillSlot", "maxPassiveSkillSlot", "roadList", "milestoneList",
                                        "dropProcessList", "levelProcessList", "timerList", "isoLatedAreaList",
                                        "sceneCenterX", "sceneCenterY", "sceneCenterZ"}));
    EXPECT_EQ(doc["roadList"][0]["wavePosType"], 1);
    EXPECT_EQ(doc["milestoneList"][0]["milestoneId"].get<int64_t>(), kBigId);
    EXPECT_FALSE(doc["milestoneList"][0].contains("startPtList"));
    EXPECT_FALSE(doc["milestoneList"][0].contains("supplyId"));
    EXPECT_EQ(doc["timerList"][0]["typ"], 1);
    EXPECT_EQ(doc["isoLatedAreaList"][0]["areaTypeParams"], ojson({{"count", 4}, {"monster", "wolf"}}));

    tv::Tovra3LevelData back;
    std::string error;
    ASSERT_TRUE(tv::ReadLevel(text, back, &error)) << error;
    // The cast is to this format's own barrack class. wavePosType could not be read back if the
    // reader had built the first format's barrack.
    const auto* b = dynamic_cast<const tv::Tovra3WPBarrackData*>(back.roadList.at(0).get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->wavePosType, tv::Tovra3WPBarrackData::WavePosType::Barrack);
    EXPECT_EQ(b->waveList.size(), 2u);
    tv::Tovra3LevelData expected = collected;
    expected.cameraLastRot = {};
    EXPECT_TRUE(back == expected);
}

// Pins the values a document gets when nothing was set. Changing a member's default initialiser
// changes the written files and fails here.
TEST_F(LevelDocumentTest, DefaultsAreWrittenAsTheFormatsGiveThem) {
    const ojson first = ojson::parse(rts::WriteLevel(rts::RTSLevelData{}));
    EXPECT_EQ(first["levelOverType"], 0);
    EXPECT_EQ(first["enableCountdown"], true);
    EXPECT_EQ(first["tmplId"], -1);
    EXPECT_EQ(first["distance"], 15.0);
    // An empty list is written as [], neither left out nor null.
    EXPECT_EQ(first["roadList"], ojson::array());

    ojson point;
    rts::RTSWPData().WriteJson(point);
    EXPECT_EQ(Keys(point), (std::vector<std::string>{"name", "tmplId", "initStatus", "canShow", "appearanceId",
                                                     "rationValue", "turnValue", "worldX", "worldY", "worldZ", "type",
                                                     "isCameraPoint", "isInitStatusPoint", "radius"}));
    EXPECT_EQ(point["initStatus"], 2);
    EXPECT_EQ(point["rationValue"], 1.0);
    EXPECT_EQ(point["radius"], 3.0);
    // The kinds' constructors: guard and work points know their kind, the
    // escape point does not.
    EXPECT_EQ(rts::RTSWPGuardPointData().type, 5);
    EXPECT_EQ(rts::RTSWPGuardPointData().radius, 0.5f);
    EXPECT_EQ(rts::RTSWPWorkPointData().type, 6);
    // Reading picks this class for kind 7 and refuses kind 0, as a BadRoadList case shows, so a
    // default escape point does not yet name its kind.
    EXPECT_EQ(rts::RTSWPEscapePointData().type, 0);
    EXPECT_EQ(rts::RTSWPEscapePointData().radius, 1.0f);

    const ojson timer = tv::Tovra3TimerData{};
    // Compares the whole object, so a new or renamed timer key fails here as well as a changed
    // default.
    EXPECT_EQ(timer, ojson::parse(R"({"Id":1,"name":"","showName":"","initState":1,"typ":0,"time":-1.0})"));
    EXPECT_EQ(ojson(tv::Tovra3IsoLatedAreaData{})["areaTypeParams"], ojson::object());
}

// ---- The way-point converters ----

TEST_F(LevelDocumentTest, KindIsReadFromANumberOrAText) {
    // The second element gives its kind as the text "5". It selects the same class as the number 5
    // and is stored as the number, as the check on guard->type shows.
    const ojson array = ojson::parse(R"([{"type": 2, "wave": 4}, {"type": "5", "guardType": 2}])");
    const auto list = rts::WayPointConvert().ReadJson(array);
    ASSERT_EQ(list.size(), 2u);
    const auto* barrack = dynamic_cast<const rts::RTSWPBarrackData*>(list.at(0).get());
    ASSERT_NE(barrack, nullptr);
    EXPECT_EQ(barrack->wave, 4);
    const auto* guard = dynamic_cast<const rts::RTSWPGuardPointData*>(list.at(1).get());
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->type, 5);
    EXPECT_EQ(guard->guardType, rts::GuardType::Melee);
    EXPECT_EQ(guard->radius, 0.5f);  // absent keys keep the class's defaults
}

TEST_F(LevelDocumentTest, EachFormatReadsKindTwoAsItsOwnBarrack) {
    // One array goes through both converters. wavePosType means nothing to the first format, which
    // ignores the key instead of failing.
    const ojson array = ojson::parse(R"([{"type": 2, "wavePosType": 1, "waveList": [{"waveId": 4, "centreX": 2}]}])");
    const auto third = tv::WayPointConvert().ReadJson(array);
    const auto* b = dynamic_cast<const tv::Tovra3WPBarrackData*>(third.at(0).get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->wavePosType, tv::Tovra3WPBarrackData::WavePosType::Barrack);
    ASSERT_EQ(b->waveList.size(), 1u);
    EXPECT_EQ(b->waveList[0].waveId, 4);
    // Only centreX is given in the input; a wave entry need not carry all three axes.
    EXPECT_EQ(b->waveList[0].centerPoint.x, 2.0f);

    const auto first = rts::WayPointConvert().ReadJson(array);
    EXPECT_NE(dynamic_cast<const rts::RTSWPBarrackData*>(first.at(0).get()), nullptr);
    EXPECT_EQ(dynamic_cast<const tv::Tovra3WPBarrackData*>(first.at(0).get()), nullptr);

    // The other kinds are the same classes in both formats.
    const auto kinds = ojson::parse(R"([{"type":1},{"type":5},{"type":6},{"type":"7"}])");
    const auto a = rts::WayPointConvert().ReadJson(kinds);
    const auto c = tv::WayPointConvert().ReadJson(kinds);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(c.size(), 4u);
    // typeid on a reference to a polymorphic object names its real class, so this compares the
    // classes the two converters built and not their common base. Kind 2 is left out because it
    // differs by format.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(typeid(a[i]), typeid(c[i])) << i;
    EXPECT_EQ(typeid(a[3]), typeid(rts::RTSWPEscapePointData));
}

// One bad road list: `what` becomes the test's name, `roadList` is raw JSON pasted into a
// document, and `message` is matched as a substring of the error.
struct BadRoad {
    const char* what;
    const char* roadList;
    const char* message;  // part of the reason given
};

class BadRoadList : public LevelDocumentTest, public ::testing::WithParamInterface<BadRoad> {};

TEST_P(BadRoadList, FailsTheWholeReadInBothFormats) {
    const BadRoad& c = GetParam();
    // The name key stands before the bad list. A reader that filled the caller's level as it went
    // would already have stored "kept?" by the time it failed.
    const std::string text = std::string(R"({"name": "kept?", "roadList": )") + c.roadList + "}";

    rts::RTSLevelData first;
    first.name = "before";
    std::string error;
    EXPECT_FALSE(rts::ReadLevel(text, first, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A failed read leaves the caller's level as it was, even for keys that were valid.
    EXPECT_EQ(first.name, "before");

    tv::Tovra3LevelData third;
    third.name = "before";
    // Cleared so that the first format's message cannot satisfy the check on the third format's.
    error.clear();
    EXPECT_FALSE(tv::ReadLevel(text, third, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(third.name, "before");

    // Called directly, the converter reports the same faults by throwing, and as LevelReadError
    // for each case, including the field of the wrong kind. ReadLevel turns that into false and a
    // text.
    EXPECT_THROW(rts::WayPointConvert().ReadJson(ojson::parse(c.roadList)), authoring::LevelReadError);
}

// Several cases put a good element before the bad one: one bad element fails the whole list and is
// not skipped. A kind of 2.5 is refused too, not cut down to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRoadList,
    ::testing::Values(BadRoad{"missing type", R"([{"type": 1}, {"name": "x"}])", "without \"type\""},
                      BadRoad{"null type", R"([{"type": null}])", "is no kind"},
                      BadRoad{"unknown number", R"([{"type": 3}])", "unknown \"type\" 3"},
                      BadRoad{"unknown text", R"([{"type": "guard"}])", "unknown \"type\""},
                      BadRoad{"type zero as left by the constructors", R"([{"type": 0}])", "unknown \"type\" 0"},
                      BadRoad{"fractional type", R"([{"type": 2.5}])", "is no kind"},
                      BadRoad{"number element", R"([{"type": 1}, 5])", "not a JSON object"},
                      BadRoad{"text element", R"(["2"])", "not a JSON object"},
                      BadRoad{"not an array", R"({"type": 1})", "not a JSON array"},
                      BadRoad{"field of the wrong kind", R"([{"type": 5, "guardRange": "far"}])", "\"guardRange\""}),
    [](const auto& info) {
        // GoogleTest does not accept spaces or punctuation in parameter names, so "missing type"
        // becomes "missing_type".
        std::string n = info.param.what;
        // Names must stay unique after the replacement: two `what` texts that differ just in
        // punctuation would collide. The cast below is needed because isalnum is undefined for
        // negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A number beyond its field's range would read as another value (or, for a
// float, as an infinity the writer puts down as null): the read fails,
// naming the key; the largest numbers that fit still read.
TEST_F(LevelDocumentTest, NumbersThatDoNotFitTheirFieldFailTheReadInBothFormats) {
    // The limits are about 3.4028e38 for a float, 9223372036854775807 for a 64-bit id and
    // 2147483647 for a 32-bit number. 9223372036854775808 is one too many, and 1e19 tests the same
    // limit in floating-point notation. The roadList cases check that nested fields and list
    // elements are covered, with the inner key named.
    struct Case {
        const char* document;
        const char* key;
    } cases[] = {
        {R"({"distance": 1e39})", "distance"},
        {R"({"initX": -3.5e38})", "initX"},
        {R"({"tmplId": 1e19})", "tmplId"},
        {R"({"tmplId": 9223372036854775808})", "tmplId"},
        {R"({"lastCameraType": 2147483648})", "lastCameraType"},
        {R"({"lastCameraType": -3e9})", "lastCameraType"},
        {R"({"levelOverType": 1e10})", "levelOverType"},
        {R"({"roadList": [{"type": 1, "radius": 3.9e50}]})", "radius"},
        {R"({"roadList": [{"type": 7, "typelist": [1, 5e12]}]})", "typelist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        std::string error;
        rts::RTSLevelData first;
        EXPECT_FALSE(rts::ReadLevel(c.document, first, &error));
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        error.clear();
        tv::Tovra3LevelData third;
        EXPECT_FALSE(tv::ReadLevel(c.document, third, &error));
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
    rts::RTSLevelData level;
    std::string error;
    // Values at or just inside the limits. configId shows that an integer field accepts
    // floating-point notation, here 9.2e18, as long as the value fits.
    ASSERT_TRUE(rts::ReadLevel(
        R"({"distance": 3.4e38, "tmplId": -9223372036854775808, "configId": 9.2e18, "lastCameraType": 2147483647})",
        level, &error)) << error;
    EXPECT_EQ(level.distance, 3.4e38f);
    EXPECT_EQ(level.tmplId, INT64_MIN);
    EXPECT_EQ(level.lastCameraType, 2147483647);
}

TEST_F(LevelDocumentTest, ReadRejectsWhatIsNotALevel) {
    rts::RTSLevelData level;
    std::string error;
    // Text that breaks off in the middle is reported through the return value and `error`; the
    // parser's exception does not reach the caller.
    EXPECT_FALSE(rts::ReadLevel("{\"name\": ", level, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(rts::ReadLevel("[1, 2]", level, &error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
    // The bad value lies four keys deep, and the message still has to name the innermost one,
    // actionParams.
    EXPECT_FALSE(rts::ReadLevel(R"({"milestoneList": [{"triggerList": [{"actionList": [{"actionParams": 3}]}]}]})",
                                level, &error));
    EXPECT_NE(error.find("actionParams"), std::string::npos) << error;
    // An id given as text is not converted, unlike a way point's "type", which may be a number or
    // a text.
    EXPECT_FALSE(rts::ReadLevel(R"({"tmplId": "12"})", level, &error));
    EXPECT_NE(error.find("tmplId"), std::string::npos) << error;
    // A parameter object written as null stays null.
    ASSERT_TRUE(rts::ReadLevel(R"({"dropProcessList": [{"scoreParams": null}]})", level, &error)) << error;
    // Null is accepted for a parameter object, while the number 3 in actionParams above is
    // refused. Code that uses such parameters after a read has to allow for null.
    EXPECT_TRUE(level.dropProcessList.at(0).scoreParams->is_null());
}

}  // namespace
}  // namespace vaskor::test
