#include "worldmap/AStar.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "worldmap/AStarDebug.h"

namespace vaskor::worldmap {
namespace {

using Cell = AStarNodeStore::Cell;
using Coord = AStarNodeStore::Coord;

std::string CellText(int x, int z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; }

int Saturate(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int Distance(int64_t ax, int64_t az, int64_t bx, int64_t bz) {
    int64_t dx = ax - bx, dz = az - bz;
    if (dx < 0) dx = -dx;
    if (dz < 0) dz = -dz;
    const int64_t lo = std::min(dx, dz), hi = std::max(dx, dz);
    return Saturate(14 * lo + 10 * (hi - lo));
}

// Distance between two places of a grid (sides are capped, so nothing
// overflows), inlined in the search.
inline int32_t PlaceDistance(int32_t ax, int32_t az, int32_t bx, int32_t bz) {
    const int32_t dx = ax > bx ? ax - bx : bx - ax;
    const int32_t dz = az > bz ? az - bz : bz - az;
    const int32_t lo = std::min(dx, dz);
    return 10 * std::max(dx, dz) + 4 * lo;
}

std::shared_ptr<AStarNodeStore> MakeStore(int maxX, int maxZ) {
    if (maxX < 0 || maxZ < 0 || maxX > AStar::kMaxSide || maxZ > AStar::kMaxSide ||
        static_cast<int64_t>(maxX) * maxZ > AStar::kMaxCells)
        throw std::invalid_argument("AStar: grid size " + std::to_string(maxX) + " x " + std::to_string(maxZ) +
                                    " outside 0.." + std::to_string(AStar::kMaxSide) + " per side, " +
                                    std::to_string(AStar::kMaxCells) + " cells");
    return std::make_shared<AStarNodeStore>(maxX, maxZ);
}

// The open list's heap: four children per entry, so a pop walks half the
// levels of a binary heap (the pops dominate a search). `less` is a strict
// order; keys are unique, so the choice does not depend on the arity.
// `posOf(e)` follows every entry's place, so that a node whose cost
// drops is moved up where it stands instead of entering a second time.
template <class E, class Less, class PosOf>
__attribute__((always_inline)) inline void HeapSiftUp(E* heap, size_t i, E e, Less less, PosOf posOf) {
    while (i > 0) {
        const size_t p = (i - 1) / 4;
        if (!less(e, heap[p])) break;
        heap[i] = heap[p];
        posOf(heap[i]) = static_cast<uint32_t>(i);
        i = p;
    }
    heap[i] = e;
    posOf(e) = static_cast<uint32_t>(i);
}

template <class E, class Less, class PosOf>
E HeapPop(std::vector<E>& heap, Less less, PosOf posOf) {
    const E top = heap.front();
    const E last = heap.back();
    heap.pop_back();
    const size_t n = heap.size();
    if (n == 0) return top;
    size_t i = 0;
    for (;;) {
        const size_t c = 4 * i + 1;
        if (c >= n) break;
        size_t m;
        if (c + 4 <= n) {
            // All four children: a tournament of selects, no branch on the
            // keys (which of them is least is close to random).
            const E* k = &heap[c];
            const size_t a = static_cast<size_t>(less(k[1], k[0]));
            const size_t b = 2 + static_cast<size_t>(less(k[3], k[2]));
            const size_t takeB = size_t{0} - static_cast<size_t>(less(k[b], k[a]));
            m = c + (a ^ ((a ^ b) & takeB));
        } else {
            m = c;
            for (size_t k = c + 1; k < n; ++k)
                if (less(heap[k], heap[m])) m = k;
        }
        if (!less(heap[m], last)) break;
        heap[i] = heap[m];
        posOf(heap[i]) = static_cast<uint32_t>(i);
        i = m;
    }
    heap[i] = last;
    posOf(last) = static_cast<uint32_t>(i);
    return top;
}

}  // namespace

AStar::AStar(int maxX, int maxZ) : store_(MakeStore(maxX, maxZ)) {
    for (size_t i = 0; i < store_->size(); ++i) store_->weight(static_cast<int32_t>(i)) = 1;
    store_->ResetWeightRange(1);
    entry_.assign(store_->size(), 0);
}

AStar::~AStar() = default;

int32_t AStar::Checked(int x, int z) const {
    if (!Contains(x, z)) throw std::out_of_range("AStar: cell " + CellText(x, z) + " is outside the grid");
    return store_->IndexOf(x, z);
}

void AStar::SetCells(int starX, int starZ, int endX, int endZ, const std::vector<int>& values) {
    if (starX >= endX || starZ >= endZ) return;
    if (starX < 0 || starZ < 0 || endX > maxX() || endZ > maxZ())
        throw std::out_of_range("AStar.SetCell: cells " + CellText(starX, starZ) + " to " + CellText(endX, endZ) +
                                " reach outside the grid");
    const size_t width = static_cast<size_t>(endZ - starZ);
    if (values.size() != static_cast<size_t>(endX - starX) * width)
        throw std::invalid_argument("AStar.SetCell: value count does not match the cell range");
    for (int x = starX; x < endX; ++x)
        for (int z = starZ; z < endZ; ++z) {
            const int32_t i = store_->IndexOf(x, z);
            const int32_t w = values[static_cast<size_t>(x - starX) * width + (z - starZ)];
            store_->weight(i) = w;
            store_->NoteWeight(w);
            store_->walk(i) = w != -1;
            if (debug_) debug_->SetCell(x, z);
        }
}

void AStar::SetCell(int x, int z, bool walk) {
    store_->walk(Checked(x, z)) = walk;
    if (debug_) debug_->SetCell(x, z);
}

void AStar::SetCell(int x, int z, int weight) {
    const int32_t i = Checked(x, z);
    store_->weight(i) = weight;
    store_->walk(i) = weight != -1;
    store_->NoteWeight(weight);
    if (debug_) debug_->SetCell(x, z);
}

bool AStar::GetCellWalkable(int x, int z) const { return store_->walk(Checked(x, z)) != 0; }
int AStar::GetCellWeight(int x, int z) const { return store_->weight(Checked(x, z)); }

void AStar::SetGrid(const std::vector<int>& values) {
    if (values.size() != store_->size()) throw std::invalid_argument("AStar.SetGrid: value count does not match the grid");
    for (size_t i = 0; i < values.size(); ++i) store_->walk(static_cast<int32_t>(i)) = values[i] == 0;
}

void AStar::ResetGrid() {
    for (size_t i = 0; i < store_->size(); ++i) {
        Cell& c = store_->cell(static_cast<int32_t>(i));
        store_->weight(static_cast<int32_t>(i)) = 1;
        store_->walk(static_cast<int32_t>(i)) = 1;
        c.g = 0;
        c.h = 0;
    }
    store_->ResetWeightRange(1);
    store_->ClearAllParents();
}

std::shared_ptr<AStarNode> AStar::GetNode(int x, int z) const {
    if (!Contains(x, z)) return nullptr;
    return store_->Handle(store_->IndexOf(x, z));
}

int AStar::GetDistance(const AStarNode& a, const AStarNode& b) { return Distance(a.x(), a.z(), b.x(), b.z()); }

std::shared_ptr<AStarNode> AStar::GetNeighbourNode(int adjX, int adjZ, bool, const AStarNode& current) const {
    if (!Contains(adjX, adjZ) || !store_->walk(store_->IndexOf(adjX, adjZ))) return nullptr;
    const int64_t dx = static_cast<int64_t>(adjX) - current.x();
    const int64_t dz = static_cast<int64_t>(adjZ) - current.z();
    if ((dx == 1 || dx == -1) && (dz == 1 || dz == -1)) {
        auto walkable = [&](int64_t x, int64_t z) {
            return x >= 0 && z >= 0 && x < maxX() && z < maxZ() &&
                   store_->walk(store_->IndexOf(static_cast<int>(x), static_cast<int>(z)));
        };
        if (!walkable(current.x() + dx, current.z()) || !walkable(current.x(), current.z() + dz)) return nullptr;
    }
    return store_->Handle(store_->IndexOf(adjX, adjZ));
}

// ---------------------------------------------------------------- search

void AStar::NextStamp() {
    if (open_ >= std::numeric_limits<uint32_t>::max() - 2) {
        for (size_t i = 0; i < store_->size(); ++i) store_->cell(static_cast<int32_t>(i)).stamp = 0;
        open_ = 0;
    }
    open_ += 2;
}

uint32_t AStar::FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

AStar::HeapEntry AStar::Key(int weight, float f, float h, uint32_t seq) {
    const uint32_t w = static_cast<uint32_t>(weight) ^ 0x80000000u;
    return {(static_cast<uint64_t>(w) << 32) | FloatBits(f), (static_cast<uint64_t>(FloatBits(h)) << 32) | seq};
}

std::vector<std::shared_ptr<AStarNode>> AStar::FindPath(int startX, int startZ, int endX, int endZ) {
    return FindPath(NodeAt(startX, startZ), NodeAt(endX, endZ));
}

struct AStar::WideKeys {
    using Entry = HeapEntry;
    using Earlier = AStar::Earlier;
    std::vector<Entry>& heap;
    Entry Make(int weight, float f, float h, uint32_t seq) const { return Key(weight, f, h, seq); }
    static uint32_t Seq(const Entry& e) { return static_cast<uint32_t>(e.lo & 0xffffffffu); }
};

struct AStar::CompactKeys {
    using Entry = uint64_t;
    using Earlier = std::less<uint64_t>;
    std::vector<Entry>& heap;
    int32_t minWeight;
    unsigned fShift, hShift, wShift;
    uint64_t seqMask;
    Entry Make(int weight, float f, float h, uint32_t seq) const {
        return (static_cast<uint64_t>(static_cast<int64_t>(weight) - minWeight) << wShift) |
               (static_cast<uint64_t>(f) << fShift) | (static_cast<uint64_t>(h) << hShift) | seq;
    }
    uint32_t Seq(Entry e) const { return static_cast<uint32_t>(e & seqMask); }
};

std::vector<std::shared_ptr<AStarNode>> AStar::FindPath(const AStarNode* start, const AStarNode* end) {
    lastExpanded_ = 0;
    if (!store_->Owns(start)) return {};
    // An end outside the grid is never reached: every reachable node is expanded.
    const int32_t e = store_->Owns(end) ? end->index() : -1;
    const int32_t s = start->index();
    if (store_->moved()) return Search<true>(s, e, WideKeys{heap_});

    // Packed keys: every cost of this search is an integer below 2^24 (so
    // exact as a float) when the start's kept cost is a small integer; each
    // part then gets the bits its bound needs.
    const uint64_t n = store_->size();
    const uint64_t side = static_cast<uint64_t>(std::max(maxX(), maxZ()));
    const float g0 = store_->cell(s).g;
    const uint64_t hMax = 14 * side;
    const unsigned seqBits = static_cast<unsigned>(std::bit_width(n));
    const unsigned hBits = static_cast<unsigned>(std::bit_width(hMax));
    constexpr unsigned fBits = 24;
    const uint64_t wRange = static_cast<uint64_t>(static_cast<int64_t>(store_->maxWeight()) - store_->minWeight());
    const unsigned wBits = static_cast<unsigned>(std::bit_width(wRange));
    const bool fits = g0 >= 0 && g0 == std::floor(g0) && g0 < static_cast<float>(1 << fBits) &&
                      static_cast<uint64_t>(g0) + 14 * n + hMax < (uint64_t{1} << fBits) &&
                      seqBits + hBits + fBits + wBits <= 64;
    if (!fits) return Search<false>(s, e, WideKeys{heap_});
    CompactKeys keys{compactHeap_, store_->minWeight(), seqBits + hBits, seqBits, seqBits + hBits + fBits,
                     (uint64_t{1} << seqBits) - 1};
    return Search<false>(s, e, keys);
}

// kMoved: some node's x or z no longer matches its place, so neighbours and
// distances come from each node's own coordinates (as the nodes say), not
// from the cell index.
template <bool kMoved, class Keys>
std::vector<std::shared_ptr<AStarNode>> AStar::Search(int32_t start, int32_t end, Keys keys) {
    using Earlier = typename Keys::Earlier;
    auto& heap = keys.heap;
    NextStamp();
    const uint32_t open = open_;
    const uint32_t closed = open_ + 1;
    Cell* cells = store_->cells();
    const uint8_t* walks = store_->walks();
    const int32_t* weights = store_->weights();
    const Coord* coords = store_->coords();
    const int mx = maxX(), mz = maxZ();
    const Coord endAt = end >= 0 ? coords[end] : Coord{0, 0};

    heap.clear();
    // Every cell enters at most once, so the table never grows inside a search.
    if (seqNode_.size() < store_->size()) seqNode_.resize(store_->size());
    EnteredNode* entered = seqNode_.data();
    uint32_t enteredCount = 0;
    auto posOf = [&keys, entered](const typename Keys::Entry& x) -> uint32_t& { return entered[keys.Seq(x)].pos; };
    // The start keeps the costs of an earlier search; it is alone in the
    // list, so its key does not matter.
    heap.push_back(keys.Make(weights[start], 0.0f, 0.0f, 0));
    entered[enteredCount++] = Entered(start, kMoved ? 0 : start / mz, kMoved ? 0 : start % mz);
    cells[start].stamp = open;

    while (!heap.empty()) {
        const uint32_t seqAt = keys.Seq(HeapPop(heap, Earlier{}, posOf));
        const int32_t ci = entered[seqAt].index;
        Cell& cur = cells[ci];
        cur.stamp = closed;
        ++lastExpanded_;
        if (ci == end) {
            // Trace back from the end to the start: new nodes, the grid
            // nodes left without parents.
            std::vector<std::shared_ptr<AStarNode>> path;
            for (int32_t n = end; n != start;) {
                // The place from the index while no node has moved: the
                // coordinate table is cold by now.
                auto copy = kMoved ? std::make_shared<AStarNode>(coords[n].x, coords[n].z)
                                   : std::make_shared<AStarNode>(n / mz, n % mz);
                copy->set_hCost(cells[n].h);
                path.push_back(std::move(copy));
                const int32_t p = cells[n].parent;
                store_->ClearParent(n);
                if (p < 0) break;
                n = p;
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        int64_t cx, cz;
        if constexpr (kMoved) {
            cx = coords[ci].x;
            cz = coords[ci].z;
        } else {
            cx = entered[seqAt].x;
            cz = entered[seqAt].z;
        }
        const float g0 = cur.g;
        // Looks at neighbour ni at (nx, nz), `step` away.
        auto relax = [&](int32_t ni, int64_t nx, int64_t nz, int step) __attribute__((always_inline)) {
            if (walks[ni] == 0) return;
            Cell& nb = cells[ni];
            if (nb.stamp == closed) return;
            if constexpr (kMoved) step = Distance(cx, cz, coords[ni].x, coords[ni].z);
            const float cost = g0 + static_cast<float>(step);
            const bool inOpen = nb.stamp == open;
            if (!(cost < nb.g || !inOpen)) return;
            nb.g = cost;
            if (nb.parent == AStarNodeStore::kForeignParent) store_->ClearParent(ni);
            nb.parent = ci;
            uint32_t seq;
            size_t at;
            if (!inOpen) {
                // The estimate is set once a search: it depends on the place alone.
                if (end < 0) nb.h = 0.0f;
                else if constexpr (kMoved) nb.h = static_cast<float>(Distance(coords[ni].x, coords[ni].z, endAt.x, endAt.z));
                else nb.h = static_cast<float>(PlaceDistance(static_cast<int32_t>(nx), static_cast<int32_t>(nz), endAt.x, endAt.z));
                nb.stamp = open;
                seq = enteredCount++;
                entered[seq] = Entered(ni, nx, nz);
                entry_[static_cast<size_t>(ni)] = seq;
                at = heap.size();
                heap.emplace_back();
            } else {
                // Only a lower cost moves it, so it can only move up.
                seq = entry_[static_cast<size_t>(ni)];
                at = entered[seq].pos;
            }
            HeapSiftUp(heap.data(), at, keys.Make(weights[ni], nb.g + nb.h, nb.h, seq), Earlier{}, posOf);
        };
        if (!kMoved && cx >= 1 && cx + 1 < mx && cz >= 1 && cz + 1 < mz) {
            // Away from the border: all eight neighbours exist, in the order
            // of the general loop below.
            const int32_t row = mz;
            relax(ci - row - 1, cx - 1, cz - 1, 14);
            relax(ci - row, cx - 1, cz, 10);
            relax(ci - row + 1, cx - 1, cz + 1, 14);
            relax(ci - 1, cx, cz - 1, 10);
            relax(ci + 1, cx, cz + 1, 10);
            relax(ci + row - 1, cx + 1, cz - 1, 14);
            relax(ci + row, cx + 1, cz, 10);
            relax(ci + row + 1, cx + 1, cz + 1, 14);
            continue;
        }
        for (int i = -1; i <= 1; ++i) {
            const int64_t nx = cx + i;
            if (nx < 0 || nx >= mx) continue;
            for (int j = -1; j <= 1; ++j) {
                if (i == 0 && j == 0) continue;
                const int64_t nz = cz + j;
                if (nz < 0 || nz >= mz) continue;
                relax(static_cast<int32_t>(nx * mz + nz), nx, nz, (i != 0 && j != 0) ? 14 : 10);
            }
        }
    }
    return {};
}

std::shared_ptr<AStarNode> AStar::NodePath(int startX, int startZ, int endX, int endZ) {
    std::vector<std::shared_ptr<AStarNode>> path = FindPath(startX, startZ, endX, endZ);
    if (path.empty()) return nullptr;
    for (size_t i = 0; i + 1 < path.size(); ++i) path[i]->set_parentNode(path[i + 1]);
    path.back()->set_parentNode(nullptr);
    if (debug_) debug_->ShowPath(path.front().get());
    return path.front();
}

}  // namespace vaskor::worldmap
