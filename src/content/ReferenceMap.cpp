/*
 * Stores containers in a vector and maps each id to a position in it. Insert takes a position from
 * mFree before extending mPool, and Erase empties the container and gives its position back.
 * Between calls, a position in mPool is either named by a slot or listed in mFree.
 */
#include "content/ReferenceMap.h"

#include <stdexcept>
#include <utility>

namespace vaskor::content {

ReferenceMap::ReferenceMap(size_t room) {
    mSlots.Reserve(room);
    mPool.reserve(room);
}

ReferenceMap::ReferenceMap(ReferenceMap&& o) noexcept
    : mSlots(std::move(o.mSlots)), mPool(std::move(o.mPool)), mFree(std::move(o.mFree)) {
    o.mPool.clear();
    o.mFree.clear();
}

ReferenceMap& ReferenceMap::operator=(ReferenceMap&& o) noexcept {
    // Without this check a self-move would reach the clears below and empty the map's own pool.
    if (this != &o) {
        mSlots = std::move(o.mSlots);
        mPool = std::move(o.mPool);
        mFree = std::move(o.mFree);
        o.mPool.clear();
        o.mFree.clear();
    }
    return *this;
}

ReferenceContainer* ReferenceMap::Find(int id) {
    const Slot* s = SlotOf(id);
    return s ? &mPool[s->cell] : nullptr;
}

const ReferenceContainer* ReferenceMap::Find(int id) const {
    const Slot* s = SlotOf(id);
    return s ? &mPool[s->cell] : nullptr;
}

const ReferenceContainer& ReferenceMap::at(int id) const {
    const ReferenceContainer* c = Find(id);
    if (!c) throw std::out_of_range("ReferenceMap::at");
    return *c;
}

ReferenceContainer& ReferenceMap::Insert(int id) {
    uint32_t cell;
    if (!mFree.empty()) {
        cell = mFree.back();
        mFree.pop_back();
    } else {
        cell = static_cast<uint32_t>(mPool.size());
        mPool.emplace_back();
    }
    mSlots.Insert({id, cell});
    return mPool[cell];  // a free place holds a new container
}

void ReferenceMap::Erase(int id) {
    const Slot* s = SlotOf(id);
    if (!s) return;
    const uint32_t cell = s->cell;
    // The fresh container drops the asset and unit references at once and resets the count, which
    // lets Insert reuse the place without clearing it. After places 2 and then 5 are freed, the
    // next Insert takes 5.
    mPool[cell] = ReferenceContainer();
    mFree.push_back(cell);
    mSlots.Erase({id, 0});
}

}  // namespace vaskor::content
