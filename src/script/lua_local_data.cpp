// What scripts see of the local data files: "Vaskor.LocalDataUtil", static
// members told apart by their number of arguments.
//
// A key or key list may be nil or "" (the whole-file forms); a value may be
// nil (the key is removed) or a number, stored as its Lua text form ("0.5").
// File-system failures and files that are not JSON objects become script
// errors naming the member.

#include <cstdio>
#include <optional>
#include <string>

#include "core/LocalDataUtil.h"
#include "engine/lua/Lua.h"

namespace vaskor::script {

using namespace engine::lua;

namespace {

using Text = std::optional<std::string>;

std::optional<std::string_view> View(const Text& t) {
    if (!t) return std::nullopt;
    return std::string_view(*t);
}

// The text Lua's tostring gives a number (LUA_NUMBER_FMT "%.14g").
std::string NumberText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

}  // namespace

void RegisterLocalDataArea(Registry& r) {
    using L = core::LocalDataUtil;
    const std::string def(L::DefaultName);
    r.Class<core::LocalDataUtil>("Vaskor.LocalDataUtil", RowKind::Lazy)
        .Constructor<>()
        .Method("SetLocalData", [def](Text key, Text value) { L::SetLocalData(View(key), View(value), def); })
        .Method("SetLocalData", [def](Text key, double value) { L::SetLocalData(View(key), NumberText(value), def); })
        .Method("SetLocalData",
                [](Text key, Text value, const std::string& fileName) { L::SetLocalData(View(key), View(value), fileName); })
        .Method("SetLocalData",
                [](Text key, double value, const std::string& fileName) { L::SetLocalData(View(key), NumberText(value), fileName); })
        .Method("GetLocalData", [def](Text key) { return L::GetLocalData(View(key), "", def); })
        .Method("GetLocalData", [](Text key, Text param, const std::string& fileName) {
            return L::GetLocalData(View(key), param.value_or(""), fileName);
        })
        .Method("DeleteLocalData", [def](Text keys) { L::DeleteLocalData(View(keys), def); })
        .Method("DeleteLocalData", [](Text keys, const std::string& fileName) { L::DeleteLocalData(View(keys), fileName); })
        .ToString([](const core::LocalDataUtil&) { return std::string("Vaskor.LocalDataUtil"); });
}

}  // namespace vaskor::script
