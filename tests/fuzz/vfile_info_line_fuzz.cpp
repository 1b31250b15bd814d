// libFuzzer target: any line through the downloaded-file log codec; a line
// that parses is formatted back and must parse to the same line. Built by
// scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzEngine.h"
#include "content/VFileLocalInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::fuzz::ScratchDir();
    const std::string line(reinterpret_cast<const char*>(data), size);
    auto r = vaskor::content::VFileLocalInfo::ParseLine(line);
    if (!r) return 0;
    std::string formatted = vaskor::content::VFileLocalInfo::FormatLine(*r);
    while (!formatted.empty() && (formatted.back() == '\n' || formatted.back() == '\r')) formatted.pop_back();
    auto again = vaskor::content::VFileLocalInfo::ParseLine(formatted);
    if (!again || vaskor::content::VFileLocalInfo::FormatLine(*again) != vaskor::content::VFileLocalInfo::FormatLine(*r))
        std::abort();
    return 0;
}
