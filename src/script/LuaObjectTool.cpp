#include "script/LuaObjectTool.h"

namespace vaskor::script {

void LuaObjectTool::AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction callback) {
    Remove(key);
    LuaDict[key] = Pair{std::move(callback), std::move(table)};
}

void LuaObjectTool::Call(const std::string& key, const std::string& param) {
    auto it = LuaDict.find(key);
    if (it == LuaDict.end() || !it->second.func.IsAlive()) return;
    // Copies: the call may replace the entry.
    auto func = it->second.func;
    auto table = it->second.table;
    func.Call(table, param);
}

void LuaObjectTool::LuaCall(const std::string& key, const std::string& param) {
    auto it = LuaDict.find(key);
    if (it == LuaDict.end()) return;
    if (it->second.func.IsAlive()) {
        auto func = it->second.func;
        auto table = it->second.table;
        func.Call(table, param);  // throws on a script error: the entry stays
    }
    Remove(key);
}

void LuaObjectTool::Remove(const std::string& key) {
    auto it = LuaDict.find(key);
    if (it == LuaDict.end()) return;
    it->second.Release();
    LuaDict.erase(it);
}

void LuaObjectTool::Destroy() {
    for (auto& [key, pair] : LuaDict) pair.Release();
    LuaDict.clear();
}

}  // namespace vaskor::script
