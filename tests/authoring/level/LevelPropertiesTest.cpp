// The property view over the level records, the isolated area's typed
// parameters and the display-label tables.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "authoring/level/DynObject.h"
#include "authoring/level/RTSLevelData.h"
#include "authoring/level/RTSWayPoints.h"
#include "authoring/level/Tovra3LevelData.h"

namespace vaskor::test {
namespace {

namespace rts = authoring::rtslevel;
namespace tv = authoring::tovra;
using authoring::DynObject;
using authoring::DynValue;
using Names = std::vector<std::string>;

// Takes only each property's Name, so comparing the result with an expected list checks labels,
// count and order in one step. A view with no properties gives an empty list.
Names Listed(const DynObject& view) {
    Names out;
    for (const auto& p : view.props()) out.push_back(p.Name);
    return out;
}

TEST(LevelProperties, ViewListsLabelledFieldsInDeclarationOrderAndLeavesIgnoredOnesOut) {
    rts::RTSDropProcessData drop;
    rts::RTSDropScoreData score;
    tv::Tovra3DropProcessData drop3;
    tv::Tovra3DropScoreData score3;
    tv::Tovra3LevelProcessData process;
    tv::Tovra3LevelScoreData levelScore;
    tv::Tovra3TimerData timer;
    tv::Tovra3IsoLatedAreaData area;

    // Each view refers to the record it was built from instead of holding a copy, so the records
    // are named locals that outlive this table; a temporary in its place would leave the view
    // dangling.
    const std::vector<std::pair<DynObject, Names>> cases = {
        {DynObject(drop), {"进程编号", "名称", "掉落模式"}},
        {DynObject(score), {"节点积分"}},
        {DynObject(drop3), {"进程编号", "名称", "掉落模式"}},
        {DynObject(score3), {"节点积分"}},
        {DynObject(process), {"进程编号", "名称"}},
        {DynObject(levelScore), {"节点积分", "怪物挑战等级"}},
        {DynObject(timer), {"编号", "名称", "显示名称", "初始状态", "计时类型", "时间"}},
        {DynObject(area), {"编号", "名称", "形状"}},
    };
    // The index in the message is what identifies the failing record, counted from 0 in table
    // order: case 5 is levelScore. EXPECT rather than ASSERT lets one run report every mismatch.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Listed(cases[i].first), cases[i].second) << "case " << i;

    // Each listed field knows the field it stands for.
    const DynObject view(timer);
    // Entry 4 is shown as 计时类型 while the field behind it is called typ: Name holds the display
    // label, and info keeps the field's own name.
    EXPECT_EQ(view.props()[4].info->name, "typ");
    EXPECT_EQ(view.props()[0].RefObject, &timer);
}

TEST(LevelProperties, GetAndSetReachTheFieldOnTheObject) {
    rts::RTSDropProcessData drop;
    drop.dropId = 4;
    // The const covers the view, not the record: Set below still writes into drop through it.
    const DynObject view(drop);

    // The integer width is spelled out because value kinds are kept apart: further down, this same
    // int32_t field refuses an int64_t.
    EXPECT_EQ(view.Find("进程编号")->Get(), DynValue(int32_t{4}));
    EXPECT_TRUE(view.Find("名称")->Set(std::string("boss drop")));
    EXPECT_EQ(drop.name, "boss drop");

    // Enumerations travel as integers and carry their values' labels.
    const auto* mode = view.Find("掉落模式");
    EXPECT_EQ(mode->Get(), DynValue(int32_t{1}));  // NodeDrop by default
    // ASSERT, because the next two lines index into enumValues and would read past its end if a
    // label were missing.
    ASSERT_EQ(mode->info->enumValues.size(), 2u);
    EXPECT_EQ(mode->info->enumValues[0].label->Name, "0-随机掉落");
    EXPECT_EQ(mode->info->enumValues[1].label->Name, "1-节点掉落");
    // The default read above was 1 (NodeDrop), so writing 0 is a real change and must arrive in
    // the record as RandomDrop.
    EXPECT_TRUE(mode->Set(int32_t{0}));
    EXPECT_EQ(drop.dropMode, rts::DropMode::RandomDrop);

    // A value of another kind changes nothing.
    EXPECT_FALSE(view.Find("进程编号")->Set(std::string("5")));
    // The value 5 would fit in an int32_t, yet it is refused: the kind must match exactly, and no
    // narrowing is tried.
    EXPECT_FALSE(view.Find("进程编号")->Set(int64_t{5}));
    EXPECT_EQ(drop.dropId, 4);
    // A field that is left out of the view cannot be found by its own name either; Find answers
    // null for it.
    EXPECT_EQ(view.Find("scoreLogic"), nullptr);

    tv::Tovra3TimerData timer;
    const DynObject timers(timer);
    EXPECT_TRUE(timers.Find("时间")->Set(12.5f));
    EXPECT_EQ(timer.time, 12.5f);
    EXPECT_EQ(timers.Find("计时类型")->info->enumValues[1].label->Name, "1-倒计时");
    tv::Tovra3IsoLatedAreaData area;
    EXPECT_EQ(DynObject(area).Find("形状")->info->enumValues[1].label->Name, "1-矩形");
}

// The view of every record lists the keys its document is written with, in
// their order (a way point by its dynamic class, through a base reference).
TEST(LevelProperties, EveryRecordIsViewedThroughTheKeysItIsWrittenWith) {
    using Json = nlohmann::ordered_json;
    // Relies on ordered_json, which keeps keys in the order they were inserted. Plain
    // nlohmann::json sorts them by name, and the comparison with the view's order would then mean
    // nothing.
    auto keys = [](const Json& j) {
        Names out;
        for (const auto& item : j.items()) out.push_back(item.key());
        return out;
    };
    rts::RTSLevelData level;
    rts::WaveInfoData wave;
    rts::RTSSkillInfoData skill;
    rts::RTSUnitInfoData unit;
    rts::StartPTGroup group;
    rts::MilestoneEventData event;
    rts::RTSObjectiveData objective;
    rts::RTSTriggerEventData triggerEvent;
    rts::RTSConditionData condition;
    rts::RTSActionData action;
    rts::RTSTriggerData trigger;
    rts::RTSMilestoneData milestone;
    tv::Tovra3LevelData level3;
    tv::Tovra3MilestoneData milestone3;
    tv::Tovra3WaveInfoData wave3;
    // Not const, unlike the table in the first test, because the way points are appended below.
    // Each row pairs the view of a default-built record with the keys of that same record's JSON.
    std::vector<std::pair<DynObject, Names>> cases = {
        {DynObject(level), keys(Json(level))},         {DynObject(wave), keys(Json(wave))},
        {DynObject(skill), keys(Json(skill))},         {DynObject(unit), keys(Json(unit))},
        {DynObject(group), keys(Json(group))},         {DynObject(event), keys(Json(event))},
        {DynObject(objective), keys(Json(objective))}, {DynObject(triggerEvent), keys(Json(triggerEvent))},
        {DynObject(condition), keys(Json(condition))}, {DynObject(action), keys(Json(action))},
        {DynObject(trigger), keys(Json(trigger))},     {DynObject(milestone), keys(Json(milestone))},
        {DynObject(level3), keys(Json(level3))},       {DynObject(milestone3), keys(Json(milestone3))},
        {DynObject(wave3), keys(Json(wave3))},
    };
    // The positions matter: later lines pick the barrack as 1, the guard point as 2 and the third
    // format's barrack as 5, and cast accordingly. Add new kinds at the end. The vector also keeps
    // the records alive for the views taken of them.
    const std::vector<std::shared_ptr<rts::RTSWPData>> points = {
        std::make_shared<rts::RTSWPData>(), std::make_shared<rts::RTSWPBarrackData>(),
        std::make_shared<rts::RTSWPGuardPointData>(), std::make_shared<rts::RTSWPWorkPointData>(),
        std::make_shared<rts::RTSWPEscapePointData>(), std::make_shared<tv::Tovra3WPBarrackData>()};
    for (const auto& p : points) {
        Json j;
        p->WriteJson(j);
        // *p is a reference to the base class, so the view has to find the real class of the
        // record. Going by the static type would lose keys that only a derived class writes, such
        // as wavePosType.
        cases.emplace_back(DynObject(*p), keys(j));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        // Two empty lists would compare equal, so without this check a record that neither lists
        // nor writes anything would pass unnoticed.
        EXPECT_FALSE(cases[i].second.empty()) << "case " << i;
        EXPECT_EQ(Listed(cases[i].first), cases[i].second) << "case " << i;
    }
    EXPECT_EQ(Listed(DynObject(*points[5])).back(), "wavePosType");

    // Get and Set reach the fields, the three keys of a vector included.
    const DynObject root(level);
    // The listed key need not resemble the member: initX stands for cameraPos.x and morTarPosZ for
    // morTarPos.z, one property for each component of a vector.
    EXPECT_TRUE(root.Find("initX")->Set(1.5f));
    EXPECT_TRUE(root.Find("morTarPosZ")->Set(-2.0f));
    EXPECT_EQ(level.cameraPos.x, 1.5f);
    EXPECT_EQ(level.morTarPos.z, -2.0f);
    EXPECT_EQ(root.Find("tmplId")->Get(), DynValue(int64_t{-1}));
    // roadList is listed because it is written, but it has no single value to exchange: Get
    // answers the empty alternative and Set refuses.
    EXPECT_EQ(root.Find("roadList")->Get(), DynValue(std::monostate{}));
    EXPECT_FALSE(root.Find("roadList")->Set(int32_t{1}));
    EXPECT_EQ(root.Find("cameraLastPos"), nullptr) << "not written, not listed";

    // The static_cast is unchecked and holds only while entry 1 is made as an RTSWPBarrackData.
    auto& barrack = static_cast<rts::RTSWPBarrackData&>(*points[1]);
    const DynObject view(*points[1]);
    EXPECT_TRUE(view.Find("wave")->Set(int64_t{7}));
    EXPECT_TRUE(view.Find("concentrateY")->Set(2.5f));
    EXPECT_TRUE(view.Find("radius")->Set(4.0f));
    EXPECT_EQ(barrack.wave, 7);
    EXPECT_EQ(barrack.concentrate.y, 2.5f);
    EXPECT_EQ(barrack.radius, 4.0f);
    // The view was built from a base reference, yet RefObject is the address of the barrack
    // itself.
    EXPECT_EQ(view.props()[0].RefObject, static_cast<void*>(&barrack));
    EXPECT_EQ(DynObject(*points[2]).Find("type")->Get(), DynValue(int32_t{5}));
    EXPECT_EQ(DynObject(*points[2]).Find("guardType")->Get(), DynValue(int32_t{1}));
    auto& barrack3 = static_cast<tv::Tovra3WPBarrackData&>(*points[5]);
    EXPECT_TRUE(DynObject(*points[5]).Find("wavePosType")->Set(int32_t{1}));
    EXPECT_EQ(barrack3.wavePosType, tv::Tovra3WPBarrackData::WavePosType::Barrack);
}

// Reading can write here: GetTypeParam stores the default when the key is missing or holds another
// kind. The order of the expectations therefore matters. "count" is 4 until it is read as a
// string, after which it is "", so its numeric reads have to come first.
TEST(LevelProperties, TypeParamAnswersTheValueOfItsKindElseStoresTheDefault) {
    tv::Tovra3IsoLatedAreaData area;
    area.SetTypeParam<std::string>("monster", "wolf");
    area.SetTypeParam<int32_t>("count", 4);
    area.SetTypeParam<float>("speed", 1.5f);
    area.SetTypeParam<bool>("loop", true);
    (*area.areaTypeParams)["huge"] = int64_t{1} << 40;

    EXPECT_EQ(area.GetTypeParam<std::string>("monster"), "wolf");
    EXPECT_EQ(area.GetTypeParam<int32_t>("count"), 4);
    EXPECT_EQ(area.GetTypeParam<float>("speed"), 1.5f);
    EXPECT_EQ(area.GetTypeParam<bool>("loop"), true);
    EXPECT_EQ(area.GetTypeParam<double>("count"), 4.0);  // a whole number is a number
    // 1 << 40 is 1,099,511,627,776, far above the int32_t maximum of 2,147,483,647. It reads back
    // whole as int64_t, while the int32_t read further down falls back to 0.
    EXPECT_EQ(area.GetTypeParam<int64_t>("huge"), int64_t{1} << 40);

    // Missing: the default is answered and stored.
    EXPECT_EQ(area.GetTypeParam<int32_t>("missing"), 0);
    EXPECT_EQ((*area.areaTypeParams)["missing"], 0);
    // Of another kind: replaced by the default.
    EXPECT_EQ(area.GetTypeParam<int32_t>("monster"), 0);
    EXPECT_EQ((*area.areaTypeParams)["monster"], 0);
    EXPECT_EQ(area.GetTypeParam<std::string>("count"), "");
    EXPECT_EQ((*area.areaTypeParams)["count"], "");
    // A fraction is not cut down to 1; the read counts as a mismatch and answers the default.
    EXPECT_EQ(area.GetTypeParam<int32_t>("speed"), 0);   // 1.5 is no integer
    EXPECT_EQ(area.GetTypeParam<int32_t>("huge"), 0);    // out of range
    EXPECT_EQ(area.GetTypeParam<bool>("missing"), false);  // 0 is no flag

    // Set replaces.
    area.SetTypeParam<std::string>("monster", "bear");
    EXPECT_EQ(area.GetTypeParam<std::string>("monster"), "bear");
    // The six keys are monster, count, speed, loop, huge and missing. The last was added by a
    // read, and replacing a value reuses its key.
    EXPECT_EQ(area.areaTypeParams->size(), 6u);
}

TEST(LevelProperties, DisplayLabelsEndWithTheirValue) {
    // Copying the labels into vectors of string_view lets tables of different lengths go through
    // the same loop.
    const std::vector<std::pair<std::string, std::vector<std::string_view>>> tables = {
        {"CampTypeNames", {rts::RTSWPData::CampTypeNames.begin(), rts::RTSWPData::CampTypeNames.end()}},
        {"WPTypeNames", {rts::RTSWPData::WPTypeNames.begin(), rts::RTSWPData::WPTypeNames.end()}},
        {"EscapeTypeNames",
         {rts::RTSWPEscapePointData::EscapeTypeNames.begin(), rts::RTSWPEscapePointData::EscapeTypeNames.end()}},
        {"GuardTypeNames", {rts::RTSWPGuardPoint::GuardTypeNames.begin(), rts::RTSWPGuardPoint::GuardTypeNames.end()}},
        {"ConditionTypeNames",
         {rts::RTSConditionData::ConditionTypeNames.begin(), rts::RTSConditionData::ConditionTypeNames.end()}},
    };
    for (const auto& [table, labels] : tables)
        for (size_t i = 0; i < labels.size(); ++i) {
            // Labels are numbered from 1 while the index starts at 0: entry 2 of CampTypeNames
            // must end with "(3)", as 友方(3) does.
            const std::string suffix = "(" + std::to_string(i + 1) + ")";
            EXPECT_TRUE(labels[i].ends_with(suffix)) << table << " " << labels[i];
            // A bare "(3)" would satisfy the suffix check, so the label must also have some text
            // before it.
            EXPECT_GT(labels[i].size(), suffix.size()) << table;
        }
    EXPECT_EQ(rts::RTSWPData::CampTypeNames[2], "友方(3)");
    EXPECT_EQ(rts::RTSWPData::WPTypeNames[1], "激活(2)");
    EXPECT_EQ(rts::RTSWPEscapePointData::EscapeTypeNames[0], "NPC(1)");
    // LabelOf takes the value, not the index: 1 answers entry 0. Values on either side of the
    // table, here 4 and 0, answer an empty label instead of reading outside it.
    EXPECT_EQ(rts::LabelOf(rts::RTSWPData::CampTypeNames, 1), "中立(1)");
    EXPECT_EQ(rts::LabelOf(rts::RTSWPData::CampTypeNames, 4), "");
    EXPECT_EQ(rts::LabelOf(rts::RTSWPData::CampTypeNames, 0), "");
}

}  // namespace
}  // namespace vaskor::test
