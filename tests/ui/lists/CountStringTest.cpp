// The count-string grammars of the expandable lists, valid and malformed.
#include <gtest/gtest.h>

#include <string>

#include "ui/lists/CountString.h"

namespace {

using vaskor::ui::CountGrammar;
using vaskor::ui::ListError;
using vaskor::ui::ParseCountString;
using vaskor::ui::TitleEntry;

// "kind:count[kind:count ...](sub ...)" per entry, joined by "|".
std::string Show(const std::vector<TitleEntry>& entries) {
    // Only the parts an entry has are written, so a plain count of 3 gives "0:3", and an entry of
    // kind 0 with groups 1:2 and 2:3 gives "0:5[1:2 2:3]". No entries give an empty text.
    std::string out;
    for (const TitleEntry& e : entries) {
        if (!out.empty()) out += "|";
        out += std::to_string(e.kind) + ":" + std::to_string(e.count);
        if (!e.groups.empty()) {
            out += "[";
            for (size_t i = 0; i < e.groups.size(); ++i)
                out += (i ? " " : "") + std::to_string(e.groups[i].first) + ":" + std::to_string(e.groups[i].second);
            out += "]";
        }
        if (!e.subCounts.empty()) {
            out += "(";
            for (size_t i = 0; i < e.subCounts.size(); ++i) out += (i ? " " : "") + std::to_string(e.subCounts[i]);
            out += ")";
        }
    }
    return out;
}

// `parsed` picks the path: when set, the text must parse to it and `error` stays null; when null,
// `error` must be set, as the refusal is searched for it.
struct Case {
    CountGrammar grammar;
    const char* text;
    const char* parsed;  // Show() of the entries, or nullptr when refused
    const char* error;   // a part of the refusal
};

TEST(CountStringTest, EveryKindReadsItsGrammarAndRefusesMalformedEntriesByName) {
    // In MixedKinds the first value may carry two digits, title kind then cell kind: "31_5_2_3" is
    // title kind 3 with five cells of kind 1 and three of kind 2, 8 in all, while "1_2_2_3" has
    // one digit and so title kind 0. 4294967299 is 2^32 + 3 and would pass as 3 if cut to 32 bits.
    // 999999 is allowed by itself; the limit is on the sum of the entries.
    const Case cases[] = {
        {CountGrammar::Count, "", "", nullptr},
        {CountGrammar::Count, "0", "0:0", nullptr},
        {CountGrammar::Count, "3|0|5", "0:3|0:0|0:5", nullptr},
        {CountGrammar::Count, " +4 |\t7", "0:4|0:7", nullptr},
        {CountGrammar::Count, "3||5", nullptr, "entry ''"},
        {CountGrammar::Count, "3|x", nullptr, "entry 'x'"},
        {CountGrammar::Count, "2.5", nullptr, "'2.5'"},
        {CountGrammar::Count, "-1", nullptr, "negative count"},
        {CountGrammar::Count, "4294967299", nullptr, "'4294967299'"},
        {CountGrammar::Count, "999999|999999", nullptr, "above 1000000 records"},
        {CountGrammar::KindCount, "0_4|1_3", "0:4|1:3", nullptr},
        {CountGrammar::KindCount, "1_3_9", "1:3", nullptr},  // further parts are ignored
        {CountGrammar::KindCount, "", "", nullptr},
        {CountGrammar::KindCount, "4", nullptr, "entry '4' is not a cell kind and a count"},
        {CountGrammar::KindCount, "-1_3", nullptr, "negative kind"},
        {CountGrammar::MixedKinds, "1_2_2_3", "0:5[1:2 2:3]", nullptr},
        {CountGrammar::MixedKinds, "21_5", "2:5[1:5]", nullptr},
        {CountGrammar::MixedKinds, "12_5", "1:5[2:5]", nullptr},
        {CountGrammar::MixedKinds, "31_5_2_3", "3:8[1:5 2:3]", nullptr},
        {CountGrammar::MixedKinds, "", "", nullptr},
        {CountGrammar::MixedKinds, "1_2_2", nullptr, "odd number of values"},
        {CountGrammar::MixedKinds, "5", nullptr, "odd number of values"},
        {CountGrammar::MixedKinds, "x1_5", nullptr, "one-digit title kind"},
        {CountGrammar::Nested, "2(1_0)|0", "0:2(1 0)|0:0", nullptr},
        {CountGrammar::Nested, "3(1_2_0)", "0:3(1 2 0)", nullptr},
        {CountGrammar::Nested, "", nullptr, "entry ''"},
        {CountGrammar::Nested, "2()", nullptr, "sub-title count"},
        {CountGrammar::Nested, "2(1_-3)", nullptr, "negative sub-title count"},
    };
    for (const Case& c : cases) {
        // All cases share one test, so the trace names the text that failed.
        SCOPED_TRACE(c.text);
        if (c.parsed) {
            EXPECT_EQ(Show(ParseCountString("ShowList", c.text, c.grammar)), c.parsed);
            continue;
        }
        // Only ListError is caught. Any other exception type leaves the loop and fails the test.
        try {
            ParseCountString("ShowList", c.text, c.grammar);
            ADD_FAILURE() << "accepted";
        } catch (const ListError& e) {
            const std::string what = e.what();
            // rfind with position 0 matches only at the start, so this checks that the message
            // opens with the caller's name as passed in.
            EXPECT_EQ(what.rfind("ShowList: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
        }
    }
}

}  // namespace
