/*
 * Copies Lua configuration tables into plain C++ values once, so that later reads make no Lua
 * calls. FromLua turns a stack value into a tree of TableValue, and the two Table constructors
 * pick either the row form or the language form out of such a copy, leaving the Lua stack at the
 * height they found it. Table::Get then finds a cell by position and column name, and ConvertValue
 * gives it a type. Whatever is absent travels as a null pointer, which ConvertValue turns into a
 * default.
 */
#include "authoring/Table.h"

#include <cmath>
#include <limits>

#include "authoring/TextForms.h"

namespace vaskor::tools {
namespace {

// Text() returns a reference, so a value that is not text needs a string that outlives the call.
const std::string kEmpty;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// NaN and infinities give 0. The range is clamped before the cast because casting a double that
// does not fit an int32_t is undefined. 2.5 gives 2, 3.5 gives 4 and 3e9 gives 2147483647.
int32_t ToInt32(double d) {
    if (!std::isfinite(d)) return 0;
    const double r = std::nearbyint(d);  // halves to even under the default mode
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

const std::string& TableValue::Text() const { return IsText() ? std::get<2>(v_) : kEmpty; }

// A numeric key matches through its text form, so Find("1") meets both the number 1 and the text
// "1", whichever comes first in the entries. The pointer aims into this value's shared entries and
// lives no longer than they do.
const TableValue* TableValue::Find(std::string_view key) const {
    const TableEntries* e = Entries();
    if (!e) return nullptr;
    for (const auto& [k, v] : *e)
        if ((k.IsText() && k.Text() == key) || (k.IsNumber() && k.ToText() == key)) return &v;
    return nullptr;
}

// Lua yields entries in no promised order, so each index is searched for from the start. Keys 1, 2
// and 4 give two elements. The cost grows with the square of the length.
std::vector<const TableValue*> TableValue::Elements() const {
    std::vector<const TableValue*> out;
    const TableEntries* e = Entries();
    if (!e) return out;
    for (size_t i = 1;; ++i) {
        const TableValue* found = nullptr;
        for (const auto& [k, v] : *e)
            if (k.IsNumber() && k.Number() == static_cast<double>(i)) {
                found = &v;
                break;
            }
        if (!found) break;
        out.push_back(found);
    }
    return out;
}

std::string TableValue::ToText() const {
    switch (v_.index()) {
        case 1: return DoubleText(std::get<1>(v_));
        case 2: return std::get<2>(v_);
        case 3: return std::get<3>(v_) ? "True" : "False";
        default: return {};
    }
}

TableValue TableValue::FromLua(lua_State* L, int idx, int depth) {
    switch (lua_type(L, idx)) {
        case LUA_TNUMBER: return TableValue(static_cast<double>(lua_tonumber(L, idx)));
        case LUA_TBOOLEAN: return TableValue(lua_toboolean(L, idx) != 0);
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            return TableValue(std::string(s, len));
        }
        case LUA_TTABLE: {
            auto entries = std::make_shared<TableEntries>();
            // The pushes below would shift what a negative index refers to, so it is made absolute
            // first. With 5 values on the stack, -1 becomes 5.
            const int abs = idx < 0 ? lua_gettop(L) + 1 + idx : idx;
            // A table met again on its own path (a cycle) is cut off here.
            const void* self = lua_topointer(L, abs);
            // Holds the tables now being copied, from the outermost inwards. A table reached twice
            // by separate branches is copied twice, since each one leaves the path when it is
            // done.
            thread_local std::vector<const void*> path;
            bool onPath = false;
            for (const void* p : path) onPath = onPath || p == self;
            if (depth < kMaxDepth && !onPath && lua_checkstack(L, 4)) {
                path.push_back(self);
                lua_pushnil(L);
                // lua_next needs the key unchanged for its next step. FromLua calls lua_tolstring
                // on real strings only, because on a number it would convert the key in place and
                // upset the traversal. Popping one value leaves the key on top.
                while (lua_next(L, abs)) {
                    TableValue k = FromLua(L, -2, depth + 1);
                    TableValue v = FromLua(L, -1, depth + 1);
                    entries->emplace_back(std::move(k), std::move(v));
                    lua_pop(L, 1);
                }
                path.pop_back();
            }
            return TableValue(Nested(std::move(entries)));
        }
        default: return {};
    }
}

template <>
int32_t ConvertValue<int32_t>(const TableValue* v) {
    if (!v) return 0;
    if (v->IsNumber()) return ToInt32(v->Number());
    if (v->IsBool()) return v->Bool() ? 1 : 0;
    if (v->IsText()) {
        int32_t out = 0;
        return TryParseInt32(v->Text(), out) ? out : 0;
    }
    return 0;
}

template <>
double ConvertValue<double>(const TableValue* v) {
    if (!v) return 0.0;
    if (v->IsNumber()) return v->Number();
    if (v->IsBool()) return v->Bool() ? 1.0 : 0.0;
    double d = 0;
    if (v->IsText() && TryParseDouble(v->Text(), d)) return d;
    return 0.0;
}

template <>
float ConvertValue<float>(const TableValue* v) {
    return static_cast<float>(ConvertValue<double>(v));
}

// Of the texts only "true" counts, in any letter case and with blanks around it: " TRUE " is true,
// while "1" is false although the number 1 is true.
template <>
bool ConvertValue<bool>(const TableValue* v) {
    if (!v) return false;
    if (v->IsBool()) return v->Bool();
    if (v->IsNumber()) return v->Number() != 0;
    if (v->IsText()) return EqualsNoCase(Trim(v->Text()), "true");
    return false;
}

template <>
std::string ConvertValue<std::string>(const TableValue* v) {
    return v ? v->ToText() : std::string();
}

// Anything but a nested table becomes none here, numbers and texts included. The copy shares its
// entries with the source.
template <>
TableValue ConvertValue<TableValue>(const TableValue* v) {
    return v && v->IsTable() ? *v : TableValue();
}

Table::Table(const engine::lua::LuaTable& luaTable) : table(luaTable) {
    lua_State* L = luaTable.state();
    if (!L || !lua_checkstack(L, 8)) return;
    const int top = lua_gettop(L);
    if (luaTable.Push(L) && lua_istable(L, -1)) {
        const int t = lua_gettop(L);
        lua_getfield(L, t, "__title");
        if (lua_istable(L, -1)) {
            TableValue titles = TableValue::FromLua(L, -1);
            // Entries() cannot be null here, as FromLua gives a table value for every Lua table,
            // even one it cuts off.
            for (const auto& [k, v] : *titles.Entries()) title[k.ToText()] = ConvertValue<int32_t>(&v);
        }
        lua_settop(L, t);
        lua_getfield(L, t, "__container");
        if (lua_istable(L, -1)) {
            TableValue rows = TableValue::FromLua(L, -1);
            for (const auto& [k, rowValue] : *rows.Entries()) {
                Row row;
                if (const TableEntries* cells = rowValue.Entries())
                    for (const auto& [col, cell] : *cells) row[ConvertValue<int32_t>(&col)] = cell;
                std::string key = k.ToText();
                keys.push_back(key);
                // The row is copied here before it is moved into container, so the order of these
                // lines matters. keys and values stay parallel by position, in the order Lua
                // yielded the rows. If two keys share a text form, such as 1 and "1", both
                // positions remain but container keeps the later row.
                values.push_back(row);
                container[key] = std::move(row);
            }
        }
    }
    lua_settop(L, top);
}

Table::Table(const engine::lua::LuaTable& luaTable, int) : table(luaTable) {
    lua_State* L = luaTable.state();
    if (!L || !lua_checkstack(L, 8)) return;
    const int top = lua_gettop(L);
    if (luaTable.Push(L) && lua_istable(L, -1)) {
        lua_getfield(L, -1, "__container");
        if (lua_istable(L, -1)) {
            TableValue rows = TableValue::FromLua(L, -1);
            for (const auto& [k, rowValue] : *rows.Entries()) {
                // A row with nothing at index 1, or one that is no table, still gets its key, with
                // an empty text.
                auto elements = rowValue.Elements();
                keyValues[k.ToText()] = elements.empty() ? std::string() : elements.front()->ToText();
            }
        }
    }
    lua_settop(L, top);
}

// The result points into values, so it holds only while values is left unchanged.
const TableValue* Table::Get(int tblIndex, std::string_view key) const {
    if (tblIndex < 0 || tblIndex >= Count()) return nullptr;
    auto col = title.find(std::string(key));
    if (col == title.end()) return nullptr;
    const Row& row = values[static_cast<size_t>(tblIndex)];
    auto cell = row.find(col->second);
    return cell == row.end() ? nullptr : &cell->second;
}

}  // namespace vaskor::tools
