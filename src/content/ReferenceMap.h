#pragma once
// The asset loader's objects handed out, by engine instance id, each with
// its ReferenceContainer: the object, its asset unit and the number of
// hand-outs not yet handed back.
//
// An open-addressed table of eight-byte slots (the id and its container's
// place; engine::OpenTable), so the table a lookup walks stays small; the
// containers are held in place in a pool of their own, taken again last out
// first, so that loads and hand-backs in a steady order walk them in order
// too, and none is allocated once the pool has grown. A container's address
// is good until the next insertion (the pool may grow). Ids are the
// engine's (counted from 1); 0 marks an empty slot.
//
// Iteration order is the slots' order (no order is promised).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/AssetUnit.h"
#include "core/CachePool.h"
#include "core/Countor.h"
#include "engine/Object.h"
#include "engine/OpenTable.h"

namespace vaskor::content {

class ReferenceContainer final : public core::Countor, public core::ICache {
public:
    engine::Ref<engine::Object> Asset;
    AssetUnit::Ptr Unit;
    void Reset() override {
        Asset.reset();
        Unit.reset();
    }
};

class ReferenceMap {
    // One id and its container's place.
    struct Slot {
        int id = 0;
        uint32_t cell = 0;  // the container's place in mPool
        uint32_t Hash() const { return static_cast<uint32_t>(id); }
        bool Empty() const { return id == 0; }
        bool SameKey(const Slot& o) const { return id == o.id; }
    };

public:
    // Room for `room` entries before the table grows.
    explicit ReferenceMap(size_t room = 0);
    // A map moved from is empty (with no room).
    ReferenceMap(ReferenceMap&& o) noexcept;
    ReferenceMap& operator=(ReferenceMap&& o) noexcept;

    // The id's container, or null.
    ReferenceContainer* Find(int id);
    const ReferenceContainer* Find(int id) const;
    // Adds an id that is not in the map (nor 0), with a new container
    // (count 0, nothing held).
    ReferenceContainer& Insert(int id);
    // Removes the id's container with what it holds (nothing when absent).
    void Erase(int id);
    // The id's container; throws std::out_of_range when there is none.
    const ReferenceContainer& at(int id) const;

    size_t size() const { return mSlots.size(); }
    bool empty() const { return mSlots.size() == 0; }

    struct Item {
        int id;
        ReferenceContainer& container;
    };
    class Iter {
    public:
        Iter(ReferenceMap* map, size_t at) : mMap(map), mAt(at) { Skip(); }
        Item operator*() const { return {Slots()[mAt].id, mMap->mPool[Slots()[mAt].cell]}; }
        Iter& operator++() {
            ++mAt;
            Skip();
            return *this;
        }
        bool operator==(const Iter& o) const { return mAt == o.mAt; }

    private:
        const std::vector<Slot>& Slots() const { return mMap->mSlots.slots(); }
        void Skip() {
            while (mAt < Slots().size() && Slots()[mAt].Empty()) ++mAt;
        }
        ReferenceMap* mMap;
        size_t mAt;
    };
    Iter begin() { return {this, 0}; }
    Iter end() { return {this, mSlots.slots().size()}; }

private:
    const Slot* SlotOf(int id) const { return id == 0 ? nullptr : mSlots.Find({id, 0}); }

    engine::OpenTable<Slot> mSlots;
    std::vector<ReferenceContainer> mPool;
    // Places in mPool not in use, the last one freed at the back.
    std::vector<uint32_t> mFree;
};

}  // namespace vaskor::content
