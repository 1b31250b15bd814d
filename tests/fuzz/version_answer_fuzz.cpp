// libFuzzer target: any text as the update service's answer to the version
// query: read, its version compared with the content's under every run
// kind, and its bases built. A version for which the comparison fetches the
// newest manifest becomes part of content-server paths, so it must be plain
// dot-separated digits. Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/VersionControl.h"

using namespace vaskor::content;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto answer = VersionAnswer::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!answer) return 0;
    if (answer->cdnlist.size() > VersionAnswer::kMaxCdnEntries) std::abort();
    for (int run = 0; run < 8; ++run) {
        const auto v = VersionControl::CompareVersions(answer->version, "1.2.5", "1.2.3", run & 1, run & 2, run & 4);
        if (v.next != VersionVerdict::Next::FetchManifest) continue;
        if (answer->version.empty()) std::abort();
        for (char c : answer->version)
            if (c != '.' && (c < '0' || c > '9')) std::abort();
    }
    const auto bases = VersionControl::BuildBases(std::nullopt, "7", answer->cdnlist);
    if (bases.size() > VersionControl::kMaxCdnEntries) std::abort();
    return 0;
}
