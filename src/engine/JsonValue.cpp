#include "engine/JsonValue.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonValue::JsonValue() : value_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
JsonValue::JsonValue(const nlohmann::json& value) : value_(std::make_unique<nlohmann::json>(value)) {}
JsonValue::JsonValue(nlohmann::json&& value) : value_(std::make_unique<nlohmann::json>(std::move(value))) {}
JsonValue::JsonValue(const JsonValue& other) : value_(std::make_unique<nlohmann::json>(other.get())) {}
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) get() = other.get();
    return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

JsonValue& JsonValue::operator=(const nlohmann::json& value) {
    get() = value;
    return *this;
}
JsonValue& JsonValue::operator=(nlohmann::json&& value) {
    get() = std::move(value);
    return *this;
}

JsonValue JsonValue::Null() { return JsonValue(nlohmann::json()); }

nlohmann::json& JsonValue::get() {
    if (!value_) value_ = std::make_unique<nlohmann::json>();  // moved from: null again
    return *value_;
}

const nlohmann::json& JsonValue::get() const {
    static const nlohmann::json null;
    return value_ ? *value_ : null;
}

bool operator==(const JsonValue& a, const JsonValue& b) { return a.get() == b.get(); }

}  // namespace engine
