#pragma once
// How a typed row is read: one field table per row class, listing each
// column by name with the member it fills. Plain columns are converted like
// Table::Get<T>; list columns hand their nested table to a reader of the
// class. Nested records (the elements of list columns) use the same field
// tables, looked up by key in the element.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "authoring/Table.h"

namespace vaskor::tools {

class DataManager;

// What a row's reader may consult: the manager (earlier tables, the
// language), the table and the row's position in it.
struct RowContext {
    DataManager& data;
    const Table& table;
    int position;
};

template <class R>
struct Column {
    // A list column's reader: the cell (a nested table, or none).
    using ListReader = void (*)(R&, const TableValue*, RowContext&);
    using Field = std::variant<int32_t R::*, float R::*, std::string R::*, bool R::*, ListReader>;
    std::string_view name;
    Field field;
};

// How `xId` is formed from the row.
enum class XIdForm {
    RowKey,      // the row key itself
    Id,          // the template id alone
    IdName,      // id, "-", name
    IdPlusName,  // id and name with nothing between
    IdResource,  // id, "-", resourceId
};

template <class R>
struct RowSpec {
    std::vector<Column<R>> columns;
    XIdForm form = XIdForm::Id;
    // The text joined to the id (name or resourceId); null for RowKey / Id.
    std::string R::* xIdText = nullptr;
    // The name column to translate before the id is formed; null when the
    // class keeps it as it stands.
    std::string R::* translated = nullptr;
};

// Fills every column of `spec` from `lookup(columnName) -> const TableValue*`.
template <class R, class Lookup>
void ReadColumns(R& row, const std::vector<Column<R>>& columns, Lookup&& lookup, RowContext* ctx) {
    for (const Column<R>& c : columns) {
        const TableValue* v = lookup(c.name);
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, typename Column<R>::ListReader>) {
                    if (ctx) member(row, v, *ctx);
                } else {
                    using V = std::remove_reference_t<decltype(row.*member)>;
                    row.*member = ConvertValue<V>(v);
                }
            },
            c.field);
    }
}

// A nested record read from one element of a list column, by key.
template <class N>
N ReadNested(const TableValue* element) {
    N n;
    ReadColumns(n, N::Columns(), [&](std::string_view key) { return element ? element->Find(key) : nullptr; },
                static_cast<RowContext*>(nullptr));
    return n;
}

template <class N>
std::vector<N> ReadNestedList(const TableValue* list) {
    std::vector<N> out;
    if (!list) return out;
    for (const TableValue* e : list->Elements()) out.push_back(ReadNested<N>(e));
    return out;
}

}  // namespace vaskor::tools
