/*
 * Hands out equal slots from aligned blocks and counts holds, deleting the arena when the last
 * hold is dropped.
 */
#include "content/AssetUnitArena.h"

#include <new>

namespace vaskor::content {

AssetUnitArena::~AssetUnitArena() {
    for (char* b : mBlocks) ::operator delete(b, std::align_val_t(kLine));
}

void AssetUnitArena::Release() { Drop(); }

void AssetUnitArena::Drop() {
    if (--mHolds == 0) delete this;
}

void* AssetUnitArena::Take(size_t bytes) {
    // Rounds up to whole lines: a first request of 100 bytes gives (100 + 63) / 64 * 64 = 128.
    if (mSlot == 0) mSlot = (bytes + kLine - 1) / kLine * kLine;
    if (bytes > mSlot) return ::operator new(bytes);
    ++mHolds;
    if (!mFree.empty()) {
        void* p = mFree.back();
        mFree.pop_back();
        return p;
    }
    if (mBlocks.empty() || mUsed == kSlotsPerBlock) {
        mBlocks.push_back(static_cast<char*>(::operator new(mSlot * kSlotsPerBlock, std::align_val_t(kLine))));
        mUsed = 0;
    }
    return mBlocks.back() + mSlot * mUsed++;
}

void AssetUnitArena::Give(void* p, size_t bytes) {
    // Same test as in Take: a heap allocation took no hold, so it must not reach Drop.
    if (bytes > mSlot) {
        ::operator delete(p);
        return;
    }
    mFree.push_back(p);
    // Comes last, because Drop may delete the arena.
    Drop();
}

}  // namespace vaskor::content
