#pragma once
// The repository's root folder, for tests that read its sample content: the
// build's own source folder, compiled in (VASKOR_SOURCE_DIR in the
// environment, when set, takes its place).

#include <filesystem>

namespace vaskor::test {

std::filesystem::path SourceDir();

}  // namespace vaskor::test
