#include "content/AssetPathIndex.h"

#include <utility>

#include "engine/WordHash.h"

namespace vaskor::content {

namespace {
constexpr size_t kFirstSlots = 256;
}

AssetPathIndex::AssetPathIndex() : mSlots(kFirstSlots) {}

uint64_t AssetPathIndex::Hash(std::string_view path) { return engine::HashWords(path); }

ResolvedAssetPath* AssetPathIndex::Find(std::string_view path, uint64_t hash) {
    const size_t mask = mSlots.size() - 1;
    for (size_t i = static_cast<size_t>(hash) & mask; mSlots[i].record; i = (i + 1) & mask)
        if (mSlots[i].hash == hash && mSlots[i].record->Path() == path) return mSlots[i].record;
    return nullptr;
}

ResolvedAssetPath& AssetPathIndex::Add(std::string_view path, uint64_t hash, ResolvedAssetPath record) {
    if ((mRecords.size() + 1) * 2 > mSlots.size()) Grow();
    ResolvedAssetPath& r = mRecords.emplace_back(std::move(record));
    const std::string_view in(r.inBundle);
    if (in.size() >= path.size() && in.substr(in.size() - path.size()) == path) r.pathAt = in.size() - path.size();
    else r.ownPath.assign(path);
    Place({hash, &r});
    return r;
}

void AssetPathIndex::Place(const Slot& slot) {
    const size_t mask = mSlots.size() - 1;
    size_t i = static_cast<size_t>(slot.hash) & mask;
    while (mSlots[i].record) i = (i + 1) & mask;
    mSlots[i] = slot;
}

void AssetPathIndex::Grow() {
    std::vector<Slot> old(mSlots.size() * 2);
    old.swap(mSlots);
    for (const Slot& s : old)
        if (s.record) Place(s);
}

}  // namespace vaskor::content
