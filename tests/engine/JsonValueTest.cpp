/*
 * Checks that a holder of one JSON value acts as a plain value: copies share nothing, a moved-from
 * holder reads as null and can be filled again, and equality looks at the content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/JsonValue.h"

namespace {

using engine::JsonValue;
using nlohmann::json;

TEST(JsonValue, StartsAsAnEmptyObjectOrNullWhenAskedFor) {
    const JsonValue fresh;
    EXPECT_TRUE(fresh->is_object());
    EXPECT_TRUE(fresh->empty());
    EXPECT_TRUE(JsonValue::Null()->is_null());
}

TEST(JsonValue, CopiesAreIndependentValues) {
    // The doubled braces make an object, because nlohmann reads a list of pairs that start with a
    // string as keys and values.
    JsonValue a(json{{"level", 3}});
    JsonValue b = a;
    (*b)["level"] = 4;
    EXPECT_EQ((*a)["level"], 3);

    JsonValue c;
    c = a;
    (*a)["level"] = 5;
    EXPECT_EQ((*c)["level"], 3);

    const JsonValue& same = c;
    c = same;  // self-assignment keeps the value
    EXPECT_EQ((*c)["level"], 3);

    c = json::array({1, 2});
    EXPECT_TRUE(c->is_array());
    EXPECT_EQ((*a)["level"], 5);
}

TEST(JsonValue, MovedFromReadsAsNullAndTakesANewValue) {
    JsonValue a(json{{"k", "v"}});
    JsonValue b(std::move(a));
    EXPECT_EQ((*b)["k"], "v");
    // The const read comes first, so no mutable access has touched the moved-from holder before it
    // is checked.
    const JsonValue& readOnly = a;
    EXPECT_TRUE(readOnly->is_null());  // reading does not crash
    EXPECT_TRUE(a->is_null());

    a = json{{"n", 1}};
    EXPECT_EQ((*a)["n"], 1);

    JsonValue c;
    c = std::move(b);
    EXPECT_EQ((*c)["k"], "v");
    JsonValue d = b;  // copying a moved-from holder copies null
    EXPECT_TRUE(d->is_null());
}

}  // namespace

namespace {

TEST(JsonValue, ComparesByTheValuesHeld) {
    const engine::JsonValue a(nlohmann::json{{"hp", 0.5}, {"tags", {1, 2}}});
    // The same keys in another order still compare equal, since a nlohmann::json object keeps its
    // keys sorted.
    engine::JsonValue b(nlohmann::json{{"tags", {1, 2}}, {"hp", 0.5}});
    EXPECT_TRUE(a == b);
    (*b)["hp"] = 1;
    EXPECT_FALSE(a == b);
    engine::JsonValue moved(nlohmann::json{{"x", 1}});
    engine::JsonValue taken = std::move(moved);
    EXPECT_TRUE(moved == engine::JsonValue::Null());
    EXPECT_FALSE(taken == engine::JsonValue::Null());
}

}  // namespace
