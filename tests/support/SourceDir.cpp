/*
 * Picks the root on each call; a variable that is set but empty falls back to the compiled-in
 * path.
 */
#include "support/SourceDir.h"

#include <cstdlib>

namespace vaskor::test {

std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("VASKOR_SOURCE_DIR"); env && *env) return env;
    return VASKOR_SOURCE_ROOT;
}

}  // namespace vaskor::test
