#pragma once
// Script callbacks under text keys, through which the platform bridges
// answer scripts with a text parameter. The tool owns every pair it holds.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/lua/Lua.h"

namespace vaskor::script {

class LuaObjectTool {
public:
    struct Pair {
        engine::lua::LuaFunction func;
        engine::lua::LuaTable table;
        void Release() {
            func.Dispose();
            table.Dispose();
        }
    };

    // Releases and replaces a pair already under the key.
    void AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction callback);
    // Calls func(table, param); the entry stays. Unknown keys and entries
    // without a function do nothing.
    void Call(const std::string& key, const std::string& param);
    // One-shot: calls, then releases and removes whatever is under the key
    // once the call returns. A failing call leaves the entry registered.
    void LuaCall(const std::string& key, const std::string& param);
    // The same with a nil text.
    void Call(const std::string& key, std::nullopt_t);
    void LuaCall(const std::string& key, std::nullopt_t);
    void Remove(const std::string& key);
    void Destroy();

    std::map<std::string, Pair> LuaDict;
};

}  // namespace vaskor::script
