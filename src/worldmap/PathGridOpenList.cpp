#include "worldmap/PathGridOpenList.h"

#include <algorithm>

namespace vaskor::worldmap {
namespace {

constexpr size_t kFirstCap = 256;

}  // namespace

void PathGridOpenList::Reset(int32_t cells) {
    const size_t need = static_cast<size_t>(cells) - kOutside;
    if (slotOf_.size() < need) slotOf_.resize(need);
    if (cap_ == 0) {
        cap_ = kFirstCap;
        tree_.assign(2 * cap_, Node{0, kDeadH});
        cellOf_.assign(cap_, kDeadCell);
    } else if (used_ > 0) {
        // Only the slots of the last search hold anything.
        size_t lo = cap_, hi = cap_ + used_ - 1;
        for (size_t i = lo; i <= hi; ++i) {
            tree_[i] = Node{0, kDeadH};
            cellOf_[i - cap_] = kDeadCell;
        }
        while (lo > 1) {
            lo >>= 1;
            hi >>= 1;
            std::fill(tree_.begin() + static_cast<std::ptrdiff_t>(lo), tree_.begin() + static_cast<std::ptrdiff_t>(hi + 1),
                      Node{0, kDeadH});
        }
    }
    used_ = head_ = live_ = 0;
    chain_.clear();
}

void PathGridOpenList::Set(uint32_t slot, Node n) {
    size_t i = cap_ + slot;
    tree_[i] = n;
    for (i >>= 1; i > 0; i >>= 1) {
        const Node& a = tree_[2 * i];
        const Node& b = tree_[2 * i + 1];
        const Node c{std::max(a.key, b.key), std::min(a.h, b.h)};
        if (c.key == tree_[i].key && c.h == tree_[i].h) break;  // nothing above changes either
        tree_[i] = c;
    }
}

void PathGridOpenList::Refresh(size_t lo, size_t hi) {
    lo += cap_;
    hi += cap_;
    while (lo > 1) {
        lo >>= 1;
        hi >>= 1;
        for (size_t i = lo; i <= hi; ++i) {
            const Node& a = tree_[2 * i];
            const Node& b = tree_[2 * i + 1];
            tree_[i] = Node{std::max(a.key, b.key), std::min(a.h, b.h)};
        }
    }
}

int64_t PathGridOpenList::FirstReplacing(uint32_t from, const Node& b) const {
    if (from >= used_) return -1;
    size_t i = cap_ + from;
    for (;;) {
        if (May(i, b)) {
            // Down to the leftmost slot that replaces b; a range may promise
            // one (its smallest hCost and largest key from different slots)
            // and hold none.
            while (i < cap_) {
                if (May(2 * i, b)) i = 2 * i;
                else if (May(2 * i + 1, b)) i = 2 * i + 1;
                else break;
            }
            if (i >= cap_) return static_cast<int64_t>(i - cap_);
        }
        // On to the next range to the right.
        while (i & 1) i >>= 1;
        if (i == 0) return -1;
        ++i;
    }
}

void PathGridOpenList::Touch(uint32_t slot) {
    if (chain_.empty()) return;  // found afresh from the first cell
    // The last chain cell at or before the slot: only its next link can change.
    size_t i = chain_.size() - 1;
    if (slot < chain_[i]) i = static_cast<size_t>(std::upper_bound(chain_.begin(), chain_.end(), slot) - chain_.begin()) - 1;
    if (chain_[i] == slot || Replaces(tree_[cap_ + slot], tree_[cap_ + chain_[i]])) chain_.resize(i + 1);
}

uint32_t PathGridOpenList::NewSlot() {
    if (used_ == cap_) Renumber(live_ <= cap_ / 2 ? cap_ : 2 * cap_);
    return used_++;
}

void PathGridOpenList::Renumber(size_t cap) {
    if (spare_.size() == 2 * cap) std::fill(spare_.begin(), spare_.end(), Node{0, kDeadH});
    else spare_.assign(2 * cap, Node{0, kDeadH});
    if (cellOf_.size() < cap) cellOf_.resize(cap, kDeadCell);
    renumbered_.resize(used_);
    uint32_t n = 0;
    for (uint32_t s = head_; s < used_; ++s) {
        const int32_t cell = cellOf_[s];
        if (cell == kDeadCell) continue;
        renumbered_[s] = n;
        spare_[cap + n] = tree_[cap_ + s];
        cellOf_[s] = kDeadCell;
        cellOf_[n] = cell;
        SlotOf(cell) = static_cast<int32_t>(n);
        ++n;
    }
    for (uint32_t& c : chain_) c = renumbered_[c];
    tree_.swap(spare_);
    cap_ = cap;
    used_ = n;
    head_ = 0;
    if (n > 0) Refresh(0, n - 1);
}

void PathGridOpenList::Push(int32_t cell, int32_t hCost, uint64_t key) {
    const uint32_t s = NewSlot();
    cellOf_[s] = cell;
    SlotOf(cell) = static_cast<int32_t>(s);
    ++live_;
    Set(s, Node{key, hCost});
    Touch(s);
}

void PathGridOpenList::Update(int32_t cell, int32_t hCost, uint64_t key) {
    const auto s = static_cast<uint32_t>(SlotOf(cell));
    Set(s, Node{key, hCost});
    Touch(s);
}

int32_t PathGridOpenList::Take() {
    if (chain_.empty()) {
        while (cellOf_[head_] == kDeadCell) ++head_;
        chain_.push_back(head_);
    }
    for (;;) {
        const Node b = tree_[cap_ + chain_.back()];
        const int64_t next = FirstReplacing(chain_.back() + 1, b);
        if (next < 0) break;
        chain_.push_back(static_cast<uint32_t>(next));
    }
    const uint32_t s = chain_.back();
    chain_.pop_back();
    const int32_t cell = cellOf_[s];
    cellOf_[s] = kDeadCell;
    --live_;
    Set(s, Node{0, kDeadH});
    return cell;
}

}  // namespace vaskor::worldmap
