/*
 * Stores the map cells in one flat array, edits their walls and weights, converts between world
 * positions and cells, and runs the path search. SetGridArea must have built the cells before
 * positions can be looked up or cells marked. Marking turns its input into a fully checked index
 * list first and only then writes, so a bad cell leaves the grid untouched. Search leaves its
 * costs and parents in the cells themselves and tells fresh values from old ones by a stamp per
 * cell. The debug cubes mirror the cells by the same index, and painting does nothing when there
 * are none.
 */
#include "worldmap/Grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "engine/render/Renderer.h"

namespace vaskor::worldmap {
namespace {

// The order affects results: cells join the open list in this order, and of two with equal weight
// and costs the earlier one is picked. Search's unrolled branch follows the same order and must
// change together with this table.
constexpr int kNeighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
constexpr std::string_view kInstanceSuffix = " (Instance)";

// Pins a cost to the int range, so adding 14 to 2147483647 stays there instead of wrapping to a
// negative cost that would look cheapest.
int SaturateCost(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Nearest integer with halves to even, clamped into [0, n - 1]; NaN reads as 0.
int ClampedIndex(float v, int n) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. NaN is replaced first because it
    // would slip past both comparisons below, and converting it to int is undefined. Infinities
    // are caught by the clamp before the cast.
    double r = std::isnan(v) ? 0.0 : std::nearbyint(static_cast<double>(v));
    if (r < 0) r = 0;
    if (r > n - 1) r = n - 1;
    return static_cast<int>(r);
}

std::string CellText(int64_t x, int64_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The renderer's own material, made on first use from its shared one (so a
// colour never leaks into the template's material).
engine::Material* OwnMaterial(engine::Renderer* r) {
    auto* shared = dynamic_cast<engine::Material*>(r->sharedMaterial());
    // The name suffix is the only mark of an own material, so a shared material that already ends
    // in it is used as it is.
    if (shared && shared->name().size() >= kInstanceSuffix.size() &&
        std::string_view(shared->name()).substr(shared->name().size() - kInstanceSuffix.size()) == kInstanceSuffix)
        return shared;
    std::shared_ptr<engine::Material> own;
    if (shared) own = std::dynamic_pointer_cast<engine::Material>(shared->Clone());
    // Covers a renderer without a material as well as a clone that is not a material.
    if (!own) own = std::make_shared<engine::Material>();
    // Without the suffix the test above would fail next time and every repaint would make another
    // copy.
    own->set_name((shared ? shared->name() : std::string()) + std::string(kInstanceSuffix));
    auto* kept = static_cast<engine::Material*>(engine::KeepAsset(own));
    r->set_sharedMaterial(kept);
    return kept;
}

}  // namespace

int Grid::NodeItem::fCost() const { return SaturateCost(static_cast<int64_t>(gCost) + hCost); }

void Grid::CheckArea(int w, int h) {
    // The cell limit is 4194304, so 2048 x 2048 and 4096 x 1024 just fit while 4096 x 4096 is
    // refused. It also keeps every cell index well inside int32_t.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || static_cast<int64_t>(w) * h > kMaxCells)
        throw std::invalid_argument("Grid: size " + std::to_string(w) + " x " + std::to_string(h) + " outside 1.." +
                                    std::to_string(kMaxSide) + " per side, " + std::to_string(kMaxCells) + " cells");
}

// Cubes therefore need showCubes set after waking, followed by a rebuild of the cells.
void Grid::Awake() { showCubes = false; }

void Grid::OnDestroy() { DestroyPathObjects(); }

void Grid::SetGridArea(engine::Vector2 origin, int w, int h) {
    // Checked before any member is written, so a refused size leaves the old grid usable.
    CheckArea(w, h);
    w_ = w;
    h_ = h;
    // The origin counts cells: (10, 20) puts cell (0, 0) at world x = 1, z = 2.
    position_ = {origin.x * kCellSize, height_ * kCellSize, origin.y * kCellSize};
    CreateGridData();
}

void Grid::DestroyCubes() {
    for (auto& c : pathGrids_)
        if (engine::GameObject* go = c.get()) engine::Object::Destroy(go);
    pathGrids_.clear();
    // These entries refer to cubes also held in pathGrids_, which were destroyed just above, so
    // they only need forgetting.
    pathObjs_.clear();
}

void Grid::CreateGridData() {
    DestroyCubes();
    const size_t n = static_cast<size_t>(w_) * static_cast<size_t>(h_);
    // A new array instead of a resized one: handles given out earlier keep the old array alive and
    // stay readable, but Owns no longer accepts them.
    grid_ = std::make_shared<std::vector<NodeItem>>(n);
    // Must match the cell array in length, since Search indexes both with the same number. Zero
    // means never met, because the first search already stamps with 3.
    seen_.assign(n, 0);
    stamp_ = 0;
    engine::Object* templ = gridPrfeb_.get();
    const bool cubes = showCubes && templ;
    // Left empty when cubes are off, which is what Paint, Cube and updatePath test for.
    if (cubes) pathGrids_.assign(n, {});
    engine::GameObject* container = gridContainer_.get() ? gridContainer_.get() : gameObject();
    for (int i = 0; i < w_; ++i)
        for (int j = 0; j < h_; ++j) {
            NodeItem& c = (*grid_)[static_cast<size_t>(Index(i, j))];
            c.x = i;
            c.y = j;
            c.pos = {position_.x + i * kCellSize, height_, position_.z + j * kCellSize};
            if (cubes) {
                auto* cube = dynamic_cast<engine::GameObject*>(
                    engine::Instantiate(templ, container ? container->transform() : nullptr));
                // The entry stays empty, and painting later skips this cell.
                if (!cube) continue;
                cube->transform()->SetPosition(c.pos);
                pathGrids_[static_cast<size_t>(Index(i, j))] = engine::Ref<engine::GameObject>(cube);
                Paint(Index(i, j), kFree);
            }
        }
}

// Compares addresses, not coordinates, so a cell from before a rebuild is not owned even if its x
// and y match a present cell.
bool Grid::Owns(const NodeItem* n) const {
    if (!grid_ || !n || grid_->empty()) return false;
    const NodeItem* b = grid_->data();
    return n >= b && n < b + grid_->size();
}

// The raw pointer holds nothing alive; a rebuild can free the cell behind it. Use Handle for
// anything kept longer.
Grid::NodeItem* Grid::Cell(int x, int y) const {
    return grid_ && Contains(x, y) ? &(*grid_)[static_cast<size_t>(Index(x, y))] : nullptr;
}

engine::GameObject* Grid::Cube(int x, int y) const {
    if (!Contains(x, y) || pathGrids_.empty()) return nullptr;
    return pathGrids_[static_cast<size_t>(Index(x, y))].get();
}

// The pointer aims at one cell but shares ownership of the whole array, so a single kept handle
// preserves all cells of its grid. The grid must exist and i must be a valid index.
Grid::NodeItemPtr Grid::Handle(int32_t i) const { return NodeItemPtr(grid_, &(*grid_)[static_cast<size_t>(i)]); }

Grid::NodeItemPtr Grid::Outside() const {
    auto n = std::make_shared<NodeItem>();
    n->isWall = true;
    n->outside = true;
    return n;
}

void Grid::Paint(int32_t i, engine::Color c) const {
    if (pathGrids_.empty()) return;
    engine::GameObject* cube = pathGrids_[static_cast<size_t>(i)].get();
    if (!cube) return;
    auto* r = cube->GetComponentInChildren<engine::Renderer>(true);
    if (!r) return;
    OwnMaterial(r)->SetColor("_Color", c);
}

bool Grid::TruncateCell(engine::Vector2 v, int& x, int& y) {
    auto one = [](float f, int& out) {
        // Non-finite and oversized values are rejected before the cast, which would be undefined
        // for them. The range test is done in double because float cannot hold the largest int
        // exactly.
        if (!std::isfinite(f)) return false;
        const double t = std::trunc(static_cast<double>(f));
        if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(t);
        return true;
    };
    // When only y is bad, x has already been written, so neither may be used after a false result.
    return one(v.x, x) && one(v.y, y);
}

std::vector<int32_t> Grid::CheckedCells(const std::vector<engine::Vector2>& cells, const char* member) const {
    if (!grid_) throw std::logic_error(std::string("Grid.") + member + ": the grid has no cells");
    // Collecting all indices before returning is what lets callers change cells without a
    // half-done state. Duplicates are kept, so the handle lists built from this can repeat a cell.
    std::vector<int32_t> out;
    out.reserve(cells.size());
    for (const engine::Vector2& v : cells) {
        int x = 0, y = 0;
        if (!TruncateCell(v, x, y) || !Contains(x, y))
            throw std::out_of_range(std::string("Grid.") + member + ": cell " + v.ToString() + " is outside the grid");
        out.push_back(Index(x, y));
    }
    return out;
}

std::vector<int32_t> Grid::CheckedFootprint(int posX, int posY, int size, const char* member) const {
    if (!grid_) throw std::logic_error(std::string("Grid.") + member + ": the grid has no cells");
    std::vector<int32_t> out;
    // An empty footprint is accepted at any position, even outside the grid.
    if (size <= 0) return out;
    // 64 bits keep a huge size from wrapping. On a grid 10 wide, posX 8 with size 2 ends at 9 and
    // fits; size 3 ends at 10 and is refused.
    const int64_t lastX = static_cast<int64_t>(posX) + size - 1;
    const int64_t lastY = static_cast<int64_t>(posY) + size - 1;
    if (posX < 0 || posY < 0 || lastX >= w_ || lastY >= h_)
        throw std::out_of_range(std::string("Grid.") + member + ": footprint " + CellText(posX, posY) + " to " +
                                CellText(lastX, lastY) + " reaches outside the grid");
    out.reserve(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) out.push_back(Index(posX + i, posY + j));
    return out;
}

std::vector<Grid::NodeItemPtr> Grid::AddBuildingGrids(int posX, int posY, int size) {
    std::vector<int32_t> cells = CheckedFootprint(posX, posY, size, "AddBuildingGrids");
    std::vector<NodeItemPtr> out;
    out.reserve(cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
        // Recovers the offsets from the list position, which relies on CheckedFootprint filling i
        // outer and j inner. With size 3, k = 5 is i = 1, j = 2.
        const int i = static_cast<int>(k) / size, j = static_cast<int>(k) % size;
        NodeItem& c = (*grid_)[static_cast<size_t>(cells[k])];
        // A size 3 footprint at (4, 4) walls (5, 5), (5, 6), (6, 5) and (6, 6).
        if (i > 0 && j > 0) c.isWall = true;
        Paint(cells[k], kWall);
        out.push_back(Handle(cells[k]));
    }
    return out;
}

// Clears the flag whoever set it, so walls marked separately inside the footprint go too. Weights
// stay.
std::vector<Grid::NodeItemPtr> Grid::DeletBuildingGrids(int posX, int posY, int size) {
    std::vector<int32_t> cells = CheckedFootprint(posX, posY, size, "DeletBuildingGrids");
    std::vector<NodeItemPtr> out;
    out.reserve(cells.size());
    for (int32_t i : cells) {
        (*grid_)[static_cast<size_t>(i)].isWall = false;
        Paint(i, kFree);
        out.push_back(Handle(i));
    }
    return out;
}

std::vector<Grid::NodeItemPtr> Grid::GridsUnWalkable(const std::vector<engine::Vector2>& cells) {
    std::vector<int32_t> idx = CheckedCells(cells, "GridsUnWalkable");
    std::vector<NodeItemPtr> out;
    out.reserve(idx.size());
    for (int32_t i : idx) {
        (*grid_)[static_cast<size_t>(i)].isWall = true;
        Paint(i, kWall);
        out.push_back(Handle(i));
    }
    return out;
}

std::vector<Grid::NodeItemPtr> Grid::GridsWalkable(const std::vector<engine::Vector2>& cells) {
    std::vector<int32_t> idx = CheckedCells(cells, "GridsWalkable");
    std::vector<NodeItemPtr> out;
    out.reserve(idx.size());
    for (int32_t i : idx) {
        (*grid_)[static_cast<size_t>(i)].isWall = false;
        Paint(i, kFree);
        out.push_back(Handle(i));
    }
    return out;
}

// A weight never adds to the path cost; it only influences which open cell Search expands next.
void Grid::SetGridWeight(const std::vector<engine::Vector2>& cells, int value) {
    for (int32_t i : CheckedCells(cells, "SetGridWeight")) {
        (*grid_)[static_cast<size_t>(i)].weight = value;
        Paint(i, value == 1 ? kWeighted : kFree);
    }
}

Grid::NodeItemPtr Grid::getItem(engine::Vector3 p) const {
    if (!grid_) throw std::logic_error("Grid.getItem: the grid has no cells");
    const engine::Vector2 i = GetGridIndex(p);
    // The index travels through floats without loss, as it is at most 4095.
    return Handle(Index(static_cast<int>(i.x), static_cast<int>(i.y)));
}

Grid::NodeItemPtr Grid::getItem(int x, int y) const {
    if (grid_ && Contains(x, y)) return Handle(Index(x, y));
    return Outside();
}

engine::Vector2 Grid::GetGridIndex(engine::Vector3 p) const {
    if (!grid_) throw std::logic_error("Grid.GetGridIndex: the grid has no cells");
    // Ten cells make one world unit. With the grid at x = 1, a point at x = 1.26 gives about 2.6
    // and so cell 3. The height of the point is ignored.
    const int i = ClampedIndex(p.x * 10.0f - position_.x * 10.0f, w_);
    const int j = ClampedIndex(p.z * 10.0f - position_.z * 10.0f, h_);
    return {static_cast<float>(i), static_cast<float>(j)};
}

engine::Vector3 Grid::GetPosition(engine::Vector2 cell) const {
    int x = 0, y = 0;
    if (!TruncateCell(cell, x, y)) return {};
    return getItem(x, y)->pos;
}

std::vector<Grid::NodeItemPtr> Grid::getNeibourhood(const NodeItem& node) const {
    std::vector<NodeItemPtr> out;
    if (!grid_) return out;
    for (const auto& d : kNeighbours) {
        // Only the node's coordinates are used, so it may come from elsewhere; 64 bits keep an
        // extreme coordinate from overflowing.
        const int64_t x = static_cast<int64_t>(node.x) + d[0], y = static_cast<int64_t>(node.y) + d[1];
        if (x >= 0 && y >= 0 && x < w_ && y < h_) out.push_back(Handle(Index(static_cast<int>(x), static_cast<int>(y))));
    }
    return out;
}

void Grid::updatePath(const std::vector<NodeItemPtr>& lines) {
    if (!showCubes || pathGrids_.empty()) return;
    // The old path turns white before the new one is painted, so cells on both end up green.
    for (auto& c : pathObjs_) {
        engine::GameObject* cube = c.get();
        if (!cube) continue;
        if (auto* r = cube->GetComponentInChildren<engine::Renderer>(true)) OwnMaterial(r)->SetColor("_Color", kFree);
    }
    pathObjs_.clear();
    for (const NodeItemPtr& n : lines) {
        // Guards the pointer subtraction below, which has a meaning only for cells inside the
        // current array.
        if (!Owns(n.get())) continue;
        const int32_t i = static_cast<int32_t>(n.get() - grid_->data());
        engine::GameObject* cube = pathGrids_[static_cast<size_t>(i)].get();
        if (!cube) continue;
        Paint(i, kPath);
        pathObjs_.emplace_back(cube);
    }
}

void Grid::DestroyPathObjects() {
    for (auto& c : pathObjs_)
        if (engine::GameObject* go = c.get()) engine::Object::Destroy(go);
    pathObjs_.clear();
}

int Grid::getDistanceNodes(const NodeItem& a, const NodeItem& b) {
    int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
    if (dx < 0) dx = -dx;
    if (dy < 0) dy = -dy;
    const int64_t lo = std::min(dx, dy), hi = std::max(dx, dy);
    // For a distance of 5 by 2 this is 2 diagonals and 3 straight steps, 28 + 30 = 58. Search
    // computes the same formula inline when it lists a cell, so both need the same step costs.
    return SaturateCost(14 * lo + 10 * (hi - lo));
}

std::vector<Grid::NodeItemPtr> Grid::Search(const NodeItem& start, const NodeItem& end) {
    lastExpanded_ = 0;
    std::vector<NodeItemPtr> path;
    if (!grid_) return path;
    // A stamp_ of 249 still moves on to 252 and uses 252 to 254. At 252 the bytes are zeroed
    // instead and the search uses 3 to 5; otherwise the values would wrap and old marks could pass
    // for new ones.
    if (stamp_ > std::numeric_limits<uint8_t>::max() - 5) {  // this search's three would not fit
        std::fill(seen_.begin(), seen_.end(), uint8_t{0});
        stamp_ = 0;
    }
    stamp_ += 3;
    const uint8_t open = stamp_, closed = static_cast<uint8_t>(stamp_ + 1), wall = static_cast<uint8_t>(stamp_ + 2);
    NodeItem* cells = grid_->data();
    uint8_t* seen = seen_.data();
    // A start outside this array has no index, so it gets a marker that is negative and must never
    // be used to index cells or seen.
    const int32_t startIndex = Owns(&start) ? static_cast<int32_t>(&start - cells) : kForeignStart;
    auto node = [&](int32_t i) -> const NodeItem& { return i == kForeignStart ? start : cells[i]; };
    const int64_t endX = end.x, endY = end.y;
    const int32_t h = h_;

    // One neighbour (ni, at nx, ny) of the expanded cell ci, `step` away.
    // The cell itself is read only the first time this search meets it (its
    // wall flag, then kept in its stamp) and while it is listed; closed cells
    // and walls met before cost only their stamp.
    auto visit = [&](int32_t ci, int32_t ni, int64_t nx, int64_t ny, int gCost, int step) {
        uint8_t& sn = seen[ni];
        const uint8_t st = sn;
        if (st == closed || st == wall) return;
        const bool inOpen = st == open;
        NodeItem& nb = cells[ni];
        if (!inOpen && nb.isWall) {
            sn = wall;
            return;
        }
        const int cost = SaturateCost(static_cast<int64_t>(gCost) + step);
        // Only a strictly cheaper route replaces the parent; on a tie the route found first stays.
        if (inOpen && cost >= nb.gCost) return;
        nb.gCost = cost;
        // Parents left by earlier searches do no harm, because the path is traced only through
        // cells listed, and so rewritten, by this search.
        nb.parent = ci;
        if (inOpen) {
            // hCost stays: it was set when this search listed the cell.
            openList_.Update(ni, nb.hCost, PathGridOpenList::Key(nb.weight, nb.fCost()));
        } else {
            int64_t dx = nx - endX, dy = ny - endY;
            if (dx < 0) dx = -dx;
            if (dy < 0) dy = -dy;
            const int64_t lo = std::min(dx, dy), hi = std::max(dx, dy);
            nb.hCost = SaturateCost(14 * lo + 10 * (hi - lo));
            sn = open;
            // The search runs mostly straight on: the cell one more step
            // the same way is likely met soon after this one is expanded,
            // and on a large grid it is seldom in the cache yet.
            const int64_t ahead = 2 * static_cast<int64_t>(ni) - (ci >= 0 ? ci : ni);
            if (ahead >= 0 && ahead < static_cast<int64_t>(seen_.size())) {
                __builtin_prefetch(&cells[ahead]);
                __builtin_prefetch(&seen[ahead]);
            }
            openList_.Push(ni, nb.hCost, PathGridOpenList::Key(nb.weight, nb.fCost()));
        }
    };

    openList_.Reset(static_cast<int32_t>(grid_->size()));
    // As the sole entry the start is taken first whatever its key. Its wall flag is not read, so a
    // search can leave a cell that has become a wall.
    openList_.Push(startIndex, start.hCost, PathGridOpenList::Key(start.weight, start.fCost()));
    // A start from elsewhere has no stamp, so the grid's own cell at the same coordinates can
    // still be listed like any other.
    if (startIndex >= 0) seen[startIndex] = open;
    while (!openList_.empty()) {
        const int32_t ci = openList_.Take();
        const NodeItem* best = &node(ci);
        // The start brings whatever gCost it holds. That shifts the costs of all routes alike, so
        // comparisons still work below the saturation limit, but a cell's gCost is not its
        // distance from the start.
        const int gCost = best->gCost;
        if (ci >= 0) seen[ci] = closed;
        ++lastExpanded_;
        // Compared by address, so an end that merely shares coordinates with a grid cell is not
        // matched. When start and end are the same cell, this ends at once with an empty path.
        if (best == &end) {
            // Walks the parents back and stops before adding the start; the test for i >= 0 ends
            // the walk at a start that has no index.
            for (int32_t i = ci; i != startIndex && i >= 0; i = cells[i].parent) path.push_back(Handle(i));
            std::reverse(path.begin(), path.end());
            return path;
        }
        const int64_t bx = best->x, by = best->y;
        // Inner cells skip the bounds tests. Grids one or two cells wide have none, and border
        // cells or a start with coordinates outside the grid use the checked loop below.
        if (bx > 0 && by > 0 && bx < w_ - 1 && by < h_ - 1) {
            // All eight neighbours are in the grid.
            const int32_t c = Index(static_cast<int>(bx), static_cast<int>(by));
            // A step in x moves the index by h and a step in y by 1: with h = 10, cell (3, 4) is
            // 34 and its neighbour (2, 3) is 34 - 10 - 1 = 23.
            visit(ci, c - h - 1, bx - 1, by - 1, gCost, 14);
            visit(ci, c - h, bx - 1, by, gCost, 10);
            visit(ci, c - h + 1, bx - 1, by + 1, gCost, 14);
            visit(ci, c - 1, bx, by - 1, gCost, 10);
            visit(ci, c + 1, bx, by + 1, gCost, 10);
            visit(ci, c + h - 1, bx + 1, by - 1, gCost, 14);
            visit(ci, c + h, bx + 1, by, gCost, 10);
            visit(ci, c + h + 1, bx + 1, by + 1, gCost, 14);
            continue;
        }
        for (const auto& d : kNeighbours) {
            const int64_t x = bx + d[0], y = by + d[1];
            if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
            visit(ci, Index(static_cast<int>(x), static_cast<int>(y)), x, y, gCost, d[0] && d[1] ? 14 : 10);
        }
    }
    // The open list ran out, so everything reachable was expanded without meeting the end: it is a
    // wall, cut off, or not a cell of this grid.
    return path;
}

}  // namespace vaskor::worldmap
