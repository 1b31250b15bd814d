// libFuzzer target: any bytes as a local JSON data file, read through the
// same calls the scripts use. Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "FuzzEngine.h"
#include "core/LocalDataUtil.h"

using vaskor::core::LocalDataUtil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::fuzz::ScratchDir();
    const std::string path = LocalDataUtil::GetFullFilePath("fuzz");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    vaskor::fuzz::InputFile(data, size, std::filesystem::relative(path, vaskor::fuzz::ScratchDir()).string());
    LocalDataUtil::ResetCache();
    // A file that is not a JSON object is refused with a runtime_error (the
    // script binding reports it); anything else must not escape.
    try {
        auto dict = LocalDataUtil::GetDictionary("fuzz");
        (void)LocalDataUtil::GetLocalData("k", "", "fuzz");
        (void)dict;
    } catch (const std::runtime_error&) {
    }
    return 0;
}
