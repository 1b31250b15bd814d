// Cost of reading a world-map surface asset: a map of 8 levels, each a list of
// 3 tile grids of 128 x 128 Int16 (about 0.8 MB), the size of the real data.
// Decoding runs on worker threads, but it bounds how soon the map can show.
#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/content/NrbfTestWriter.h"  // hand-built streams over the shared writer
#include "content/FileBinaryConvertHelper.h"

namespace {

using namespace vaskor::test;
using namespace vaskor::test::mapdata;

std::vector<uint8_t> SurfaceAsset(int levels, int grids, int cells) {
    using namespace nrbf;
    NrbfWriter w;
    w.Header(1);
    w.SystemClass(1, DictionaryName(kGridList), DictionaryMembers(kGridList)).I32(levels).Ref(2).I32(levels).Ref(3);
    w.SystemClass(2, "System.Collections.Generic.GenericEqualityComparer`1[" + kInt32Arg + "]", {});
    w.BinaryArray(3, 0, {levels}, SysClass("", PairName(kGridList)));
    int32_t next = 1000;
    std::vector<MemberDecl> pair = {Prim("key", kInt32), SysClass("value", kGridList)};
    for (int l = 0; l < levels; ++l) {
        if (l == 0)
            w.SystemClass(100, PairName(kGridList), pair);
        else
            w.ClassWithId(100 + l, 100);
        w.I32(l).Ref(200 + l);
    }
    for (int l = 0; l < levels; ++l) {
        if (l == 0)
            w.SystemClass(200, kGridList, ListMembers({"", kObjectArray}));
        else
            w.ClassWithId(200 + l, 200);
        w.Ref(300 + l).I32(grids).I32(1);
    }
    for (int l = 0; l < levels; ++l) {
        w.BinaryArray(300 + l, 0, {grids}, MemberDecl{"", kObject});
        for (int g = 0; g < grids; ++g) {
            w.BinaryArray(next++, 2, {cells, cells}, Prim("", kInt16));
            for (int i = 0; i < cells * cells; ++i) w.I16(static_cast<int16_t>(i % 257));
        }
    }
    w.End();
    return w.bytes;
}

void BM_ReadSurfaceAsset(benchmark::State& state) {
    const auto bytes = SurfaceAsset(8, 3, 128);
    for (auto _ : state) {
        auto r = vaskor::content::FileBinaryConvertHelper::DeSerializable(bytes);
        if (!r.ok()) state.SkipWithError(r.error().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadSurfaceAsset);

}  // namespace
