#include "content/ReferenceMap.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vaskor::content {

namespace {

constexpr size_t kMinSlots = 16;

int ShiftFor(size_t slots) {
    int shift = 64;
    for (size_t s = slots; s > 1; s >>= 1) --shift;
    return shift;
}

}  // namespace

ReferenceMap::ReferenceMap(size_t room) {
    size_t slots = kMinSlots;
    while (slots < room * 2) slots *= 2;
    Resize(slots);
    mPool.reserve(room);
}

ReferenceMap::ReferenceMap(ReferenceMap&& o) noexcept
    : mSlots(std::move(o.mSlots)),
      mPool(std::move(o.mPool)),
      mFree(std::move(o.mFree)),
      mCount(std::exchange(o.mCount, 0)),
      mShift(o.mShift) {
    o.mSlots.clear();
    o.mPool.clear();
    o.mFree.clear();
}

ReferenceMap& ReferenceMap::operator=(ReferenceMap&& o) noexcept {
    if (this != &o) {
        mSlots = std::move(o.mSlots);
        mPool = std::move(o.mPool);
        mFree = std::move(o.mFree);
        mCount = std::exchange(o.mCount, 0);
        mShift = o.mShift;
        o.mSlots.clear();
        o.mPool.clear();
        o.mFree.clear();
    }
    return *this;
}

size_t ReferenceMap::IndexOf(int id) const {
    if (mSlots.empty() || id == 0) return mSlots.size();
    const size_t mask = mSlots.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        if (mSlots[i].id == id) return i;
        if (mSlots[i].id == 0) return mSlots.size();
    }
}

ReferenceContainer* ReferenceMap::Find(int id) {
    const size_t i = IndexOf(id);
    return i == mSlots.size() ? nullptr : &mPool[mSlots[i].cell];
}

const ReferenceContainer* ReferenceMap::Find(int id) const {
    const size_t i = IndexOf(id);
    return i == mSlots.size() ? nullptr : &mPool[mSlots[i].cell];
}

const ReferenceContainer& ReferenceMap::at(int id) const {
    const ReferenceContainer* c = Find(id);
    if (!c) throw std::out_of_range("ReferenceMap::at");
    return *c;
}

ReferenceContainer& ReferenceMap::Insert(int id) {
    if ((mCount + 1) * 2 > mSlots.size()) Resize(std::max(kMinSlots, mSlots.size() * 2));
    uint32_t cell;
    if (!mFree.empty()) {
        cell = mFree.back();
        mFree.pop_back();
    } else {
        cell = static_cast<uint32_t>(mPool.size());
        mPool.emplace_back();
    }
    const size_t mask = mSlots.size() - 1;
    size_t i = Home(id);
    while (mSlots[i].id != 0) i = (i + 1) & mask;
    mSlots[i] = {id, cell};
    ++mCount;
    return mPool[cell];  // a free place holds a new container
}

void ReferenceMap::Erase(int id) {
    size_t gap = IndexOf(id);
    if (gap == mSlots.size()) return;
    const size_t mask = mSlots.size() - 1;
    const uint32_t cell = mSlots[gap].cell;
    mPool[cell] = ReferenceContainer();
    mFree.push_back(cell);
    --mCount;
    // Each slot after the gap, up to the next empty one, moves into the gap
    // when its home does not lie cyclically in (gap, its place].
    for (size_t i = (gap + 1) & mask; mSlots[i].id != 0; i = (i + 1) & mask) {
        const size_t home = Home(mSlots[i].id);
        const bool stays = gap < i ? (gap < home && home <= i) : (gap < home || home <= i);
        if (stays) continue;
        mSlots[gap] = mSlots[i];
        gap = i;
    }
    mSlots[gap] = {};
}

void ReferenceMap::Resize(size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(mSlots);
    mShift = ShiftFor(slots);
    const size_t mask = slots - 1;
    for (const Slot& s : old) {
        if (s.id == 0) continue;
        size_t i = Home(s.id);
        while (mSlots[i].id != 0) i = (i + 1) & mask;
        mSlots[i] = s;
    }
}

}  // namespace vaskor::content
