#pragma once
// The push service's messages to the push object: one JSON object each.
//
//   OnJPushAliasOperateResult   {"sequence": int, "code": int, "alias": text}
//   OnJPushTagOperateResult     {"sequence": int, "code": int, "tag": [text...], "isBind": bool}
//   OnReceiveNotification,
//   OnOpenNotification          {"title": text, "content": text, "extras": {text: text}}
//   OnReceiveMessage            {"message": text, "extras": {text: text}}
//
// Code 0 means success. The messages come from outside: a member of the
// wrong kind (or out of the 32-bit range) reads as its default (0, "",
// false, empty), list items and extras values that are not texts are left
// out, and "extras" that is not an object reads as empty. Other members are
// ignored. A text that is not a JSON object throws std::runtime_error.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vaskor::platform {

struct JPushAliasArgs {
    int32_t sequence = 0;
    int32_t code = 0;
    std::string alias;

    static JPushAliasArgs FromJson(std::string_view json);
};

struct JPushTagArgs {
    int32_t sequence = 0;
    int32_t code = 0;
    std::vector<std::string> tag;
    bool isBind = false;

    static JPushTagArgs FromJson(std::string_view json);
};

struct JPushNotifyArgs {
    std::string title;
    std::string content;
    std::map<std::string, std::string> extras;

    static JPushNotifyArgs FromJson(std::string_view json);
};

struct JPushMessageArgs {
    std::string message;
    std::map<std::string, std::string> extras;

    static JPushMessageArgs FromJson(std::string_view json);
};

}  // namespace vaskor::platform
