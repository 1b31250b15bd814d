// libFuzzer target: any bytes as the stored preferences file, read by the
// next start; what was read is saved, read by a further start and saved
// again, and both saved files must be the same (a value that loads survives
// its own file form). Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzEngine.h"
#include "engine/PlayerPrefs.h"

namespace {

std::string Saved() {
    if (!engine::PlayerPrefs::Save()) std::abort();
    std::ifstream in(vaskor::fuzz::ScratchDir() / "persistent" / "PlayerPrefs.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::fuzz::Restart([&] { vaskor::fuzz::InputFile(data, size, "persistent/PlayerPrefs.json"); });
    const std::string first = Saved();
    vaskor::fuzz::Restart();
    if (Saved() != first) std::abort();
    return 0;
}
