#pragma once
// The asset-bundle manager's records of the asset paths it has seen: what
// each path resolves to (its bundle's name, its path inside the bundle) and
// what the manager keeps with it (the live unit, the bundle unit's entry).
//
// Records never leave (a path's resolution depends on its text alone) and
// keep their addresses. They are found through an open-addressed table of
// (hash, record) slots: linear probing over a power-of-two number of slots,
// at most half of them taken, the hash compared before the text. A record's
// path is read from the tail of its path inside the bundle whenever it is
// one ("ui/a.png" in "Assets/ui/a.png"), so a lookup reads the text that the
// bundle's own lookup reads next.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetBundleUnit.h"
#include "content/AssetUnit.h"

namespace vaskor::content {

// Laid out for a load: what every load reads (the live unit, the bundle
// unit's entry, the path inside the bundle) in the record's first cache line.
struct alignas(64) ResolvedAssetPath {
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

    size_t size() const { return mRecords.size(); }
    // Every record, in the order the paths were added.
    std::deque<ResolvedAssetPath>& Records() { return mRecords; }
    const std::deque<ResolvedAssetPath>& Records() const { return mRecords; }

private:
    struct Slot {
        uint64_t hash = 0;
        ResolvedAssetPath* record = nullptr;
    };
    void Place(const Slot& slot);
    void Grow();

    std::vector<Slot> mSlots;
    std::deque<ResolvedAssetPath> mRecords;
};

}  // namespace vaskor::content
