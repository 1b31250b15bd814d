/*
 * Turns a count string into one checked TitleEntry per title, or throws a ListError at the first
 * entry that does not fit. The text is cut at "|", each piece is read by the chosen grammar, and
 * its numbers pass through one helper that refuses malformed and negative values. The pieces are
 * views into the caller's text, while the entries hold only numbers and so may outlive it.
 */
#include "ui/lists/CountString.h"

#include <cctype>

namespace vaskor::ui {

namespace {

// The cast is needed because std::isspace is undefined for negative values, which a plain char can
// hold.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

[[noreturn]] void Refuse(std::string_view member, std::string_view entry, std::string_view why) {
    throw ListError(std::string(member) + ": count-string entry '" + std::string(entry) + "' " + std::string(why));
}

// Refuse does not return, so *n is read only when there is a value.
int Number(std::string_view member, std::string_view entry, std::string_view part, const char* what) {
    const std::optional<int32_t> n = ParseInt32(part);
    if (!n) Refuse(member, entry, "has '" + std::string(part) + "' where a " + what + " belongs");
    if (*n < 0) Refuse(member, entry, "has a negative " + std::string(what) + " (" + std::to_string(*n) + ")");
    return *n;
}

TitleEntry ParseEntry(std::string_view member, std::string_view entry, CountGrammar grammar) {
    TitleEntry e;
    switch (grammar) {
        case CountGrammar::Count:
            e.count = Number(member, entry, entry, "count");
            break;
        case CountGrammar::KindCount: {
            const auto parts = SplitAny(entry, "_");
            if (parts.size() < 2) Refuse(member, entry, "is not a cell kind and a count joined by '_'");
            e.kind = Number(member, entry, parts[0], "kind");
            e.count = Number(member, entry, parts[1], "count");
            break;
        }
        case CountGrammar::MixedKinds: {
            std::string_view rest = entry;
            const size_t bar = entry.find('_');
            // With two or more characters before the first "_", the first one is taken as the
            // title kind: 12_3 is title kind 1 with three cells of kind 2. A first cell kind of 10
            // or more therefore needs the title digit in front, as in 010_3.
            if (bar != std::string_view::npos && bar >= 2) {
                if (!std::isdigit(static_cast<unsigned char>(entry[0])))
                    Refuse(member, entry, "does not begin with a one-digit title kind");
                e.kind = entry[0] - '0';
                rest = entry.substr(1);
            }
            const auto values = SplitAny(rest, "_");
            // An even number of values keeps values[i + 1] in range below. An empty entry splits
            // into one empty piece, so it is refused here too.
            if (values.size() % 2 != 0) Refuse(member, entry, "has an odd number of values");
            int64_t total = 0;
            for (size_t i = 0; i < values.size(); i += 2) {
                const int kind = Number(member, entry, values[i], "kind");
                const int count = Number(member, entry, values[i + 1], "count");
                e.groups.emplace_back(kind, count);
                total += count;
            }
            // The sum is kept in 64 bits and bounded here, so the narrowing to int cannot
            // overflow.
            if (total > kMaxCountStringRecords) Refuse(member, entry, "has too many cells");
            e.count = static_cast<int>(total);
            break;
        }
        case CountGrammar::Nested: {
            // 2(1_0) splits into "2", "1_0" and an empty last piece that is not read. 2() is
            // refused, since its empty second piece is no number.
            const auto parts = SplitAny(entry, "()");
            e.count = Number(member, entry, parts[0], "count");
            if (parts.size() > 1)
                for (std::string_view sub : SplitAny(parts[1], "_"))
                    e.subCounts.push_back(Number(member, entry, sub, "sub-title count"));
            break;
        }
    }
    return e;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        // The bound is one above INT32_MAX so that -2147483648 gets through; without the minus
        // sign the same digits fail the range check after the loop. Leaving early also keeps v
        // from overflowing on a long run of digits.
        if (v > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The extra pass at i == text.size() emits the last piece, and testing for it first keeps
        // text[i] in range.
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

std::vector<TitleEntry> ParseCountString(std::string_view member, std::string_view text, CountGrammar grammar) {
    std::vector<TitleEntry> out;
    // An empty nested string goes on to the loop, where its one empty entry is refused as a count.
    if (text.empty() && grammar != CountGrammar::Nested) return out;
    int64_t cells = 0;
    for (std::string_view entry : SplitAny(text, "|")) {
        out.push_back(ParseEntry(member, entry, grammar));
        // 3|0|5 comes to 4 + 1 + 6 = 11 records, and the nested 2(1_0) to 3 + 2 + 1 = 6.
        cells += 1 + int64_t{out.back().count};  // the title and its cells
        for (int sub : out.back().subCounts) cells += 1 + int64_t{sub};
        if (cells > kMaxCountStringRecords)
            Refuse(member, entry, "brings the list above " + std::to_string(kMaxCountStringRecords) + " records");
    }
    return out;
}

}  // namespace vaskor::ui
