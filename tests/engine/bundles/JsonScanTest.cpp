// The in-place JSON reader accepts exactly the texts the document parser
// accepts, and answers what a document of the same text answers: members in
// order (a repeated key met twice), decoded strings, numbers and integers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/JsonScan.h"

namespace {

using engine::JsonValueText;
using nlohmann::json;

// Both overloads of Document are held to json::accept, so the table carries no expected verdicts
// and a new text can be added alone. The texts lie close to the edges of the grammar, such as [-0]
// beside [-] and [1e+5] beside [1e].
TEST(JsonScan, AcceptsWhatTheDocumentParserAccepts) {
    // The texts are std::string because several hold null bytes. Those are built with an explicit
    // length, as a plain literal would end at its first null: "[1,\0 2]" with length 7 keeps the 2
    // and the bracket.
    const std::string texts[] = {
        R"({})", R"([])", R"(  {"a" : [1, 2.5, -3e2, true, false, null, "x"]}  )", "\xEF\xBB\xBF{}", "\xEF\xBB{}",
        R"({"a":1,})", R"([1,])", R"([,1])", R"({,})", R"({"a" 1})", R"({"a":})", R"({1:2})", R"([1 2])",
        R"([01])", R"([-0])", R"([-])", R"([1.])", R"([.5])", R"([1e])", R"([1e+5])", R"([1E-5])", R"([+1])",
        R"(["\u00e9\ud83d\ude00"])", R"(["\ud83d"])", R"(["\ude00"])", R"(["\ud83dx"])", R"(["\x"])",
        "[\"a\tb\"]", "[\"\xC3\xA9\"]", "[\"\xC0\xAF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]",
        "[\"\xE2\x82\"]", "[\"\xF0\x9F\x98\x80\"]", R"({"a":{"b":[{"c":[]}]}})", R"({"a":1}})", R"({"a":1} x)",
        R"([1]])", "", "   ", R"(true)", R"(nul)", std::string("[1,\0 2]", 7), std::string(200, '[') + std::string(200, ']'),
        std::string(200, '[') + std::string(199, ']'), R"(["unterminated)", R"({"a":"b"})", R"([1e400])", R"([-1e400])", "[1" + std::string(400, '0') + "]",
        R"([1e-400])", R"([18446744073709551616])",
        // A null byte after the value ends the text; anywhere else it is an error.
        std::string("{}\0", 3), std::string("[1] \0]]x", 8), std::string("1\0", 2), std::string(" \0", 2),
        std::string("\0{}", 3), std::string("tru\0", 4), std::string("[\"a\0\"]", 6), std::string("{\"a\"\0:1}", 8),
    };
    // Because one object serves both accepted and rejected texts, notes left behind by a rejected
    // text would show up as a wrong verdict on a later one.
    engine::JsonSpans spans;  // reused from text to text, as loads do
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        JsonValueText v;
        EXPECT_EQ(JsonValueText::Document(text, v), json::accept(text));
        EXPECT_EQ(JsonValueText::Document(text, v, spans), json::accept(text));
    }
}

// Walks a checked value beside its document.
void ExpectSame(const JsonValueText& v, const json& j) {
    // Receives decoded text when a string or key can't be read in place. Each level of the
    // recursion has its own, so a nested value can't overwrite the buffer of its parent.
    std::string scratch;
    // The document decides which kind is expected, and each branch first asserts that the reader
    // reports the same kind before reading the value.
    switch (j.type()) {
        case json::value_t::object: {
            ASSERT_TRUE(v.IsObject());
            // The last value of each key is the document's.
            std::map<std::string, JsonValueText> last;
            std::vector<std::string> order;
            // The key view may point into scratch, which the next escaped key reuses, so the key
            // is copied before the callback returns.
            v.ForEachMember(scratch, [&](std::string_view key, const JsonValueText& m) {
                order.emplace_back(key);
                // Assignment overwrites an earlier entry: {"name":"P","name":"Q"} is met as two
                // members but leaves one entry holding Q, which is what the document keeps.
                last[std::string(key)] = m;
                return true;
            });
            // Equal sizes together with finding every document key below mean that the two key
            // sets are the same.
            ASSERT_EQ(last.size(), j.size());
            for (const auto& [key, value] : j.items()) {
                ASSERT_TRUE(last.count(key)) << key;
                ExpectSame(last[key], value);
            }
            break;
        }
        case json::value_t::array: {
            ASSERT_TRUE(v.IsArray());
            // The count is asserted before the walk because j[i++] on a const array has no bounds
            // check.
            ASSERT_EQ(v.ItemCount(), j.size());
            size_t i = 0;
            v.ForEachItem([&](const JsonValueText& item) {
                ExpectSame(item, j[i++]);
                return true;
            });
            break;
        }
        case json::value_t::string: {
            ASSERT_TRUE(v.IsString());
            EXPECT_EQ(v.AsString(scratch), j.get<std::string>());
            // Starting from a non-empty string shows that ReadString replaces the old content
            // instead of appending to it or leaving it.
            std::string out = "old";
            v.ReadString(out);
            EXPECT_EQ(out, j.get<std::string>());
            break;
        }
        case json::value_t::boolean:
            ASSERT_TRUE(v.IsBool());
            EXPECT_EQ(v.AsBool(), j.get<bool>());
            break;
        case json::value_t::null: EXPECT_EQ(v.kind(), JsonValueText::Kind::Null); break;
        // The remaining types here are the document's three number forms: signed, unsigned and
        // floating.
        default:
            ASSERT_TRUE(v.IsNumber());
            // is_number_integer holds for signed and unsigned values but not for floats.
            // 18446744073709551616 is one past the unsigned 64-bit range, so the document stores
            // it as a double and IsInteger must be false.
            EXPECT_EQ(v.IsInteger(), j.is_number_integer()) << v.text();
            EXPECT_EQ(v.AsDouble(), j.get<double>()) << v.text();
            // Both widths are read from each integer, even where the value doesn't fit, so the
            // reader must convert as the document does: 18446744073709551615 read as int64_t is
            // -1.
            if (j.is_number_integer()) {
                EXPECT_EQ(v.AsInt64(), j.get<int64_t>());
                EXPECT_EQ(v.AsUInt64(), j.get<uint64_t>());
            }
            break;
    }
}

// Walks the values the check noted beside the same values found by the
// bytes (the walk without notes): each span, kind and escape mark must be
// the one the text itself holds.
void ExpectSameSpans(const JsonValueText& noted, const JsonValueText& plain, std::string_view text) {
    ASSERT_EQ(noted.kind(), plain.kind());
    // Equal addresses are required, so both values must come from the same text buffer. The cast
    // to void pointers keeps gtest from printing the text as a C string when the check fails.
    ASSERT_EQ(static_cast<const void*>(noted.text().data()), static_cast<const void*>(plain.text().data()));
    ASSERT_EQ(noted.text().size(), plain.text().size());
    // Tells a view into the source text from one into a scratch buffer. The end is included so
    // that an empty view sitting at the very end still counts as inside.
    const auto inText = [&](std::string_view s) { return s.data() >= text.data() && s.data() <= text.data() + text.size(); };
    // Two buffers are needed because the view decoded from noted is still in use while plain
    // decodes its own string.
    std::string scratchNoted, scratchPlain;
    if (noted.IsString()) {
        // Read in place exactly when the string has no escape.
        const std::string_view s = noted.AsString(scratchNoted);
        // "a" must be returned as a view into the text, while "\/" has to be decoded and so must
        // lie outside it.
        EXPECT_EQ(inText(s), noted.text().find('\\') == std::string_view::npos) << noted.text();
        EXPECT_EQ(s, plain.AsString(scratchPlain));
    }
    if (noted.IsObject()) {
        // Members are collected first and compared after both walks. As vectors they keep repeated
        // keys and their order, which the map in ExpectSame drops.
        std::vector<std::pair<std::string, JsonValueText>> a, b;
        std::vector<bool> inPlaceA;
        std::vector<const char*> at;
        noted.ForEachMember(scratchNoted, [&](std::string_view key, const JsonValueText& v) {
            a.emplace_back(std::string(key), v);
            inPlaceA.push_back(inText(key));
            // For an escaped key this pointer may refer to scratch that has since been reused. It
            // is compared as an address and not read through, and then just for keys that lie in
            // the text.
            at.push_back(key.data());
            return true;
        });
        size_t i = 0;
        plain.ForEachMember(scratchPlain, [&](std::string_view key, const JsonValueText& v) {
            b.emplace_back(std::string(key), v);
            // The plain walk could deliver more members than the noted one, and this guard keeps
            // the index in range until the size check below reports the difference.
            if (i < inPlaceA.size()) {
                EXPECT_EQ(inPlaceA[i], inText(key));
                if (inText(key)) EXPECT_EQ(static_cast<const void*>(at[i]), static_cast<const void*>(key.data()));
            }
            ++i;
            return true;
        });
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].first, b[k].first);
            ExpectSameSpans(a[k].second, b[k].second, text);
        }
    }
    if (noted.IsArray()) {
        std::vector<JsonValueText> a, b;
        noted.ForEachItem([&](const JsonValueText& v) {
            a.push_back(v);
            return true;
        });
        plain.ForEachItem([&](const JsonValueText& v) {
            b.push_back(v);
            return true;
        });
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) ExpectSameSpans(a[k], b[k], text);
    }
}

// Random documents: nesting, white space, escapes, multi-byte characters
// and the edge forms of numbers.
class TextMaker {
public:
    // The same seed gives the same texts with the same standard library. Each text depends on all
    // draws before it, so an added or removed Pick changes every later document.
    explicit TextMaker(uint32_t seed) : rng_(seed) {}
    // About one document in eight starts with a UTF-8 byte order mark. Depth 0 lets the top value
    // be a container or a plain scalar.
    std::string Document() {
        std::string out;
        if (Pick(8) == 0) out += "\xEF\xBB\xBF";
        Space(out);
        Value(out, 0);
        Space(out);
        return out;
    }

private:
    // Returns a number from 0 to n - 1. n must be at least 1, since n - 1 would wrap round for
    // zero.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    void Space(std::string& out) {
        static const char* spaces[] = {" ", "\n", "\r\n", "\t", "  "};
        if (Pick(5) == 0) out += spaces[Pick(std::size(spaces))];
    }
    // Each piece is a complete escape or complete characters, surrogate pairs included, so any
    // sequence of them forms a valid string. The brackets, comma and colon among them check that
    // structure characters inside strings are not taken for structure.
    void String(std::string& out) {
        static const char* pieces[] = {
            "a", "key", "_A", "color", "0123456789abcdef", " ", "\\\"", "\\\\", "\\/", "\\b", "\\f", "\\n", "\\r", "\\t",
            "\\u0041", "\\u00e9", "\\u4E2D", "\\u0000", "\\ud83d\\ude00", "\\uDBFF\\uDFFF", "\xC2\x80", "\xDF\xBF",
            "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF",
            "\xC3\xA9", "\x7F", "}", "]", ",", ":",
        };
        out += '"';
        // One string in four draws up to 11 pieces and the others up to 2, so empty strings are
        // common as values and as keys.
        const size_t n = Pick(4) == 0 ? Pick(12) : Pick(3);
        for (size_t i = 0; i < n; ++i) out += pieces[Pick(std::size(pieces))];
        out += '"';
    }
    // Some entries, such as 1.8e308 and -1e400, overflow a double, and json::accept refuses them.
    // A generated document is therefore not always an accepted one, and the caller has to handle
    // both verdicts.
    void Number(std::string& out) {
        static const char* numbers[] = {
            "0", "-0", "1", "-1", "7", "42", "0.5", "-2.25e3", "1E-2", "1e+5", "1E5", "0e0", "-0.0e-0", "3.0",
            "1e308", "1.7976931348623157e308", "1.8e308", "1e309", "-1e400", "1e-400", "4.9e-324", "2.2250738585072014e-308",
            "123456789012345678", "1234567890123456789", "9223372036854775807", "9223372036854775808",
            "-9223372036854775808", "-9223372036854775809", "18446744073709551615", "18446744073709551616",
            "123456789012345678901234567890.5", "0.000000000000000000000000000001",
        };
        out += numbers[Pick(std::size(numbers))];
    }
    void Value(std::string& out, int depth) {
        // Kinds 0 and 1 are containers. Past depth 3 the draw becomes 2 to 6, which leaves just
        // scalars, so containers nest at most four deep and the recursion ends.
        const size_t kind = depth > 3 ? 2 + Pick(5) : Pick(7);
        switch (kind) {
            case 0:
            case 1: {
                const bool object = kind == 0;
                out += object ? '{' : '[';
                Space(out);
                // Zero to four entries; zero gives an empty container, perhaps with white space
                // between its brackets.
                const size_t n = Pick(5);
                for (size_t i = 0; i < n; ++i) {
                    if (i) {
                        out += ',';
                        Space(out);
                    }
                    // Keys are not kept unique, so repeated keys, above all empty ones, can occur
                    // and exercise the rule that the last value counts.
                    if (object) {
                        String(out);
                        Space(out);
                        out += ':';
                        Space(out);
                    }
                    Value(out, depth + 1);
                    Space(out);
                }
                out += object ? '}' : ']';
                break;
            }
            case 2: String(out); break;
            case 3: Number(out); break;
            case 4: out += "true"; break;
            case 5: out += "false"; break;
            default: out += "null"; break;
        }
    }
    std::mt19937 rng_;
};

// Checks one text both ways against the document parser: the verdict, and
// for an accepted text every value and every noted span.
void ExpectLikeTheDocument(const std::string& text, engine::JsonSpans& spans) {
    const bool accepted = json::accept(text);
    JsonValueText plain, noted;
    // A wrong verdict ends the check, as there would be nothing sound to compare. PrintToString
    // keeps null and control bytes of mutated texts visible in the message.
    ASSERT_EQ(JsonValueText::Document(text, plain), accepted) << ::testing::PrintToString(text);
    ASSERT_EQ(JsonValueText::Document(text, noted, spans), accepted) << ::testing::PrintToString(text);
    // json::parse throws on a refused text, so the value checks run for accepted ones alone.
    if (!accepted) return;
    SCOPED_TRACE(::testing::PrintToString(text));
    // noted is walked through the notes in spans, so both walks must finish before the caller
    // hands spans to the next text.
    ExpectSameSpans(noted, plain, text);
    const json j = json::parse(text);
    // Checking noted is enough here, since the walk above has already matched it to plain span by
    // span.
    ExpectSame(noted, j);
}

TEST(JsonScan, GeneratedAndMutatedTextsAsTheDocumentParserReadsThem) {
    std::vector<std::string> seeds = {
        R"({"kind":"material","shader":"s","keywords":["K"],"properties":{"_A":1,"_C":{"color":[1,1,1,1]}}})",
        R"({"kind":"template","name":"P","components":[{"type":"X","data":{"v":1}}],"children":[{"name":"c"}]})",
        R"( { "a" : [ 1 , -2.5e+3 , true , false , null , "x\u00e9\ud83d\ude00" ] , "b" : { } } )",
        "\xEF\xBB\xBF[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\",\"\\\\\\\"\\/\\b\\f\\n\\r\\t\"]",
        R"([0,-0,0.0,1E+2,1e-2,18446744073709551615,-9223372036854775808,1e308])",
        R"("a string at the top")", "-12.5e-3", "true", "null", "[[[[[]]]],{}]",
    };
    TextMaker maker(20261230);
    for (int i = 0; i < 300; ++i) seeds.push_back(maker.Document());
    // Deep nesting, both kinds, closed and not.
    for (const char* open : {"[", "{\"k\":"}) {
        std::string deep, close;
        // The comma operator puts both appends in the loop body: each pass adds one opener to deep
        // and its matching closer to close.
        for (int i = 0; i < 150; ++i) deep += open, close += open[0] == '[' ? "]" : "}";
        // Gives a closed text 150 levels deep, then one with an extra unclosed array inside, then
        // one whose containers are all left open.
        seeds.push_back(deep + "1" + close);
        seeds.push_back(deep + "[" + close);
        seeds.push_back(deep);
    }
    // Bytes put in place of others: the structural ones, escapes, number
    // forms, white space, and the edges of UTF-8.
    const unsigned char swaps[] = {'"', '\\', '{', '}', '[', ']', ',', ':', ' ', '\t', '0', '1', '-', '+', '.', 'e', 'E',
                                   't', 'u', 'x', '/', '\0', 0x1F, 0x7F, 0x80, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED,
                                   0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    engine::JsonSpans spans;  // reused from text to text, as loads do
    for (const std::string& seed : seeds) {
        ExpectLikeTheDocument(seed, spans);
        // Mutating every byte of the long seeds would take long: their
        // first 120 bytes and a stride over the rest.
        for (size_t i = 0; i < seed.size(); i += i < 120 ? 1 : 7) {
            // With the 36 bytes here and the three edits below, each position yields 39 texts.
            // Where the swap equals the byte already there, the seed itself is checked again.
            for (unsigned char c : swaps) {
                // A fresh copy for each swap keeps every mutation one byte away from the seed.
                std::string t = seed;
                t[i] = static_cast<char>(c);
                ExpectLikeTheDocument(t, spans);
            }
            // For the seed true at position 1 the three edits give tue, trrue and t. At position 0
            // the cut leaves the empty text.
            ExpectLikeTheDocument(seed.substr(0, i) + seed.substr(i + 1), spans);             // dropped
            ExpectLikeTheDocument(seed.substr(0, i + 1) + seed.substr(i), spans);             // doubled
            ExpectLikeTheDocument(seed.substr(0, i), spans);                                  // cut short
            // An ASSERT in the helper returns from the helper alone, so the test has to stop
            // itself here. Otherwise one fault could be reported for thousands of further texts.
            if (HasFatalFailure()) return;
        }
    }
}

TEST(JsonScan, ReadsWhatTheDocumentHolds) {
    const char* texts[] = {
        R"({"name":"P","name":"Q","n":1})",  // the last of a repeated key
        R"({"i":[0,-0,7,-9223372036854775808,9223372036854775807,9223372036854775808,18446744073709551615,18446744073709551616,-9223372036854775809]})",
        R"({"f":[0.5,-2.25e3,1E-2,1e-400,123456789012345678901234567890.5]})",
        R"({"s":["plain","a\"b\\c\/d","\b\f\n\r\t","\u0041\u00e9\u4e2d\ud83d\ude00","\u0000"]})",
        R"({"k\u0065y":{"inner":{"deep":[[],[{}],"]}"]}},"t":true,"f":false,"z":null})",
        R"([{"a":1},{"a":[1,{"b":"}"}]}])",
    };
    engine::JsonSpans spans;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Walked by its bytes, and by the notes the check kept.
        JsonValueText plain, noted;
        ASSERT_TRUE(JsonValueText::Document(text, plain));
        ASSERT_TRUE(JsonValueText::Document(text, noted, spans));
        ExpectSame(plain, json::parse(text));
        ExpectSame(noted, json::parse(text));
    }
}

}  // namespace
