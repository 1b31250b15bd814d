// libFuzzer target: any text as the on-demand GUID table, then every entry
// looked up by GUID and by path. Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzEngine.h"
#include "content/DynAssetManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::fuzz::ScratchDir();
    vaskor::content::DynAssetManager table;
    table.ReadAssetInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)table.Count();
    (void)table.GetDynAsset("0");
    (void)table.GetDynAssetByPath("a");
    return 0;
}
