/*
 * Declares the in-memory form of each configuration row: plain records for list elements, and row
 * classes that add their own columns to the fields of BTable. A static Spec() belongs to each row
 * class and a static Columns() to each nested record, so code that fills them must know the
 * concrete type at compile time. Numbers start at zero, flags at false, strings and lists empty
 * and pointers null, so a field that nothing fills still has a defined value. Plain ids sit beside
 * shared pointers to const objects, which let several rows refer to one looked-up object without
 * copying it.
 */
#pragma once
// The typed rows of the editor's configuration tables. Each class lists its
// columns once (Spec()); the builder in DataManager reads them, translates
// the name where the class says so, forms `xId`, then runs the class's
// Derive step for what comes from other tables. Class names are the tables'
// own names, as the content's tables and the editor's lists use them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "authoring/RowSpec.h"

namespace vaskor::tools {

// Declared ahead because the records below point to this class, while the class itself derives
// from BTable, which holds those records by value. A shared_ptr member accepts an incomplete type,
// and this breaks the circle.
class tpl_creatures_art;
class tpl_dud_appearance;

// ---- nested records (elements of list columns) ----

struct tpl_wm_creature_struce {
    float high = 0, offsetX = 0, offsetY = 0, scale = 0, shadeScale = 0;
    int32_t unitAppearanceId = 0;
    // Null until something sets it, so test it before use. Copying the record shares the
    // pointed-to row instead of duplicating it.
    std::shared_ptr<const tpl_creatures_art> art;
    // Returns a reference, so the list must outlive the call. It belongs to the type and not to a
    // record, and can be read without an instance.
    static const std::vector<Column<tpl_wm_creature_struce>>& Columns();
};
struct TblAdventureCellPart {
    int32_t index = 0, offsetX = 0, offsetZ = 0;
    // With index 2, offsetX 1 and offsetZ -3 the text is "2-1:-3". A negative offsetX puts two
    // hyphens together, as in "2--1:3", so splitting on every hyphen would misread it.
    std::string name;  // "index-offsetX:offsetZ"
    static const std::vector<Column<TblAdventureCellPart>>& Columns();
};
struct tpl_adv_colliction_feature {
    int32_t race = 0, appearance = 0, environmentSoudId = 0, pickupEffect = 0, quality = 0, radius = 0, rewardId = 0,
            subType = 0, visitSoudId = 0;
    static const std::vector<Column<tpl_adv_colliction_feature>>& Columns();
};
struct tpl_adv_npc_feature {
    int32_t race = 0, appearance = 0, environmentSoudId = 0, radius = 0, rewardId = 0, visitSoudId = 0;
    static const std::vector<Column<tpl_adv_npc_feature>>& Columns();
};
struct tpl_adventure_unlock_condition {
    // All three stay text, including value: whoever evaluates the condition has to convert it.
    std::string name, type, value;
    static const std::vector<Column<tpl_adventure_unlock_condition>>& Columns();
};
struct tpl_adventure_motion_object_params {
    std::string dataType, key, value;
    static const std::vector<Column<tpl_adventure_motion_object_params>>& Columns();
};
struct tpl_dud_appearanc_action {
    int32_t actionId = 0, actionType = 0;
    static const std::vector<Column<tpl_dud_appearanc_action>>& Columns();
};
struct tpl_dud_appearance_bone {
    std::string desc, english;
    int32_t id = 0;
    static const std::vector<Column<tpl_dud_appearance_bone>>& Columns();
};

// ---- rows ----

// Base of every typed row.
class BTable {
public:
    BTable() = default;
    // Virtual so that a row can be destroyed through a BTable pointer. Declaring it also keeps the
    // compiler from generating move operations for BTable, so moving a row still copies the fields
    // of this base part.
    virtual ~BTable() = default;

    std::string xId;
    int32_t xIndex = 0;
    int32_t tmplId = 0;
    bool isMulti = false;
    int32_t appearance = 0;
    // Elements are held by value: copying a row copies the whole list, but the art pointers inside
    // it go on sharing their targets.
    std::vector<tpl_wm_creature_struce> appearances;
    // The target is itself a BTable and so has an art pointer of its own. A chain of these that
    // led back to its start would keep its reference counts above zero and never be freed.
    std::shared_ptr<const tpl_creatures_art> art;

    // Nothing by default; classes with looked-up fields hide it.
    void Derive(RowContext&) {}
};

class ModelResource : public BTable {
public:
    int32_t type = 0;
    std::string path, name;
    // BTable has no Spec(), so a new row class must declare its own; there is no default to fall
    // back on.
    static const RowSpec<ModelResource>& Spec();
    // Hides BTable::Derive, which is not virtual. A call through a BTable reference or pointer
    // runs the empty base version and leaves the looked-up fields unset, so call it on the
    // concrete type.
    void Derive(RowContext& ctx);
};

class tpl_creatures_art : public BTable {
public:
    std::string name;
    int32_t model3did = 0;
    static const RowSpec<tpl_creatures_art>& Spec();
};

class tpl_wroldMapView : public BTable {
public:
    std::string name, showType;
    float moveSpeed = 0;
    bool isLineUp = false;
    // Separate from the inherited appearances list, although the element type is the same; filling
    // one does not fill the other.
    std::vector<tpl_wm_creature_struce> creatureList;
    static const RowSpec<tpl_wroldMapView>& Spec();
    void Derive(RowContext& ctx);
};

class tpl_dud_appearance : public BTable {
public:
    std::vector<tpl_dud_appearanc_action> actionList;
    std::vector<tpl_dud_appearance_bone> bingdingInfo;
    int32_t castTrigger = 0, corpseId = 0, damageTrigger = 0, fxDamage = 0, hitPoint = 0, modelId = 0;
    std::string name;
    int32_t rangeTrigger = 0, scale = 0, seCast = 0, seMeleeAttack = 0, seMove = 0, seRangeAttack = 0, seVictory = 0,
            speed = 0;
    static const RowSpec<tpl_dud_appearance>& Spec();
    void Derive(RowContext& ctx);
};

class tpl_scene_config : public BTable {
public:
    int32_t height = 0, width = 0;
    float edgeMaxX = 0, edgeMaxZ = 0, edgeMinX = 0, edgeMinZ = 0, high = 0, low = 0;
    std::string name, path, resourceId;
    static const RowSpec<tpl_scene_config>& Spec();
};

// Declared for the scene tables; no table of this kind is loaded.
class tpl_adventure_scene : public BTable {
public:
    int32_t born = 0, height = 0, width = 0, roadmap = 0;
    float edgeMaxX = 0, edgeMaxZ = 0, edgeMinX = 0, edgeMinZ = 0, high = 0, low = 0;
    std::string name, resourceId;
    static const RowSpec<tpl_adventure_scene>& Spec();
};

class tpl_adventure_cell : public BTable {
public:
    std::string name;
    int32_t centerX = 0, centerZ = 0;
    std::vector<TblAdventureCellPart> offsetList;
    static const RowSpec<tpl_adventure_cell>& Spec();
};

class tpl_adventure_trigger : public BTable {
public:
    std::string description, name;
    int32_t limit = 0;
    bool onlyClient = false;
    static const RowSpec<tpl_adventure_trigger>& Spec();
};

class tpl_adventure_object_type : public BTable {
public:
    std::string name, resourceId;
    static const RowSpec<tpl_adventure_object_type>& Spec();
};

class tpl_adventure_unlock : public BTable {
public:
    std::string description, name;
    int32_t logicType = 0;
    std::vector<tpl_adventure_unlock_condition> paramsList;
    static const RowSpec<tpl_adventure_unlock>& Spec();
};

class tpl_adventure_creature : public BTable {
public:
    std::string attackText;
    bool attacked = false, block = false;
    std::string bubble, conversation;
    int32_t conversationId = 0, difficulty = 0;
    bool letThemGo = false;
    std::string name;
    int32_t rewardId = 0, ringZoom = 0, score = 0;
    bool showIcon = false;
    int32_t type = 0, unlockId = 0, wildTroop = 0, wroldmapviewId = 0;
    static const RowSpec<tpl_adventure_creature>& Spec();
    void Derive(RowContext& ctx);
};

class tpl_adventure_collection : public BTable {
public:
    std::string name;
    int32_t score = 0;
    bool showIcon = false;
    int32_t type = 0, unlockId = 0;
    // The records live inside the vector, so a raw pointer to one becomes invalid when the vector
    // reallocates.
    std::vector<tpl_adv_colliction_feature> featureList;
    // The last feature of race 1; none when there is none.
    std::shared_ptr<const tpl_adv_colliction_feature> feature;
    // These accessors forward to the chosen feature and give 0 when there is none. With features
    // of race 1, 2 and 1 and radius 5, 7 and 9, the third is chosen and radius() gives 9. A result
    // of 0 may also be the stored value, so test feature itself to tell the two apart.
    int32_t environmentSoudId() const { return feature ? feature->environmentSoudId : 0; }
    int32_t pickupEffect() const { return feature ? feature->pickupEffect : 0; }
    int32_t quality() const { return feature ? feature->quality : 0; }
    int32_t race() const { return feature ? feature->race : 0; }
    int32_t radius() const { return feature ? feature->radius : 0; }
    // A method here, while other rows have rewardId as a field; generic code cannot read both with
    // the same expression.
    int32_t rewardId() const { return feature ? feature->rewardId : 0; }
    int32_t subType() const { return feature ? feature->subType : 0; }
    int32_t visitSoudId() const { return feature ? feature->visitSoudId : 0; }
    static const RowSpec<tpl_adventure_collection>& Spec();
    void Derive(RowContext& ctx);
};

class tpl_adventure_barracks : public BTable {
public:
    std::string attackText, bubble, conversation;
    int32_t conversationId = 0, defender = 0;
    // Text in this class, whereas tpl_adventure_creature keeps difficulty as a number.
    std::string difficulty, emptyTips, name, recruitTips;
    int32_t rewardId = 0, ringZoom = 0, score = 0;
    bool showIcon = false;
    int32_t type = 0, unlockId = 0;
    std::vector<int32_t> unlockList, creatureList;  // declared by the table, never filled
    static const RowSpec<tpl_adventure_barracks>& Spec();
};

class tpl_adventure_big_box : public BTable {
public:
    std::string bubble, conversation;
    int32_t conversationId = 0;
    std::string name;
    int32_t rewardCount = 0, ringZoom = 0, score = 0;
    bool showIcon = false;
    int32_t type = 0, unlockId = 0;
    std::vector<int32_t> rewardList;  // never filled
    static const RowSpec<tpl_adventure_big_box>& Spec();
};

class tpl_adventure_training_hall : public BTable {
public:
    std::string attackText, bubble, conversation;
    int32_t conversationId = 0, defender = 0;
    std::string difficulty, emptyTips, name;
    int32_t rewardId = 0, ringZoom = 0, score = 0;
    bool showIcon = false;
    std::string trainingTips;
    int32_t type = 0, unlockId = 0;
    std::vector<int32_t> creatureList, unlockList;  // never filled
    static const RowSpec<tpl_adventure_training_hall>& Spec();
};

class tpl_adventure_npc : public BTable {
public:
    std::vector<tpl_adv_npc_feature> featureList;
    std::string name;
    bool showIcon = false;
    int32_t type = 0, modelId = 0;
    int32_t wroldmapviewId = 0;
    // May be null, and this class has no forwarding accessors like those of
    // tpl_adventure_collection, so each reader must check it first.
    std::shared_ptr<const tpl_adv_npc_feature> feature;
    static const RowSpec<tpl_adventure_npc>& Spec();
    void Derive(RowContext& ctx);
};

class tpl_adventure_tower : public BTable {
public:
    std::string bubble, conversation;
    int32_t conversationId = 0;
    std::string name;
    int32_t ringZoom = 0, score = 0;
    bool showIcon = false;
    int32_t type = 0;
    std::vector<int32_t> unlockList, unlockPositionList;  // never filled
    static const RowSpec<tpl_adventure_tower>& Spec();
};

class tpl_adventure_obstruction : public BTable {
public:
    std::string bubble, conversation;
    int32_t conversationId = 0;
    std::string name;
    bool open = false;
    int32_t ringZoom = 0, score = 0;
    bool showIcon = false;
    int32_t type = 0, unlockId = 0;
    std::vector<int32_t> unlockList, closeList;  // never filled
    static const RowSpec<tpl_adventure_obstruction>& Spec();
};

class tpl_adventure_portal : public BTable {
public:
    std::string bubble, conversation;
    int32_t conversationId = 0;
    std::string name;
    // showIcon is an integer here and a bool in many other rows, so values other than 0 and 1 are
    // kept apart.
    int32_t ringZoom = 0, score = 0, showIcon = 0, targetPortal = 0, type = 0;
    // A string, unlike the integer lists of the same name in other rows.
    std::string unlockList;  // never filled
    static const RowSpec<tpl_adventure_portal>& Spec();
};

class tpl_adventure_relic : public BTable {
public:
    std::string bubble, conversation;
    int32_t conversationId = 0, cost = 0, defender = 0, environmentSoudId = 0;
    std::string icon;
    int32_t interval = 0;
    std::string name;
    int32_t radius = 0, rewardId = 0, showIcon = 0, type = 0, unlockId = 0, visitSoudId = 0;
    static const RowSpec<tpl_adventure_relic>& Spec();
};

class tpl_adventure_sound3d : public BTable {
public:
    std::string name;
    int32_t soundId = 0;
    static const RowSpec<tpl_adventure_sound3d>& Spec();
};

class tpl_adventure_obelisk : public BTable {
public:
    std::string conversation;
    int32_t effectId = 0, mapId = 0;
    std::string name;
    int32_t puzzleId = 0, ringZoom = 0;
    bool showIcon = false;
    int32_t type = 0, unlockId = 0;
    static const RowSpec<tpl_adventure_obelisk>& Spec();
};

class tpl_adventure_buff : public BTable {
public:
    std::string conversation;
    int32_t effectDictId = 0, environmentSoudId = 0;
    std::string memo, name;
    int32_t radius = 0, rewardId = 0, ringZoom = 0;
    bool showIcon = false;
    int32_t type = 0, unlockId = 0, visitSoudId = 0;
    static const RowSpec<tpl_adventure_buff>& Spec();
};

class tpl_adventure_treasure : public BTable {
public:
    int32_t effect = 0, environmentSoudId = 0;
    bool isHidden = false;
    int32_t mapId = 0;
    std::string name;
    int32_t radius = 0, ringZoom = 0;
    bool showIcon = false;
    int32_t type = 0, unlockId = 0, visitSoudId = 0;
    static const RowSpec<tpl_adventure_treasure>& Spec();
};

class tpl_adventure_state_object : public BTable {
public:
    // bubble is a number here, while several other rows hold text under that name.
    int32_t action = 0, bubble = 0;
    float bubbleDelay = 0;
    int32_t bubbleRadius = 0;
    std::string description;
    int32_t environmentSoudId = 0;
    bool hidden = false;
    std::string name;
    int32_t radius = 0, rewardId = 0, switchAction = 0, switchBubble = 0, type = 0, unlockId = 0, visitSoudId = 0,
            visitedAction = 0, visitedBubble = 0;
    // Fractional, unlike the integer zoom of tpl_adventure_portal_home and
    // tpl_adventure_motion_object: 1.5 stays 1.5 here but would become 1 if assigned there.
    float zoom = 0;
    // Distinct from the inherited appearance field, so setting one leaves the other unchanged.
    int32_t dudAppearanceId = 0;  // the "appearance" column
    // Null until set, so a nonzero dudAppearanceId alone does not prove that there is a row to
    // read.
    std::shared_ptr<const class tpl_dud_appearance> dudAppearance;
    static const RowSpec<tpl_adventure_state_object>& Spec();
    void Derive(RowContext& ctx);
};

class tpl_adventure_portal_home : public BTable {
public:
    std::string description;
    int32_t environmentSoudId = 0;
    std::string name;
    int32_t radius = 0, type = 0, unlockId = 0, visitSoudId = 0, zoom = 0;
    static const RowSpec<tpl_adventure_portal_home>& Spec();
};

class tpl_adventure_motion_object : public BTable {
public:
    std::string description;
    int32_t environmentSoudId = 0, logicType = 0;
    std::string name;
    int32_t radius = 0, rewardId = 0, showIcon = 0, type = 0, unlockId = 0, visitSoudId = 0, zoom = 0;
    int32_t dudAppearanceId = 0;  // the "appearance" column, before the look-up
    // Each entry carries its dataType as text beside key and value. Nothing in the record ties
    // value to that type, so a reader must handle text that does not convert.
    std::vector<tpl_adventure_motion_object_params> m_params;
    static const RowSpec<tpl_adventure_motion_object>& Spec();
    void Derive(RowContext& ctx);
};

}  // namespace vaskor::tools
