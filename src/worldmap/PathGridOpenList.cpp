#include "worldmap/PathGridOpenList.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vaskor::worldmap {
namespace {

constexpr size_t kFirstCap = 256;

}  // namespace

void PathGridOpenList::Reset(int32_t cells) {
    const size_t need = static_cast<size_t>(cells) - kOutside;
    if (slotOf_.size() < need) slotOf_.resize(need);
    if (cap_ == 0) {
        cap_ = kFirstCap;
        leaves_ = cap_ / kBlock;
        tree_.assign(2 * leaves_, Node{0, kDeadH});
        h_.assign(cap_, kDeadH);
        keyHi_.assign(cap_, kDeadHalf);
        keyLo_.assign(cap_, kDeadHalf);
        cellOf_.assign(cap_, kDeadCell);
    } else if (used_ > 0) {
        // Only the slots of the last search hold anything.
        std::fill(h_.begin(), h_.begin() + used_, kDeadH);
        std::fill(keyHi_.begin(), keyHi_.begin() + used_, kDeadHalf);
        std::fill(keyLo_.begin(), keyLo_.begin() + used_, kDeadHalf);
        std::fill(cellOf_.begin(), cellOf_.begin() + used_, kDeadCell);
        size_t lo = leaves_, hi = leaves_ + (used_ - 1) / kBlock;
        for (;;) {
            std::fill(tree_.begin() + static_cast<std::ptrdiff_t>(lo), tree_.begin() + static_cast<std::ptrdiff_t>(hi + 1),
                      Node{0, kDeadH});
            if (lo <= 1) break;
            lo >>= 1;
            hi >>= 1;
        }
    }
    used_ = head_ = live_ = resume_ = 0;
    chain_.clear();
}

PathGridOpenList::Node PathGridOpenList::Block(size_t block) const {
    Node n{0, kDeadH};
    for (size_t s = block * kBlock; s < (block + 1) * kBlock; ++s) {
        n.h = std::min(n.h, h_[s]);
        n.key = std::max(n.key, KeyAt(static_cast<uint32_t>(s)));
    }
    return n;
}

void PathGridOpenList::Improve(uint32_t slot, Node n) {
    Set(slot, n);
    // The slot's values only got better, so each range above takes the
    // better of its own and the slot's; a range that already has both has
    // every range above it as well.
    for (size_t i = leaves_ + slot / kBlock; i > 0; i >>= 1) {
        Node& t = tree_[i];
        if (t.h <= n.h && t.key >= n.key) break;
        t.h = std::min(t.h, n.h);
        t.key = std::max(t.key, n.key);
    }
}

void PathGridOpenList::Kill(uint32_t slot) {
    size_t i = leaves_ + slot / kBlock;
    Set(slot, Node{0, kDeadH});
    // A slot that held neither its block's smallest hCost nor its largest
    // key leaves the block's range, and every range above, as they were.
    const Node blk = Block(slot / kBlock);
    if (blk.key == tree_[i].key && blk.h == tree_[i].h) return;
    tree_[i] = blk;
    for (i >>= 1; i > 0; i >>= 1) {
        const Node& a = tree_[2 * i];
        const Node& b = tree_[2 * i + 1];
        const Node c{std::max(a.key, b.key), std::min(a.h, b.h)};
        if (c.key == tree_[i].key && c.h == tree_[i].h) break;  // nothing above changes either
        tree_[i] = c;
    }
}

void PathGridOpenList::Refresh(size_t lo, size_t hi) {
    for (size_t b = lo; b <= hi; ++b) tree_[leaves_ + b] = Block(b);
    lo += leaves_;
    hi += leaves_;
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

int64_t PathGridOpenList::FirstInBlock(uint32_t from, const Node& b) const {
    const uint32_t base = from / kBlock * kBlock;
    const int32_t* h = h_.data() + base;
    const int32_t* hi = keyHi_.data() + base;
    const int32_t* lo = keyLo_.data() + base;
    const int32_t bHi = High(b.key), bLo = Low(b.key);
    uint32_t hits = 0;
#if defined(__SSE2__)
    // Four slots a step: hCost smaller, and key not smaller (the high half
    // greater, or equal with the low half not smaller).
    const __m128i vh = _mm_set1_epi32(b.h), vhi = _mm_set1_epi32(bHi), vlo = _mm_set1_epi32(bLo);
    for (uint32_t k = 0; k < kBlock; k += 4) {
        const __m128i sh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + k));
        const __m128i shi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi + k));
        const __m128i slo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo + k));
        const __m128i keyNotSmaller =
            _mm_or_si128(_mm_cmpgt_epi32(shi, vhi), _mm_andnot_si128(_mm_cmpgt_epi32(vlo, slo), _mm_cmpeq_epi32(shi, vhi)));
        const __m128i hit = _mm_and_si128(_mm_cmpgt_epi32(vh, sh), keyNotSmaller);
        hits |= static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(hit))) << k;
    }
#else
    for (uint32_t k = 0; k < kBlock; ++k)
        hits |= static_cast<uint32_t>((h[k] < b.h) & ((hi[k] > bHi) | ((hi[k] == bHi) & (lo[k] >= bLo)))) << k;
#endif
    hits &= ~0u << (from - base);
    return hits ? static_cast<int64_t>(base + static_cast<uint32_t>(__builtin_ctz(hits))) : -1;
}

int64_t PathGridOpenList::FirstReplacing(uint32_t from, const Node& b) const {
    if (from >= used_) return -1;
    size_t i = leaves_ + from / kBlock;
    if (May(i, b)) {  // from's block is scanned only when its range may hold one
        const int64_t near = FirstInBlock(from, b);
        if (near >= 0) return near;
    }
    // From the last block in use, as when searching among the latest
    // arrivals, there is nothing more to the right.
    if (from / kBlock == (used_ - 1) / kBlock) return -1;
    // Ranges that start after the last block in use hold nothing: the
    // search ends at the first of them, not at the root.
    const size_t lastLeaf = leaves_ + (used_ - 1) / kBlock;
    uint32_t level = 0;  // i's range spans 2^level blocks
    for (;;) {
        // On to the next range to the right: up past the ranges that i ends
        // (the trailing ones of a right child), then one to the right.
        const auto up = static_cast<uint32_t>(__builtin_ctzll(~static_cast<uint64_t>(i)));
        i = (i >> up) + 1;
        level += up;
        if ((i << level) > lastLeaf) return -1;
        if (!May(i, b)) continue;
        // Down to the leftmost block that may hold a slot replacing b: the
        // left half when it may, else the right one. A range may promise one
        // (its smallest hCost and largest key from different slots) and hold
        // none; when neither half may, the search climbs on from the right.
        bool may = true;
        while (may && level > 0) {
            const size_t left = 2 * i;
            i = left + (May(left, b) ? 0 : 1);
            --level;
            may = May(i, b);
        }
        if (may) {
            const int64_t s = FirstInBlock(static_cast<uint32_t>((i - leaves_) * kBlock), b);
            if (s >= 0) return s;
        }
    }
}

void PathGridOpenList::Touch(uint32_t slot) {
    if (chain_.empty()) return;  // found afresh from the first cell
    // The last chain cell at or before the slot: only its next link can change.
    size_t i = chain_.size() - 1;
    if (slot < chain_[i]) i = static_cast<size_t>(std::upper_bound(chain_.begin(), chain_.end(), slot) - chain_.begin()) - 1;
    const bool last = i + 1 == chain_.size();
    const uint32_t next = last ? resume_ : chain_[i + 1];
    uint32_t from;
    if (chain_[i] == slot) {
        // The link itself got better, so what did not replace it still does
        // not; its next link may have stopped replacing it.
        if (last || Replaces(At(next), At(slot))) return;
        from = next;
    } else if (Replaces(At(slot), At(chain_[i]))) {
        from = std::min(next, slot);
    } else {
        return;
    }
    chain_.resize(i + 1);
    resume_ = from;
}

uint32_t PathGridOpenList::NewSlot() {
    if (used_ == cap_) Renumber(live_ <= cap_ / 2 ? cap_ : 2 * cap_);
    return used_++;
}

void PathGridOpenList::Renumber(size_t cap) {
    if (h_.size() < cap) {
        h_.resize(cap, kDeadH);
        keyHi_.resize(cap, kDeadHalf);
        keyLo_.resize(cap, kDeadHalf);
        cellOf_.resize(cap, kDeadCell);
    }
    renumbered_.resize(used_);
    // In place: a slot only moves down.
    uint32_t n = 0;
    uint32_t resume = 0;
    for (uint32_t s = head_; s < used_; ++s) {
        if (s == resume_) resume = n;
        const int32_t cell = cellOf_[s];
        if (cell == kDeadCell) continue;
        renumbered_[s] = n;
        h_[n] = h_[s];
        keyHi_[n] = keyHi_[s];
        keyLo_[n] = keyLo_[s];
        cellOf_[n] = cell;
        SlotOf(cell) = static_cast<int32_t>(n);
        ++n;
    }
    std::fill(h_.begin() + n, h_.begin() + used_, kDeadH);
    std::fill(keyHi_.begin() + n, keyHi_.begin() + used_, kDeadHalf);
    std::fill(keyLo_.begin() + n, keyLo_.begin() + used_, kDeadHalf);
    std::fill(cellOf_.begin() + n, cellOf_.begin() + used_, kDeadCell);
    for (uint32_t& c : chain_) c = renumbered_[c];
    resume_ = resume_ >= used_ ? n : resume;
    cap_ = cap;
    leaves_ = cap / kBlock;
    tree_.assign(2 * leaves_, Node{0, kDeadH});
    used_ = n;
    head_ = 0;
    if (n > 0) Refresh(0, (n - 1) / kBlock);
}

void PathGridOpenList::Push(int32_t cell, int32_t hCost, uint64_t key) {
    const uint32_t s = NewSlot();
    cellOf_[s] = cell;
    SlotOf(cell) = static_cast<int32_t>(s);
    ++live_;
    Improve(s, Node{key, hCost});
    Touch(s);
}

void PathGridOpenList::Update(int32_t cell, int32_t hCost, uint64_t key) {
    const auto s = static_cast<uint32_t>(SlotOf(cell));
    Improve(s, Node{key, hCost});
    Touch(s);
}

int32_t PathGridOpenList::Take() {
    if (chain_.empty()) {
        while (cellOf_[head_] == kDeadCell) ++head_;
        chain_.push_back(head_);
        resume_ = head_ + 1;
    }
    for (;;) {
        const Node b = At(chain_.back());
        const int64_t next = FirstReplacing(resume_, b);
        if (next < 0) break;
        chain_.push_back(static_cast<uint32_t>(next));
        resume_ = static_cast<uint32_t>(next) + 1;
    }
    const uint32_t s = chain_.back();
    chain_.pop_back();
    // The taken cell was the first after the new last link to replace it.
    resume_ = s + 1;
    const int32_t cell = cellOf_[s];
    cellOf_[s] = kDeadCell;
    --live_;
    Kill(s);
    return cell;
}

}  // namespace vaskor::worldmap
