// libFuzzer target: any text as a battle-level document of either format;
// a document that reads must write out and read back as the same level.
// Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "authoring/level/RTSLevelData.h"
#include "authoring/level/Tovra3LevelData.h"

namespace {

template <class Level>
void RoundTrip(std::string_view text) {
    Level level;
    std::string error;
    if (!ReadLevel(text, level, &error)) return;
    Level again;
    if (!ReadLevel(WriteLevel(level), again, &error) || !(again == level)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<vaskor::authoring::rtslevel::RTSLevelData>(text);
    RoundTrip<vaskor::authoring::tovra::Tovra3LevelData>(text);
    return 0;
}
