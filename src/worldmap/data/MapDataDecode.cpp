/*
 * Decodes serialized .NET object graphs into the map's surface, terrain, mountain and decoration
 * stores. Each public function passes its bytes and a decoding lambda to Guard, which reads the
 * graph under kMapDataLimits and calls the lambda with the root value. The helpers check class
 * names and member types as they walk the graph and throw on the first mismatch; Guard turns that
 * into a failed Outcome, so a caller gets a complete store or an error, not a partial one. Caches
 * local to each call map graph objects to finished records, so an object referenced twice yields
 * one shared record.
 */
#include "worldmap/data/MapDataDecode.h"

#include <string>
#include <string_view>

#include "content/NrbfGraph.h"

namespace vaskor::worldmap {

using content::NrbfArrayShape;
using content::NrbfDictionaryEntries;
using content::NrbfListItems;
using content::NrbfObject;
using content::NrbfPrimitiveType;
using content::NrbfValue;

// The ceilings given to the reader for every map stream: 64 MiB of input, 2,097,152 objects,
// 8,388,608 values, 16,777,216 elements in an array, 64 members and 65,536 bytes in a string. A
// larger map needs the matching ceiling raised here.
const content::NrbfLimits kMapDataLimits = [] {
    content::NrbfLimits l;
    l.max_input_bytes = size_t{64} << 20;
    l.max_objects = size_t{1} << 21;
    l.max_values = size_t{1} << 23;
    l.max_array_length = size_t{1} << 24;
    l.max_members = 64;
    l.max_string_bytes = size_t{1} << 16;
    return l;
}();

namespace {

// These names end at the arity mark and carry no type arguments, so matching them does not check
// the element type. The elements are checked one by one as they are decoded.
constexpr std::string_view kList = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";

struct Fail {
    std::string error;
};
// Inside the decoders failures are thrown and caught once at the top.
[[noreturn]] void Throw(std::string e) { throw Fail{std::move(e)}; }

// Kept apart from Fail so that Guard can report a requested stop as "stopped" and not as a data
// error.
struct Stopped {};

// `what` names the value's role for the error text. The result refers to an object of the graph,
// which Guard keeps in a local until the decoder has returned.
const NrbfObject& RequireClass(const NrbfValue& v, std::string_view name, std::string_view what) {
    const NrbfObject* o = v.object();
    if (!o || !o->IsClass()) Throw(std::string(what) + " is not an object of class " + std::string(name));
    if (o->GenericName() != name)
        Throw(std::string(what) + ": class " + o->class_name() + " where " + std::string(name) + " was expected");
    return *o;
}

template <class T>
T Member(const NrbfObject& o, std::string_view name, NrbfPrimitiveType type) {
    const NrbfValue* v = o.Member(name);
    if (!v) Throw(o.class_name() + " has no member " + std::string(name));
    // The stored type must match exactly, with no conversion: a width stored as Int32 5 is refused
    // where Byte is expected, although 5 would fit.
    if (!v->IsPrimitive() || v->primitive_type() != type)
        Throw(o.class_name() + "." + std::string(name) + " is of the wrong type");
    auto got = v->Get<T>();
    if (!got) Throw(o.class_name() + "." + std::string(name) + " is of the wrong type");
    return *got;
}

std::vector<NrbfValue> ListItems(const NrbfValue& v, std::string_view what) {
    const NrbfObject& list = RequireClass(v, kList, what);
    auto items = NrbfListItems(list);
    if (!items) Throw(std::string(what) + ": " + items.error());
    return std::move(items).value();
}

std::vector<std::pair<NrbfValue, NrbfValue>> DictEntries(const NrbfValue& v, std::string_view what) {
    const NrbfObject& d = RequireClass(v, kDictionary, what);
    auto entries = NrbfDictionaryEntries(d);
    if (!entries) Throw(std::string(what) + ": " + entries.error());
    return std::move(entries).value();
}

// The type test comes first, which is what allows the result of Get to be dereferenced without a
// check of its own.
int32_t Key(const NrbfValue& k) {
    if (!k.IsPrimitive() || k.primitive_type() != NrbfPrimitiveType::Int32) Throw("a map key is not an Int32");
    return *k.Get<int32_t>();
}

void Check(const StopRequested& stop) {
    // An empty function means the caller never asks to stop; testing it first avoids calling it,
    // which would throw std::bad_function_call.
    if (stop && stop()) throw Stopped{};
}

// Records already made, by graph object, so shared records stay shared.
template <class R>
using RecordCache = std::unordered_map<const NrbfObject*, std::shared_ptr<R>>;

// A null entry stays null. The cache is keyed by the object's address, so it must not outlive the
// graph or be used with another one.
std::shared_ptr<TerrainDynamicData> Terrain(const NrbfValue& v, RecordCache<TerrainDynamicData>& cache) {
    if (v.IsNull()) return nullptr;
    const NrbfObject& o = RequireClass(v, "TerrainDynamicData", "a terrain record");
    // The first lookup inserts an empty slot, which is filled only once all members are read. No
    // other entry is inserted in between, so the reference stays valid.
    auto& slot = cache[&o];
    if (slot) return slot;
    auto r = std::make_shared<TerrainDynamicData>();
    r->resourceId = Member<int32_t>(o, "resourceId", NrbfPrimitiveType::Int32);
    r->posX = Member<float>(o, "posX", NrbfPrimitiveType::Single);
    r->posY = Member<float>(o, "posY", NrbfPrimitiveType::Single);
    r->width = Member<uint8_t>(o, "width", NrbfPrimitiveType::Byte);
    r->height = Member<uint8_t>(o, "height", NrbfPrimitiveType::Byte);
    r->rotationY = Member<int16_t>(o, "rotationY", NrbfPrimitiveType::Int16);
    r->layerIndex = Member<int16_t>(o, "layerIndex", NrbfPrimitiveType::Int16);
    r->scaleX = Member<float>(o, "scaleX", NrbfPrimitiveType::Single);
    r->scaleY = Member<float>(o, "scaleY", NrbfPrimitiveType::Single);
    r->scaleZ = Member<float>(o, "scaleZ", NrbfPrimitiveType::Single);
    slot = r;
    return r;
}

// The caller owns the cache, so one cache can span several lists, as it does for the mountain
// groups. Null records are kept, so each item keeps its position in the list.
std::shared_ptr<TerrainDynamicDataList> TerrainList(const NrbfValue& v, RecordCache<TerrainDynamicData>& cache,
                                                    const StopRequested& stop) {
    auto out = std::make_shared<TerrainDynamicDataList>();
    auto items = ListItems(v, "a terrain list");
    out->reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // Asks at items 0, 1024, 2048 and so on; a list of 3000 items asks three times, an empty
        // one not at all.
        if ((i & 1023) == 0) Check(stop);
        out->push_back(Terrain(items[i], cache));
    }
    return out;
}

std::shared_ptr<const TileGrid> DecodeTileGrid(const NrbfValue& v,
                                               std::unordered_map<const NrbfObject*, std::shared_ptr<const TileGrid>>& cache) {
    if (v.IsNull()) return nullptr;
    const NrbfObject* o = v.object();
    if (!o || !o->IsArray()) Throw("a tile grid is not an array");
    auto& slot = cache[o];
    // A cached grid has passed the checks below already, so they run once per distinct array.
    if (slot) return slot;
    if (o->rank() != 2 || (o->shape() != NrbfArrayShape::Rectangular && o->shape() != NrbfArrayShape::RectangularOffset))
        Throw("a tile grid is not a rank-2 array");
    // The offset shape is accepted above because it may still carry bounds of 0; any other bound
    // would shift the indices, and TileGrid stores only lengths.
    for (int32_t lb : o->lower_bounds())
        if (lb != 0) Throw("a tile grid has a lower bound other than 0");
    const auto* values = o->Primitives<int16_t>();
    if (!values || o->element_type().primitive != NrbfPrimitiveType::Int16) Throw("a tile grid is not of Int16");
    auto g = std::make_shared<TileGrid>();
    g->lengthX = o->lengths()[0];
    g->lengthY = o->lengths()[1];
    // The reader has checked the element count against the bytes it read.
    g->values = *values;
    slot = g;
    return g;
}

// Only Fail and Stopped are caught; other exceptions, such as std::bad_alloc, pass through to the
// caller. The graph dies on return, so what `decode` answers must not point into it.
template <class T, class F>
Outcome<T> Guard(std::span<const uint8_t> bytes, F decode) {
    auto graph = content::NrbfReader::Read(bytes, kMapDataLimits);
    if (!graph) return Outcome<T>::Fail("invalid map data stream: " + graph.error());
    try {
        return Outcome<T>::Ok(decode(NrbfValue::Of(graph.value()->root())));
    } catch (const Fail& f) {
        return Outcome<T>::Fail(f.error);
    } catch (const Stopped&) {
        return Outcome<T>::Fail("stopped");
    }
}

}  // namespace

Outcome<std::shared_ptr<const SurfaceStore>> DecodeSurface(std::span<const uint8_t> bytes, const StopRequested& stop) {
    return Guard<std::shared_ptr<const SurfaceStore>>(bytes, [&](const NrbfValue& root) {
        auto store = std::make_shared<SurfaceStore>();
        // One cache serves all levels, so a grid referenced from two levels becomes a single
        // TileGrid.
        std::unordered_map<const NrbfObject*, std::shared_ptr<const TileGrid>> cache;
        for (auto& [k, v] : DictEntries(root, "surface tiles")) {
            Check(stop);
            int32_t level = Key(k);
            // This test must come before store[level] below, which would create the entry and make
            // a repeated level merge into the first.
            if (store->count(level)) Throw("surface level " + std::to_string(level) + " appears twice");
            auto items = ListItems(v, "a surface level");
            auto& grids = (*store)[level];
            grids.reserve(items.size());
            // A null grid is pushed as null, so later grids keep their list index.
            for (auto& g : items) grids.push_back(DecodeTileGrid(g, cache));
        }
        return std::shared_ptr<const SurfaceStore>(std::move(store));
    });
}

Outcome<std::shared_ptr<TerrainDynamicDataList>> DecodeTerrainObjects(std::span<const uint8_t> bytes,
                                                                      const StopRequested& stop) {
    return Guard<std::shared_ptr<TerrainDynamicDataList>>(bytes, [&](const NrbfValue& root) {
        RecordCache<TerrainDynamicData> cache;
        return TerrainList(root, cache, stop);
    });
}

// Groups keep the order of the dictionary's entries, and `index` maps each id to its place in
// `groups`.
Outcome<std::shared_ptr<const MountainStore>> DecodeMountains(std::span<const uint8_t> bytes,
                                                              const StopRequested& stop) {
    return Guard<std::shared_ptr<const MountainStore>>(bytes, [&](const NrbfValue& root) {
        auto store = std::make_shared<MountainStore>();
        RecordCache<TerrainDynamicData> cache;
        for (auto& [k, v] : DictEntries(root, "mountain groups")) {
            Check(stop);
            int32_t id = Key(k);
            // The size is taken before the group is appended, so it is the position the group is
            // about to get: ids 7 and 3, in that order, map to 0 and 1. A repeated id makes
            // emplace insert nothing, and the decode fails.
            if (!store->index.emplace(id, store->groups.size()).second)
                Throw("mountain group " + std::to_string(id) + " appears twice");
            store->groups.emplace_back(id, TerrainList(v, cache, stop));
        }
        return std::shared_ptr<const MountainStore>(std::move(store));
    });
}

// Takes no stop request, so once begun it runs to the end or to the first error.
Outcome<std::shared_ptr<DecorateDataList>> DecodeDecorations(std::span<const uint8_t> bytes) {
    return Guard<std::shared_ptr<DecorateDataList>>(bytes, [&](const NrbfValue& root) {
        auto out = std::make_shared<DecorateDataList>();
        RecordCache<DecorateData> cache;
        auto items = ListItems(root, "decorations");
        out->reserve(items.size());
        for (auto& v : items) {
            if (v.IsNull()) {
                out->push_back(nullptr);
                continue;
            }
            const NrbfObject& o = RequireClass(v, "DecorateData", "a decoration record");
            auto& slot = cache[&o];
            if (!slot) {
                // The slot is set before its members are read, unlike in Terrain. A member that
                // fails throws out of the whole decode, and the half-filled record goes with the
                // cache.
                slot = std::make_shared<DecorateData>();
                slot->resourceId = Member<uint32_t>(o, "resourceId", NrbfPrimitiveType::UInt32);
                slot->posX = Member<int16_t>(o, "posX", NrbfPrimitiveType::Int16);
                slot->posY = Member<int16_t>(o, "posY", NrbfPrimitiveType::Int16);
                slot->width = Member<uint8_t>(o, "width", NrbfPrimitiveType::Byte);
                slot->height = Member<uint8_t>(o, "height", NrbfPrimitiveType::Byte);
            }
            out->push_back(slot);
        }
        return out;
    });
}

}  // namespace vaskor::worldmap
