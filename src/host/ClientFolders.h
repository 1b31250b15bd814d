#pragma once
// The client's own folders and the checks that keep a script-given path
// inside them. Paths are compared in canonical form (".." and symbolic links
// resolved), so neither a "../" nor a link planted in a folder leads out.
//
//   read   the persistent, temporary, streaming-assets and data folders
//   write  the persistent and temporary folders (create, change, delete,
//          rename)
//
// A folder the engine leaves empty is no folder. Main thread only (the
// folders are the engine's).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vaskor::host::folders {

enum class Access { Read, Write };

// The canonical form of a path whose last parts may not exist yet; none
// when it cannot be resolved.
std::optional<std::filesystem::path> Canonical(const std::filesystem::path& p);

// `p` is `root` itself or lies below it, both canonical.
bool Within(const std::filesystem::path& p, const std::filesystem::path& root);

// The canonical path that `path` names, when it lies inside a folder of that
// access; none otherwise. A name with a NUL byte, a part that cannot be
// resolved and a dangling symbolic link on the way (which a create would
// follow out of the folder) give none.
std::optional<std::filesystem::path> Resolve(std::string_view path, Access access);

// As Resolve, but the last part is kept as it is, unresolved: the entry
// itself is named, never what a link at that place points to (a delete or a
// rename acts on the link), and it lies below a folder, never the folder
// itself. "", "." and ".." as the last part give none.
std::optional<std::filesystem::path> ResolveEntry(std::string_view path, Access access);

}  // namespace vaskor::host::folders
