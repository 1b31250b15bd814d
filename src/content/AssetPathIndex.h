#pragma once
// The asset-bundle manager's records of the asset paths it has seen: what
// each path resolves to (its bundle's name, its path inside the bundle) and
// what the manager keeps with it (the live unit, the bundle unit's entry).
//
// Records never leave (a path's resolution depends on its text alone) and
// keep their addresses, in blocks, in the order the paths were first seen.
// They are found through an open-addressed table of eight-byte slots (the
// hash's high half and the record's number): linear probing over a
// power-of-two number of slots, at most half of them taken, the slot picked
// by the hash's low bits. The table a lookup walks stays small, and loads in
// a steady order read the records in order. A record's path is the tail of
// its path inside the bundle whenever it is one ("ui/a.png" in
// "Assets/ui/a.png"): the text a lookup compares is then the one the
// bundle's own lookup reads next.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetBundleUnit.h"
#include "content/AssetUnit.h"

namespace vaskor::content {

// Laid out for a load: what every load reads (the live unit, the bundle
// unit's entry, the path inside the bundle) first.
struct ResolvedAssetPath {
    // The path's live asset unit (its count above 0), else null.
    AssetUnit::Ptr live;
    // The entry of the bundle's unit in the manager's map, good while the
    // map's epoch is the one noted here (no unit has left the map since).
    const AssetBundleUnit::Ptr* bundle = nullptr;
    uint64_t bundleEpoch = 0;
    std::string inBundle;
    std::string bundleName;

    // The asset path of the record (AssetPathIndex::Add sets it).
    std::string_view Path() const {
        return ownPath.empty() ? std::string_view(inBundle).substr(pathAt) : std::string_view(ownPath);
    }

private:
    friend class AssetPathIndex;
    size_t pathAt = 0;
    // The path's own text, when it is not the tail of inBundle.
    std::string ownPath;
};

class AssetPathIndex {
public:
    AssetPathIndex();

    static uint64_t Hash(std::string_view path);

    // The path's record, or null. `hash` is Hash(path).
    ResolvedAssetPath* Find(std::string_view path, uint64_t hash);
    // Adds the record of a path not in the index; answers it in its place.
    ResolvedAssetPath& Add(std::string_view path, uint64_t hash, ResolvedAssetPath record);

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
    void Grow();

    std::vector<Slot> mSlots;
    std::vector<std::unique_ptr<ResolvedAssetPath[]>> mBlocks;
    size_t mCount = 0;
};

}  // namespace vaskor::content
