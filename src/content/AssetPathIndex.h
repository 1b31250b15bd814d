#pragma once
// The asset-bundle manager's records of the asset paths it has seen: what
// each path resolves to (its bundle's name, its path inside the bundle) and
// what the manager keeps with it (the path's unit, the bundle unit's entry).
//
// Records never leave (a path's resolution depends on its text alone) and
// keep their addresses, in blocks, in the order the paths were first seen;
// their texts lie one after another in blocks of their own. They are found
// through an open-addressed table of eight-byte slots (the hash's high half
// and the record's number): linear probing over a power-of-two number of
// slots, at most half of them taken, the slot picked by the hash's low
// bits. The table a lookup walks stays small, and loads in a steady order
// read the records and their texts in order. A record's path is the tail of
// its path inside the bundle whenever it is one ("ui/a.png" in
// "Assets/ui/a.png"): the text a lookup compares is then the one the
// bundle's own lookup reads next.
//
// Paths tend to come in the same order each time (a scene's assets, a
// window's): each record notes the record looked up after it last time, and
// a lookup tries that one first, by its text alone, before it hashes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetBundleUnit.h"
#include "content/AssetUnit.h"

namespace vaskor::content {

// Laid out for a load: what every load reads (the path's unit, the bundle
// unit's entry, the path inside the bundle and the path) in its first 64
// bytes. The texts are the index's (the manager's for a refused path).
struct ResolvedAssetPath {
    // The path's asset unit, else null: live (in any state but Unload), or
    // left and resting here, to be taken again by the path's next load.
    AssetUnit::Ptr unit;
    // The entry of the bundle's unit in the manager's map, good while the
    // map's epoch is the one noted here (no unit has left the map since).
    const AssetBundleUnit::Ptr* bundle = nullptr;
    uint64_t bundleEpoch = 0;
    std::string_view inBundle;
    // The asset path: the tail of inBundle whenever it is one.
    std::string_view path;
    std::string bundleName;
};

class AssetPathIndex {
public:
    AssetPathIndex();

    static uint64_t Hash(std::string_view path);

    // The path's record, or null.
    ResolvedAssetPath* Find(std::string_view path);
    // Adds the record of a path not in the index (the texts are copied);
    // answers it in its place.
    ResolvedAssetPath& Add(std::string_view path, std::string bundleName, std::string_view inBundle);

    // The records, numbered 0 to size() - 1 in the order the paths were added.
    size_t size() const { return mCount; }
    ResolvedAssetPath& operator[](size_t i) { return mBlocks[i / kBlock][i % kBlock]; }
    const ResolvedAssetPath& operator[](size_t i) const { return mBlocks[i / kBlock][i % kBlock]; }

private:
    static constexpr size_t kBlock = 64;
    struct Slot {
        uint32_t tag = 0;     // the hash's high half
        uint32_t record = 0;  // the record's number + 1; 0: empty
    };
    void Place(uint64_t hash, uint32_t record);
    // Notes `record` (a number + 1) as the one after the last one found.
    void Follow(uint32_t record);
    void Grow();
    std::string_view Keep(std::string_view text);

    std::vector<Slot> mSlots;
    std::vector<std::unique_ptr<ResolvedAssetPath[]>> mBlocks;
    size_t mCount = 0;
    // By record: the number + 1 of the record looked up after it last time
    // (0: none yet); and the last record found (number + 1, 0: none).
    std::vector<uint32_t> mNext;
    uint32_t mLast = 0;
    // The records' texts; the last block is filled from mTextAt on.
    std::vector<std::unique_ptr<char[]>> mTexts;
    size_t mTextAt = 0;
    size_t mTextRoom = 0;
};

}  // namespace vaskor::content
