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
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t i = static_cast<size_t>(hash) & mask; mSlots[i].record != 0; i = (i + 1) & mask) {
        if (mSlots[i].tag != tag) continue;
        ResolvedAssetPath& r = (*this)[mSlots[i].record - 1];
        if (r.Path() == path) return &r;
    }
    return nullptr;
}

ResolvedAssetPath& AssetPathIndex::Add(std::string_view path, uint64_t hash, ResolvedAssetPath record) {
    if ((mCount + 1) * 2 > mSlots.size()) Grow();
    if (mCount % kBlock == 0) mBlocks.push_back(std::make_unique<ResolvedAssetPath[]>(kBlock));
    ResolvedAssetPath& r = (*this)[mCount];
    r = std::move(record);
    const std::string_view in(r.inBundle);
    if (in.size() >= path.size() && in.substr(in.size() - path.size()) == path) r.pathAt = in.size() - path.size();
    else r.ownPath.assign(path);
    Place(hash, static_cast<uint32_t>(++mCount));
    return r;
}

void AssetPathIndex::Place(uint64_t hash, uint32_t record) {
    const size_t mask = mSlots.size() - 1;
    size_t i = static_cast<size_t>(hash) & mask;
    while (mSlots[i].record != 0) i = (i + 1) & mask;
    mSlots[i] = {static_cast<uint32_t>(hash >> 32), record};
}

void AssetPathIndex::Grow() {
    std::vector<Slot> old(mSlots.size() * 2);
    old.swap(mSlots);
    // A slot keeps only half the hash: the record's path gives the rest.
    for (const Slot& s : old)
        if (s.record != 0) Place(Hash((*this)[s.record - 1].Path()), s.record);
}

}  // namespace vaskor::content
