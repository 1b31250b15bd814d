/*
 * Numbers the kinds of map object and gives the table names behind them. A kind's value is also
 * its index into kAdvTablePaths, so the enum and that array must keep the same order and length.
 */
#pragma once
// Kinds of map objects, each with the table that holds its templates.

#include <cstdint>
#include <string_view>

namespace vaskor::tools {

enum class ObjType : int32_t {
    eNull = 0,
    eCreature = 1,
    // Spelled differently from its table, tpl_adventure_collection; the link is the value 2, not
    // the name.
    eColliction = 2,
    eBarracks = 3,
    eBigBox = 4,
    eTrainBase = 5,
    eNpc = 6,
    eWatchTower = 7,
    eObstacle = 8,
    ePortal = 9,
    eRelic = 10,
    // MapObject::Render shows a cube for this kind and looks up no resource path.
    eSound3D = 11,
    eObelisk = 12,
    eBuff = 13,
    eTreasure = 14,
    eStateObj = 15,
    ePortalHome = 16,
    // The highest value, 17, is the last index of the 18-entry array. A kind 18 needs a nineteenth
    // entry there, or indexing by it would read past the end.
    eMotionObj = 17,
};

// The table names, each constant's text being its own name unless given.
namespace TableNames {
inline constexpr std::string_view ModelResource = "ModelResource";
inline constexpr std::string_view tpl_creatures_art = "tpl_creatures_art";
// The spelling is part of the text as well, so changing it there changes the table name that
// callers get.
inline constexpr std::string_view tpl_wroldMapView = "tpl_wroldMapView";
inline constexpr std::string_view tpl_dud_appearance = "tpl_dud_appearance";
// The Tbl_ constants differ from their text, so code that needs the table name must use the value,
// not the identifier.
inline constexpr std::string_view Tbl_Scene_Config = "tpl_scene_config";
inline constexpr std::string_view Tbl_Adventure_Scene = "tpl_adventure_scene";
inline constexpr std::string_view Tbl_Adventure_Cell = "tpl_adventure_cell";
inline constexpr std::string_view Tbl_Adventure_Trigger = "tpl_adventure_trigger";
inline constexpr std::string_view Tbl_Adventure_ObjType = "tpl_adventure_object_type";
// From here to tpl_adventure_motion_object the constants follow the kinds 1 to 17 in order, but
// the array alone makes the link.
inline constexpr std::string_view tpl_adventure_creature = "tpl_adventure_creature";
inline constexpr std::string_view tpl_adventure_collection = "tpl_adventure_collection";
inline constexpr std::string_view tpl_adventure_barracks = "tpl_adventure_barracks";
inline constexpr std::string_view tpl_adventure_big_box = "tpl_adventure_big_box";
inline constexpr std::string_view tpl_adventure_training_hall = "tpl_adventure_training_hall";
inline constexpr std::string_view tpl_adventure_npc = "tpl_adventure_npc";
inline constexpr std::string_view tpl_adventure_tower = "tpl_adventure_tower";
inline constexpr std::string_view tpl_adventure_obstruction = "tpl_adventure_obstruction";
inline constexpr std::string_view tpl_adventure_portal = "tpl_adventure_portal";
inline constexpr std::string_view tpl_adventure_relic = "tpl_adventure_relic";
inline constexpr std::string_view tpl_adventure_sound3d = "tpl_adventure_sound3d";
inline constexpr std::string_view tpl_adventure_obelisk = "tpl_adventure_obelisk";
inline constexpr std::string_view tpl_adventure_buff = "tpl_adventure_buff";
inline constexpr std::string_view tpl_adventure_treasure = "tpl_adventure_treasure";
inline constexpr std::string_view tpl_adventure_state_object = "tpl_adventure_state_object";
inline constexpr std::string_view tpl_adventure_portal_home = "tpl_adventure_portal_home";
inline constexpr std::string_view tpl_adventure_motion_object = "tpl_adventure_motion_object";
// This name and the next belong to no kind and do not appear in kAdvTablePaths.
inline constexpr std::string_view tpl_language = "tpl_language";
inline constexpr std::string_view tpl_adventure_unlock = "tpl_adventure_unlock";
}  // namespace TableNames

// The table of each kind, by kind value (entry 0 empty).
inline constexpr std::string_view kAdvTablePaths[18] = {
    "",
    TableNames::tpl_adventure_creature,
    TableNames::tpl_adventure_collection,
    TableNames::tpl_adventure_barracks,
    TableNames::tpl_adventure_big_box,
    TableNames::tpl_adventure_training_hall,
    TableNames::tpl_adventure_npc,
    TableNames::tpl_adventure_tower,
    TableNames::tpl_adventure_obstruction,
    TableNames::tpl_adventure_portal,
    TableNames::tpl_adventure_relic,
    TableNames::tpl_adventure_sound3d,
    TableNames::tpl_adventure_obelisk,
    TableNames::tpl_adventure_buff,
    TableNames::tpl_adventure_treasure,
    TableNames::tpl_adventure_state_object,
    TableNames::tpl_adventure_portal_home,
    TableNames::tpl_adventure_motion_object,
};

}  // namespace vaskor::tools
