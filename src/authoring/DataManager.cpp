/*
 * Loads the editor's configuration tables by running Lua scripts in a private Lua state and turns
 * them into typed, sorted rows. Init prepares the state, runs the framework scripts and reads the
 * language table before the first Build, because rows are translated through GetString while they
 * are read. The object lookups then choose a table by object type and search it by position or
 * template id. The same class holds the current map file and scene row and announces a newly
 * chosen map through the event bus. Paths are made by appending to scriptRoot_ without a
 * separator.
 */
#include "authoring/DataManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "authoring/AdventureMap.h"
#include "core/Log.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/lua/LuaState.h"
#include "script/LuaBinder.h"

namespace vaskor::tools {
namespace {

using engine::lua::LuaTable;

// Returns nothing for a missing path, a directory or a file that cannot be opened, and an empty
// string for an empty file. The error_code overload keeps file system errors from throwing, and
// binary mode keeps the bytes as stored.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// package.loaders entry of the private state: "a.b" -> <root>a/b.lua.
// The root is the closure's upvalue, so the client's script reader is
// never asked for the editor's files.
int ScriptRootSearcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const char* root = lua_tostring(L, lua_upvalueindex(1));
    // Stays -1 when there is no file, becomes 0 when the chunk was loaded and positive when it
    // failed to compile. The inner block ends before the result is used because lua_error may
    // leave by longjmp, which would skip the destructors of the strings and leak them.
    int status = -1;
    {
        std::string rel(name);
        std::replace(rel.begin(), rel.end(), '.', '/');
        const std::string path = std::string(root ? root : "") + rel + ".lua";
        if (auto bytes = ReadWhole(path)) {
            // The leading @ makes Lua report the chunk as a file name in error messages. A module
            // a.b is read from a/b.lua under the root and shows up as a/b.lua.
            const std::string chunk = "@" + rel + ".lua";
            status = luaL_loadbuffer(L, bytes->data(), bytes->size(), chunk.c_str());
        }
    }
    if (status == 0) return 1;
    if (status > 0) return lua_error(L);  // a file that does not compile: its message
    // Returning a string instead of a function tells require that this searcher found nothing; it
    // adds the text to its final error message.
    lua_pushfstring(L, "\n\tno file '%s%s.lua' under the editor's script root", root ? root : "", name);
    return 1;
}

// Maps an object type to its table and calls fn with it, at most once. fn must be generic since
// the tables have different row types. For an unknown type fn is not called, so the callers'
// preset empty or null result stands. A new object kind needs a case here as well as a Build in
// Init.
template <class Fn>
bool VisitKind(const DataManager& d, int32_t type, Fn&& fn) {
    switch (static_cast<ObjType>(type)) {
        case ObjType::eCreature: fn(d.creatures); return true;
        case ObjType::eColliction: fn(d.collections); return true;
        case ObjType::eBarracks: fn(d.barracks); return true;
        case ObjType::eBigBox: fn(d.bigBoxes); return true;
        case ObjType::eTrainBase: fn(d.trainBases); return true;
        case ObjType::eNpc: fn(d.npcs); return true;
        case ObjType::eWatchTower: fn(d.towers); return true;
        case ObjType::eObstacle: fn(d.obstructions); return true;
        case ObjType::ePortal: fn(d.protals); return true;
        case ObjType::eRelic: fn(d.relics); return true;
        case ObjType::eSound3D: fn(d.sound3ds); return true;
        case ObjType::eObelisk: fn(d.obelisks); return true;
        case ObjType::eBuff: fn(d.buffs); return true;
        case ObjType::eTreasure: fn(d.treasures); return true;
        case ObjType::eStateObj: fn(d.stateObjs); return true;
        case ObjType::ePortalHome: fn(d.portalHomes); return true;
        case ObjType::eMotionObj: fn(d.motionObjs); return true;
        default: return false;
    }
}

}  // namespace

// Replaces each occurrence of Assets: D:/p/Assets becomes D:/p/LuaProj/LuaScripts/. The final
// slash matters because relative script paths are appended directly. Text without the word comes
// back unchanged, and the search resumes behind each match.
std::string DataManager::ScriptRootFor(std::string_view dataFolder) {
    std::string out;
    constexpr std::string_view kAssets = "Assets";
    size_t at = 0;
    while (true) {
        size_t hit = dataFolder.find(kAssets, at);
        if (hit == std::string_view::npos) break;
        out.append(dataFolder.substr(at, hit - at));
        out += "LuaProj/LuaScripts/";
        at = hit + kAssets.size();
    }
    out.append(dataFolder.substr(at));
    return out;
}

DataManager::DataManager() : scriptRoot_(ScriptRootFor(engine::Application::dataPath())) {}

DataManager::~DataManager() { DisposeLua(); }

void DataManager::Init() {
    // Listeners hold the instance itself, so a Release keeps this one alive
    // for them (as the bus keeps every listener it was given).
    auto self = Shared();
    EventManager::I().AddListener(Events::Editor_Export_Data, [self](IEvent* e) { self->OnExportData(e); });

    lua_ = std::make_unique<engine::lua::LuaState>();
    lua_->OpenLibs();
    lua_->AddSearchPath(scriptRoot_);
    {
        lua_State* L = lua_->L();
        lua_getglobal(L, "package");
        // Slot 2 of package.loaders is Lua 5.1's own searcher for script files; the closure
        // replaces it and leaves the preload searcher in slot 1. This has to happen before the
        // first script runs, since scripts may call require.
        lua_getfield(L, -1, "loaders");
        lua_pushstring(L, scriptRoot_.c_str());
        lua_pushcclosure(L, ScriptRootSearcher, 1);
        lua_rawseti(L, -2, 2);
        lua_settop(L, 0);
    }
    // The bindings must exist before the scripts that may use them. The stack is cleared
    // afterwards, so whatever binding left there is dropped.
    script::LuaBinder::Bind(lua_->L(), scriptInterface_);
    lua_->SetTop(0);
    for (std::string_view file : kFrameworkScripts) RunScript(file);

    // Has to come before the Build calls: without the language table GetString logs an error and
    // returns an empty text for each translated column.
    language = GetLanguageTable(kLanguageFile, kLanguageGlobal);

    Build(modelresource, TableNames::ModelResource);
    Build(creatureArt, TableNames::tpl_creatures_art);
    Build(worldView, TableNames::tpl_wroldMapView);
    Build(dudAppearance, TableNames::tpl_dud_appearance);
    Build(scenes, TableNames::Tbl_Scene_Config);
    Build(cells, TableNames::Tbl_Adventure_Cell);
    Build(triggers, TableNames::Tbl_Adventure_Trigger);
    // The list starts with a blank entry, so position n in it is row n - 1 of the table.
    // objTypeList has the same shift, but unlockList does not.
    triggerList = {""};
    triggerList.insert(triggerList.end(), triggers.keys.begin(), triggers.keys.end());
    Build(objTypes, TableNames::Tbl_Adventure_ObjType);
    objTypeList = {""};
    objTypeList.insert(objTypeList.end(), objTypes.keys.begin(), objTypes.keys.end());
    Build(unlocks, TableNames::tpl_adventure_unlock);
    unlockList = unlocks.keys;
    Build(barracks, TableNames::tpl_adventure_barracks);
    Build(bigBoxes, TableNames::tpl_adventure_big_box);
    Build(collections, TableNames::tpl_adventure_collection);
    Build(creatures, TableNames::tpl_adventure_creature);
    Build(npcs, TableNames::tpl_adventure_npc);
    Build(obstructions, TableNames::tpl_adventure_obstruction);
    Build(protals, TableNames::tpl_adventure_portal);
    Build(towers, TableNames::tpl_adventure_tower);
    Build(trainBases, TableNames::tpl_adventure_training_hall);
    Build(relics, TableNames::tpl_adventure_relic);
    Build(sound3ds, TableNames::tpl_adventure_sound3d);
    Build(obelisks, TableNames::tpl_adventure_obelisk);
    Build(buffs, TableNames::tpl_adventure_buff);
    Build(treasures, TableNames::tpl_adventure_treasure);
    Build(stateObjs, TableNames::tpl_adventure_state_object);
    Build(portalHomes, TableNames::tpl_adventure_portal_home);
    Build(motionObjs, TableNames::tpl_adventure_motion_object);
}

template <class T>
void DataManager::Build(XLuaTable<T>& into, std::string_view tableName) {
    // Starting from an empty table means that a repeated call adds no rows twice and that a failed
    // load leaves an empty table rather than stale rows.
    into = XLuaTable<T>();
    LuaTable lua = GetTable(tableName);
    if (!lua.IsAlive()) {
        core::Log::t("无法读取配置表 >> " + std::string(tableName));
        return;
    }
    auto table = std::make_shared<Table>(lua);
    table->name = std::string(tableName);
    into.table = table;
    const RowSpec<T>& spec = T::Spec();
    for (int i = 0; i < table->Count(); ++i) {
        auto row = std::make_shared<T>();
        RowContext ctx{*this, *table, i};
        ReadColumns(*row, spec.columns, [&](std::string_view col) { return table->Get(i, col); }, &ctx);
        // The column holds a language key, which is replaced by its text. This precedes the id
        // below because xIdText may point to the same member, and the id would otherwise contain
        // the key.
        if (spec.translated) (*row).*spec.translated = GetString((*row).*spec.translated);
        const std::string id = std::to_string(row->tmplId);
        // For a row with tmplId 7 and the text door, Id gives 7, IdName and IdResource give
        // 7-door, and IdPlusName gives 7door. RowKey takes the table's own key, which is valid
        // only while i still counts in the unsorted order.
        switch (spec.form) {
            case XIdForm::RowKey: row->xId = table->keys[static_cast<size_t>(i)]; break;
            case XIdForm::Id: row->xId = id; break;
            case XIdForm::IdName:
            case XIdForm::IdResource: row->xId = id + "-" + (*row).*spec.xIdText; break;
            case XIdForm::IdPlusName: row->xId = id + (*row).*spec.xIdText; break;
        }
        // Runs once the columns and the id are filled. It receives the manager through the
        // context, so any table it reads must be built earlier in Init.
        row->Derive(ctx);
        // Two rows may form the same id (id+name: 1 "12" and 11 "2"); both
        // stay in the table, the dictionary keeps the first.
        if (!into.dicts.emplace(row->xId, row).second)
            core::Log::e(std::string(tableName) + ": xId \"" + row->xId + "\" repeats; the dictionary keeps the first row");
        into.values.push_back(std::move(row));
    }
    // Stable, so rows with the same tmplId keep their order from the table.
    std::stable_sort(into.values.begin(), into.values.end(),
                     [](const auto& a, const auto& b) { return a->tmplId < b->tmplId; });
    // Positions are assigned only after sorting, so that keys[i], values[i] and xIndex i describe
    // the same row. Rows read with ids 30, 10, 20 end up as 10, 20, 30 with positions 0, 1, 2.
    for (size_t i = 0; i < into.values.size(); ++i) {
        into.values[i]->xIndex = static_cast<int32_t>(i);
        into.keys.push_back(into.values[i]->xId);
    }
}

bool DataManager::ScriptExists(std::string_view relPath) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(scriptRoot_ + std::string(relPath), ec);
}

// Runs a script for its effect on the Lua globals; no return values are kept. A missing file, a
// compile error and a runtime error are each logged and give false, and the guard restores the
// stack on every way out.
bool DataManager::RunScript(std::string_view relPath) {
    if (!lua_ || !lua_->IsOpen()) return false;
    const std::string path = scriptRoot_ + std::string(relPath);
    auto bytes = ReadWhole(path);
    if (!bytes) {
        core::Log::e(path + "文件不存在!!!");
        return false;
    }
    lua_State* L = lua_->L();
    engine::lua::StackGuard guard(L);
    const std::string chunk = "@" + std::string(relPath);
    if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunk.c_str()) != 0) {
        core::Log::e(std::string("editor table script ") + std::string(relPath) + ": " + lua_tostring(L, -1));
        return false;
    }
    try {
        engine::lua::ProtectedCall(L, 0, 0);
    } catch (const engine::lua::LuaException& e) {
        core::Log::e(std::string("editor table script ") + std::string(relPath) + ": " + e.what());
        return false;
    }
    return true;
}

// Walks a dotted name such as a.b.c from the globals, keeping just the current value on the stack.
// An empty handle comes back when any step before the end, or the final value, is not a table.
LuaTable DataManager::GlobalTable(std::string_view dotted) const {
    if (!lua_ || !lua_->IsOpen()) return {};
    lua_State* L = lua_->L();
    engine::lua::StackGuard guard(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t at = 0;
    while (at <= dotted.size()) {
        size_t dot = dotted.find('.', at);
        std::string_view part = dotted.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        if (!lua_istable(L, -1)) return {};
        lua_pushlstring(L, part.data(), part.size());
        // A raw read bypasses metamethods, so an __index handler on a table in the path is not
        // run. It requires a table below the key, which the test above ensures.
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    if (!lua_istable(L, -1)) return {};
    // The handle is taken while the value is still on the stack, before the guard removes it.
    return LuaTable::FromStack(L, -1);
}

LuaTable DataManager::GetTable(std::string_view tblName) {
    const std::string rel = engine::FormatV(dataPath, std::string(tblName));
    if (!ScriptExists(rel)) {
        core::Log::t(scriptRoot_ + rel + "文件不存在!!!");
        return {};
    }
    // The script is run again on each request, and the table is then picked up from the global it
    // defines.
    if (!RunScript(rel)) return {};
    return GlobalTable(engine::FormatV(tableCommand, std::string(tblName)));
}

// Does not run the table's script, unlike GetTable, so it finds something only after that script
// has been run in this Lua state. GetContainer has the same precondition.
LuaTable DataManager::GetTitle(std::string_view tblName) {
    return GlobalTable(engine::FormatV(titleCommand, std::string(tblName)));
}

LuaTable DataManager::GetContainer(std::string_view tblName) {
    return GlobalTable(engine::FormatV(containerCommand, std::string(tblName)));
}

std::shared_ptr<Table> DataManager::GetLanguageTable(std::string_view fileName, std::string_view tblName) {
    if (!ScriptExists(fileName)) {
        core::Log::t(std::string(fileName) + "文件不存在!!!");
        return nullptr;
    }
    // The result is not tested here: if the script failed and the global is absent, the check
    // below catches it.
    RunScript(fileName);
    LuaTable t = GlobalTable(tblName);
    if (!t.IsAlive()) {
        core::Log::t("获取Lua Table失败！" + std::string(tblName));
        return nullptr;
    }
    auto table = std::make_shared<Table>(t, 0);
    table->name = std::string(tblName);
    return table;
}

std::string DataManager::GetString(std::string_view key) const {
    if (!language) {
        core::Log::e("language表未初始化");
        return {};
    }
    // Language keys are stored with a leading k, so key 12 is looked up as k12. An unknown key is
    // logged and gives an empty text.
    const std::string full = "k" + std::string(key);
    auto it = language->keyValues.find(full);
    if (it == language->keyValues.end()) {
        core::Log::e("language表中不存在key值，" + full);
        return {};
    }
    return it->second;
}

std::vector<std::string> DataManager::GetObjectListByType(int32_t type) const {
    std::vector<std::string> out;
    VisitKind(*this, type, [&](const auto& t) { out = t.keys; });
    return out;
}

// Returns a plain pointer without ownership, so it must not be kept across a rebuild of the
// tables. GetObjectDataByTmplId gives a shared one.
BTable* DataManager::GetObjectData(int32_t type, int index) const {
    BTable* out = nullptr;
    VisitKind(*this, type, [&](const auto& t) { out = t.Get(index); });
    return out;
}

std::shared_ptr<BTable> DataManager::GetObjectDataByTmplId(int32_t type, int32_t tmplId) const {
    std::shared_ptr<BTable> out;
    VisitKind(*this, type, [&](const auto& t) { out = t.GetSharedByTmplId(tmplId); });
    return out;
}

// Goes in two steps: type and id give the object row, and its appearance is the id of a model
// resource row that holds the path. Either step may fail, and then the reason is logged and the
// path is empty.
std::string DataManager::GetResourcePath(int32_t objType, int32_t objId) const {
    auto obj = GetObjectDataByTmplId(objType, objId);
    if (!obj) {
        core::Log::f("找不到交互物数据 type = {0}, id = {1}", objType, objId);
        return {};
    }
    if (const ModelResource* res = modelresource.GetByTmplId(obj->appearance)) return res->path;
    const bool creature = objType == static_cast<int32_t>(ObjType::eCreature) || objType == static_cast<int32_t>(ObjType::eNpc);
    core::Log::f(creature ? "生物 - 找不到资源id为 {0} 的数据, type = {1}, id = {2}"
                          : "建筑 - 找不到资源id为 {0} 的数据, type = {1}, id = {2}",
                 obj->appearance, objType, obj->tmplId);
    return {};
}

// sceneId is a position in the sorted scene table, not a template id. The scene's template id is
// stored in the file, so SetCurSceneNodeFile can find the row again. With tmplId 3 and the name
// forest the file is called 3-forest. rows and cols stay 0 and the grids empty for the caller to
// fill, and curSceneNodeFile is not changed.
std::shared_ptr<tpl_adventure_point> DataManager::NewNodeData(int32_t tmplId, int sceneId, std::string_view fileName) {
    auto row = scenes.GetShared(sceneId);
    if (!row) {
        core::Log::e("NewNodeData: no scene at position " + std::to_string(sceneId));
        return nullptr;
    }
    scene = row;
    auto file = std::make_shared<tpl_adventure_point>();
    file->tmplId = tmplId;
    file->sceneConfigId = row->tmplId;
    file->sceneName = row->resourceId;
    file->fileName = engine::FormatV("{0}-{1}", tmplId, std::string(fileName));
    file->width = row->width;
    file->height = row->height;
    return file;
}

void DataManager::SetCurSceneNodeFile(std::shared_ptr<tpl_adventure_point> node) {
    if (!node) {
        core::Log::e("SetCurSceneNodeFile: no map file");
        return;
    }
    curSceneNodeFile = std::move(node);
    // The file and scene row are updated before the event goes out, so listeners already find the
    // new map here. The event lives on this stack frame, and a listener must not keep its pointer.
    scene = scenes.GetSharedByTmplId(curSceneNodeFile->sceneConfigId);
    LoadEvent e(curSceneNodeFile->sceneName);
    EventManager::I().Dispatch(Events::Editor_LoadScene, &e);
}

void DataManager::SaveData(std::string_view filename) {
    if (!curSceneNodeFile) {
        core::Log::t("没有可供保存的数据, 请先创建它!!!");
        return;
    }
    curSceneNodeFile->fileName = std::string(filename);
}

bool DataManager::SaveFile(std::string_view text, const std::string& path) {
    // Binary mode keeps the mix of CR LF and lone LF that the map documents are written with; text
    // mode on Windows would turn each LF into CR LF. Existing content is discarded.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        core::Log::e("SaveFile: cannot write " + path);
        return false;
    }
    return true;
}

// A missing file gives an empty string just like an empty file; the logged warning is the only
// difference.
std::string DataManager::ReadFile(const std::string& path) {
    auto text = ReadWhole(path);
    if (!text) {
        core::Log::w("File not exist path is " + path);
        return {};
    }
    return *text;
}

void DataManager::OnExportData(IEvent*) {}
void DataManager::OnExportData(const std::shared_ptr<tpl_adventure_point>&, const std::vector<int>&, bool) {}

// May be called more than once, since the pointer is cleared after closing. From then on RunScript
// returns false and GlobalTable an empty handle.
void DataManager::DisposeLua() {
    if (lua_) lua_->Close();
    lua_.reset();
}

}  // namespace vaskor::tools
