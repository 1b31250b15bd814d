#pragma once
// The repository's root folder, for tests that read its sample content: the
// build's own source folder, compiled in (VASKOR_SOURCE_DIR in the
// environment, when set, takes its place).

#include <cstdlib>
#include <filesystem>

namespace vaskor::test {

inline std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("VASKOR_SOURCE_DIR"); env && *env) return env;
    return VASKOR_SOURCE_ROOT;
}

}  // namespace vaskor::test
