// The flat metadata reader answers what a document tree of the same text
// answers, for every top-level field a flat asset kind reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/FlatMeta.h"

namespace {

using engine::FlatMeta;
using nlohmann::json;
using Kind = FlatMeta::Value::Kind;

// The value as the tree holds it, compared through the same questions the
// decoders ask: integer or not and its int, string, bool, list of strings.
void ExpectSame(const json& tree, const FlatMeta::Value& flat, const std::string& key) {
    SCOPED_TRACE(key);
    EXPECT_EQ(flat.IsInteger(), tree.is_number_integer());
    if (tree.is_number_integer()) EXPECT_EQ(flat.AsInt(), tree.get<int>());
    EXPECT_EQ(flat.IsString(), tree.is_string());
    if (tree.is_string()) EXPECT_EQ(flat.s, tree.get<std::string>());
    EXPECT_EQ(flat.IsBool(), tree.is_boolean());
    if (tree.is_boolean()) EXPECT_EQ(flat.b, tree.get<bool>());
    if (tree.is_number_float()) {
        ASSERT_EQ(flat.kind, Kind::Float);
        EXPECT_EQ(flat.d, tree.get<double>());
    }
    EXPECT_EQ(flat.kind == Kind::Nested, tree.is_object());
    EXPECT_EQ(flat.kind == Kind::List, tree.is_array());
    if (tree.is_array()) {
        std::vector<std::string> treeStrings, flatStrings;
        for (const auto& v : tree)
            if (v.is_string()) treeStrings.push_back(v.get<std::string>());
        for (const auto& v : flat.list)
            if (v.IsString()) flatStrings.push_back(v.s);
        EXPECT_EQ(flatStrings, treeStrings);
    }
}

TEST(FlatMeta, AnswersWhatTheDocumentTreeAnswers) {
    const char* texts[] = {
        R"({"width":4,"height":2,"format":"RGBA32"})",
        R"({"width":4,"width":9})",                                  // the last of a repeated key
        R"({"frequency":18446744073709551615,"channels":-3})",       // unsigned past int64, negative
        R"({"size":24.0,"names":["Title",1,{"x":["y"]},["z"],"Sans"]})",  // float is no whole number; nested items left out
        R"({"extra":{"deep":{"width":1}},"width":7})",               // a nested object's keys are not top-level
        R"({"names":[],"flag":true,"none":null,"text":"a\"b\u00e9"})",
        R"(  {}  )",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        FlatMeta flat;
        ASSERT_TRUE(flat.Parse(text));
        const json tree = json::parse(text);
        for (const auto& [key, value] : tree.items()) {
            const FlatMeta::Value* v = flat.Find(key);
            ASSERT_NE(v, nullptr) << key;
            ExpectSame(value, *v, key);
        }
        EXPECT_EQ(flat.Find("deep"), nullptr);
    }
}

TEST(FlatMeta, RefusesWhatIsNotAJsonObject) {
    for (const char* text : {"", "not json", "[1,2]", "3", "\"s\"", "null", R"({"a":1)", R"({"a":1} x)", R"({"a":[1,}]})"}) {
        SCOPED_TRACE(text);
        FlatMeta flat;
        EXPECT_FALSE(flat.Parse(text));
        EXPECT_EQ(flat.Find("a"), nullptr);
    }
}

TEST(FlatMeta, IntFieldDefaultsWhenAbsentAndFailsOnOtherKinds) {
    FlatMeta flat;
    ASSERT_TRUE(flat.Parse(R"({"w":3,"f":1.5,"s":"4"})"));
    bool ok = true;
    EXPECT_EQ(flat.IntField("w", 0, ok), 3);
    EXPECT_EQ(flat.IntField("missing", 44100, ok), 44100);
    EXPECT_TRUE(ok);
    EXPECT_EQ(flat.IntField("f", 7, ok), 7);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(flat.IntField("s", 7, ok), 7);
    EXPECT_FALSE(ok);
}

}  // namespace
