// libFuzzer target: any bytes as each of the four world-map data assets
// (surface tiles, terrain objects, mountain groups, decorations) through
// their decoders; every tile grid that decodes (a list may also hold none,
// a null of the stream) must hold exactly its cells.
// Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "worldmap/data/MapDataDecode.h"

using namespace vaskor::worldmap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    if (auto surface = DecodeSurface(bytes); surface.ok()) {
        for (const auto& [level, grids] : *surface.value())
            for (const auto& g : grids)
                if (g && (g->lengthX < 0 || g->lengthY < 0 ||
                    g->values.size() != static_cast<size_t>(g->lengthX) * static_cast<size_t>(g->lengthY)))
                    std::abort();
    }
    (void)DecodeTerrainObjects(bytes);
    if (auto mountains = DecodeMountains(bytes); mountains.ok()) {
        const MountainStore& m = *mountains.value();
        if (m.index.size() != m.groups.size()) std::abort();
    }
    (void)DecodeDecorations(bytes);
    return 0;
}
