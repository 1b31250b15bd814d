#pragma once
// A region quadtree of values with rectangles (element ids on the world map).
//
// Each value has one Leaf (found through leafLookup) held by exactly one
// Branch. A branch splits when its own leaf count reaches splitCount: its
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
// Branches, leaves and the lists used while splitting are recycled through
// pools that are static per value type and shared by all trees of that type
// (main thread only, no locking).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "worldmap/quadtree/Quad.h"

namespace vaskor::worldmap {

namespace detail {

// A vector whose first N elements live inside the object: a branch's own
// leaf rectangles sit in the branch, so a search pays one cache miss per
// branch instead of one per array. Order is kept on erase. Not copyable
// (it points into itself).
template <class E, size_t N>
class InlineVector {
public:
    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const E* begin() const { return data_; }
    const E* end() const { return data_ + size_; }
    const E& operator[](size_t i) const { return data_[i]; }
    E& operator[](size_t i) { return data_[i]; }
    void push_back(const E& e) {
        if (data_ == inline_) {
            if (size_ < N) {
                inline_[size_++] = e;
                return;
            }
            heap_.assign(inline_, inline_ + size_);
        }
        heap_.push_back(e);
        data_ = heap_.data();
        ++size_;
    }
    void erase(size_t i) {
        if (data_ == inline_) {
            for (size_t k = i + 1; k < size_; ++k) inline_[k - 1] = inline_[k];
        } else {
            heap_.erase(heap_.begin() + static_cast<std::ptrdiff_t>(i));
            data_ = heap_.data();
        }
        --size_;
    }
    // Back to the inline storage; the heap part keeps its capacity.
    void clear() {
        heap_.clear();
        data_ = inline_;
        size_ = 0;
    }

private:
    E* data_ = inline_;
    size_t size_ = 0;
    E inline_[N];
    std::vector<E> heap_;
};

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
    static constexpr size_t kSlot = (Size + Align - 1) / Align * Align;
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

}  // namespace detail

template <class T>
class QuadTree final {
public:
    class Branch;

    class Leaf {
    public:
        static void* operator new(size_t) { return detail::NodeArena<sizeof(Leaf), alignof(Leaf)>::Allocate(); }
        static void operator delete(void* p) { detail::NodeArena<sizeof(Leaf), alignof(Leaf)>::Free(p); }

        Branch* branch = nullptr;  // none while the leaf waits to be placed
        T value{};
        Quad quad;
    };

    class Branch {
    public:
        static void* operator new(size_t) { return detail::NodeArena<sizeof(Branch), alignof(Branch)>::Allocate(); }
        static void operator delete(void* p) { detail::NodeArena<sizeof(Branch), alignof(Branch)>::Free(p); }

        // What a search reads comes first, so it shares the first cache lines.
        bool split = false;
        int depth = 0;
        std::array<Quad, 4> quads{};
        std::array<Branch*, 4> branches{};
        // Bounds of the own leaves' rectangles: [0] those across the vertical
        // middle line, [1] the rest; a box holding nothing matches nothing.
        std::array<Quad, 2> bounds{kNoBounds, kNoBounds};
        // A copy of each leaf's rectangle and value, in the order of `leaves`:
        // a search reads only these and never touches the leaves. Room for
        // 16 inside the branch: an unsplit branch of a tree with split count
        // 16 or less never spills to the heap.
        struct Entry {
            Quad quad;
            T value{};
        };
        detail::InlineVector<Entry, 16> entries;
        QuadTree* tree = nullptr;
        Branch* parent = nullptr;
        // The leaves in arrival order (room for 16 inside the branch, like
        // the entries).
        detail::InlineVector<Leaf*, 16> leaves;

        void Insert(Leaf* leaf) {
            if (split) {
                for (int i = 0; i < 4; ++i) {
                    if (quads[i].Contains(leaf->quad)) {
                        if (!branches[i]) branches[i] = CreateBranch(tree, this, quads[i]);
                        branches[i]->Insert(leaf);
                        return;
                    }
                }
                Add(leaf);
                return;
            }
            Add(leaf);
            if (static_cast<int>(leaves.size()) >= tree->splitCount_ && CanSplit()) {
                std::vector<Leaf*> list;
                if (!tempPool.empty()) {
                    list = std::move(tempPool.back());
                    tempPool.pop_back();
                }
                list.assign(leaves.begin(), leaves.end());
                leaves.clear();
                entries.clear();
                bounds = {kNoBounds, kNoBounds};
                split = true;
                for (Leaf* l : list) Insert(l);
                list.clear();
                tempPool.push_back(std::move(list));
            }
        }

        void SearchQuad(const Quad& q, std::vector<T>& values) const {
            // The children to visit are known from this branch's own
            // quadrants: start loading them while this branch's leaves are
            // tested.
            bool visit[4];
            for (int i = 0; i < 4; ++i) {
                visit[i] = branches[i] && q.Intersects(quads[i]);
                if (visit[i]) Prefetch(branches[i]);
            }
            if (q.Intersects(bounds[0]) || q.Intersects(bounds[1])) {
                const size_t n = entries.size();
                for (size_t k = 0; k < n; ++k)
                    if (q.Intersects(entries[k].quad)) values.push_back(entries[k].value);
            }
            for (int i = 0; i < 4; ++i)
                if (visit[i]) branches[i]->SearchQuad(q, values);
        }

        void SearchPoint(float x, float y, std::vector<T>& values) const {
            if (bounds[0].Contains(x, y) || bounds[1].Contains(x, y)) {
                const size_t n = entries.size();
                for (size_t k = 0; k < n; ++k)
                    if (entries[k].quad.Contains(x, y)) values.push_back(entries[k].value);
            }
            for (int i = 0; i < 4; ++i)
                if (branches[i] && quads[i].Contains(x, y)) branches[i]->SearchPoint(x, y, values);
        }

        // Back to an idle branch: children to the branch pool, leaves to the
        // leaf pool.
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
            for (Leaf* l : leaves) {
                l->branch = nullptr;
                l->value = T{};
                leafPool.push_back(l);
            }
            leaves.clear();
            entries.clear();
            bounds = {kNoBounds, kNoBounds};
        }

        int CountBranches() const {
            int n = 1;
            for (Branch* c : branches)
                if (c) n += c->CountBranches();
            return n;
        }

    private:
        friend class QuadTree;

        // The part of a branch a search reads: quadrants, children and the
        // inline entries.
        static void Prefetch(const Branch* b) {
            const char* p = reinterpret_cast<const char*>(b);
            constexpr size_t hot = offsetof(Branch, tree);
            for (size_t off = 0; off < hot; off += 64) __builtin_prefetch(p + off);
        }
        // What a descent reads: the split flag, quadrants and children.
        static void PrefetchHead(const Branch* b) {
            const char* p = reinterpret_cast<const char*>(b);
            constexpr size_t head = offsetof(Branch, bounds);
            for (size_t off = 0; off < head; off += 64) __builtin_prefetch(p + off);
        }
        // What appending a leaf writes.
        void PrefetchAppend() const {
            __builtin_prefetch(&bounds, 1);
            if (entries.size() < 16) __builtin_prefetch(&entries[entries.size()], 1);
            if (leaves.size() < 16) __builtin_prefetch(&leaves[leaves.size()], 1);
        }

        void Add(Leaf* leaf) {
            leaves.push_back(leaf);
            entries.push_back({leaf->quad, leaf->value});
            Widen(leaf->quad);
            leaf->branch = this;
        }
        void Remove(Leaf* leaf) {
            const auto it = std::find(leaves.begin(), leaves.end(), leaf);
            if (it == leaves.end()) return;
            const auto at = static_cast<size_t>(it - leaves.begin());
            entries.erase(at);
            leaves.erase(at);
            bounds = {kNoBounds, kNoBounds};
            for (size_t k = 0; k < entries.size(); ++k) Widen(entries[k].quad);
        }
        // Lowest Min and highest Max fields, so the box holds every rectangle
        // that can match a query (reversed ones included); a NaN field never
        // matches and changes nothing.
        void Widen(const Quad& q) {
            const float midX = quads[0].MaxX;
            Quad& b = bounds[q.MinX < midX && q.MaxX > midX ? 0 : 1];
            b.MinX = std::min(b.MinX, q.MinX);
            b.MinY = std::min(b.MinY, q.MinY);
            b.MaxX = std::max(b.MaxX, q.MaxX);
            b.MaxY = std::max(b.MaxY, q.MaxY);
        }
        bool CanSplit() const {
            if (depth >= kMaxDepth) return false;
            float minX = quads[0].MinX, midX = quads[0].MaxX, maxX = quads[1].MaxX;
            float minY = quads[0].MinY, midY = quads[0].MaxY, maxY = quads[3].MaxY;
            return minX < midX && midX < maxX && minY < midY && midY < maxY;
        }
        void DeleteSubtree() {
            for (Branch*& c : branches) {
                if (c) c->DeleteSubtree();
                delete c;
                c = nullptr;
            }
        }

        static inline std::vector<std::vector<Leaf*>> tempPool;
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
            leaf->quad = quad;
            leaf->branch->Remove(leaf);
            leaf->branch = nullptr;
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
        const Leaf* leaf = *found;
        const Branch* b = leaf->branch;
        for (size_t k = 0; k < b->leaves.size(); ++k)
            if (b->leaves[k] != leaf && leaf->quad.Intersects(b->entries[k].quad)) values.push_back(b->entries[k].value);
        for (int i = 0; i < 4; ++i)
            if (b->branches[i] && leaf->quad.Intersects(b->quads[i])) b->branches[i]->SearchQuad(leaf->quad, values);
        for (const Branch* p = b->parent; p; p = p->parent)
            for (size_t k = 0; k < p->leaves.size(); ++k)
                if (leaf->quad.Intersects(p->entries[k].quad)) values.push_back(p->entries[k].value);
    }

    // Moves a stored value to (xMin, yMin, xMin + width, yMin + height) and
    // answers the new rectangle; Quad::Min() and nothing inserted otherwise.
    Quad Update(const T& value, float xMin, float yMin, float width, float height) {
        Leaf** found = leafLookup_.find(value);
        if (!found) return Quad::Min();
        Place();
        Leaf* leaf = *found;
        leaf->quad = Quad(xMin, yMin, xMin + width, yMin + height);
        leaf->branch->Remove(leaf);
        root_->Insert(leaf);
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
        leaf->branch->Remove(leaf);
        leaf->branch = nullptr;
        leaf->value = T{};
        leafPool.push_back(leaf);
        return leaf->quad;
    }

    // Empties the tree; the root keeps its rectangle.
    void Clear() {
        Place();
        root_->Clear();
        root_->tree = this;
        leafLookup_.clear();
    }

    int CountBranches() const {
        Place();
        return root_->CountBranches();
    }

    // Frees the idle branches, leaves and split lists of this value type.
    static void ClearPools() {
        for (Branch* b : branchPool) delete b;
        for (Leaf* l : leafPool) delete l;
        branchPool = {};
        leafPool = {};
        Branch::tempPool = {};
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
        b->depth = parent ? parent->depth + 1 : 0;
        float midX = q.MinX + (q.MaxX - q.MinX) * 0.5f;
        float midY = q.MinY + (q.MaxY - q.MinY) * 0.5f;
        b->quads[0] = Quad(q.MinX, q.MinY, midX, midY);
        b->quads[1] = Quad(midX, q.MinY, q.MaxX, midY);
        b->quads[2] = Quad(midX, midY, q.MaxX, q.MaxY);
        b->quads[3] = Quad(q.MinX, midY, midX, q.MaxY);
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
                    Branch* next = nullptr;
                    if (b->split)
                        for (int q = 0; q < 4; ++q)
                            if (b->quads[q].Contains(leaves[i]->quad)) {
                                next = b->branches[q];
                                break;
                            }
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
            for (size_t i = 0; i < m; ++i) at[i]->Insert(leaves[i]);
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
