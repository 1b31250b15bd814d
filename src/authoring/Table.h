#pragma once
// One configuration table as its Lua file builds it, copied out of Lua into
// plain values, and the typed getter every row class reads its columns with.
//
// A table file sets a global table with two members:
//   __title      column name -> column index
//   __container  row key ("k" + template id) -> row (column index -> value)
// The language form keeps only, per row key, the text of the row array's
// first element.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <lua.hpp>

#include "engine/lua/LuaRef.h"

namespace vaskor::tools {

class TableValue;
// A nested Lua table: its entries in the order Lua yields them.
using TableEntries = std::vector<std::pair<TableValue, TableValue>>;

// A cell value: none, number, text, boolean or nested table.
class TableValue {
public:
    using Nested = std::shared_ptr<const TableEntries>;

    TableValue() = default;
    explicit TableValue(double n) : v_(n) {}
    explicit TableValue(std::string s) : v_(std::move(s)) {}
    explicit TableValue(bool b) : v_(b) {}
    explicit TableValue(Nested t) : v_(std::move(t)) {}

    bool IsNone() const { return v_.index() == 0; }
    bool IsNumber() const { return v_.index() == 1; }
    bool IsText() const { return v_.index() == 2; }
    bool IsBool() const { return v_.index() == 3; }
    bool IsTable() const { return v_.index() == 4 && std::get<4>(v_); }

    double Number() const { return IsNumber() ? std::get<1>(v_) : 0.0; }
    const std::string& Text() const;
    bool Bool() const { return IsBool() && std::get<3>(v_); }
    const TableEntries* Entries() const { return IsTable() ? std::get<4>(v_).get() : nullptr; }

    // The value of a nested table's entry whose key's text form is `key`;
    // none when absent or when this is no table.
    const TableValue* Find(std::string_view key) const;
    // A nested table's array part: the values at 1, 2, ... up to the first gap.
    std::vector<const TableValue*> Elements() const;

    // Text form: the text itself, a number with up to 15 significant digits
    // (1.0 -> "1"), "True" / "False"; empty for none and for a table.
    std::string ToText() const;

    // Copies the value at `idx` of the stack. Nested tables deeper than
    // kMaxDepth (or that contain themselves) are cut off as empty tables.
    static TableValue FromLua(lua_State* L, int idx, int depth = 0);
    static constexpr int kMaxDepth = 32;

private:
    std::variant<std::monostate, double, std::string, bool, Nested> v_;
};

// A value converted as the typed getter does: none gives T's default; a
// number to an integer rounds to nearest (halves to even), to a float
// narrows, to a flag is "not zero"; a text is parsed into T (a text that
// does not parse gives T's default); anything to text is its text form; a
// nested table is handed over as it is (TableValue).
template <class T>
T ConvertValue(const TableValue* v);
template <>
int32_t ConvertValue<int32_t>(const TableValue* v);
template <>
float ConvertValue<float>(const TableValue* v);
template <>
double ConvertValue<double>(const TableValue* v);
template <>
bool ConvertValue<bool>(const TableValue* v);
template <>
std::string ConvertValue<std::string>(const TableValue* v);
template <>
TableValue ConvertValue<TableValue>(const TableValue* v);

class Table {
public:
    using Row = std::map<int32_t, TableValue>;

    Table() = default;
    // The row form: `title`, `container`, `keys` and `values` from the Lua
    // table on top of nothing but the reference.
    explicit Table(const engine::lua::LuaTable& luaTable);
    // The language form (`keyValues` only); the second argument is not read.
    Table(const engine::lua::LuaTable& luaTable, int type);

    // The cell of row position `tblIndex` under column `key`; none when the
    // position is out of range, the column is unknown or the row has no cell.
    const TableValue* Get(int tblIndex, std::string_view key) const;
    template <class T>
    T Get(int tblIndex, std::string_view key) const {
        return ConvertValue<T>(Get(tblIndex, key));
    }
    int Count() const { return static_cast<int>(values.size()); }

    std::unordered_map<std::string, int32_t> title;
    std::unordered_map<std::string, Row> container;
    std::vector<std::string> keys;
    std::vector<Row> values;
    std::string name;
    engine::lua::LuaTable table;
    std::unordered_map<std::string, std::string> keyValues;
};

}  // namespace vaskor::tools
