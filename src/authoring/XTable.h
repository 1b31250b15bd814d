#pragma once
// A second, untyped reader of one configuration table, keyed by template
// id: the row key lower-cased with every "k" removed and parsed ("k1001" ->
// 1001), in ascending id order. Kept for debugging tools; the editor itself reads typed tables.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/DataManager.h"
#include "authoring/Table.h"
#include "core/Log.h"

namespace vaskor::tools {

class XTable {
public:
    using Row = Table::Row;

    // Reads the table through the manager; empty (traced) when missing.
    XTable(DataManager& data, std::string_view name) : name_(name) {
        table = data.GetTable(name);
        if (!table.IsAlive()) {
            core::Log::t("无法读取配置表 >> " + std::string(name));
            return;
        }
        Table t(table);
        title = t.title;
        for (size_t i = 0; i < t.keys.size(); ++i) {
            const int32_t id = IdOf(t.keys[i]);
            container.emplace(id, t.values[i]);  // a repeated id keeps its first row
        }
        for (const auto& [id, row] : container) {  // ascending ids
            keys.push_back(id);
            values.push_back(&row);
        }
    }

    int Count() const { return static_cast<int>(container.size()); }

    // Each row's value of the column converted to V; rows without the
    // column and values equal to V's default are skipped.
    template <class V>
    std::vector<V> GetAllValueByPropName(std::string_view propName) const {
        std::vector<V> out;
        auto col = title.find(std::string(propName));
        if (col == title.end()) return out;
        for (int32_t id : keys) {
            const Row& row = container.at(id);
            auto cell = row.find(col->second);
            if (cell == row.end()) continue;
            V v = ConvertValue<V>(&cell->second);
            if (v == V{}) continue;
            out.push_back(std::move(v));
        }
        return out;
    }

    // "name: id {col=value, ...}" per row, for debugging.
    std::string ToString() const {
        std::string out = name_ + ":\n";
        for (int32_t id : keys) {
            out += "  " + std::to_string(id) + " {";
            for (const auto& [col, v] : container.at(id)) out += " " + std::to_string(col) + "=" + v.ToText();
            out += " }\n";
        }
        return out;
    }

    static int32_t IdOf(std::string_view key) {
        std::string digits;
        for (char c : key) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != 'k') digits += c;
        }
        TableValue v(digits);
        return ConvertValue<int32_t>(&v);
    }

    engine::lua::LuaTable table;
    std::unordered_map<std::string, int32_t> title;
    std::map<int32_t, Row> container;
    std::vector<int32_t> keys;
    std::vector<const Row*> values;

private:
    std::string name_;
};

}  // namespace vaskor::tools
