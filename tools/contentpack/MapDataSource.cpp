/*
 * Turns one JSON text into the byte stream made by the content::mapdata writers. BuildMapDataAsset
 * parses the text, then Build picks a branch by "kind", collects records through the small typed
 * readers and hands them to the writer for that kind. Each level passes its place down as text, so
 * a reader can throw a SourceError naming a spot such as levels[0].grids[2].rects[1].w, which
 * BuildMapDataAsset returns as its error. The writer is called only after the whole source has
 * been read without such an error.
 */
#include "contentpack/MapDataSource.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/MapDataWriter.h"

namespace vaskor::contentpack {
namespace {

using nlohmann::json;
namespace md = content::mapdata;

// Bounds one grid to 4096 x 4096 = 16,777,216 tiles of two bytes, 32 MiB, and also limits the
// sides of a rectangle and so the length of its loops.
constexpr int kMaxGridSide = 4096;

// A type of its own, so that the catch in BuildMapDataAsset turns only faults found in the source
// into an error text.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key gives the fallback, but a present one must be a JSON integer: 3.0 and null are
// refused. The range is checked in 64 bits before narrowing, so 256 for a uint8_t field is an
// error and does not wrap to 0.
template <class I>
I Int(const json& o, const char* key, const std::string& where, I fallback = 0) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number_integer()) throw SourceError(where + "." + key + " is not a whole number");
    const auto v = it->get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) || v > static_cast<int64_t>(std::numeric_limits<I>::max()))
        throw SourceError(where + "." + key + " is out of range");
    return static_cast<I>(v);
}

// Accepts whole numbers too. The range is checked on the double, because converting a value beyond
// the float range is undefined.
float Float(const json& o, const char* key, const std::string& where, float fallback = 0) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number()) throw SourceError(where + "." + key + " is not a number");
    const double d = it->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw SourceError(where + "." + key + " is out of range");
    return static_cast<float>(d);
}

// Returns a reference into `o`, which must outlive it. For a missing key it is the static empty
// list, so callers can loop without a test and no reference to a temporary escapes.
const json& List(const json& o, const char* key, const std::string& where) {
    static const json kEmpty = json::array();
    auto it = o.find(key);
    if (it == o.end()) return kEmpty;
    if (!it->is_array()) throw SourceError(where + "." + key + " is not a list");
    return *it;
}

// Needed before any key lookup: find() on a non-object finds nothing, so a stray number would
// otherwise read as a record full of defaults.
const json& Object(const json& v, const std::string& where) {
    if (!v.is_object()) throw SourceError(where + " is not an object");
    return v;
}

md::TerrainRecord Terrain(const json& v, const std::string& where) {
    const json& o = Object(v, where);
    md::TerrainRecord t;
    t.resourceId = Int<int32_t>(o, "resourceId", where);
    t.posX = Float(o, "posX", where);
    t.posY = Float(o, "posY", where);
    t.width = Int<uint8_t>(o, "width", where);
    t.height = Int<uint8_t>(o, "height", where);
    t.rotationY = Int<int16_t>(o, "rotationY", where);
    t.layerIndex = Int<int16_t>(o, "layerIndex", where);
    t.scaleX = Float(o, "scaleX", where, 1);
    t.scaleY = Float(o, "scaleY", where, 1);
    t.scaleZ = Float(o, "scaleZ", where, 1);
    return t;
}

// Later writes replace earlier ones: overlapping rectangles resolve in list order, and a single
// cell wins over any rectangle covering it.
md::TileGridData Grid(const json& v, const std::string& where) {
    const json& o = Object(v, where);
    md::TileGridData g;
    g.lengthX = Int<int32_t>(o, "width", where);
    g.lengthY = Int<int32_t>(o, "height", where);
    // Must come before the allocation below, where a negative side cast to size_t would become a
    // huge count. A side of 0 is allowed and gives a grid without cells.
    if (g.lengthX < 0 || g.lengthY < 0 || g.lengthX > kMaxGridSide || g.lengthY > kMaxGridSide)
        throw SourceError(where + ": a grid side must lie in 0.." + std::to_string(kMaxGridSide));
    g.values.assign(static_cast<size_t>(g.lengthX) * static_cast<size_t>(g.lengthY), Int<int16_t>(o, "fill", where));
    // Takes 64-bit coordinates so that values from "cells" are compared before any narrowing.
    // Rectangles and cells both write through here, which keeps every index inside `values`.
    auto set = [&](int64_t x, int64_t y, int16_t tile, const std::string& at) {
        if (x < 0 || y < 0 || x >= g.lengthX || y >= g.lengthY) throw SourceError(at + ": a cell outside the grid");
        // Tiles are stored column by column, with y running fastest: at height 128, cell (2, 5)
        // lands at 2 * 128 + 5 = 261.
        g.values[static_cast<size_t>(x) * static_cast<size_t>(g.lengthY) + static_cast<size_t>(y)] = tile;
    };
    const json& rects = List(o, "rects", where);
    for (size_t i = 0; i < rects.size(); ++i) {
        const std::string at = where + ".rects[" + std::to_string(i) + "]";
        const json& r = Object(rects[i], at);
        const int32_t x = Int<int32_t>(r, "x", at), y = Int<int32_t>(r, "y", at);
        const int32_t w = Int<int32_t>(r, "w", at), h = Int<int32_t>(r, "h", at);
        const int16_t tile = Int<int16_t>(r, "tile", at);
        // Only the size is checked here; the position is left to `set`, cell by cell. A rectangle
        // with a zero side therefore writes nothing and passes wherever it lies.
        if (w < 0 || h < 0 || w > kMaxGridSide || h > kMaxGridSide) throw SourceError(at + ": a bad size");
        // Counts in 64 bits because x + w can pass the int32 limit, as with x = 2147483647 and w =
        // 1; `set` then reports the cell as outside.
        for (int64_t cx = x; cx < int64_t{x} + w; ++cx)
            for (int64_t cy = y; cy < int64_t{y} + h; ++cy) set(cx, cy, tile, at);
    }
    const json& cells = List(o, "cells", where);
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string at = where + ".cells[" + std::to_string(i) + "]";
        const json& c = cells[i];
        if (!c.is_array() || c.size() != 3 || !c[0].is_number_integer() || !c[1].is_number_integer() ||
            !c[2].is_number_integer())
            throw SourceError(at + " is not [x, y, tile]");
        // Range-checked by hand, since Int reads object keys and a cell is a bare array.
        const int64_t tile = c[2].get<int64_t>();
        if (tile < std::numeric_limits<int16_t>::min() || tile > std::numeric_limits<int16_t>::max())
            throw SourceError(at + ": the tile is out of range");
        set(c[0].get<int64_t>(), c[1].get<int64_t>(), static_cast<int16_t>(tile), at);
    }
    return g;
}

std::vector<uint8_t> Build(const json& j) {
    const std::string kind = j.value("kind", std::string());
    if (kind == "surface") {
        std::vector<std::pair<int32_t, std::vector<md::TileGridData>>> levels;
        const json& ls = List(j, "levels", "");
        for (size_t i = 0; i < ls.size(); ++i) {
            const std::string at = "levels[" + std::to_string(i) + "]";
            const json& l = Object(ls[i], at);
            std::vector<md::TileGridData> grids;
            const json& gs = List(l, "grids", at);
            for (size_t k = 0; k < gs.size(); ++k) grids.push_back(Grid(gs[k], at + ".grids[" + std::to_string(k) + "]"));
            const int32_t level = Int<int32_t>(l, "level", at);
            // A missing "level" counts as 0, so two entries without one collide here as
            // duplicates.
            for (auto& [seen, _] : levels)
                if (seen == level) throw SourceError(at + ": level " + std::to_string(level) + " appears twice");
            levels.emplace_back(level, std::move(grids));
        }
        return md::WriteSurface(levels);
    }
    if (kind == "terrain") {
        std::vector<md::TerrainRecord> records;
        const json& os = List(j, "objects", "");
        for (size_t i = 0; i < os.size(); ++i) records.push_back(Terrain(os[i], "objects[" + std::to_string(i) + "]"));
        return md::WriteTerrainObjects(records);
    }
    if (kind == "mountains") {
        std::vector<std::pair<int32_t, std::vector<md::TerrainRecord>>> groups;
        const json& gs = List(j, "groups", "");
        for (size_t i = 0; i < gs.size(); ++i) {
            const std::string at = "groups[" + std::to_string(i) + "]";
            const json& g = Object(gs[i], at);
            std::vector<md::TerrainRecord> members;
            const json& ms = List(g, "members", at);
            for (size_t k = 0; k < ms.size(); ++k) members.push_back(Terrain(ms[k], at + ".members[" + std::to_string(k) + "]"));
            const int32_t id = Int<int32_t>(g, "id", at);
            // Group ids follow the same rule as levels: unique within the source, with a missing
            // "id" taken as 0.
            for (auto& [seen, _] : groups)
                if (seen == id) throw SourceError(at + ": group " + std::to_string(id) + " appears twice");
            groups.emplace_back(id, std::move(members));
        }
        return md::WriteMountains(groups);
    }
    if (kind == "decorations") {
        std::vector<md::DecorateRecord> records;
        const json& ds = List(j, "decorations", "");
        for (size_t i = 0; i < ds.size(); ++i) {
            const std::string at = "decorations[" + std::to_string(i) + "]";
            const json& o = Object(ds[i], at);
            // The values fill the record by position, so their order has to follow the field order
            // of md::DecorateRecord.
            records.push_back({Int<uint32_t>(o, "resourceId", at), Int<int16_t>(o, "posX", at),
                               Int<int16_t>(o, "posY", at), Int<uint8_t>(o, "width", at),
                               Int<uint8_t>(o, "height", at)});
        }
        return md::WriteDecorations(records);
    }
    // Also reached when "kind" is missing, as it then reads as an empty text.
    throw SourceError("\"kind\" must be one of surface, terrain, mountains, decorations");
}

}  // namespace

// `bytes` is replaced only on success, and `error` is written only on failure.
bool BuildMapDataAsset(std::string_view sourceText, std::string& bytes, std::string& error) {
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    json j = json::parse(sourceText.begin(), sourceText.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    try {
        auto out = Build(j);
        bytes.assign(out.begin(), out.end());
        return true;
    } catch (const SourceError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace vaskor::contentpack
