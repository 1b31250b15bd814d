#pragma once
// Path checks of the LuaUtil members that touch files: scripts build those
// paths, sometimes from server data, so the members compare canonical paths
// (".." and symbolic links resolved) against the client's own folders (the
// checks the script host applies to `io` and `os` as well).

#include <filesystem>
#include <string>

#include "engine/lua/LuaException.h"
#include "host/ClientFolders.h"

namespace vaskor::root::folders {

using host::folders::Within;

// The canonical form of a path whose last parts may not exist yet; a path
// that cannot be resolved fails the call.
inline std::filesystem::path Canonical(const std::filesystem::path& p) {
    std::optional<std::filesystem::path> c = host::folders::Canonical(p);
    if (!c) throw engine::lua::ScriptError("the path \"" + p.string() + "\" is refused: it cannot be resolved");
    return *c;
}

}  // namespace vaskor::root::folders
