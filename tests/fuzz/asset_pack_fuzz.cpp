// libFuzzer target: any bytes as an asset-pack file: opened, every path
// listed and looked up. Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "engine/AssetPackDelivery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = vaskor::fuzz::InputFile(data, size, "pack");
    std::string error;
    auto pack = engine::AssetPackFile::Open(file, &error);
    if (!pack) return 0;
    for (const auto& p : pack->Paths()) (void)pack->Find(p);
    return 0;
}
