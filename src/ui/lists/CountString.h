#pragma once
// The count strings of the expandable lists: one entry per title, joined by
// "|". Scripts often build them from server data, so every entry is checked
// here, before a list changes anything:
//
//   ExpandList          "<count>"                       3|0|5
//   ExpandIrregular     "<cell kind>_<count>[_...]"     0_4|1_3 (further parts ignored)
//   ExpandIrregularPro  "[<title kind digit>]<kind>_<count>[_<kind>_<count>...]"
//                       the title kind is present when the first "_" stands
//                       at character 2 or later: 21_5 is title kind 2 with
//                       five cells of kind 1, 1_2_2_3 title kind 0 with two
//                       cells of kind 1 and three of kind 2
//   ExpandNest          "<count>[(<sub count>_<sub count>...)]"   2(1_0)|0
//
// Numbers are decimal 32-bit integers with optional surrounding white space
// and sign; counts and kinds below 0 are refused. "" is the empty list for
// every kind but the nested one. A list keeps a record for every title and
// cell, so it also refuses a string of more than kMaxCountStringRecords.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vaskor::ui {

// A list call refused for its arguments; the script binding turns it into
// a script error naming the member. Thrown before the list changed.
class ListError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One title of a count string.
struct TitleEntry {
    int kind = 0;   // the cell kind (single-kind lists) or the title kind (mixed kinds)
    int count = 0;  // cells of the title
    std::vector<std::pair<int, int>> groups;  // mixed kinds: (cell kind, count) in order
    std::vector<int> subCounts;               // nested: cells of each sub-title
};

inline constexpr int64_t kMaxCountStringRecords = 1'000'000;

enum class CountGrammar { Count, KindCount, MixedKinds, Nested };

// A 32-bit integer with optional surrounding white space and sign; none for
// anything else (an empty text, other characters, out of range).
std::optional<int32_t> ParseInt32(std::string_view text);

// The pieces of `text` between any of the separator characters (an empty
// text gives one empty piece).
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators);

// The entries of `text` read by `grammar`; "" gives none. Throws ListError
// naming `member`, the entry and what is wrong with it.
std::vector<TitleEntry> ParseCountString(std::string_view member, std::string_view text, CountGrammar grammar);

}  // namespace vaskor::ui
