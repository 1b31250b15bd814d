/*
 * Turns path text into a canonical path and hands it back only if it lies in an engine folder open
 * to the requested access. Resolve canonicalises the whole path, ResolveEntry only the parent, and
 * both end in InsideAny, which canonicalises the folders too so that like is compared with like.
 * The folders are read from Application on each call, not cached.
 */
#include "host/ClientFolders.h"

#include <system_error>

#include "engine/Application.h"

namespace vaskor::host::folders {

namespace fs = std::filesystem;

namespace {

// `strict`: below a folder, not the folder itself.
bool InsideAny(const fs::path& p, Access access, bool strict = false) {
    using engine::Application;
    // The order matters: the two writable folders come first, so write access simply checks a
    // shorter prefix of the array.
    const std::string* roots[] = {&Application::persistentDataPath(), &Application::temporaryCachePath(),
                                  &Application::streamingAssetsPath(), &Application::dataPath()};
    const size_t count = access == Access::Write ? 2 : 4;
    for (size_t i = 0; i < count; ++i) {
        if (roots[i]->empty()) continue;
        std::optional<fs::path> root = Canonical(*roots[i]);
        if (root && Within(p, *root) && !(strict && p == *root)) return true;
    }
    return false;
}

// Every part of `p` that does not exist must not be a link: a dangling link
// would be followed by a create.
bool NoDanglingLink(const fs::path& p) {
    std::error_code ec;
    // Walks from the last part upwards and stops at the first part that exists. status follows
    // links and symlink_status does not, so a part that is missing to the first but a link to the
    // second is dangling.
    for (fs::path at = p; !at.empty() && at != at.root_path(); at = at.parent_path()) {
        if (fs::exists(fs::status(at, ec))) return true;
        if (fs::is_symlink(fs::symlink_status(at, ec))) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path absolute = fs::absolute(p, ec);
    if (ec) return std::nullopt;
    fs::path c = fs::weakly_canonical(absolute, ec);
    if (ec) return std::nullopt;
    return c;
}

// Compares whole parts, not characters: "/data/app2" is not within "/data/app", though the text is
// a prefix.
bool Within(const fs::path& p, const fs::path& root) {
    auto r = root.begin(), i = p.begin();
    for (; r != root.end(); ++r, ++i) {
        if (r->empty()) continue;  // a trailing separator
        if (i == p.end() || *i != *r) return false;
    }
    return true;
}

std::optional<fs::path> Resolve(std::string_view path, Access access) {
    // System calls end a path at a NUL, so the path checked here could differ from the one later
    // opened.
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::optional<fs::path> c = Canonical(fs::path(path));
    if (!c || !NoDanglingLink(*c) || !InsideAny(*c, access)) return std::nullopt;
    return c;
}

std::optional<fs::path> ResolveEntry(std::string_view path, Access access) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path given(path);
    const fs::path name = given.filename();
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    std::optional<fs::path> parent = Canonical(given.has_parent_path() ? given.parent_path() : fs::path("."));
    if (!parent) return std::nullopt;
    fs::path entry = *parent / name;
    if (!InsideAny(entry, access, true)) return std::nullopt;
    return entry;
}

}  // namespace vaskor::host::folders
