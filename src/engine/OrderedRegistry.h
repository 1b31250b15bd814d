#pragma once

// The engine's lists of live objects of one kind (renderers, colliders,
// rigid bodies) in the order they registered. Each object knows its slot, so
// leaving the list is constant time: the slot becomes a hole that iteration
// skips, and once holes are half the list they are closed in one pass that
// keeps the order. Destroying a scene of n objects is then linear, not
// quadratic.
//
// Iteration is by position, so an object that registers during a loop does
// not invalidate it (it is visited at the end); an object leaving during a
// loop may close the holes and shift what is not yet visited, as erasing from
// a plain list would.

#include <cstddef>
#include <vector>

namespace engine {

// T keeps its slot in a member `registrySlot_` (size_t) and befriends the
// registry: `template <class> friend class engine::OrderedRegistry;`.
template <class T>
class OrderedRegistry {
public:
    class iterator {
    public:
        iterator(const OrderedRegistry* r, size_t i) : r_(r), i_(i) { Skip(); }
        T* operator*() const { return r_->items_[i_]; }
        iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ < r_->items_.size() && i_ != o.i_; }

    private:
        void Skip() {
            while (i_ < r_->items_.size() && !r_->items_[i_]) ++i_;
        }
        const OrderedRegistry* r_;
        size_t i_;
    };

    void Add(T* p) {
        p->registrySlot_ = items_.size();
        items_.push_back(p);
    }
    void Remove(T* p) {
        const size_t i = p->registrySlot_;
        if (i >= items_.size() || items_[i] != p) return;
        items_[i] = nullptr;
        if (++holes_ * 2 > items_.size()) Compact();
    }
    void clear() {
        items_.clear();
        holes_ = 0;
    }
    size_t size() const { return items_.size() - holes_; }
    bool empty() const { return size() == 0; }
    iterator begin() const { return iterator(this, 0); }
    // Compared by position: the end is wherever the list ends when reached.
    iterator end() const { return iterator(this, static_cast<size_t>(-1)); }

private:
    void Compact() {
        size_t n = 0;
        for (T* p : items_)
            if (p) {
                p->registrySlot_ = n;
                items_[n++] = p;
            }
        items_.resize(n);
        holes_ = 0;
    }

    std::vector<T*> items_;
    size_t holes_ = 0;
};

}  // namespace engine
