#pragma once
// The editor's template tables and its current map file.
//
// The tables are Lua files of the game's script project, run in a private
// Lua state of the editor (never the client's): the whole script interface
// is registered in it, then the script framework runs, then each table file.
// Files are read from the script root: the data folder with every "Assets"
// replaced by "LuaProj/LuaScripts/", so ".../Game/Assets" reads from
// ".../Game/LuaProj/LuaScripts/". Table files and `require` inside them
// resolve there, and nowhere else.
//
// Created by the editor launcher; all tables are read once in Init (later
// tables look up rows of earlier ones). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/EventManager.h"
#include "authoring/ObjType.h"
#include "authoring/Singleton.h"
#include "authoring/Table.h"
#include "authoring/TableRows.h"
#include "authoring/XLuaTable.h"
#include "engine/lua/LuaRef.h"

namespace engine::lua {
class LuaState;
class Registry;
}

namespace vaskor::tools {

class tpl_adventure_point;

class DataManager : public Singleton<DataManager> {
public:
    // Output folders of the exports ("LUA_PATH" is a Lua macro, hence the names).
    static constexpr std::string_view LuaFolder = "Lua/";
    static constexpr std::string_view JsonFolder = "Json/";
    static constexpr std::string_view TmpDataPath = "Assets/Tools/AdventureMapEditor/Datas/";
    static constexpr std::string_view dataPath = "config/dataConfig/{0}.lua";
    static constexpr std::string_view titleCommand = "config.dataConfig.{0}.__title";
    static constexpr std::string_view searchCommand = "field = config.dataConfig.{0}:search({1})";
    static constexpr std::string_view containerCommand = "config.dataConfig.{0}.__container";
    static constexpr std::string_view tableCommand = "config.dataConfig.{0}";
    static constexpr std::string_view kLanguageFile = "config/data/language/Chinese/tpl_language1.lua";
    static constexpr std::string_view kLanguageGlobal = "config.dataConfig.tpl_language";
    // The script framework, run in this order before any table.
    static constexpr std::string_view kFrameworkScripts[3] = {"utils/ClassUtil.lua", "System/class.lua",
                                                              "gamepackage.lua"};

    DataManager();
    ~DataManager() override;

    // The script interface registered in the private state: the client's
    // area registrars, handed over once by the editor's entry before the
    // launcher wakes (the editor composes the same areas as the client).
    // Classes already described in the process are registered as well.
    using ScriptRegistrar = void (*)(engine::lua::Registry&);
    static void SetScriptInterface(std::vector<ScriptRegistrar> registrars) {
        scriptInterface_ = std::move(registrars);
    }

    // The script root for a data folder path (ends in "/" when the path
    // names an "Assets" folder).
    static std::string ScriptRootFor(std::string_view dataFolder);
    const std::string& scriptRoot() const { return scriptRoot_; }

    // Runs "config/dataConfig/<name>.lua" and answers the global
    // config.dataConfig.<name>; empty when the file is missing (traced) or
    // fails (logged).
    engine::lua::LuaTable GetTable(std::string_view tblName);
    // The globals __title / __container of an already run table.
    engine::lua::LuaTable GetTitle(std::string_view tblName);
    engine::lua::LuaTable GetContainer(std::string_view tblName);
    // The language form of a table file's global `tblName` (dotted); none
    // when the file or the global is missing.
    std::shared_ptr<Table> GetLanguageTable(std::string_view fileName, std::string_view tblName);
    // The language text of row "k" + key; empty with an error when the
    // language table or the key is missing.
    std::string GetString(std::string_view key) const;
    std::string GetString(int32_t key) const { return GetString(std::to_string(key)); }

    // The keys of a kind's table; a new empty list for kinds outside 1..17.
    std::vector<std::string> GetObjectListByType(int32_t type) const;
    BTable* GetObjectData(int32_t type, int index) const;
    std::shared_ptr<BTable> GetObjectDataByTmplId(int32_t type, int32_t tmplId) const;
    template <class T>
    T* GetObjectListByType(int32_t type, int index) const {
        return dynamic_cast<T*>(GetObjectData(type, index));
    }
    // The model path of an object template; empty (logged) when the
    // template or its model resource is missing.
    std::string GetResourcePath(int32_t objType, int32_t objId) const;

    // A new map file over the scene at position `sceneId` of the sorted scene
    // table; none (logged) when there is no such scene.
    std::shared_ptr<tpl_adventure_point> NewNodeData(int32_t tmplId, int sceneId, std::string_view fileName);
    // Makes `node` current and asks for its scene (Editor_LoadScene).
    void SetCurSceneNodeFile(std::shared_ptr<tpl_adventure_point> node);
    void SaveData(std::string_view filename);
    // Creates or truncates the file and writes the text; false (logged) when
    // it cannot be written.
    static bool SaveFile(std::string_view text, const std::string& path);
    // The file's whole text; empty with a warning when it does not exist.
    static std::string ReadFile(const std::string& path);
    // The export handlers; they write nothing.
    void OnExportData(IEvent* ievt);
    void OnExportData(const std::shared_ptr<tpl_adventure_point>& nodeFile, const std::vector<int>& listArea,
                      bool saveAs);
    void Clear() { curSceneNodeFile.reset(); }
    void DisposeLua();
    engine::lua::LuaState* lua() const { return lua_.get(); }

    // Typed tables.
    XLuaTable<ModelResource> modelresource;
    XLuaTable<tpl_creatures_art> creatureArt;
    XLuaTable<tpl_wroldMapView> worldView;
    XLuaTable<tpl_dud_appearance> dudAppearance;
    XLuaTable<tpl_scene_config> scenes;
    XLuaTable<tpl_adventure_cell> cells;
    XLuaTable<tpl_adventure_trigger> triggers;
    XLuaTable<tpl_adventure_object_type> objTypes;
    XLuaTable<tpl_adventure_unlock> unlocks;
    XLuaTable<tpl_adventure_creature> creatures;
    XLuaTable<tpl_adventure_collection> collections;
    XLuaTable<tpl_adventure_barracks> barracks;
    XLuaTable<tpl_adventure_big_box> bigBoxes;
    XLuaTable<tpl_adventure_training_hall> trainBases;
    XLuaTable<tpl_adventure_npc> npcs;
    XLuaTable<tpl_adventure_tower> towers;
    XLuaTable<tpl_adventure_obstruction> obstructions;
    XLuaTable<tpl_adventure_portal> protals;
    XLuaTable<tpl_adventure_relic> relics;
    XLuaTable<tpl_adventure_sound3d> sound3ds;
    XLuaTable<tpl_adventure_obelisk> obelisks;
    XLuaTable<tpl_adventure_buff> buffs;
    XLuaTable<tpl_adventure_treasure> treasures;
    XLuaTable<tpl_adventure_state_object> stateObjs;
    XLuaTable<tpl_adventure_portal_home> portalHomes;
    XLuaTable<tpl_adventure_motion_object> motionObjs;

    // Drop-down lists: an empty entry first in the trigger and object-type
    // lists (entry i >= 1 is key i - 1); none in the unlock list.
    std::vector<std::string> triggerList;
    std::vector<std::string> objTypeList;
    std::vector<std::string> unlockList;

    std::shared_ptr<const tpl_scene_config> scene;
    std::shared_ptr<tpl_adventure_point> curSceneNodeFile;
    std::shared_ptr<Table> language;

protected:
    void Init() override;
    void Dispose() override {}

private:
    // Loads a file of the script root and runs it; false (logged) on failure.
    bool RunScript(std::string_view relPath);
    bool ScriptExists(std::string_view relPath) const;
    engine::lua::LuaTable GlobalTable(std::string_view dotted) const;
    template <class T>
    void Build(XLuaTable<T>& into, std::string_view tableName);

    static inline std::vector<ScriptRegistrar> scriptInterface_;
    std::string scriptRoot_;
    std::unique_ptr<engine::lua::LuaState> lua_;
};

}  // namespace vaskor::tools
