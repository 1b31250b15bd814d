/*
 * Covers the small data helpers of the script area: tables turned into dictionaries and text, a
 * parser for table literals, a handler list and a key-value store. Only the dictionary test needs
 * a bound Lua state; the others use plain objects.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "script/LuaDictionary.h"
#include "script/ScriptData.h"
#include "script/TableLiteralParser.h"

using namespace vaskor::script;

namespace {

class ScriptDataTest : public vaskor::test::ScriptTest {};

TEST_F(ScriptDataTest, DictionaryFromTableAndItsText) {
    Do("flat = { a = 1 } nested = { b = { c = 2 } }");
    auto flat = LuaDictionary::LuaTable2Dict(Table("flat"));
    ASSERT_TRUE(flat);
    EXPECT_EQ(LuaDictionary::Dict2String(flat), "a:1,\n");
    LuaDictionary d(Table("nested"));
    // Only leaf values are printed: the inner table's c appears, but its parent key b does not.
    EXPECT_EQ(d.ToString(), "c:2,\n");
    // A null dictionary prints as this fixed text, whereas an empty table handle converts to null.
    EXPECT_EQ(LuaDictionary::Dict2String(nullptr), "xxxxxxx");
    EXPECT_FALSE(LuaDictionary::LuaTable2Dict({}));

    auto map = std::make_shared<LuaDictionary::Map>();
    map->Add("a", 1.0);
    auto inner = std::make_shared<LuaDictionary::Map>();
    inner->Add("c", 2.0);
    map->Add("b", inner);
    EXPECT_EQ(LuaDictionary::Dict2String(map), "a:1,\nc:2,\n");
    EXPECT_THROW(map->Add("a", 3.0), std::invalid_argument);
    // A number key and a text key with the same text collide.
    Do("dup = { [1] = 'x', ['1'] = 'y' }");
    EXPECT_THROW(LuaDictionary::LuaTable2Dict(Table("dup")), std::invalid_argument);
}

TEST(TableLiteralParserTest, SplitsWithoutTrimming) {
    // Commas split only outside nested braces, and quotes give no protection: {s="x,y"} breaks
    // into s="x and y". A piece without an equals sign becomes a key with an empty value.
    struct Case {
        const char* text;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"{a=1,b={c=2,d=3}}", {{"a", "1"}, {"b", "{c=2,d=3}"}}},
        {"{}", {{"", ""}}},
        {"{a = 1}", {{"a ", " 1"}}},
        {"{s=\"x,y\"}", {{"s", "\"x"}, {"y\"", ""}}},
    };
    for (const auto& c : cases) {
        TableLiteralParser p;
        EXPECT_EQ(p.Parse(c.text), c.expected) << c.text;
        EXPECT_EQ(p.luatable, c.text);
    }
    TableLiteralParser p;
    EXPECT_THROW(p.Parse("a=1}"), std::invalid_argument);
    EXPECT_THROW(p.Parse("{a=1"), std::invalid_argument);
    EXPECT_THROW(p.Parse(""), std::invalid_argument);
    TableLiteralParser twice;
    twice.Parse("{a=1}");
    // The parser keeps its entries between calls, so the second result holds a and b, and parsing
    // a once more is a duplicate key.
    EXPECT_EQ(twice.Parse("{b=2}").size(), 2u);
    EXPECT_THROW(twice.Parse("{a=5}"), std::invalid_argument);
}

TEST(DelegateHandlerTest, RunsInOrderAndRemovesByIdentity) {
    DelegateHandler<int> h;
    std::string log;
    auto a = DelegateHandler<int>::MakeHandler([&](int v) { log += "a" + std::to_string(v); });
    auto b = DelegateHandler<int>::MakeHandler([&](int v) { log += "b" + std::to_string(v); });
    h.AddHandle(a);
    h.AddHandle(b);
    h.AddHandle(a);
    h.Execute(1);
    EXPECT_EQ(log, "a1b1a1");
    // Removes one occurrence, the last: a, b, a becomes a, b.
    h.RemoveHandle(a);
    log.clear();
    h.Execute(2);
    EXPECT_EQ(log, "a2b2");
    h.RemoveAll();
    EXPECT_FALSE(h.eventListener);
    // Executing an empty handler list does nothing.
    h.Execute(3);
    EXPECT_EQ(log, "a2b2");
}

TEST(UserDataTest, MissingKeyThrows) {
    UserData d;
    d.SetUserData("k", "v");
    EXPECT_TRUE(d.ContainsKey("k"));
    EXPECT_EQ(d.GetUserData("k"), "v");
    EXPECT_THROW(d.GetUserData("x"), std::out_of_range);
}

}  // namespace
