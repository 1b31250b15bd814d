#include "script/LuaObjectTool.h"

namespace vaskor::script {

void LuaObjectTool::AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction callback) {
    Remove(key);
    LuaDict[key] = Pair{std::move(callback), std::move(table)};
}

namespace {
// The text pushed as given: a text, or nil for std::nullopt.
template <class P>
void CallKept(std::map<std::string, LuaObjectTool::Pair>& dict, const std::string& key, const P& param) {
    auto it = dict.find(key);
    if (it == dict.end() || !it->second.func.IsAlive()) return;
    // Copies: the call may replace the entry.
    auto func = it->second.func;
    auto table = it->second.table;
    func.Call(table, param);
}
}  // namespace

void LuaObjectTool::Call(const std::string& key, const std::string& param) { CallKept(LuaDict, key, param); }

void LuaObjectTool::Call(const std::string& key, std::nullopt_t) {
    CallKept(LuaDict, key, std::optional<std::string>());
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

void LuaObjectTool::LuaCall(const std::string& key, std::nullopt_t) {
    auto it = LuaDict.find(key);
    if (it == LuaDict.end()) return;
    if (it->second.func.IsAlive()) {
        auto func = it->second.func;
        auto table = it->second.table;
        func.Call(table, std::optional<std::string>());  // throws on a script error: the entry stays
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
