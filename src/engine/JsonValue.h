#pragma once
// JsonValue: a JSON value held by value where the full JSON header must not
// be seen (public headers only know <nlohmann/json_fwd.hpp>). It owns its
// value on the heap and copies deeply, so it behaves like a plain
// nlohmann::json member: a new holder is an empty JSON object, a copy is an
// independent value. A holder that was moved from reads as null (as a
// moved-from nlohmann::json does) until it is assigned again.
//
// Code that reads or writes the value includes <nlohmann/json.hpp> itself and
// goes through operator*, operator-> or get().

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonValue {
public:
    JsonValue();  // {}
    JsonValue(const nlohmann::json& value);
    JsonValue(nlohmann::json&& value);
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    JsonValue& operator=(const nlohmann::json& value);
    JsonValue& operator=(nlohmann::json&& value);
    ~JsonValue();

    // A holder of the JSON null value (for "not loaded" states).
    static JsonValue Null();

    nlohmann::json& get();
    const nlohmann::json& get() const;
    nlohmann::json& operator*() { return get(); }
    const nlohmann::json& operator*() const { return get(); }
    nlohmann::json* operator->() { return &get(); }
    const nlohmann::json* operator->() const { return &get(); }

    // Equal JSON values (a moved-from holder equals a null one).
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    std::unique_ptr<nlohmann::json> value_;  // null only after a move
};

}  // namespace engine
