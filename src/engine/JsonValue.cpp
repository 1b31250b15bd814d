/*
 * Keeps a JSON value in one of four forms and builds a heap document only when one is needed.
 * Reads go through Read, which answers the two empty forms from shared constants and parses kept
 * text once. Writes go through get or Hold, which leave the holder in Form::Held with a document
 * of its own. The form must change together with value_ and text_, since Read trusts it alone.
 */
#include "engine/JsonValue.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
const nlohmann::json& NullValue() {
    static const nlohmann::json null;
    return null;
}
}  // namespace

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const nlohmann::json& value) : value_(std::make_unique<nlohmann::json>(value)), form_(Form::Held) {}
JsonValue::JsonValue(nlohmann::json&& value)
    : value_(std::make_unique<nlohmann::json>(std::move(value))), form_(Form::Held) {}
JsonValue::JsonValue(const JsonValue& other) : text_(other.text_), form_(other.form_) {
    if (other.form_ == Form::Held) value_ = std::make_unique<nlohmann::json>(*other.value_);
}
JsonValue::JsonValue(JsonValue&& other) noexcept
    : value_(std::move(other.value_)), text_(std::move(other.text_)), form_(other.form_) {
    // A moved-from string has unspecified content, and value_ is now null, so a form left at Held
    // would make the next Read dereference null.
    other.text_.clear();
    other.form_ = Form::Null;  // moved from: null, as a moved-from document
}
JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this == &other) return *this;
    if (other.form_ == Form::Held) {
        Hold(nlohmann::json(*other.value_));
    } else {
        value_.reset();
        text_ = other.text_;
        form_ = other.form_;
    }
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this == &other) return *this;
    value_ = std::move(other.value_);
    text_ = std::move(other.text_);
    form_ = other.form_;
    other.text_.clear();
    other.form_ = Form::Null;
    return *this;
}

JsonValue& JsonValue::operator=(const nlohmann::json& value) {
    Hold(nlohmann::json(value));
    return *this;
}
JsonValue& JsonValue::operator=(nlohmann::json&& value) {
    Hold(std::move(value));
    return *this;
}

JsonValue JsonValue::Null() {
    JsonValue v;
    v.form_ = Form::Null;
    return v;
}

JsonValue JsonValue::FromCheckedText(std::string_view text) {
    JsonValue v;
    v.text_.assign(text);
    v.form_ = Form::Text;
    return v;
}

// Swapping with a fresh string gives the text's buffer back, where clear() would keep its
// capacity.
void JsonValue::Hold(nlohmann::json&& value) {
    if (form_ == Form::Held) {
        *value_ = std::move(value);
    } else {
        value_ = std::make_unique<nlohmann::json>(std::move(value));
        form_ = Form::Held;
    }
    std::string().swap(text_);
}

const nlohmann::json& JsonValue::Read() const {
    switch (form_) {
        case Form::Held: return *value_;
        case Form::EmptyObject: return EmptyObject();
        case Form::Null: return NullValue();
        case Form::Text: break;
    }
    // Parsing with exceptions off yields a discarded value on bad text, replaced here so that
    // callers never see one.
    nlohmann::json parsed = nlohmann::json::parse(text_, nullptr, false);
    if (parsed.is_discarded()) parsed = nlohmann::json::object();
    value_ = std::make_unique<nlohmann::json>(std::move(parsed));
    form_ = Form::Held;
    std::string().swap(text_);
    return *value_;
}

// The empty forms need a document of their own before a writable reference goes out; Read would
// answer with the constant that other holders share.
nlohmann::json& JsonValue::get() {
    if (form_ == Form::EmptyObject) Hold(nlohmann::json::object());
    else if (form_ == Form::Null) Hold(nlohmann::json());
    else Read();
    return *value_;
}

const nlohmann::json& JsonValue::get() const { return Read(); }

bool operator==(const JsonValue& a, const JsonValue& b) { return a.get() == b.get(); }

}  // namespace engine
