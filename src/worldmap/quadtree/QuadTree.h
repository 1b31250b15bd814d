#pragma once
// A region quadtree of values with rectangles (element ids on the world map).
//
// Each value has one Leaf (found through leafLookup) held by exactly one
// Branch, which keeps a copy of the leaf's value and rectangle (an entry) in
// one array, in arrival order. A branch is two cache lines: its middle
// lines, children and split flag in the first, the bounds of its entries in
// the second. A leaf does not name its branch: every leaf sits where a
// descent from the root through split branches stops, so moves and deletes
// find it by that descent. A branch splits when its own leaf count reaches splitCount: its
// leaves then move into the first of its four quadrants that contains them
// (inclusive test, quadrants tried 0..3), a child branch being made the first
// time a leaf descends into a quadrant. A leaf no quadrant contains stays in
// the branch; a leaf outside the root's rectangle stays in the root. A split
// branch stays split until the tree is cleared.
//
// Quadrant order of a rectangle with midX/midY its middle lines:
//   0 (MinX, MinY, midX, midY)   1 (midX, MinY, MaxX, midY)
//   2 (midX, midY, MaxX, MaxY)   3 (MinX, midY, midX, MaxY)
//
// Searches visit a branch's own leaves in arrival order, then its children
// depth first in quadrant order. A child whose quadrant the query misses is
// skipped: everything below child i lies inside quadrant i, so a rectangle
// (or point) that misses the quadrant misses all of it and the answer and its
// order are the same as a full walk. Likewise a branch's own leaves are
// skipped when the query misses their bounds (kept in two groups, those
// across the vertical middle line and the rest, so the cross of leaves that
// a split branch keeps does not make one box of the whole branch): no leaf
// outside the bounds can match.
//
// Insertion is deferred: a new value gets its leaf at once but waits to be
// placed in a branch until something reads or changes the branches (a
// search, a move, a delete, a count, Clear); then every waiting leaf is
// placed in insertion order. Splits depend only on how many leaves reach a
// branch, so the tree comes out the same as with each leaf placed at once,
// while the placing of a batch reads ahead through the branches (the build
// of a large map is bound by cache misses, not arithmetic).
//
// Splitting is bounded: a branch at kMaxDepth, or one whose middle lines no
// longer fall strictly inside its rectangle (float precision exhausted),
// keeps its leaves unsplit. Without the bound, splitCount coincident
// rectangles of zero size would halve quadrants for ever.
//
// Branches and leaves are recycled through pools that are static per value
// type and shared by all trees of that type, the entry arrays through arenas
// by size (main thread only, no locking).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "worldmap/quadtree/Quad.h"

namespace vaskor::worldmap {

namespace detail {

// Asks the system to back [p, p + n) with huge pages (a hint).
void AdviseHugePages(void* p, size_t n);

// Storage of fixed-size nodes carved from 2 MB blocks that the system may
// back with huge pages: a tree of a million elements touches a few blocks
// instead of tens of thousands of pages, which keeps a search's page walks
// (not its arithmetic) from dominating. Freed nodes go to a free list and are
// reused; once every node is free again the blocks are handed out afresh
// from the first, in address order (a tree built after another one was
// freed is laid out like the first, not scattered over the free list). The
// blocks live until the process ends: their list is never destroyed, so a
// tree freed by another static's destructor still finds its arena, and a
// leak checker at exit still sees every block held. One arena per node type;
// main thread only, like the trees.
template <size_t Size, size_t Align>
class NodeArena {
public:
    static void* Allocate() {
        ++live_;
        if (free_) {
            FreeNode* n = free_;
            free_ = n->next;
            return n;
        }
        if (used_ + kSlot > kBlock) NextBlock();
        void* p = (*blocks_)[block_ - 1] + used_;
        used_ += kSlot;
        return p;
    }
    static void Free(void* p) {
        auto* n = static_cast<FreeNode*>(p);
        n->next = free_;
        free_ = n;
        if (--live_ == 0) {
            free_ = nullptr;
            block_ = 0;
            used_ = kBlock;
        }
    }

private:
    struct FreeNode {
        FreeNode* next;
    };
    static constexpr size_t kBlock = size_t{2} << 20;
    // A free slot holds the free list's link: at least its size, at its
    // alignment.
    static constexpr size_t kSlotAlign = Align > alignof(FreeNode) ? Align : alignof(FreeNode);
    static constexpr size_t kSlot = ((Size > sizeof(FreeNode) ? Size : sizeof(FreeNode)) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;
    static void NextBlock() {
        if (block_ == blocks_->size()) {
            char* b = static_cast<char*>(std::aligned_alloc(kBlock, kBlock));
            if (!b) throw std::bad_alloc();
            AdviseHugePages(b, kBlock);
            blocks_->push_back(b);
        }
        ++block_;
        used_ = 0;
    }
    static inline std::vector<char*>* const blocks_ = new std::vector<char*>();
    static inline size_t block_ = 0;  // blocks in use; carving from blocks_[block_ - 1]
    static inline size_t used_ = kBlock;
    static inline size_t live_ = 0;
    static inline FreeNode* free_ = nullptr;
};

// The tree's value -> leaf table: open addressing with linear probing over
// one array (a million values make one allocation, not a million). A slot is
// the key and the leaf pointer alone (16 bytes for an int key): no leaf is
// an empty slot, kTomb an erased one until the table is rebuilt.
template <class K, class V>
class FlatMap {
    static_assert(std::is_pointer_v<V>, "slots tell empty and erased apart by the pointer");

public:
    FlatMap() = default;
    FlatMap(const FlatMap&) = delete;
    FlatMap& operator=(const FlatMap&) = delete;

    size_t size() const { return size_; }
    V* find(const K& k) {
        if (cap_ == 0) return nullptr;
        for (size_t i = Home(k);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (!s.value) return nullptr;
            if (s.value != Tomb() && s.key == k) return &s.value;
        }
    }
    const V* find(const K& k) const { return const_cast<FlatMap*>(this)->find(k); }
    // The value's slot and whether the key was added; the caller stores a
    // non-null value in an added slot before anything else touches the map.
    std::pair<V*, bool> try_emplace(const K& k) {
        if ((size_ + tombs_ + 1) * 8 > cap_ * 7) Rehash(size_ + 1);
        size_t tomb = kNone;
        for (size_t i = Home(k);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.value == Tomb()) {
                if (tomb == kNone) tomb = i;
                continue;
            }
            if (s.value) {
                if (s.key == k) return {&s.value, false};
                continue;
            }
            if (tomb != kNone) {
                --tombs_;
                i = tomb;
            }
            Slot& put = slots_[i];
            put.key = k;
            ++size_;
            return {&put.value, true};
        }
    }
    bool erase(const K& k) {
        V* v = find(k);
        if (!v) return false;
        Slot* s = reinterpret_cast<Slot*>(reinterpret_cast<char*>(v) - offsetof(Slot, value));
        s->key = K{};
        s->value = Tomb();
        --size_;
        ++tombs_;
        return true;
    }
    void clear() {
        for (size_t i = 0; i < cap_; ++i) slots_[i] = Slot{};
        size_ = tombs_ = 0;
    }
    template <class F>
    void for_each(F&& f) {
        for (size_t i = 0; i < cap_; ++i)
            if (slots_[i].value && slots_[i].value != Tomb()) f(slots_[i].key, slots_[i].value);
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Slot {
        K key{};
        V value = nullptr;
    };
    static V Tomb() {
        static char mark;
        return reinterpret_cast<V>(&mark);
    }
    size_t Home(const K& k) const {
        // std::hash of an integer is the integer: spread it over the table.
        const uint64_t h = static_cast<uint64_t>(std::hash<K>{}(k)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & mask_;
    }
    // The slots of a large table sit in 2 MB aligned memory that the system
    // may back with huge pages: every insert probes a random slot, and page
    // walks would cost more than the probe.
    struct FreeSlots {
        void operator()(Slot* p) const { std::free(p); }
    };
    void Rehash(size_t need) {
        size_t cap = 16;
        while (need * 8 > cap * 7 / 2) cap *= 2;  // at most half full after a rehash
        constexpr size_t kHuge = size_t{2} << 20;
        const size_t bytes = cap * sizeof(Slot);
        Slot* raw = static_cast<Slot*>(bytes >= kHuge ? std::aligned_alloc(kHuge, (bytes + kHuge - 1) / kHuge * kHuge)
                                                      : std::malloc(bytes));
        if (!raw) throw std::bad_alloc();
        if (bytes >= kHuge) AdviseHugePages(raw, (bytes + kHuge - 1) / kHuge * kHuge);
        for (size_t i = 0; i < cap; ++i) new (raw + i) Slot{};
        std::unique_ptr<Slot[], FreeSlots> old(raw);
        old.swap(slots_);
        const size_t oldCap = cap_;
        cap_ = cap;
        mask_ = cap - 1;
        size_ = tombs_ = 0;
        for (size_t i = 0; i < oldCap; ++i)
            if (old[i].value && old[i].value != Tomb()) *try_emplace(old[i].key).first = old[i].value;
    }
    static_assert(std::is_trivially_destructible_v<K>, "slots are freed without destructors");
    std::unique_ptr<Slot[], FreeSlots> slots_;
    size_t cap_ = 0;
    size_t mask_ = 0;
    size_t size_ = 0;
    size_t tombs_ = 0;
};

// Storage of a branch's own entries, by capacity: 4, 8, 16 and 32 entries
// come from node arenas (the branches of a large map make and free many
// small arrays as they grow and split), more from the heap.
template <class E>
struct EntryStore {
    static constexpr size_t kAlign = alignof(E) > alignof(void*) ? alignof(E) : alignof(void*);
    template <size_t N>
    using Arena = NodeArena<N * sizeof(E), kAlign>;
    static E* Allocate(uint32_t cap) {
        void* p;
        switch (cap) {
            case 4: p = Arena<4>::Allocate(); break;
            case 8: p = Arena<8>::Allocate(); break;
            case 16: p = Arena<16>::Allocate(); break;
            case 32: p = Arena<32>::Allocate(); break;
            default:
                p = std::malloc(size_t{cap} * sizeof(E));
                if (!p) throw std::bad_alloc();
        }
        return static_cast<E*>(p);
    }
    static void Free(E* p, uint32_t cap) {
        if (!p) return;
        switch (cap) {
            case 4: Arena<4>::Free(p); break;
            case 8: Arena<8>::Free(p); break;
            case 16: Arena<16>::Free(p); break;
            case 32: Arena<32>::Free(p); break;
            default: std::free(p);
        }
    }
};

}  // namespace detail


template <class T>
class QuadTree final {
    static_assert(std::is_trivially_copyable_v<T>, "values are copied into the branches' entry arrays as bytes");

public:
    class Branch;

    // A stored value and its rectangle. Where it lies follows from the
    // rectangle alone (Locate), so the leaf does not name its branch.
    class Leaf {
    public:
        static void* operator new(size_t) { return detail::NodeArena<sizeof(Leaf), alignof(Leaf)>::Allocate(); }
        static void operator delete(void* p) { detail::NodeArena<sizeof(Leaf), alignof(Leaf)>::Free(p); }

        T value{};
        Quad quad;
    };

    // A branch's copy of one of its leaves: a search reads these alone.
    struct Entry {
        Quad quad;
        T value{};
    };

    // Two cache lines: the first holds what a descent reads (the split flag,
    // the middle lines and the children), the second what a search and an
    // append add to it. The leaves' entries lie in one array of their own, in
    // arrival order.
    class alignas(64) Branch {
    public:
        static void* operator new(size_t) { return detail::NodeArena<sizeof(Branch), 64>::Allocate(); }
        static void* operator new(size_t, std::align_val_t) { return detail::NodeArena<sizeof(Branch), 64>::Allocate(); }
        static void operator delete(void* p) { detail::NodeArena<sizeof(Branch), 64>::Free(p); }
        static void operator delete(void* p, std::align_val_t) { detail::NodeArena<sizeof(Branch), 64>::Free(p); }

        Branch() = default;
        Branch(const Branch&) = delete;
        Branch& operator=(const Branch&) = delete;
        ~Branch() { detail::EntryStore<Entry>::Free(data_, capacity_); }

        bool split = false;
        uint8_t depth = 0;

    private:
        uint8_t kids_ = 0;  // bit i: child i exists
        uint32_t count_ = 0;

    public:
        // The branch's rectangle as X and Y lines: min, middle, max. Quadrant
        // i spans the lower or upper half on each axis (see quadrant()).
        float xs[3]{};
        float ys[3]{};
        std::array<Branch*, 4> branches{};
        // Bounds of the own leaves' rectangles: [0] those across the vertical
        // middle line, [1] the rest; a box holding nothing matches nothing.
        std::array<Quad, 2> bounds{kNoBounds, kNoBounds};
        QuadTree* tree = nullptr;
        Branch* parent = nullptr;

        // Quadrant i of the branch's rectangle, in the order 0 lower left,
        // 1 lower right, 2 upper right, 3 upper left.
        Quad quadrant(int i) const {
            const int right = (i == 1 || i == 2) ? 1 : 0, upper = i >= 2 ? 1 : 0;
            return Quad(xs[right], ys[upper], xs[right + 1], ys[upper + 1]);
        }
        // The own leaves' entries in arrival order.
        std::span<const Entry> entries() const { return {data_, count_}; }

        // The first quadrant, in order, that contains q (inclusive), or -1.
        int QuadrantOf(const Quad& q) const {
            const bool left = q.MinX >= xs[0] && q.MaxX <= xs[1];
            const bool right = q.MinX >= xs[1] && q.MaxX <= xs[2];
            const bool lower = q.MinY >= ys[0] && q.MaxY <= ys[1];
            const bool upper = q.MinY >= ys[1] && q.MaxY <= ys[2];
            if (lower) {
                if (left) return 0;
                if (right) return 1;
            }
            if (upper) {
                if (right) return 2;
                if (left) return 3;
            }
            return -1;
        }

        // From this branch: down through split branches into the first
        // quadrant that contains the entry (a child made the first time one
        // descends into it); kept by the first branch that is unsplit or
        // where no quadrant contains it. An unsplit branch that reaches the
        // split count splits and places its entries again, in their order.
        void Insert(const Entry& e) {
            Branch* b = this;
            while (b->split) {
                const int i = b->QuadrantOf(e.quad);
                if (i < 0) break;
                if (!b->branches[i]) {
                    b->branches[i] = CreateBranch(b->tree, b, b->quadrant(i));
                    b->kids_ |= static_cast<uint8_t>(1u << i);
                }
                b = b->branches[i];
            }
            b->Add(e);
            if (!b->split && static_cast<int64_t>(b->count_) >= b->tree->splitCount_ && b->CanSplit()) b->SplitNow();
        }

        // Own entries in arrival order, then the children depth first in
        // quadrant order, skipping those whose quadrant q misses.
        void SearchQuad(const Quad& q, std::vector<T>& values) const {
            const unsigned reach = Reach(q);
            for (int i = 0; i < 4; ++i)
                if (reach & (1u << i)) PrefetchHead(branches[i]);
            Output out{values, values.size()};
            Walk(q, out, reach);
            values.resize(out.n);
        }

        void SearchPoint(float x, float y, std::vector<T>& values) const {
            if (count_ && (bounds[0].Contains(x, y) || bounds[1].Contains(x, y)))
                for (uint32_t k = 0; k < count_; ++k)
                    if (data_[k].quad.Contains(x, y)) values.push_back(data_[k].value);
            const bool left = xs[0] < x && x < xs[1], right = xs[1] < x && x < xs[2];
            const bool lower = ys[0] < y && y < ys[1], upper = ys[1] < y && y < ys[2];
            const bool visit[4] = {left && lower, right && lower, right && upper, left && upper};
            for (int i = 0; i < 4; ++i)
                if (branches[i] && visit[i]) branches[i]->SearchPoint(x, y, values);
        }

        // Back to an idle branch, its children to the branch pool (the
        // leaves go back to the leaf pool from the tree's lookup).
        void Clear() {
            split = false;
            tree = nullptr;
            parent = nullptr;
            for (auto& child : branches) {
                if (!child) continue;
                child->Clear();
                branchPool.push_back(child);
                child = nullptr;
            }
            kids_ = 0;
            ReleaseEntries();
        }

        int CountBranches() const {
            int n = 1;
            for (Branch* c : branches)
                if (c) n += c->CountBranches();
            return n;
        }

    private:
        friend class QuadTree;

        // The children q reaches: bit i for child i when it exists and its
        // quadrant intersects q.
        // Without a branch per test: the answer is taken apart bit by bit.
        unsigned Reach(const Quad& q) const {
            const unsigned left = (q.MinX < xs[1]) & (q.MaxX > xs[0]), right = (q.MinX < xs[2]) & (q.MaxX > xs[1]);
            const unsigned lower = (q.MinY < ys[1]) & (q.MaxY > ys[0]), upper = (q.MinY < ys[2]) & (q.MaxY > ys[1]);
            return kids_ & ((left & lower) | (right & lower) << 1 | (right & upper) << 2 | (left & upper) << 3);
        }
        // Before a branch tests its own entries it reads the heads of the
        // children it reaches and asks for their entries, so the entry
        // arrays of a level arrive together while the branch works; a deep
        // walk then waits for about one miss per level, not one per branch.
        // The values found so far: the first n of the list. The list is
        // grown ahead (doubling), so a branch writes its candidates without a
        // check per entry; the search cuts it to n at the end.
        struct Output {
            std::vector<T>& values;
            size_t n;
            T* Room(uint32_t k) {
                if (n + k > values.size()) values.resize(std::max({values.size() * 2, n + k, size_t{64}}));
                return values.data() + n;
            }
        };
        // held: q holds this branch's rectangle with room on every side (so
        // every child's too, and each of them is reached).
        void Walk(const Quad& q, Output& out, unsigned reach, bool held = false) const {
            // Below the root every entry lies inside its branch's rectangle:
            // when q holds that rectangle, each well-formed entry meets q.
            held = held || (parent && q.MinX < xs[0] && q.MaxX > xs[2] && q.MinY < ys[0] && q.MaxY > ys[2]);
            unsigned below[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                if (!(reach & (1u << i))) continue;
                const Branch* c = branches[i];
                c->PrefetchEntries();
                below[i] = held ? c->kids_ : c->Reach(q);
                for (int j = 0; j < 4; ++j)
                    if (below[i] & (1u << j)) PrefetchHead(c->branches[j]);
            }
            if (count_) {
                if (held && odd_ == 0) {
                    T* to = out.Room(count_);
                    for (uint32_t k = 0; k < count_; ++k) to[k] = data_[k].value;
                    out.n += count_;
                } else if (q.Intersects(bounds[0]) || q.Intersects(bounds[1])) {
                    // Without a branch per entry: every value is written, the
                    // end moves on only past a hit.
                    T* const first = out.Room(count_);
                    T* to = first;
                    for (uint32_t k = 0; k < count_; ++k) {
                        const Quad& e = data_[k].quad;
                        *to = data_[k].value;
                        to += (q.MinX < e.MaxX) & (q.MinY < e.MaxY) & (q.MaxX > e.MinX) & (q.MaxY > e.MinY);
                    }
                    out.n += static_cast<size_t>(to - first);
                }
            }
            for (int i = 0; i < 4; ++i)
                if (reach & (1u << i)) branches[i]->Walk(q, out, below[i], held);
        }

        static void PrefetchHead(const Branch* b) {
            const char* p = reinterpret_cast<const char*>(b);
            __builtin_prefetch(p);
            __builtin_prefetch(p + 64);
        }
        void PrefetchEntries() const {
            const char* p = reinterpret_cast<const char*>(data_);
            const size_t bytes = size_t{count_} * sizeof(Entry);
            for (size_t off = 0; off < bytes; off += 64) __builtin_prefetch(p + off);
        }
        // What appending an entry writes.
        void PrefetchAppend() const {
            __builtin_prefetch(&bounds, 1);
            if (count_ < capacity_) __builtin_prefetch(data_ + count_, 1);
        }

        void Add(const Entry& e) {
            if (count_ == capacity_) Grow();
            data_[count_++] = e;
            Widen(e.quad);
            odd_ += Odd(e.quad);
        }
        void Grow() {
            const uint32_t cap = capacity_ ? capacity_ * 2 : 4;
            Entry* d = detail::EntryStore<Entry>::Allocate(cap);
            if (count_) std::memcpy(static_cast<void*>(d), data_, size_t{count_} * sizeof(Entry));
            detail::EntryStore<Entry>::Free(data_, capacity_);
            data_ = d;
            capacity_ = cap;
        }
        void ReleaseEntries() {
            detail::EntryStore<Entry>::Free(data_, capacity_);
            data_ = nullptr;
            count_ = capacity_ = odd_ = 0;
            bounds = {kNoBounds, kNoBounds};
        }
        // Splits and places the entries again from this branch, in their
        // order; children may split in turn.
        void SplitNow() {
            Entry* old = data_;
            const uint32_t n = count_, cap = capacity_;
            data_ = nullptr;
            count_ = capacity_ = odd_ = 0;
            bounds = {kNoBounds, kNoBounds};
            split = true;
            for (uint32_t k = 0; k < n; ++k) Insert(old[k]);
            detail::EntryStore<Entry>::Free(old, cap);
        }
        bool Remove(const T& value) {
            uint32_t k = 0;
            while (k < count_ && !(data_[k].value == value)) ++k;
            if (k == count_) return false;
            std::memmove(static_cast<void*>(data_ + k), data_ + k + 1, size_t{count_ - k - 1} * sizeof(Entry));
            --count_;
            bounds = {kNoBounds, kNoBounds};
            odd_ = 0;
            for (uint32_t i = 0; i < count_; ++i) {
                Widen(data_[i].quad);
                odd_ += Odd(data_[i].quad);
            }
            return true;
        }
        static uint32_t Odd(const Quad& q) { return !(q.MinX <= q.MaxX && q.MinY <= q.MaxY) ? 1 : 0; }
        // Lowest Min and highest Max fields, so the box holds every rectangle
        // that can match a query (reversed ones included); a NaN field never
        // matches and changes nothing.
        void Widen(const Quad& q) {
            const float midX = xs[1];
            Quad& b = bounds[q.MinX < midX && q.MaxX > midX ? 0 : 1];
            b.MinX = std::min(b.MinX, q.MinX);
            b.MinY = std::min(b.MinY, q.MinY);
            b.MaxX = std::max(b.MaxX, q.MaxX);
            b.MaxY = std::max(b.MaxY, q.MaxY);
        }
        bool CanSplit() const {
            return depth < kMaxDepth && xs[0] < xs[1] && xs[1] < xs[2] && ys[0] < ys[1] && ys[1] < ys[2];
        }
        void DeleteSubtree() {
            for (Branch*& c : branches) {
                if (c) c->DeleteSubtree();
                delete c;
                c = nullptr;
            }
            kids_ = 0;
        }

        Entry* data_ = nullptr;
        uint32_t capacity_ = 0;
        uint32_t odd_ = 0;  // own entries with Min above Max on an axis (or NaN)
    };

    static constexpr Quad kNoBounds{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};

    // Deepest level that may still split (the root is level 0).
    static constexpr int kMaxDepth = 32;

    QuadTree(int splitCount, const Quad& region) : splitCount_(splitCount) {
        root_ = CreateBranch(this, nullptr, region);
    }
    QuadTree(int splitCount, float x, float y, float width, float height)
        : QuadTree(splitCount, Quad(x, y, x + width, y + height)) {}
    ~QuadTree() {
        leafLookup_.for_each([](const T&, Leaf*& leaf) { delete leaf; });
        root_->DeleteSubtree();
        delete root_;
    }
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    int splitCount() const { return splitCount_; }
    const Branch& root() const {
        Place();
        return *root_;
    }
    size_t Count() const { return leafLookup_.size(); }
    bool Contains(const T& value) const { return leafLookup_.find(value) != nullptr; }

    // A new value waits with the others inserted since the last read and is
    // placed with them (Place), in the order of insertion, before anything
    // reads or changes the branches: the tree comes out as if each had been
    // placed at once. A value already present is moved: taken out of its
    // branch now, placed again like a new one.
    void Insert(const T& value, const Quad& quad) {
        auto [slot, added] = leafLookup_.try_emplace(value);
        if (added) {
            *slot = CreateLeaf(value, quad);
        } else {
            Place();
            Leaf* leaf = *slot;
            Locate(leaf->quad)->Remove(value);
            leaf->quad = quad;
        }
        pending_.push_back(*slot);
    }
    void Insert(const T& value, float x, float y, float width, float height) {
        Insert(value, Quad(x, y, x + width, y + height));
    }

    bool SearchArea(const Quad& quad, std::vector<T>& values) const {
        Place();
        values.clear();
        root_->SearchQuad(quad, values);
        return !values.empty();
    }
    bool SearchArea(float x, float y, float width, float height, std::vector<T>& values) const {
        return SearchArea(Quad(x, y, x + width, y + height), values);
    }
    bool SearchPoint(float x, float y, std::vector<T>& values) const {
        Place();
        values.clear();
        root_->SearchPoint(x, y, values);
        return !values.empty();
    }

    // The values whose rectangles intersect the value's own: the other leaves
    // of its branch, the leaves below that branch, then each ancestor's from
    // the parent up to the root.
    void FindCollisions(const T& value, std::vector<T>& values) const {
        Place();
        values.clear();
        Leaf* const* found = leafLookup_.find(value);
        if (!found) return;
        const Quad& q = (*found)->quad;
        const Branch* b = Locate(q);
        for (const Entry& e : b->entries())
            if (!(e.value == value) && q.Intersects(e.quad)) values.push_back(e.value);
        for (int i = 0; i < 4; ++i)
            if (b->branches[i] && q.Intersects(b->quadrant(i))) b->branches[i]->SearchQuad(q, values);
        for (const Branch* p = b->parent; p; p = p->parent)
            for (const Entry& e : p->entries())
                if (q.Intersects(e.quad)) values.push_back(e.value);
    }

    // Moves a stored value to (xMin, yMin, xMin + width, yMin + height) and
    // answers the new rectangle; Quad::Min() and nothing inserted otherwise.
    Quad Update(const T& value, float xMin, float yMin, float width, float height) {
        Leaf** found = leafLookup_.find(value);
        if (!found) return Quad::Min();
        Place();
        Leaf* leaf = *found;
        Locate(leaf->quad)->Remove(value);
        leaf->quad = Quad(xMin, yMin, xMin + width, yMin + height);
        root_->Insert(Entry{leaf->quad, value});
        return leaf->quad;
    }

    // Removes a value and answers its rectangle; Quad::Min() when not stored.
    // Branches stay split.
    Quad Delete(const T& value) {
        Leaf** found = leafLookup_.find(value);
        if (!found) return Quad::Min();
        Place();
        Leaf* leaf = *found;
        leafLookup_.erase(value);
        Locate(leaf->quad)->Remove(value);
        leaf->value = T{};
        leafPool.push_back(leaf);
        return leaf->quad;
    }

    // Empties the tree; the root keeps its rectangle.
    void Clear() {
        Place();
        leafLookup_.for_each([](const T&, Leaf*& leaf) {
            leaf->value = T{};
            leafPool.push_back(leaf);
        });
        root_->Clear();
        root_->tree = this;
        leafLookup_.clear();
    }

    int CountBranches() const {
        Place();
        return root_->CountBranches();
    }

    // Frees the idle branches and leaves of this value type.
    static void ClearPools() {
        for (Branch* b : branchPool) delete b;
        for (Leaf* l : leafPool) delete l;
        branchPool = {};
        leafPool = {};
    }
    static size_t PooledBranches() { return branchPool.size(); }
    static size_t PooledLeaves() { return leafPool.size(); }

    static Branch* CreateBranch(QuadTree* tree, Branch* parent, const Quad& q) {
        Branch* b;
        if (!branchPool.empty()) {
            b = branchPool.back();
            branchPool.pop_back();
        } else {
            b = new Branch();
        }
        b->tree = tree;
        b->parent = parent;
        b->split = false;
        b->depth = parent ? static_cast<uint8_t>(parent->depth + 1) : 0;
        b->xs[0] = q.MinX;
        b->xs[1] = q.MinX + (q.MaxX - q.MinX) * 0.5f;
        b->xs[2] = q.MaxX;
        b->ys[0] = q.MinY;
        b->ys[1] = q.MinY + (q.MaxY - q.MinY) * 0.5f;
        b->ys[2] = q.MaxY;
        return b;
    }
    static Leaf* CreateLeaf(const T& value, const Quad& quad) {
        Leaf* l;
        if (!leafPool.empty()) {
            l = leafPool.back();
            leafPool.pop_back();
        } else {
            l = new Leaf();
        }
        l->value = value;
        l->quad = quad;
        return l;
    }

private:
    // The branch that holds a placed leaf with rectangle q. Every leaf sits
    // where a descent from the root through split branches stops: a split
    // places all of a branch's leaves again, and a split branch stays split.
    Branch* Locate(const Quad& q) const {
        Branch* b = root_;
        while (b->split) {
            const int i = b->QuadrantOf(q);
            if (i < 0 || !b->branches[i]) break;
            b = b->branches[i];
        }
        return b;
    }

    // Places the waiting leaves in insertion order. Each leaf's descent
    // through the existing split branches is read ahead for a batch of
    // leaves at a time, so the batch's cache misses overlap; the leaves are
    // then inserted in order from where their descents stopped, which is
    // where an insertion from the root would arrive (branches above it are
    // split and stay so; anything the batch's earlier leaves change below it
    // the insertion sees).
    void Place() const {
        if (pending_.empty()) return;
        constexpr size_t kBatch = 32;
        Branch* at[kBatch];
        bool going[kBatch];
        for (size_t base = 0; base < pending_.size(); base += kBatch) {
            const size_t m = std::min(kBatch, pending_.size() - base);
            Leaf* const* leaves = pending_.data() + base;
            for (size_t i = 0; i < m; ++i) {
                at[i] = root_;
                going[i] = true;
            }
            for (bool moved = true; moved;) {
                moved = false;
                for (size_t i = 0; i < m; ++i) {
                    if (!going[i]) continue;
                    const Branch* b = at[i];
                    const int q = b->split ? b->QuadrantOf(leaves[i]->quad) : -1;
                    Branch* next = q < 0 ? nullptr : b->branches[q];
                    if (!next) {
                        going[i] = false;
                        continue;
                    }
                    Branch::PrefetchHead(next);
                    at[i] = next;
                    moved = true;
                }
            }
            for (size_t i = 0; i < m; ++i) at[i]->PrefetchAppend();
            for (size_t i = 0; i < m; ++i) at[i]->Insert(Entry{leaves[i]->quad, leaves[i]->value});
        }
        pending_.clear();
    }

    Branch* root_ = nullptr;
    int splitCount_ = 0;
    detail::FlatMap<T, Leaf*> leafLookup_;
    mutable std::vector<Leaf*> pending_;  // inserted, not yet placed

    static inline std::vector<Branch*> branchPool;
    static inline std::vector<Leaf*> leafPool;
};

}  // namespace vaskor::worldmap
