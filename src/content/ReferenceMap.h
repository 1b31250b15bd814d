#pragma once
// The asset loader's objects handed out, by engine instance id: each id's
// ReferenceContainer (MobileLoader.h).
//
// An open-addressed table: linear probing over a power-of-two number of
// slots, at most half of them taken, the slot picked by a multiplicative
// hash of the id. A removal moves the entries after it back into the gap,
// so there are no dead slots and a lookup ends at the first empty one. A
// lookup and a hand-out touch one slot (no node of its own per entry); an
// insertion may move every entry (growth), a removal those after it, so a
// slot pointer is good only until the next insertion or removal.
//
// Iteration order is the slots' order (no order is promised).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vaskor::content {

class ReferenceContainer;

class ReferenceMap {
public:
    using Value = std::shared_ptr<ReferenceContainer>;
    // A taken slot holds a container; an empty one none.
    struct Entry {
        int id = 0;
        Value container;
    };

    // Room for `room` entries before the table grows.
    explicit ReferenceMap(size_t room = 0);
    // A map moved from is empty (with no room).
    ReferenceMap(ReferenceMap&& o) noexcept;
    ReferenceMap& operator=(ReferenceMap&& o) noexcept;

    // The id's entry, or null.
    Entry* Find(int id);
    const Entry* Find(int id) const;
    // Adds an id that is not in the map; answers its entry.
    Entry& Insert(int id, Value container);
    // Removes the entry (one Find or Insert gave) and hands its container
    // over.
    Value Take(Entry* at);
    // The id's container; throws std::out_of_range when there is none.
    const Value& at(int id) const;

    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    void clear();

    template <class E>
    class Iter {
    public:
        Iter(E* at, E* end) : mAt(at), mEnd(end) { Skip(); }
        E& operator*() const { return *mAt; }
        E* operator->() const { return mAt; }
        Iter& operator++() {
            ++mAt;
            Skip();
            return *this;
        }
        bool operator==(const Iter& o) const { return mAt == o.mAt; }

    private:
        void Skip() {
            while (mAt != mEnd && !mAt->container) ++mAt;
        }
        E* mAt;
        E* mEnd;
    };
    Iter<Entry> begin() { return {mSlots.data(), mSlots.data() + mSlots.size()}; }
    Iter<Entry> end() { return {mSlots.data() + mSlots.size(), mSlots.data() + mSlots.size()}; }
    Iter<const Entry> begin() const { return {mSlots.data(), mSlots.data() + mSlots.size()}; }
    Iter<const Entry> end() const { return {mSlots.data() + mSlots.size(), mSlots.data() + mSlots.size()}; }

private:
    size_t Home(int id) const {
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> mShift);
    }
    size_t IndexOf(int id) const;  // the id's slot, or mSlots.size()
    void Grow();

    std::vector<Entry> mSlots;
    size_t mCount = 0;
    int mShift = 64;
};

}  // namespace vaskor::content
