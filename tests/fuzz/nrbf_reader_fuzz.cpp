// libFuzzer target: any bytes through the object-graph reader, then a walk of
// whatever graph comes out through the accessors the world-map code uses.
// Built by scripts/fuzz.sh, not by the main build.

#include <cstddef>
#include <cstdint>
#include <span>

#include "content/NrbfReader.h"

using namespace vaskor::content;

namespace {

size_t Touch(const NrbfValue& v) {
    size_t n = v.IsNull() ? 1 : 0;
    if (v.AsInt64()) ++n;
    if (v.AsDouble()) ++n;
    if (v.AsString()) n += v.AsString()->size();
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NrbfLimits limits;
    limits.max_values = size_t{1} << 20;
    auto r = NrbfReader::Read(std::span<const uint8_t>(data, size), limits);
    if (!r.ok()) return 0;
    const NrbfGraph& g = *r.value();
    if (!g.root()) __builtin_trap();  // a graph that reads has a root
    volatile size_t sink = 0;
    for (int32_t id = -4; id < 64; ++id) {
        const NrbfObject* o = g.Find(id);
        if (!o) continue;
        sink = sink + o->GenericName().size() + o->class_name().size() + o->text().size();
        for (size_t i = 0; i < o->member_count(); ++i) sink = sink + Touch(o->member(i)) + o->member_name(i).size();
        for (size_t i = 0; i < o->length() && i < 4096; ++i) sink = sink + Touch(o->Element(i));
        if (auto items = NrbfListItems(*o); items.ok())
            for (const auto& v : items.value()) sink = sink + Touch(v);
        if (auto entries = NrbfDictionaryEntries(*o); entries.ok())
            for (const auto& [k, v] : entries.value()) sink = sink + Touch(k) + Touch(v);
    }
    return 0;
}
