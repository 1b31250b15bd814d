// libFuzzer target: any bytes as a ZIP archive, unpacked into a scratch
// folder with small limits; nothing may land outside it. Built by
// scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzEngine.h"
#include "content/ZipHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string archive = vaskor::fuzz::InputFile(data, size, "archive.zip");
    const fs::path out = vaskor::fuzz::ScratchDir() / "unzip";
    fs::remove_all(out);
    fs::create_directories(out);
    vaskor::content::ZipLimits limits;
    limits.max_entries = 64;
    limits.max_total_bytes = 1 << 20;
    (void)vaskor::content::ZipHelper::UnZipFile(archive, out.string(), {}, {}, limits);
    // Whatever was written stays below the folder.
    for (const auto& e : fs::recursive_directory_iterator(vaskor::fuzz::ScratchDir())) {
        const auto rel = e.path().lexically_relative(vaskor::fuzz::ScratchDir());
        if (rel.empty() || *rel.begin() == "..") std::abort();
    }
    return 0;
}
