// Writes the committed seed corpus of the fuzz targets from the test streams:
//   clang++ -std=c++20 -Isrc -Itests tests/fuzz/make_seeds.cpp src/content/LzmaAlone.cpp -llzma -o /tmp/make_seeds
//   /tmp/make_seeds tests/fuzz/corpus

#include <fstream>
#include <string>
#include <vector>

#include "content/LzmaAlone.h"
#include "content/NrbfTestWriter.h"

using namespace vaskor::test;

static void Write(const std::string& path, const std::vector<uint8_t>& d) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
}

int main(int argc, char** argv) {
    std::string root = argc > 1 ? argv[1] : "tests/fuzz/corpus";
    Write(root + "/nrbf_reader/surface_tiles", mapdata::SurfaceTiles());
    Write(root + "/nrbf_reader/terrain_objects", mapdata::TerrainObjects());
    Write(root + "/nrbf_reader/mountain_groups", mapdata::MountainGroups());
    Write(root + "/nrbf_reader/decorations", mapdata::Decorations());
    {
        using namespace nrbf;
        NrbfWriter w;
        w.Header(1).Library(3, "Lib");
        w.UntypedClass(1, "Holder", {"name", "boxed", "tags", "doubles", "chars"}, 3);
        w.String(10, "x").Boxed(kInt64).I64(-5).Ref(11).Ref(12).Ref(13);
        w.StringArray(11, 3).String(20, "a").Ref(10).Nulls256(1);
        w.PrimitiveArray(12, kDouble, 1).F64(0.5);
        w.PrimitiveArray(13, kChar, 2).U8('A').U8(0xC3).U8(0xA9);
        w.End();
        Write(root + "/nrbf_reader/mixed_records", w.bytes);
    }
    std::vector<uint8_t> text;
    for (int i = 0; i < 2000; ++i) text.push_back(static_cast<uint8_t>("world map data "[i % 15]));
    Write(root + "/lzma_header/text", vaskor::content::LzmaAlone::Compress(text).value());
    Write(root + "/lzma_header/empty", vaskor::content::LzmaAlone::Compress({}).value());
    auto small = vaskor::content::LzmaAlone::Compress(std::vector<uint8_t>{1, 2, 3}).value();
    Write(root + "/lzma_header/three_bytes", small);
    for (int i = 5; i < 13; ++i) small[i] = 0xFF;  // unknown length, no end marker
    Write(root + "/lzma_header/unknown_length", small);
    return 0;
}
