/*
 * Says for each row class which Lua column fills which member, and works out the members that no
 * column holds. Spec and Columns hand out tables built once, which ReadColumns walks; list columns
 * go through a reader that builds nested records, and Derive then uses the members already filled,
 * so it has to run after the columns. Some readers and Derive methods look into other tables of
 * DataManager, which sets a load order: creatureArt before worldView, worldView before creatures
 * and NPCs, and dudAppearance before state and motion objects. A failed lookup is logged and does
 * not reject the row.
 */
#include "authoring/TableRows.h"

#include "authoring/DataManager.h"
#include "core/Log.h"

namespace vaskor::tools {
namespace {

// Column makers: the member's type picks the conversion.
template <class R>
struct Def {
    // Each maker accepts one member type, so a column listed with the wrong maker does not
    // compile. Changing a member's type in the header therefore means changing its maker here, and
    // with it the conversion applied to the cell.
    static Column<R> i(std::string_view n, int32_t R::* m) { return {n, m}; }
    static Column<R> f(std::string_view n, float R::* m) { return {n, m}; }
    static Column<R> t(std::string_view n, std::string R::* m) { return {n, m}; }
    static Column<R> b(std::string_view n, bool R::* m) { return {n, m}; }
    // The reader is a plain function pointer, so a lambda given here must capture nothing. It gets
    // the row, the cell and the context as arguments, and the cell is null when the row lacks that
    // column.
    static Column<R> l(std::string_view n, typename Column<R>::ListReader m) { return {n, m}; }
};

// Drops each lower-case "k" wherever it stands, not just a leading one: "k10k2" becomes "102".
std::string RemoveK(std::string_view key) {
    std::string out;
    for (char c : key)
        if (c != 'k') out += c;
    return out;
}

}  // namespace

// ---- nested records ----

const std::vector<Column<tpl_wm_creature_struce>>& tpl_wm_creature_struce::Columns() {
    using D = Def<tpl_wm_creature_struce>;
    using S = tpl_wm_creature_struce;
    // The function-local static is built on the first call and shared by every later one. Nested
    // records are read without a RowContext, and ReadColumns skips list columns in that case, so a
    // nested class can list plain columns only. The art member is no column; the creatureList
    // reader of tpl_wroldMapView fills it.
    static const std::vector<Column<S>> c{D::f("high", &S::high), D::f("offsetX", &S::offsetX),
                                          D::f("offsetY", &S::offsetY), D::f("scale", &S::scale),
                                          D::f("shadeScale", &S::shadeScale),
                                          D::i("unitAppearanceId", &S::unitAppearanceId)};
    return c;
}
const std::vector<Column<TblAdventureCellPart>>& TblAdventureCellPart::Columns() {
    using D = Def<TblAdventureCellPart>;
    using S = TblAdventureCellPart;
    // The offsets are integers and may be negative. The part's name is not read from the table:
    // the offsetList reader of tpl_adventure_cell composes it from these three members.
    static const std::vector<Column<S>> c{D::i("index", &S::index), D::i("offsetX", &S::offsetX),
                                          D::i("offsetZ", &S::offsetZ)};
    return c;
}
const std::vector<Column<tpl_adv_colliction_feature>>& tpl_adv_colliction_feature::Columns() {
    using D = Def<tpl_adv_colliction_feature>;
    using S = tpl_adv_colliction_feature;
    // The race column decides which entry of a collection's list matters:
    // tpl_adventure_collection::Derive picks an entry with race 1 and takes its appearance as the
    // appearance of the whole row.
    static const std::vector<Column<S>> c{
        D::i("race", &S::race),         D::i("appearance", &S::appearance), D::i("environmentSoudId", &S::environmentSoudId),
        D::i("pickupEffect", &S::pickupEffect), D::i("quality", &S::quality), D::i("radius", &S::radius),
        D::i("rewardId", &S::rewardId), D::i("subType", &S::subType),       D::i("visitSoudId", &S::visitSoudId)};
    return c;
}
const std::vector<Column<tpl_adv_npc_feature>>& tpl_adv_npc_feature::Columns() {
    using D = Def<tpl_adv_npc_feature>;
    using S = tpl_adv_npc_feature;
    // Unlike in tpl_adv_colliction_feature, appearance here is not used as the row's appearance.
    // tpl_adventure_npc::Derive takes it as the id of a world view and gets the model from there.
    static const std::vector<Column<S>> c{D::i("race", &S::race),         D::i("appearance", &S::appearance),
                                          D::i("environmentSoudId", &S::environmentSoudId),
                                          D::i("radius", &S::radius),     D::i("rewardId", &S::rewardId),
                                          D::i("visitSoudId", &S::visitSoudId)};
    return c;
}
const std::vector<Column<tpl_adventure_unlock_condition>>& tpl_adventure_unlock_condition::Columns() {
    using D = Def<tpl_adventure_unlock_condition>;
    using S = tpl_adventure_unlock_condition;
    // The value is kept as text whatever its Lua type: the number 5 arrives as "5", 1.0 as "1" and
    // the boolean true as "True", with a capital. A nested table arrives as an empty text.
    static const std::vector<Column<S>> c{D::t("name", &S::name), D::t("type", &S::type), D::t("value", &S::value)};
    return c;
}
const std::vector<Column<tpl_adventure_motion_object_params>>& tpl_adventure_motion_object_params::Columns() {
    using D = Def<tpl_adventure_motion_object_params>;
    using S = tpl_adventure_motion_object_params;
    // The value stays in text form next to the dataType text, and nothing here checks that the two
    // agree.
    static const std::vector<Column<S>> c{D::t("dataType", &S::dataType), D::t("key", &S::key),
                                          D::t("value", &S::value)};
    return c;
}
const std::vector<Column<tpl_dud_appearanc_action>>& tpl_dud_appearanc_action::Columns() {
    using D = Def<tpl_dud_appearanc_action>;
    using S = tpl_dud_appearanc_action;
    static const std::vector<Column<S>> c{D::i("actionId", &S::actionId), D::i("actionType", &S::actionType)};
    return c;
}
const std::vector<Column<tpl_dud_appearance_bone>>& tpl_dud_appearance_bone::Columns() {
    using D = Def<tpl_dud_appearance_bone>;
    using S = tpl_dud_appearance_bone;
    static const std::vector<Column<S>> c{D::t("desc", &S::desc), D::t("english", &S::english), D::i("id", &S::id)};
    return c;
}

// ---- rows ----

const RowSpec<ModelResource>& ModelResource::Spec() {
    using D = Def<ModelResource>;
    using S = ModelResource;
    // tmplId is not listed because the rows carry it in their key; Derive fills it. The form is
    // RowKey, so no text member is named for the id.
    static const RowSpec<S> s{{D::i("type", &S::type), D::t("path", &S::path), D::t("name", &S::name)},
                              XIdForm::RowKey};
    return s;
}
// position has to be a valid index into the table's keys, which is not checked here. The text goes
// through ConvertValue, so a key that does not parse as an integer after the removal gives 0.
void ModelResource::Derive(RowContext& ctx) {
    // The id is the row key without its "k"s ("k1001" -> 1001).
    TableValue key(RemoveK(ctx.table.keys[static_cast<size_t>(ctx.position)]));
    tmplId = ConvertValue<int32_t>(&key);
}

const RowSpec<tpl_creatures_art>& tpl_creatures_art::Spec() {
    using D = Def<tpl_creatures_art>;
    using S = tpl_creatures_art;
    // The members are set by position. The null stands in the xIdText slot, which the Id form does
    // not use, so that the name lands in the translated slot: the name is translated while the id
    // stays the bare template id.
    static const RowSpec<S> s{{D::t("name", &S::name), D::i("tmplId", &S::tmplId), D::i("model3did", &S::model3did)},
                              XIdForm::Id, nullptr, &S::name};
    return s;
}

const RowSpec<tpl_wroldMapView>& tpl_wroldMapView::Spec() {
    using D = Def<tpl_wroldMapView>;
    using S = tpl_wroldMapView;
    static const RowSpec<S> s{
        {D::t("name", &S::name), D::i("tmplId", &S::tmplId), D::f("moveSpeed", &S::moveSpeed),
         D::t("showType", &S::showType),
         D::l("creatureList",
              [](S& r, const TableValue* v, RowContext& ctx) {
                  // The list has to be built before the arts are looked up, as each lookup needs
                  // the unitAppearanceId just read. creatureArt must already be loaded, or every
                  // lookup misses.
                  r.creatureList = ReadNestedList<tpl_wm_creature_struce>(v);
                  for (auto& c : r.creatureList) {
                      // A creature whose art is missing stays in the list with a null art, so the
                      // positions match the table but users of art must test it. The pointer is
                      // shared, so copies of the record made by creature and NPC rows refer to the
                      // same art.
                      c.art = ctx.data.creatureArt.GetSharedByTmplId(c.unitAppearanceId);
                      if (!c.art)
                          core::Log::e("数据配置错误, 找不到配置数据, tpl_creatures_art.tmplId = " +
                                       std::to_string(c.unitAppearanceId));
                  }
              })},
        XIdForm::Id, nullptr, &S::name};
    return s;
}
// The comparison is exact: "lineup" gives true, while "LineUp" or "lineup " with a trailing blank
// gives false.
void tpl_wroldMapView::Derive(RowContext&) { isLineUp = showType == "lineup"; }

const RowSpec<tpl_dud_appearance>& tpl_dud_appearance::Spec() {
    using D = Def<tpl_dud_appearance>;
    using S = tpl_dud_appearance;
    // scale and speed are integer members, so a fraction in the table is rounded to the nearest
    // integer, halves to even: 1.5 becomes 2 and 0.5 becomes 0.
    static const RowSpec<S> s{
        {D::l("actionList", [](S& r, const TableValue* v, RowContext&) {
             r.actionList = ReadNestedList<tpl_dud_appearanc_action>(v);
         }),
         D::l("bingdingInfo", [](S& r, const TableValue* v, RowContext&) {
             r.bingdingInfo = ReadNestedList<tpl_dud_appearance_bone>(v);
         }),
         D::i("castTrigger", &S::castTrigger), D::i("corpseId", &S::corpseId), D::i("damageTrigger", &S::damageTrigger),
         D::i("fxDamage", &S::fxDamage), D::i("hitPoint", &S::hitPoint), D::i("modelId", &S::modelId),
         D::t("name", &S::name), D::i("rangeTrigger", &S::rangeTrigger), D::i("scale", &S::scale),
         D::i("seCast", &S::seCast), D::i("seMeleeAttack", &S::seMeleeAttack), D::i("seMove", &S::seMove),
         D::i("seRangeAttack", &S::seRangeAttack), D::i("seVictory", &S::seVictory), D::i("speed", &S::speed),
         D::i("tmplId", &S::tmplId)},
        XIdForm::IdName, &S::name, &S::name};
    return s;
}
// appearance has no column of its own in this class. State and motion objects read this copy, so
// it must be set before their rows are derived.
void tpl_dud_appearance::Derive(RowContext&) { appearance = modelId; }

const RowSpec<tpl_scene_config>& tpl_scene_config::Spec() {
    using D = Def<tpl_scene_config>;
    using S = tpl_scene_config;
    // The id is joined with resourceId, not with the name: tmplId 7 and resourceId "a01" give
    // "7-a01". No member is named for translation, so the name keeps the text of the table.
    static const RowSpec<S> s{{D::i("height", &S::height), D::i("width", &S::width), D::i("tmplId", &S::tmplId),
                               D::f("edgeMaxX", &S::edgeMaxX), D::f("edgeMaxZ", &S::edgeMaxZ),
                               D::f("edgeMinX", &S::edgeMinX), D::f("edgeMinZ", &S::edgeMinZ), D::f("high", &S::high),
                               D::f("low", &S::low), D::t("name", &S::name), D::t("path", &S::path),
                               D::t("resourceId", &S::resourceId)},
                              XIdForm::IdResource, &S::resourceId};
    return s;
}

const RowSpec<tpl_adventure_scene>& tpl_adventure_scene::Spec() {
    using D = Def<tpl_adventure_scene>;
    using S = tpl_adventure_scene;
    // The name is translated here, but the id uses resourceId, so it does not change with the
    // language. The edges, high and low are floats and keep their fractions, while width and
    // height are rounded to integers.
    static const RowSpec<S> s{{D::i("born", &S::born), D::i("height", &S::height), D::i("width", &S::width),
                               D::i("roadmap", &S::roadmap), D::i("tmplId", &S::tmplId), D::f("edgeMaxX", &S::edgeMaxX),
                               D::f("edgeMaxZ", &S::edgeMaxZ), D::f("edgeMinX", &S::edgeMinX),
                               D::f("edgeMinZ", &S::edgeMinZ), D::f("high", &S::high), D::f("low", &S::low),
                               D::t("name", &S::name), D::t("resourceId", &S::resourceId)},
                              XIdForm::IdResource, &S::resourceId, &S::name};
    return s;
}

const RowSpec<tpl_adventure_cell>& tpl_adventure_cell::Spec() {
    using D = Def<tpl_adventure_cell>;
    using S = tpl_adventure_cell;
    // The name serves as both xIdText and translated. As the translation comes before the id is
    // formed, the id holds the translated name and can differ between languages.
    static const RowSpec<S> s{
        {D::t("name", &S::name), D::i("centerX", &S::centerX), D::i("centerZ", &S::centerZ), D::i("tmplId", &S::tmplId),
         D::l("offsetList",
              [](S& r, const TableValue* v, RowContext&) {
                  r.offsetList = ReadNestedList<TblAdventureCellPart>(v);
                  // The parts exist only once the list has been read, so their names are made here
                  // and not in a column. Negative numbers keep their sign: index 3 with offsets -1
                  // and 2 gives "3--1:2", where the first hyphen is the separator.
                  for (auto& p : r.offsetList)
                      p.name = std::to_string(p.index) + "-" + std::to_string(p.offsetX) + ":" + std::to_string(p.offsetZ);
              })},
        XIdForm::IdName, &S::name, &S::name};
    return s;
}

const RowSpec<tpl_adventure_trigger>& tpl_adventure_trigger::Spec() {
    using D = Def<tpl_adventure_trigger>;
    using S = tpl_adventure_trigger;
    // The fourth member is left out, so the name is not translated and the id carries it as
    // written in the table.
    static const RowSpec<S> s{{D::t("description", &S::description), D::i("limit", &S::limit),
                               D::i("tmplId", &S::tmplId), D::t("name", &S::name), D::b("onlyClient", &S::onlyClient)},
                              XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_object_type>& tpl_adventure_object_type::Spec() {
    using D = Def<tpl_adventure_object_type>;
    using S = tpl_adventure_object_type;
    // With the IdPlusName form nothing separates the parts: id 12 and name "Box" give "12Box",
    // where IdName would give "12-Box". Splitting such an id is ambiguous if a name begins with a
    // digit.
    static const RowSpec<S> s{{D::t("name", &S::name), D::t("resourceId", &S::resourceId), D::i("tmplId", &S::tmplId)},
                              XIdForm::IdPlusName, &S::name, &S::name};
    return s;
}

const RowSpec<tpl_adventure_unlock>& tpl_adventure_unlock::Spec() {
    using D = Def<tpl_adventure_unlock>;
    using S = tpl_adventure_unlock;
    static const RowSpec<S> s{{D::t("description", &S::description), D::t("name", &S::name),
                               D::i("logicType", &S::logicType), D::i("tmplId", &S::tmplId),
                               D::l("paramsList", [](S& r, const TableValue* v, RowContext&) {
                                   // An absent or non-table cell gives an empty list, so a row
                                   // without conditions is read without an error.
                                   r.paramsList = ReadNestedList<tpl_adventure_unlock_condition>(v);
                               })},
                              XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_creature>& tpl_adventure_creature::Spec() {
    using D = Def<tpl_adventure_creature>;
    using S = tpl_adventure_creature;
    // The table gives no model for a creature, only wroldmapviewId, from which Derive finds the
    // appearance. conversation is text and conversationId a number; they are separate columns.
    static const RowSpec<S> s{
        {D::t("attackText", &S::attackText), D::b("attacked", &S::attacked), D::b("block", &S::block),
         D::t("bubble", &S::bubble), D::t("conversation", &S::conversation), D::i("conversationId", &S::conversationId),
         D::i("difficulty", &S::difficulty), D::b("letThemGo", &S::letThemGo), D::t("name", &S::name),
         D::i("rewardId", &S::rewardId), D::i("ringZoom", &S::ringZoom), D::i("score", &S::score),
         D::b("showIcon", &S::showIcon), D::i("tmplId", &S::tmplId), D::i("type", &S::type),
         D::i("unlockId", &S::unlockId), D::i("wildTroop", &S::wildTroop), D::i("wroldmapviewId", &S::wroldmapviewId)},
        XIdForm::IdName, &S::name, &S::name};
    return s;
}
// Follows wroldmapviewId to the world view and takes the looks from it. If the view is missing,
// the error is logged and isMulti, appearances, art and appearance keep the values they had before
// the call.
void tpl_adventure_creature::Derive(RowContext& ctx) {
    auto view = ctx.data.worldView.GetSharedByTmplId(wroldmapviewId);
    if (!view) {
        core::Log::e("tpl_adventure_creature >> 无法获取世界地图外观数据, tmplid = " + std::to_string(tmplId));
        return;
    }
    isMulti = view->isLineUp;
    // A line-up copies the whole creature list and sets neither art nor appearance, so users must
    // look at isMulti first. This differs from tpl_adventure_npc, which also takes the first
    // creature's model for a line-up.
    if (isMulti) {
        appearances = view->creatureList;
    } else if (!view->creatureList.empty()) {
        // An empty line-up or a missing art leaves the model unset (the
        // view's own reader already reported a missing art).
        art = view->creatureList.front().art;
        // art can be null even when the list has entries, as the view keeps creatures whose lookup
        // failed.
        if (art) appearance = art->model3did;
    }
}

const RowSpec<tpl_adventure_collection>& tpl_adventure_collection::Spec() {
    using D = Def<tpl_adventure_collection>;
    using S = tpl_adventure_collection;
    static const RowSpec<S> s{{D::t("name", &S::name), D::i("score", &S::score), D::b("showIcon", &S::showIcon),
                               D::i("tmplId", &S::tmplId), D::i("type", &S::type), D::i("unlockId", &S::unlockId),
                               D::l("featureList", [](S& r, const TableValue* v, RowContext&) {
                                   // The features must be complete before Derive searches them.
                                   // This reader only replaces the list; choosing the feature is
                                   // left to Derive, which runs after the columns.
                                   r.featureList = ReadNestedList<tpl_adv_colliction_feature>(v);
                               })},
                              XIdForm::IdName, &S::name, &S::name};
    return s;
}
void tpl_adventure_collection::Derive(RowContext&) {
    // The loop does not stop at the first match, so the last entry with race 1 wins: for races 1,
    // 2, 1 it is the third. The feature is a copy, so later changes to featureList do not reach
    // it.
    for (const auto& f : featureList)
        if (f.race == 1) feature = std::make_shared<tpl_adv_colliction_feature>(f);
    // Without an entry of race 1 the appearance stays as it was, and no error is logged, unlike
    // for NPCs.
    if (feature) appearance = feature->appearance;
}

const RowSpec<tpl_adventure_barracks>& tpl_adventure_barracks::Spec() {
    using D = Def<tpl_adventure_barracks>;
    using S = tpl_adventure_barracks;
    // appearance comes straight from its column here, whereas creatures get it through a world
    // view. difficulty is text in this class but an integer in tpl_adventure_creature, so the two
    // cannot be handled alike.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("attackText", &S::attackText), D::t("bubble", &S::bubble),
         D::t("conversation", &S::conversation), D::i("conversationId", &S::conversationId),
         D::i("defender", &S::defender), D::t("difficulty", &S::difficulty), D::t("emptyTips", &S::emptyTips),
         D::t("name", &S::name), D::t("recruitTips", &S::recruitTips), D::i("rewardId", &S::rewardId),
         D::i("ringZoom", &S::ringZoom), D::i("score", &S::score), D::b("showIcon", &S::showIcon),
         D::i("tmplId", &S::tmplId), D::i("type", &S::type), D::i("unlockId", &S::unlockId)},
        XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_big_box>& tpl_adventure_big_box::Spec() {
    using D = Def<tpl_adventure_big_box>;
    using S = tpl_adventure_big_box;
    // The reward is read as a count, rewardCount, not as the rewardId that several neighbouring
    // classes have.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("bubble", &S::bubble), D::t("conversation", &S::conversation),
         D::i("conversationId", &S::conversationId), D::t("name", &S::name), D::i("rewardCount", &S::rewardCount),
         D::i("ringZoom", &S::ringZoom), D::i("score", &S::score), D::b("showIcon", &S::showIcon),
         D::i("tmplId", &S::tmplId), D::i("type", &S::type), D::i("unlockId", &S::unlockId)},
        XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_training_hall>& tpl_adventure_training_hall::Spec() {
    using D = Def<tpl_adventure_training_hall>;
    using S = tpl_adventure_training_hall;
    // Nearly the same columns as tpl_adventure_barracks, but with trainingTips in place of
    // recruitTips, and the name is translated here, so the id carries the translated text.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("attackText", &S::attackText), D::t("bubble", &S::bubble),
         D::t("conversation", &S::conversation), D::i("conversationId", &S::conversationId),
         D::i("defender", &S::defender), D::t("difficulty", &S::difficulty), D::t("emptyTips", &S::emptyTips),
         D::t("name", &S::name), D::i("rewardId", &S::rewardId), D::i("ringZoom", &S::ringZoom),
         D::i("score", &S::score), D::b("showIcon", &S::showIcon), D::i("tmplId", &S::tmplId),
         D::t("trainingTips", &S::trainingTips), D::i("type", &S::type), D::i("unlockId", &S::unlockId)},
        XIdForm::IdName, &S::name, &S::name};
    return s;
}

const RowSpec<tpl_adventure_npc>& tpl_adventure_npc::Spec() {
    using D = Def<tpl_adventure_npc>;
    using S = tpl_adventure_npc;
    // modelId is read from the table, but Derive does not use it: the appearance it sets comes
    // from the feature list by way of the world view.
    static const RowSpec<S> s{{D::l("featureList",
                                    [](S& r, const TableValue* v, RowContext&) {
                                        r.featureList = ReadNestedList<tpl_adv_npc_feature>(v);
                                    }),
                               D::t("name", &S::name), D::b("showIcon", &S::showIcon), D::i("tmplId", &S::tmplId),
                               D::i("type", &S::type), D::i("modelId", &S::modelId)},
                              XIdForm::IdName, &S::name};
    return s;
}
// Goes from the feature with race 1 to its world view, and from there to the first creature's art.
// Each step needs the one before, so a miss is logged and ends the search, leaving the later
// members as they were. As with collections, the last matching feature wins.
void tpl_adventure_npc::Derive(RowContext& ctx) {
    for (const auto& f : featureList)
        if (f.race == 1) feature = std::make_shared<tpl_adv_npc_feature>(f);
    if (!feature) {
        core::Log::e("tpl_adventure_npc 索引 " + std::to_string(ctx.position) + " 找不到种族数据! " +
                     std::to_string(tmplId));
        return;
    }
    // Set before the lookup so that the id is kept on the row, and can be named in the message,
    // even when no view has it.
    wroldmapviewId = feature->appearance;
    auto view = ctx.data.worldView.GetSharedByTmplId(wroldmapviewId);
    if (!view) {
        core::Log::e("tpl_adventure_npc >> 无法获取世界地图外观数据, tmplid = " + std::to_string(tmplId) +
                     ", wroldmapviewId = " + std::to_string(wroldmapviewId));
        return;
    }
    // These two are set before the check for an empty list, so a line-up without creatures ends
    // with isMulti true, an empty appearances list and no art.
    isMulti = view->isLineUp;
    if (isMulti) appearances = view->creatureList;
    if (view->creatureList.empty()) {
        core::Log::e("数据配置有误, 外观列表长度为0, tpl_adventure_npc, id = " + std::to_string(tmplId));
        return;
    }
    // Reached for single views and line-ups alike. For a line-up, art and appearance describe its
    // first creature, while appearances holds them all. front() is valid because the empty list
    // returned above.
    art = view->creatureList.front().art;
    if (art) {
        appearance = art->model3did;
    } else {
        core::Log::e(std::string(isMulti ? "数据配置有误, 无法获取多兵种外观数据, worldView tmplId = "
                                         : "数据配置有误, 无法获取外观数据, worldView tmplId = ") +
                     std::to_string(view->tmplId) + ", wroldmapviewId = " + std::to_string(wroldmapviewId));
    }
}

const RowSpec<tpl_adventure_tower>& tpl_adventure_tower::Spec() {
    using D = Def<tpl_adventure_tower>;
    using S = tpl_adventure_tower;
    // Towers list neither unlockId nor rewardId, so those columns would be ignored if they stood
    // in the table: ReadColumns looks up the listed names and never walks the cells of a row.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("bubble", &S::bubble), D::t("conversation", &S::conversation),
         D::i("conversationId", &S::conversationId), D::t("name", &S::name), D::i("ringZoom", &S::ringZoom),
         D::i("score", &S::score), D::b("showIcon", &S::showIcon), D::i("tmplId", &S::tmplId), D::i("type", &S::type)},
        XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_obstruction>& tpl_adventure_obstruction::Spec() {
    using D = Def<tpl_adventure_obstruction>;
    using S = tpl_adventure_obstruction;
    // open and showIcon are flags: a number counts as true when it is not zero, and an absent cell
    // gives false.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("bubble", &S::bubble), D::t("conversation", &S::conversation),
         D::i("conversationId", &S::conversationId), D::t("name", &S::name), D::b("open", &S::open),
         D::i("ringZoom", &S::ringZoom), D::i("score", &S::score), D::b("showIcon", &S::showIcon),
         D::i("tmplId", &S::tmplId), D::i("type", &S::type), D::i("unlockId", &S::unlockId)},
        XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_portal>& tpl_adventure_portal::Spec() {
    using D = Def<tpl_adventure_portal>;
    using S = tpl_adventure_portal;
    // showIcon is an integer in this class, not a flag. The boolean true gives 1 and a number
    // keeps its rounded value, but a text is parsed as a number instead of being compared with
    // "true".
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("bubble", &S::bubble), D::t("conversation", &S::conversation),
         D::i("conversationId", &S::conversationId), D::t("name", &S::name), D::i("ringZoom", &S::ringZoom),
         D::i("score", &S::score), D::i("showIcon", &S::showIcon), D::i("targetPortal", &S::targetPortal),
         D::i("tmplId", &S::tmplId), D::i("type", &S::type)},
        XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_relic>& tpl_adventure_relic::Spec() {
    using D = Def<tpl_adventure_relic>;
    using S = tpl_adventure_relic;
    // showIcon is an integer here as well. cost, interval and radius are integers too, so a
    // fraction in the table is rounded: an interval of 2.5 becomes 2.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("bubble", &S::bubble), D::t("conversation", &S::conversation),
         D::i("conversationId", &S::conversationId), D::i("cost", &S::cost), D::i("defender", &S::defender),
         D::i("environmentSoudId", &S::environmentSoudId), D::t("icon", &S::icon), D::i("interval", &S::interval),
         D::t("name", &S::name), D::i("radius", &S::radius), D::i("rewardId", &S::rewardId),
         D::i("showIcon", &S::showIcon), D::i("tmplId", &S::tmplId), D::i("type", &S::type),
         D::i("unlockId", &S::unlockId), D::i("visitSoudId", &S::visitSoudId)},
        XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_sound3d>& tpl_adventure_sound3d::Spec() {
    using D = Def<tpl_adventure_sound3d>;
    using S = tpl_adventure_sound3d;
    // The members are listed in a free order, since cells are found by column name. Renaming a
    // column in the table without changing its text here leaves the member at its default, with no
    // error.
    static const RowSpec<S> s{{D::t("name", &S::name), D::i("soundId", &S::soundId), D::i("tmplId", &S::tmplId)},
                              XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_obelisk>& tpl_adventure_obelisk::Spec() {
    using D = Def<tpl_adventure_obelisk>;
    using S = tpl_adventure_obelisk;
    // The name is joined to the id without a separator, as for object types, but it is not
    // translated, so the id stays the same in every language.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("conversation", &S::conversation), D::i("effectId", &S::effectId),
         D::i("mapId", &S::mapId), D::t("name", &S::name), D::i("puzzleId", &S::puzzleId),
         D::i("ringZoom", &S::ringZoom), D::b("showIcon", &S::showIcon), D::i("tmplId", &S::tmplId),
         D::i("type", &S::type), D::i("unlockId", &S::unlockId)},
        XIdForm::IdPlusName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_buff>& tpl_adventure_buff::Spec() {
    using D = Def<tpl_adventure_buff>;
    using S = tpl_adventure_buff;
    // Joined without a separator like the obelisk's id, but the name is translated first, so this
    // id follows the language.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("conversation", &S::conversation),
         D::i("effectDictId", &S::effectDictId), D::i("environmentSoudId", &S::environmentSoudId),
         D::t("memo", &S::memo), D::t("name", &S::name), D::i("radius", &S::radius), D::i("rewardId", &S::rewardId),
         D::i("ringZoom", &S::ringZoom), D::b("showIcon", &S::showIcon), D::i("tmplId", &S::tmplId),
         D::i("type", &S::type), D::i("unlockId", &S::unlockId), D::i("visitSoudId", &S::visitSoudId)},
        XIdForm::IdPlusName, &S::name, &S::name};
    return s;
}

const RowSpec<tpl_adventure_treasure>& tpl_adventure_treasure::Spec() {
    using D = Def<tpl_adventure_treasure>;
    using S = tpl_adventure_treasure;
    // isHidden and showIcon are separate flags, and nothing here makes one depend on the other.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::i("tmplId", &S::tmplId), D::i("effect", &S::effect),
         D::i("environmentSoudId", &S::environmentSoudId), D::b("isHidden", &S::isHidden), D::i("mapId", &S::mapId),
         D::t("name", &S::name), D::i("radius", &S::radius), D::i("ringZoom", &S::ringZoom),
         D::b("showIcon", &S::showIcon), D::i("type", &S::type), D::i("unlockId", &S::unlockId),
         D::i("visitSoudId", &S::visitSoudId)},
        XIdForm::IdName, &S::name};
    return s;
}

const RowSpec<tpl_adventure_state_object>& tpl_adventure_state_object::Spec() {
    using D = Def<tpl_adventure_state_object>;
    using S = tpl_adventure_state_object;
    // The column "appearance" goes into dudAppearanceId, as it holds the id of a
    // tpl_dud_appearance row and not a model. Derive sets the member appearance. Reading the
    // column into appearance directly would leave Derive without an id to look up. bubble is an
    // integer here, while several other classes have it as text.
    static const RowSpec<S> s{
        {D::i("action", &S::action), D::i("bubble", &S::bubble), D::f("bubbleDelay", &S::bubbleDelay),
         D::i("bubbleRadius", &S::bubbleRadius), D::t("description", &S::description),
         D::i("environmentSoudId", &S::environmentSoudId), D::b("hidden", &S::hidden), D::t("name", &S::name),
         D::i("radius", &S::radius), D::i("rewardId", &S::rewardId), D::i("switchAction", &S::switchAction),
         D::i("switchBubble", &S::switchBubble), D::i("type", &S::type), D::i("unlockId", &S::unlockId),
         D::i("visitSoudId", &S::visitSoudId), D::i("visitedAction", &S::visitedAction),
         D::i("visitedBubble", &S::visitedBubble), D::f("zoom", &S::zoom), D::i("appearance", &S::dudAppearanceId),
         D::i("tmplId", &S::tmplId)},
        XIdForm::IdName, &S::name};
    return s;
}
// Exchanges the id from the table for the model of the tpl_dud_appearance row, for example id 5
// whose modelId is 300 gives appearance 300. The row keeps a share of that record for its other
// settings. On a miss dudAppearance is null and appearance keeps its earlier value.
void tpl_adventure_state_object::Derive(RowContext& ctx) {
    dudAppearance = ctx.data.dudAppearance.GetSharedByTmplId(dudAppearanceId);
    if (dudAppearance)
        appearance = dudAppearance->appearance;
    else
        core::Log::e("tpl_adventure_state_object " + std::to_string(tmplId) + ": no tpl_dud_appearance " +
                     std::to_string(dudAppearanceId));
}

const RowSpec<tpl_adventure_portal_home>& tpl_adventure_portal_home::Spec() {
    using D = Def<tpl_adventure_portal_home>;
    using S = tpl_adventure_portal_home;
    // appearance is used as read, without the step through tpl_dud_appearance that state and
    // motion objects take. zoom is an integer here but a float in tpl_adventure_state_object, so
    // 1.5 becomes 2 in this class.
    static const RowSpec<S> s{
        {D::i("appearance", &S::appearance), D::t("description", &S::description),
         D::i("environmentSoudId", &S::environmentSoudId), D::t("name", &S::name), D::i("radius", &S::radius),
         D::i("tmplId", &S::tmplId), D::i("type", &S::type), D::i("unlockId", &S::unlockId),
         D::i("visitSoudId", &S::visitSoudId), D::i("zoom", &S::zoom)},
        XIdForm::IdName, &S::name, &S::name};
    return s;
}

const RowSpec<tpl_adventure_motion_object>& tpl_adventure_motion_object::Spec() {
    using D = Def<tpl_adventure_motion_object>;
    using S = tpl_adventure_motion_object;
    // As with state objects, the column "appearance" holds a tpl_dud_appearance id. The id form is
    // the template id alone, so neither a text nor a translated member is named, and the name
    // stays as written.
    static const RowSpec<S> s{
        {D::i("appearance", &S::dudAppearanceId), D::t("description", &S::description),
         D::i("environmentSoudId", &S::environmentSoudId), D::i("logicType", &S::logicType), D::t("name", &S::name),
         D::i("radius", &S::radius), D::i("rewardId", &S::rewardId), D::i("showIcon", &S::showIcon),
         D::i("tmplId", &S::tmplId), D::i("type", &S::type), D::i("unlockId", &S::unlockId),
         D::i("visitSoudId", &S::visitSoudId), D::i("zoom", &S::zoom),
         D::l("params", [](S& r, const TableValue* v, RowContext&) {
             // The column is called "params" and the member m_params; the column name has to match
             // the table, while the member can be renamed freely.
             r.m_params = ReadNestedList<tpl_adventure_motion_object_params>(v);
         })},
        XIdForm::Id};
    return s;
}
// Same exchange as in tpl_adventure_state_object, but the record is held only for the length of
// the call and the row keeps just the model number. A miss is logged and leaves appearance
// unchanged.
void tpl_adventure_motion_object::Derive(RowContext& ctx) {
    auto dud = ctx.data.dudAppearance.GetSharedByTmplId(dudAppearanceId);
    if (dud)
        appearance = dud->appearance;
    else
        core::Log::e("tpl_adventure_motion_object " + std::to_string(tmplId) + ": no tpl_dud_appearance " +
                     std::to_string(dudAppearanceId));
}

}  // namespace vaskor::tools
