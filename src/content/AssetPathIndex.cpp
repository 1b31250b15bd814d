/*
 * Finds the record of an asset path, first by guessing that it follows the last one found, then
 * through the hash table. Add copies the texts into blocks that do not move, so the views in the
 * records stay good as the index grows. A miss in Find leaves the chain of guesses as it was,
 * while a hit or an Add extends it. Records are stored as their number plus one, which leaves 0 to
 * mean none.
 */
#include "content/AssetPathIndex.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/WordHash.h"

namespace vaskor::content {

namespace {
// Must be a power of two for the size-minus-one mask; Grow's doubling keeps it one.
constexpr size_t kFirstSlots = 256;
constexpr size_t kTextBlock = 16384;
}  // namespace

AssetPathIndex::AssetPathIndex() : mSlots(kFirstSlots) {}

uint64_t AssetPathIndex::Hash(std::string_view path) {
    // Most lookups are answered by the record after the last one and hash
    // nothing; the slot takes the low bits, the tag the high half.
    const uint64_t h = engine::HashWords(path);
    return h ^ (h >> 32);
}

ResolvedAssetPath* AssetPathIndex::Find(std::string_view path) {
    if (mLast != 0) {
        if (const uint32_t next = mNext[mLast - 1]; next != 0 && (*this)[next - 1].path == path) {
            mLast = next;
            return &(*this)[next - 1];
        }
    }
    const uint64_t hash = Hash(path);
    const size_t mask = mSlots.size() - 1;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    // The walk ends because at least half the slots are empty; a matching tag still needs the full
    // path compared, as different paths can share one.
    for (size_t i = static_cast<size_t>(hash) & mask; mSlots[i].record != 0; i = (i + 1) & mask) {
        if (mSlots[i].tag != tag) continue;
        ResolvedAssetPath& r = (*this)[mSlots[i].record - 1];
        if (r.path == path) {
            Follow(mSlots[i].record);
            return &r;
        }
    }
    return nullptr;
}

void AssetPathIndex::Follow(uint32_t record) {
    if (mLast != 0) mNext[mLast - 1] = record;
    mLast = record;
}

ResolvedAssetPath& AssetPathIndex::Add(std::string_view path, std::string bundleName, std::string_view inBundle) {
    // With 256 slots the 128th record still fits (256 > 256 is false); the 129th gives 258 and
    // doubles the table first.
    if ((mCount + 1) * 2 > mSlots.size()) Grow();
    if (mCount % kBlock == 0) mBlocks.push_back(std::make_unique<ResolvedAssetPath[]>(kBlock));
    ResolvedAssetPath& r = (*this)[mCount];
    r.bundleName = std::move(bundleName);
    r.inBundle = Keep(inBundle);
    // For "ui/a.png" in "Assets/ui/a.png" the sizes are 8 and 15, so the path becomes the view
    // from offset 7 and needs no second copy.
    if (inBundle.size() >= path.size() && inBundle.substr(inBundle.size() - path.size()) == path)
        r.path = r.inBundle.substr(inBundle.size() - path.size());
    else
        r.path = Keep(path);
    Place(Hash(path), static_cast<uint32_t>(++mCount));
    mNext.push_back(0);
    Follow(static_cast<uint32_t>(mCount));
    return r;
}

std::string_view AssetPathIndex::Keep(std::string_view text) {
    // What is left of the old block stays unused; a text longer than 16384 bytes gets a block of
    // its own size.
    if (text.size() > mTextRoom - mTextAt) {
        mTextRoom = std::max(kTextBlock, text.size());
        mTexts.push_back(std::make_unique<char[]>(mTextRoom));
        mTextAt = 0;
    }
    char* at = mTexts.back().get() + mTextAt;
    std::memcpy(at, text.data(), text.size());
    mTextAt += text.size();
    return {at, text.size()};
}

void AssetPathIndex::Place(uint64_t hash, uint32_t record) {
    const size_t mask = mSlots.size() - 1;
    size_t i = static_cast<size_t>(hash) & mask;
    while (mSlots[i].record != 0) i = (i + 1) & mask;
    mSlots[i] = {static_cast<uint32_t>(hash >> 32), record};
}

void AssetPathIndex::Grow() {
    std::vector<Slot> old(mSlots.size() * 2);
    // Swapped before placing, since Place takes its mask from the new size of mSlots.
    old.swap(mSlots);
    // A slot keeps only half the hash: the record's path gives the rest.
    for (const Slot& s : old)
        if (s.record != 0) Place(Hash((*this)[s.record - 1].path), s.record);
}

}  // namespace vaskor::content
