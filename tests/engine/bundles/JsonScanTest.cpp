// The in-place JSON reader accepts exactly the texts the document parser
// accepts, and answers what a document of the same text answers: members in
// order (a repeated key met twice), decoded strings, numbers and integers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/JsonScan.h"

namespace {

using engine::JsonValueText;
using nlohmann::json;

TEST(JsonScan, AcceptsWhatTheDocumentParserAccepts) {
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
    };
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
    std::string scratch;
    switch (j.type()) {
        case json::value_t::object: {
            ASSERT_TRUE(v.IsObject());
            // The last value of each key is the document's.
            std::map<std::string, JsonValueText> last;
            std::vector<std::string> order;
            v.ForEachMember(scratch, [&](std::string_view key, const JsonValueText& m) {
                order.emplace_back(key);
                last[std::string(key)] = m;
                return true;
            });
            ASSERT_EQ(last.size(), j.size());
            for (const auto& [key, value] : j.items()) {
                ASSERT_TRUE(last.count(key)) << key;
                ExpectSame(last[key], value);
            }
            break;
        }
        case json::value_t::array: {
            ASSERT_TRUE(v.IsArray());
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
        default:
            ASSERT_TRUE(v.IsNumber());
            EXPECT_EQ(v.IsInteger(), j.is_number_integer()) << v.text();
            EXPECT_EQ(v.AsDouble(), j.get<double>()) << v.text();
            if (j.is_number_integer()) {
                EXPECT_EQ(v.AsInt64(), j.get<int64_t>());
                EXPECT_EQ(v.AsUInt64(), j.get<uint64_t>());
            }
            break;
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
