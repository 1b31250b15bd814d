/*
 * Turns map records held in memory into complete .NET binary streams, written front to back in one
 * pass. Each writer numbers its objects with its own Ids counter and often takes an id before the
 * object is written, so that references can point forward. The first object of a kind spells out
 * its class layout, and later ones name that object's id instead. Values follow a layout without
 * names, so the order of the write calls has to match the declared members exactly.
 */
#include "content/MapDataWriter.h"

#include <string>

#include "content/NrbfWriter.h"

namespace vaskor::content::mapdata {
namespace {

const std::string kInt32Arg =
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
const std::string kGrid =
    "[System.Int16[,], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
const std::string kUserLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The strings from here down are joined at start-up from the ones above, in order of definition,
// so none may move above a string it uses. kGrid brings its own inner brackets, while the two
// lists below spell theirs out.
const std::string kGridList = "System.Collections.Generic.List`1[" + kGrid + "]";
const std::string kTerrainList = "System.Collections.Generic.List`1[[TerrainDynamicData, " + kUserLib + "]]";
const std::string kDecorateList = "System.Collections.Generic.List`1[[DecorateData, " + kUserLib + "]]";
const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[" + kInt32Arg + "]";
// Fixed id of the user library record. It holds because the writers that use it take id 1 for the
// root and then discard one Next(), which is 2.
constexpr int32_t kLibrary = 2;

// kInt32Arg already has its brackets and assembly; the value is a bare type name, so both are
// added here.
std::string DictionaryName(const std::string& value) {
    return "System.Collections.Generic.Dictionary`2[" + kInt32Arg + ",[" + value + ", mscorlib]]";
}
std::string PairName(const std::string& value) {
    return "System.Collections.Generic.KeyValuePair`2[" + kInt32Arg + ",[" + value + ", mscorlib]]";
}
// Callers leave the name of `items` empty, since it is set here. Each list must then write a
// reference, a size and a version, in that order.
std::vector<MemberDecl> ListMembers(MemberDecl items) {
    items.name = "_items";
    return {items, Prim("_size", nrbf::kInt32), Prim("_version", nrbf::kInt32)};
}
std::vector<MemberDecl> TerrainMembers() {
    using namespace nrbf;
    // TerrainValues has to write these ten in the same order and widths; a member added or moved
    // here alone would shift all that follows in the stream.
    return {Prim("resourceId", kInt32), Prim("posX", kSingle),   Prim("posY", kSingle),   Prim("width", kByte),
            Prim("height", kByte),      Prim("rotationY", kInt16), Prim("layerIndex", kInt16), Prim("scaleX", kSingle),
            Prim("scaleY", kSingle),    Prim("scaleZ", kSingle)};
}

// Object ids in writing order; class layouts written once, then by id.
class Ids {
public:
    // Starts at 1 and never gives 0, so that 0 can mean "no layout written yet" and, for pairsId,
    // "no pair array".
    int32_t Next() { return next_++; }

private:
    int32_t next_ = 1;
};

// A dictionary head: its members, then the comparer and the pair array.
// Answers the id of the pair array; pairs follow with ids from `ids`.
void DictionaryHead(NrbfWriter& w, Ids& ids, int32_t id, const std::string& valueType, size_t count,
                    int32_t& comparerId, int32_t& pairsId) {
    std::vector<MemberDecl> members = {Prim("Version", nrbf::kInt32), SysClass("Comparer", kComparer),
                                       Prim("HashSize", nrbf::kInt32)};
    // An empty dictionary declares three members and no pair array, so the reference further down
    // is left out under the same condition.
    if (count) members.push_back(SysClass("KeyValuePairs", PairName(valueType) + "[]"));
    // The comparer takes its id before the pairs: with root 1 they get 2 and 3, or 3 and 4 where
    // id 2 is kept for the library.
    comparerId = ids.Next();
    pairsId = count ? ids.Next() : 0;
    w.SystemClass(id, DictionaryName(valueType), members).I32(static_cast<int32_t>(count)).Ref(comparerId);
    // The serializer writes the hash table's prime size; any non-zero value
    // with the entries present reads the same.
    w.I32(static_cast<int32_t>(count));
    if (count) w.Ref(pairsId);
    // Has no members, so nothing follows it and the caller can go straight on with the pair array.
    w.SystemClass(comparerId, kComparer, {});
}

void TerrainValues(NrbfWriter& w, const TerrainRecord& t) {
    w.I32(t.resourceId).F32(t.posX).F32(t.posY).U8(t.width).U8(t.height).I16(t.rotationY).I16(t.layerIndex);
    w.F32(t.scaleX).F32(t.scaleY).F32(t.scaleZ);
}

// A List<TerrainDynamicData> object `id` and its items array, records inline.
void TerrainListBody(NrbfWriter& w, Ids& ids, int32_t id, const std::vector<TerrainRecord>& records,
                     int32_t& listLayout, int32_t& recordLayout) {
    const int32_t items = ids.Next();
    // Both layout ids belong to the caller and live across calls. In WriteMountains the second
    // list therefore refers to the first one, and its records to the first record written in any
    // group.
    if (listLayout == 0) {
        w.SystemClass(id, kTerrainList, ListMembers({"", nrbf::kClass, 0, "TerrainDynamicData[]", kLibrary}));
        listLayout = id;
    } else {
        w.ClassWithId(id, listLayout);
    }
    // _items, _size and _version; the version simply repeats the count.
    w.Ref(items).I32(static_cast<int32_t>(records.size())).I32(static_cast<int32_t>(records.size()));
    w.BinaryArray(items, 0, {static_cast<int32_t>(records.size())},
                  MemberDecl{"", nrbf::kClass, 0, "TerrainDynamicData", kLibrary});
    for (const auto& r : records) {
        const int32_t rid = ids.Next();
        if (recordLayout == 0) {
            w.Class(rid, "TerrainDynamicData", TerrainMembers(), kLibrary);
            recordLayout = rid;
        } else {
            w.ClassWithId(rid, recordLayout);
        }
        TerrainValues(w, r);
    }
}

}  // namespace

std::vector<uint8_t> WriteSurface(const std::vector<std::pair<int32_t, std::vector<TileGridData>>>& levels) {
    NrbfWriter w;
    Ids ids;
    const int32_t root = ids.Next();
    w.Header(root);
    int32_t comparer = 0, pairs = 0;
    DictionaryHead(w, ids, root, kGridList, levels.size(), comparer, pairs);
    // The head and its comparer are already a whole stream when there are no levels.
    if (levels.empty()) return w.End().bytes;
    w.BinaryArray(pairs, 0, {static_cast<int32_t>(levels.size())}, SysClass("", PairName(kGridList)));
    std::vector<int32_t> lists;
    int32_t pairLayout = 0;
    for (const auto& [level, grids] : levels) {
        const int32_t pid = ids.Next();
        // Only the id is reserved here. The pairs must stand back to back inside their array, so
        // the lists follow in the second loop, in the same order. One level with two grids gives
        // pair 4, list 5, items 6 and grids 7 and 8.
        lists.push_back(ids.Next());
        if (pairLayout == 0) {
            w.SystemClass(pid, PairName(kGridList), {Prim("key", nrbf::kInt32), SysClass("value", kGridList)});
            pairLayout = pid;
        } else {
            w.ClassWithId(pid, pairLayout);
        }
        w.I32(level).Ref(lists.back());
    }
    int32_t listLayout = 0;
    for (size_t l = 0; l < levels.size(); ++l) {
        const auto& grids = levels[l].second;
        const int32_t items = ids.Next();
        if (listLayout == 0) {
            w.SystemClass(lists[l], kGridList, ListMembers({"", nrbf::kObjectArray}));
            listLayout = lists[l];
        } else {
            w.ClassWithId(lists[l], listLayout);
        }
        w.Ref(items).I32(static_cast<int32_t>(grids.size())).I32(static_cast<int32_t>(grids.size()));
        // The elements are arrays themselves and are declared as plain objects, unlike the typed
        // item arrays of the other lists.
        w.BinaryArray(items, 0, {static_cast<int32_t>(grids.size())}, MemberDecl{"", nrbf::kObject});
        for (const auto& g : grids) {
            // Two lengths go with kind 2; the one-dimensional arrays pass 0 and a single length.
            // `values` must hold exactly lengthX * lengthY entries, 6 for a 2 x 3 grid, because
            // the reader counts by the lengths.
            w.BinaryArray(ids.Next(), 2, {g.lengthX, g.lengthY}, Prim("", nrbf::kInt16));
            for (int16_t v : g.values) w.I16(v);
        }
    }
    return w.End().bytes;
}

std::vector<uint8_t> WriteTerrainObjects(const std::vector<TerrainRecord>& records) {
    NrbfWriter w;
    Ids ids;
    const int32_t root = ids.Next();
    ids.Next();  // the library's id
    w.Header(root);
    // Stands before the first class that names the library.
    w.Library(kLibrary, kUserLib);
    int32_t listLayout = 0, recordLayout = 0;
    TerrainListBody(w, ids, root, records, listLayout, recordLayout);
    return w.End().bytes;
}

std::vector<uint8_t> WriteMountains(const std::vector<std::pair<int32_t, std::vector<TerrainRecord>>>& groups) {
    NrbfWriter w;
    Ids ids;
    const int32_t root = ids.Next();
    ids.Next();  // the library's id
    w.Header(root);
    int32_t comparer = 0, pairs = 0;
    DictionaryHead(w, ids, root, kTerrainList, groups.size(), comparer, pairs);
    if (groups.empty()) return w.End().bytes;
    w.BinaryArray(pairs, 0, {static_cast<int32_t>(groups.size())}, SysClass("", PairName(kTerrainList)));
    std::vector<int32_t> lists;
    int32_t pairLayout = 0;
    // Two groups of one record each are numbered: pair 5 with list 6, pair 7 with list 8, then
    // items 9 and record 10, items 11 and record 12.
    for (const auto& [id, members] : groups) {
        const int32_t pid = ids.Next();
        lists.push_back(ids.Next());
        if (pairLayout == 0) {
            w.SystemClass(pid, PairName(kTerrainList), {Prim("key", nrbf::kInt32), SysClass("value", kTerrainList)});
            pairLayout = pid;
        } else {
            w.ClassWithId(pid, pairLayout);
        }
        w.I32(id).Ref(lists.back());
    }
    w.Library(kLibrary, kUserLib);
    int32_t listLayout = 0, recordLayout = 0;
    for (size_t g = 0; g < groups.size(); ++g) TerrainListBody(w, ids, lists[g], groups[g].second, listLayout, recordLayout);
    return w.End().bytes;
}

std::vector<uint8_t> WriteDecorations(const std::vector<DecorateRecord>& records) {
    NrbfWriter w;
    Ids ids;
    const int32_t root = ids.Next();
    ids.Next();  // the library's id
    // Taken before any record, so items is 3 and the records count from 4.
    const int32_t items = ids.Next();
    w.Header(root);
    w.Library(kLibrary, kUserLib);
    w.SystemClass(root, kDecorateList, ListMembers({"", nrbf::kClass, 0, "DecorateData[]", kLibrary}))
        .Ref(items)
        .I32(static_cast<int32_t>(records.size()))
        .I32(static_cast<int32_t>(records.size()));
    w.BinaryArray(items, 0, {static_cast<int32_t>(records.size())},
                  MemberDecl{"", nrbf::kClass, 0, "DecorateData", kLibrary});
    int32_t layout = 0;
    for (const auto& r : records) {
        const int32_t rid = ids.Next();
        if (layout == 0) {
            using namespace nrbf;
            // Narrower than the terrain layout: positions are 16-bit integers and resourceId is
            // unsigned, which the value line below has to match.
            w.Class(rid, "DecorateData",
                    {Prim("resourceId", kUInt32), Prim("posX", kInt16), Prim("posY", kInt16), Prim("width", kByte),
                     Prim("height", kByte)},
                    kLibrary);
            layout = rid;
        } else {
            w.ClassWithId(rid, layout);
        }
        w.U32(r.resourceId).I16(r.posX).I16(r.posY).U8(r.width).U8(r.height);
    }
    return w.End().bytes;
}

}  // namespace vaskor::content::mapdata
