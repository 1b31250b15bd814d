#pragma once
// The recycling lists' enumerations and the count/index argument that the
// front component forwards to the list kinds.

#include <cstdint>
#include <string>
#include <variant>

namespace vaskor::ui {

// Which list kind UILoopList creates; other values make the normal kind.
enum class ListType : int32_t {
    Normal = 0,
    ExpandTips = 1,
    ExpandList = 2,
    ExpandIrregular = 3,
    ExpandIrregularPro = 4,
    ExpandNest = 5,
    Flip = 6,
};

// Vertical: a row is a horizontal line of cells, the list grows downwards.
// Horizontal: a row is a column of cells, the list grows to the right.
enum class ScrollDirection : int32_t { Vertical = 0, Horizontal = 1 };

// A count or index as a script gave it: a number, or a text that some
// kinds read as more than a number (the expandable kinds' count strings).
using ListArg = std::variant<int32_t, std::string>;

// The integer of a number or of a numeric text (truncated towards zero).
// Throws std::invalid_argument naming `what` for other texts.
int32_t ListArgToInt(const ListArg& arg, const char* what);

}  // namespace vaskor::ui
