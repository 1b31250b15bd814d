// libFuzzer target: any text through the bundle manifest reader, then the
// manifest written back out and read again (what a parsed manifest holds
// must survive its own file form). Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzEngine.h"
#include "content/VersionInfos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::fuzz::ScratchDir();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto vi = vaskor::content::VersionInfos::AnalysisVersionInfos(text, true);
    if (!vi) return 0;
    const std::string back = vi->ToJson();
    auto again = vaskor::content::VersionInfos::AnalysisVersionInfos(back, true);
    if (!again || again->ToJson() != back) std::abort();
    for (const auto& r : vi->m_ABRecords) (void)vi->RecordFlags(r->m_ABPath);
    return 0;
}
