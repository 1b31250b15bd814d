#pragma once
// A script table copied into C++: text keys (the key's text form) to the
// table's values, nested tables as nested dictionaries, in the table's
// enumeration order.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/lua/Lua.h"

namespace vaskor::script {

class LuaDictionary {
public:
    struct Map;
    using Value = std::variant<double, std::string, bool, engine::Ref<engine::Object>, engine::lua::LuaFunction,
                               engine::lua::LuaRef, std::shared_ptr<Map>>;
    // Entries in insertion order; a key may come once.
    struct Map {
        std::vector<std::pair<std::string, Value>> entries;
        // Throws std::invalid_argument for a key already present.
        void Add(std::string key, Value v);
    };

    LuaDictionary() = default;
    explicit LuaDictionary(const engine::lua::LuaTable& table) : dict(LuaTable2Dict(table)) {}

    // None when the table is not present.
    static std::shared_ptr<Map> LuaTable2Dict(const engine::lua::LuaTable& lt);
    // "xxxxxxx" for none; else per entry "key:value,\n", nested maps inline
    // without their key.
    static std::string Dict2String(const std::shared_ptr<Map>& dict);
    std::string ToString() const { return Dict2String(dict); }

    std::shared_ptr<Map> dict;
};

}  // namespace vaskor::script
