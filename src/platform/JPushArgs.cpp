#include "platform/JPushArgs.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace vaskor::platform {

namespace {

using nlohmann::json;

json Object(std::string_view text) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("push message is not JSON: " + std::string(text));
    if (!j.is_object()) throw std::runtime_error("push message is not a JSON object: " + std::string(text));
    return j;
}

int32_t Int(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return 0;
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(v) : 0;
    }
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(v);
}

std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Flag(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

std::vector<std::string> Texts(const json& j, const char* key) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& item : *it)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

std::map<std::string, std::string> Extras(const json& j) {
    std::map<std::string, std::string> out;
    auto it = j.find("extras");
    if (it == j.end() || !it->is_object()) return out;
    for (const auto& [k, v] : it->items())
        if (v.is_string()) out.emplace(k, v.get<std::string>());
    return out;
}

}  // namespace

JPushAliasArgs JPushAliasArgs::FromJson(std::string_view text) {
    const json j = Object(text);
    return {Int(j, "sequence"), Int(j, "code"), Text(j, "alias")};
}

JPushTagArgs JPushTagArgs::FromJson(std::string_view text) {
    const json j = Object(text);
    return {Int(j, "sequence"), Int(j, "code"), Texts(j, "tag"), Flag(j, "isBind")};
}

JPushNotifyArgs JPushNotifyArgs::FromJson(std::string_view text) {
    const json j = Object(text);
    return {Text(j, "title"), Text(j, "content"), Extras(j)};
}

JPushMessageArgs JPushMessageArgs::FromJson(std::string_view text) {
    const json j = Object(text);
    return {Text(j, "message"), Extras(j)};
}

}  // namespace vaskor::platform
