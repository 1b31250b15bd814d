#pragma once
// Path checks of the LuaUtil members that touch files: scripts build those
// paths, sometimes from server data, so the members compare canonical paths
// (".." and symbolic links resolved) against the client's own folders.

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/lua/LuaException.h"

namespace vaskor::root::folders {

// The canonical form of a path whose last parts may not exist yet; a path
// that cannot be resolved fails the call.
inline std::filesystem::path Canonical(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path c = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
    if (ec) throw engine::lua::ScriptError("the path \"" + p.string() + "\" is refused: " + ec.message());
    return c;
}

// `p` is `root` itself or lies below it, both canonical.
inline bool Within(const std::filesystem::path& p, const std::filesystem::path& root) {
    auto r = root.begin(), i = p.begin();
    for (; r != root.end(); ++r, ++i) {
        if (r->empty()) continue;  // a trailing separator
        if (i == p.end() || *i != *r) return false;
    }
    return true;
}

}  // namespace vaskor::root::folders
