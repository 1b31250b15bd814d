#pragma once
// A typed table: the rows of one configuration table as row class T, sorted
// by template id. Built by DataManager (BuildTable); empty when the table
// could not be read.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "authoring/Table.h"

namespace vaskor::tools {

template <class T>
class XLuaTable {
public:
    using Row = std::shared_ptr<T>;

    XLuaTable() = default;

    // The row at `index` of the sorted order; none when out of range.
    T* Get(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= keys.size()) return nullptr;
        return values[static_cast<size_t>(index)].get();
    }
    Row GetShared(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= keys.size()) return nullptr;
        return values[static_cast<size_t>(index)];
    }
    // That row's template id, or -1 when there is no such row.
    int GetTmplId(int index) const {
        const T* r = Get(index);
        return r ? r->tmplId : -1;
    }
    // The first row in sorted order with that template id, or none.
    T* GetByTmplId(int id) const { return GetSharedByTmplId(id).get(); }
    Row GetSharedByTmplId(int id) const {
        for (const Row& r : values)
            if (r->tmplId == id) return r;
        return nullptr;
    }
    int Count() const { return static_cast<int>(values.size()); }

    std::vector<std::string> keys;  // the rows' xIds, in sorted order
    std::vector<Row> values;        // sorted by tmplId
    std::unordered_map<std::string, Row> dicts;
    std::shared_ptr<const Table> table;
};

}  // namespace vaskor::tools
