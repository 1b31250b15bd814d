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
    mSlots.resize(slots);
    mShift = ShiftFor(slots);
}

ReferenceMap::ReferenceMap(ReferenceMap&& o) noexcept
    : mSlots(std::move(o.mSlots)), mCount(std::exchange(o.mCount, 0)), mShift(o.mShift) {
    o.mSlots.clear();
}

ReferenceMap& ReferenceMap::operator=(ReferenceMap&& o) noexcept {
    if (this != &o) {
        mSlots = std::move(o.mSlots);
        mCount = std::exchange(o.mCount, 0);
        mShift = o.mShift;
        o.mSlots.clear();
    }
    return *this;
}

size_t ReferenceMap::IndexOf(int id) const {
    if (mSlots.empty()) return 0;
    const size_t mask = mSlots.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        const Entry& e = mSlots[i];
        if (!e.container) return mSlots.size();
        if (e.id == id) return i;
    }
}

ReferenceMap::Entry* ReferenceMap::Find(int id) {
    const size_t i = IndexOf(id);
    return i == mSlots.size() ? nullptr : &mSlots[i];
}

const ReferenceMap::Entry* ReferenceMap::Find(int id) const {
    const size_t i = IndexOf(id);
    return i == mSlots.size() ? nullptr : &mSlots[i];
}

const ReferenceMap::Value& ReferenceMap::at(int id) const {
    const Entry* e = Find(id);
    if (!e) throw std::out_of_range("ReferenceMap::at");
    return e->container;
}

ReferenceMap::Entry& ReferenceMap::Insert(int id, Value container) {
    if ((mCount + 1) * 2 > mSlots.size()) Grow();
    const size_t mask = mSlots.size() - 1;
    size_t i = Home(id);
    while (mSlots[i].container) i = (i + 1) & mask;
    mSlots[i].id = id;
    mSlots[i].container = std::move(container);
    ++mCount;
    return mSlots[i];
}

ReferenceMap::Value ReferenceMap::Take(Entry* at) {
    const size_t mask = mSlots.size() - 1;
    size_t gap = static_cast<size_t>(at - mSlots.data());
    Value out = std::move(mSlots[gap].container);
    --mCount;
    // Each entry after the gap, up to the next empty slot, moves into the gap
    // when its home does not lie cyclically in (gap, its slot].
    for (size_t i = (gap + 1) & mask; mSlots[i].container; i = (i + 1) & mask) {
        const size_t home = Home(mSlots[i].id);
        const bool stays = gap < i ? (gap < home && home <= i) : (gap < home || home <= i);
        if (stays) continue;
        mSlots[gap] = std::move(mSlots[i]);
        gap = i;
    }
    mSlots[gap].container.reset();
    return out;
}

void ReferenceMap::clear() {
    for (Entry& e : mSlots) e.container.reset();
    mCount = 0;
}

void ReferenceMap::Grow() {
    std::vector<Entry> old(std::max(kMinSlots, mSlots.size() * 2));
    old.swap(mSlots);
    mShift = ShiftFor(mSlots.size());
    const size_t mask = mSlots.size() - 1;
    for (Entry& e : old) {
        if (!e.container) continue;
        size_t i = Home(e.id);
        while (mSlots[i].container) i = (i + 1) & mask;
        mSlots[i] = std::move(e);
    }
}

}  // namespace vaskor::content
