#pragma once
// An open-addressed table of small items: linear probing over a power-of-two
// number of slots, at most half of them taken, the home slot picked by a
// multiplicative scramble of the item's hash. A removal shifts back the
// items after it that would no longer be found, so there are no dead slots
// and a lookup ends at the first empty one; nothing is allocated once the
// table has grown. An item answers its Hash(), whether it is Empty() (a
// default-made item is) and whether it has the same key as another
// (SameKey). Iteration (slots()) is in slot order; no order is promised.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Item>
class OpenTable {
public:
    OpenTable() = default;
    OpenTable(OpenTable&& o) noexcept : slots_(std::move(o.slots_)), count_(std::exchange(o.count_, 0)) { o.slots_.clear(); }
    OpenTable& operator=(OpenTable&& o) noexcept {
        if (this != &o) {
            slots_ = std::move(o.slots_);
            count_ = std::exchange(o.count_, 0);
            o.slots_.clear();
        }
        return *this;
    }

    const Item* Find(const Item& key) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            if (slots_[i].Empty()) return nullptr;
            if (slots_[i].SameKey(key)) return &slots_[i];
        }
    }
    // Adds the item unless one with its key is there already.
    void Insert(const Item& item) {
        if ((count_ + 1) * 2 > slots_.size()) Resize(std::max<size_t>(kMinSlots, slots_.size() * 2));
        size_t i = Home(item);
        for (; !slots_[i].Empty(); i = (i + 1) & Mask())
            if (slots_[i].SameKey(item)) return;
        slots_[i] = item;
        ++count_;
    }
    // Removes the item with the key's key (nothing when there is none).
    void Erase(const Item& key) {
        if (slots_.empty()) return;
        size_t i = Home(key);
        for (;; i = (i + 1) & Mask()) {
            if (slots_[i].Empty()) return;
            if (slots_[i].SameKey(key)) break;
        }
        for (size_t j = (i + 1) & Mask(); !slots_[j].Empty(); j = (j + 1) & Mask())
            if (((j - Home(slots_[j])) & Mask()) >= ((j - i) & Mask())) {
                slots_[i] = slots_[j];
                i = j;
            }
        slots_[i] = Item{};
        --count_;
    }
    // Room for `items` before the table grows.
    void Reserve(size_t items) {
        size_t slots = kMinSlots;
        while (slots < items * 2) slots *= 2;
        if (slots > slots_.size()) Resize(slots);
    }

    size_t size() const { return count_; }
    // Every slot, the empty ones included.
    const std::vector<Item>& slots() const { return slots_; }

private:
    static constexpr size_t kMinSlots = 16;
    size_t Mask() const { return slots_.size() - 1; }
    size_t Home(const Item& item) const {
        const uint64_t x = static_cast<uint64_t>(item.Hash()) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(x ^ (x >> 32)) & Mask();
    }
    void Resize(size_t slots) {
        std::vector<Item> old(slots);
        old.swap(slots_);
        count_ = 0;
        for (const Item& item : old)
            if (!item.Empty()) Insert(item);
    }
    std::vector<Item> slots_;
    size_t count_ = 0;
};

}  // namespace engine
