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
//
// An empty object or null holder allocates nothing until it is written. A
// holder made from JSON text that was checked where it came in
// (FromCheckedText) keeps the text and builds its value on the first read,
// so a value nobody reads costs a copy of its text and nothing more. That
// first read, even through a const holder, fills the holder: such a holder
// is read from one thread at a time, as documents are.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    // A holder of the value that `text` spells, built when first read. The
    // caller has checked that the text is one JSON value (a text that still
    // fails to parse reads as an empty object).
    static JsonValue FromCheckedText(std::string_view text);

    nlohmann::json& get();
    const nlohmann::json& get() const;
    nlohmann::json& operator*() { return get(); }
    const nlohmann::json& operator*() const { return get(); }
    nlohmann::json* operator->() { return &get(); }
    const nlohmann::json* operator->() const { return &get(); }

    // Equal JSON values (a moved-from holder equals a null one).
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    enum class Form : uint8_t { Held, EmptyObject, Null, Text };
    const nlohmann::json& Read() const;
    void Hold(nlohmann::json&& value);

    // The value once held (Form::Held); text_ only in Form::Text.
    mutable std::unique_ptr<nlohmann::json> value_;
    mutable std::string text_;
    mutable Form form_ = Form::EmptyObject;
};

}  // namespace engine
