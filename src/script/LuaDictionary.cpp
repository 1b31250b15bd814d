/*
 * Copies a script table into a client-side map and prints such a map as text. LuaTable2Dict turns
 * every key into text and stores each value by its script type, calling itself for nested tables.
 * Dict2String walks the result the same way, with ValueText wording the single values.
 */
#include "script/LuaDictionary.h"

#include <stdexcept>

#include "engine/Format.h"

namespace vaskor::script {

using namespace engine::lua;

// Entries stay in the order they were added; the scan for an equal key makes each Add linear in
// the map's size.
void LuaDictionary::Map::Add(std::string key, Value v) {
    for (const auto& e : entries)
        if (e.first == key) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    entries.emplace_back(std::move(key), std::move(v));
}

namespace {
// Different script keys can give the same text, and Map::Add then throws: true and "True" both
// become "True", and two tables used as keys both become "table".
std::string KeyText(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return std::string(s, n);
        }
        // Numbers avoid lua_tolstring, which would turn the key into a string in its stack slot
        // and confuse a walk made with lua_next.
        case LUA_TNUMBER: return engine::FormatArg(static_cast<double>(lua_tonumber(L, idx))).ToString();
        case LUA_TBOOLEAN: return lua_toboolean(L, idx) ? "True" : "False";
        default: return luaL_typename(L, idx);
    }
}

std::string ValueText(const LuaDictionary::Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, double>) return engine::FormatArg(x).ToString();
            else if constexpr (std::is_same_v<X, std::string>) return x;
            else if constexpr (std::is_same_v<X, bool>) return x ? "True" : "False";
            else if constexpr (std::is_same_v<X, engine::Ref<engine::Object>>) return x ? x->name() : "null";
            else if constexpr (std::is_same_v<X, LuaFunction>) return "LuaFunction";
            else if constexpr (std::is_same_v<X, LuaRef>) return "LuaValue";
            else return "";
        },
        v);
}
}  // namespace

std::shared_ptr<LuaDictionary::Map> LuaDictionary::LuaTable2Dict(const LuaTable& lt) {
    if (!lt.IsAlive()) return nullptr;
    auto map = std::make_shared<Map>();
    lt.ForEach([&](lua_State* L, int k, int v) {
        std::string key = KeyText(L, k);
        switch (lua_type(L, v)) {
            case LUA_TNUMBER: map->Add(std::move(key), static_cast<double>(lua_tonumber(L, v))); break;
            case LUA_TSTRING: map->Add(std::move(key), Stack<std::string>::Get(L, v)); break;
            case LUA_TBOOLEAN: map->Add(std::move(key), lua_toboolean(L, v) != 0); break;
            case LUA_TFUNCTION: map->Add(std::move(key), LuaFunction::FromStack(L, v)); break;
            case LUA_TTABLE: {
                auto nested = LuaTable2Dict(LuaTable::FromStack(L, v));
                if (nested) map->Add(std::move(key), std::move(nested));
                break;
            }
            default: {
                // Engine objects are stored as object references; whatever else gets here, such as
                // other userdata, stays a plain script reference.
                Box* b = ToBox(L, v);
                if (b && b->kind == BoxKind::Engine) map->Add(std::move(key), b->object);
                else map->Add(std::move(key), LuaRef::FromStack(L, v));
            }
        }
    });
    return map;
}

// A nested map adds its own lines without its key or any indent: x = "a" followed by y = {z =
// true} prints "x:a," and then "z:True,", with no trace of y. An empty map gives an empty string,
// unlike a null one.
std::string LuaDictionary::Dict2String(const std::shared_ptr<Map>& dict) {
    if (!dict) return "xxxxxxx";
    std::string out;
    for (const auto& [key, value] : dict->entries) {
        if (auto* nested = std::get_if<std::shared_ptr<Map>>(&value)) {
            out += Dict2String(*nested);
        } else {
            const engine::FormatArg args[] = {engine::FormatArg(key), engine::FormatArg(ValueText(value))};
            out += engine::Format("{0}:{1},\n", args);
        }
    }
    return out;
}

}  // namespace vaskor::script
