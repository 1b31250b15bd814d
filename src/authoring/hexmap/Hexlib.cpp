/*
 * Does the arithmetic on cube cells and converts them to and from offset coordinates, doubled
 * coordinates and plane points. Cell operations build their results through the checking
 * constructor, so a broken sum throws at once. A plane point becomes a cell through PixelToHex
 * followed by HexRound; line drawing rounds its HexLerp samples the same way. CanMoveTo searches
 * over neighbours and needs no layout instance.
 */
#include "authoring/hexmap/Hexlib.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/Console.h"

namespace vaskor::authoring::hexmap::HexMapEditor::Hexlib {

namespace {

constexpr const char* kSumError = "q + r + s must be 0";

// Nearest whole number, halves to even (the default rounding mode).
double RoundHalfEven(double v) { return std::nearbyint(v); }

// The shortest text that reads back as the same float.
std::string FloatText(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

Hex::Hex(int32_t q_, int32_t r_, int32_t s_) : q(q_), r(r_), s(s_) {
    // The sum is taken in 64 bits, so large inputs cannot wrap round to 0 and pass.
    if (static_cast<int64_t>(q) + r + s != 0) throw std::invalid_argument(kSumError);
}

// Opposite directions are three indices apart: entry 0 is (1, 0, -1) and entry 3 is (-1, 0, 1).
const std::array<Hex, 6> Hex::directions{Hex(1, 0, -1, Unchecked{}), Hex(1, -1, 0, Unchecked{}),
                                         Hex(0, -1, 1, Unchecked{}), Hex(-1, 0, 1, Unchecked{}),
                                         Hex(-1, 1, 0, Unchecked{}), Hex(0, 1, -1, Unchecked{})};
// Entry i is the sum of directions i and i + 1, wrapping at the end: (1, 0, -1) plus (1, -1, 0)
// gives (2, -1, -1). The two tables must keep matching orders for this to hold.
const std::array<Hex, 6> Hex::diagonals{Hex(2, -1, -1, Unchecked{}), Hex(1, -2, 1, Unchecked{}),
                                        Hex(-1, -1, 2, Unchecked{}), Hex(-2, 1, 1, Unchecked{}),
                                        Hex(-1, 2, -1, Unchecked{}), Hex(1, 1, -2, Unchecked{})};

Hex Hex::Add(Hex b) const { return Hex(q + b.q, r + b.r, s + b.s); }
Hex Hex::Subtract(Hex b) const { return Hex(q - b.q, r - b.r, s - b.s); }
Hex Hex::Scale(int32_t k) const { return Hex(q * k, r * k, s * k); }
// Turns the cell one sixth about the origin: (1, 0, -1) becomes (1, -1, 0), which is
// directions[1]. RotateRight takes the same cell to (0, 1, -1), directions[5].
Hex Hex::RotateLeft() const { return Hex(-s, -q, -r); }
Hex Hex::RotateRight() const { return Hex(-r, -s, -q); }
// A negative direction becomes a huge size_t, so at() rejects it just as it rejects 6.
Hex Hex::Direction(int direction) { return directions.at(static_cast<size_t>(direction)); }
Hex Hex::Neighbor(int direction) const { return Add(Direction(direction)); }
Hex Hex::DiagonalNeighbor(int direction) const { return Add(diagonals.at(static_cast<size_t>(direction))); }
// Because the components sum to 0, their absolute values add up to twice the largest one: (3, -1,
// -2) gives 6 / 2 = 3 steps.
int32_t Hex::Length() const { return (std::abs(q) + std::abs(r) + std::abs(s)) / 2; }
int32_t Hex::Distance(Hex b) const { return Subtract(b).Length(); }

FractionalHex::FractionalHex(float q_, float r_, float s_) : q(q_), r(r_), s(s_) {
    // Sums up to 0.5 either way pass, since a half rounds to the even 0. A NaN sum compares
    // unequal to 0 and throws.
    if (RoundHalfEven(static_cast<double>(q + r + s)) != 0) {
        engine::Debug::Log(FloatText(q) + "," + FloatText(r) + "," + FloatText(s));
        throw std::invalid_argument(kSumError);
    }
}

Hex FractionalHex::HexRound() const {
    auto qi = static_cast<int32_t>(RoundHalfEven(q));
    auto ri = static_cast<int32_t>(RoundHalfEven(r));
    auto si = static_cast<int32_t>(RoundHalfEven(s));
    const float dq = std::fabs(static_cast<float>(qi) - q);
    const float dr = std::fabs(static_cast<float>(ri) - r);
    const float ds = std::fabs(static_cast<float>(si) - s);
    // Separate rounding can break the zero sum, which the constructor would refuse. For (0.4, 0.4,
    // -0.8) it gives 0, 0, -1 with errors 0.4, 0.4 and 0.2; q does not exceed r, so r is
    // recomputed as 1 and the cell is (0, 1, -1).
    if (dq > dr && dq > ds)
        qi = -ri - si;
    else if (dr > ds)
        ri = -qi - si;
    else
        si = -qi - ri;
    return Hex(qi, ri, si);
}

FractionalHex FractionalHex::HexLerp(FractionalHex b, float t) const {
    return FractionalHex(q * (1 - t) + b.q * t, r * (1 - t) + b.r * t, s * (1 - t) + b.s * t);
}

std::vector<Hex> FractionalHex::HexLinedraw(Hex a, Hex b) {
    const int32_t n = a.Distance(b);
    // The three nudges cancel out, so the shifted ends still meet the zero-sum check.
    const FractionalHex an(a.q + 1e-06f, a.r + 1e-06f, a.s - 2e-06f);
    const FractionalHex bn(b.q + 1e-06f, b.r + 1e-06f, b.s - 2e-06f);
    // When a equals b, n is 0; the max avoids dividing by it, and the loop yields that one cell.
    const float step = 1.0f / static_cast<float>(std::max(n, 1));
    std::vector<Hex> out;
    out.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) out.push_back(an.HexLerp(bn, step * static_cast<float>(i)).HexRound());
    return out;
}

OffsetCoord OffsetCoord::QoffsetFromCube(int32_t offset, Hex h) {
    // For EVEN and ODD the parity term makes the dividend even, so the halving is exact for
    // negative columns too: column -3 with ODD gives (-3 - 1) / 2 = -2.
    return {h.q, h.r + (h.q + offset * (h.q & 1)) / 2};
}

Hex OffsetCoord::QoffsetToCube(int32_t offset, OffsetCoord h) {
    const int32_t q = h.col;
    // Takes off the shift that QoffsetFromCube added, so a round trip needs the same offset in
    // both calls.
    const int32_t r = h.row - (h.col + offset * (h.col & 1)) / 2;
    return Hex(q, r, -q - r);
}

OffsetCoord OffsetCoord::RoffsetFromCube(int32_t offset, Hex h) {
    return {h.q + (h.r + offset * (h.r & 1)) / 2, h.r};
}

Hex OffsetCoord::RoffsetToCube(int32_t offset, OffsetCoord h) {
    const int32_t q = h.col - (h.row + offset * (h.row & 1)) / 2;
    const int32_t r = h.row;
    return Hex(q, r, -q - r);
}

// The row has the same parity as the column, which makes the halving in QfloatdToCube exact: (1,
// 0, -1) becomes column 1, row 1, and (1 - 1) / 2 gives back r = 0.
floatdCoord floatdCoord::QfloatdFromCube(Hex h) { return {h.q, 2 * h.r + h.q}; }

Hex floatdCoord::QfloatdToCube() const {
    const int32_t q = col;
    const int32_t r = (row - col) / 2;
    return Hex(q, r, -q - r);
}

floatdCoord floatdCoord::RfloatdFromCube(Hex h) { return {2 * h.q + h.r, h.r}; }

Hex floatdCoord::RfloatdToCube() const {
    const int32_t q = (col - row) / 2;
    const int32_t r = row;
    return Hex(q, r, -q - r);
}

// The b values form the inverse of the matrix in the f values, so the two groups must change
// together.
const Orientation Layout::pointy{1.7320508f, 0.8660254f, 0.0f, 1.5f, 0.57735026f, -0.33333334f, 0.0f, 0.6666667f, 0.5f};
const Orientation Layout::flat{1.5f, 0.0f, 0.8660254f, 1.7320508f, 0.6666667f, 0.0f, -0.33333334f, 0.57735026f, 0.0f};

Point Layout::HexToPixel(Hex h) const {
    const Orientation& m = orientation;
    const float x = (m.f0 * h.q + m.f1 * h.r) * size.x;
    const float y = (m.f2 * h.q + m.f3 * h.r) * size.y;
    return {x + origin.x, y + origin.y};
}

FractionalHex Layout::PixelToHex(Point p) const {
    const Orientation& m = orientation;
    // Undoes HexToPixel in reverse order: origin, size, then matrix. Both size components are
    // divisors and must not be 0.
    const float px = (p.x - origin.x) / size.x;
    const float py = (p.y - origin.y) / size.y;
    const float q = m.b0 * px + m.b1 * py;
    const float r = m.b2 * px + m.b3 * py;
    return FractionalHex(q, r, -q - r);
}

Point Layout::HexCornerOffset(int corner) const {
    // Turns sixths of a turn into radians: for pointy, corner 0 lies at 30 degrees and corner 1 at
    // -30.
    const float angle = (orientation.start_angle - static_cast<float>(corner)) * 6.2831855f / 6.0f;
    return {size.x * std::cos(angle), size.y * std::sin(angle)};
}

std::vector<Point> Layout::PolygonCorners(Hex h) const {
    std::vector<Point> corners;
    corners.reserve(6);
    const Point center = HexToPixel(h);
    for (int k = 0; k < 6; ++k) {
        const Point offset = HexCornerOffset(k);
        corners.emplace_back(center.x + offset.x, center.y + offset.y);
    }
    return corners;
}

bool Layout::CanMoveTo(Hex start, Hex end, const HexSet& hexes) {
    return CanMoveTo(start, end, [&](const Hex& h) { return hexes.contains(h); });
}

bool Layout::CanMoveTo(Hex start, Hex end, const std::function<bool(const Hex&)>& walkable) {
    // Breadth first: each walkable cell joins one frontier, so the search is
    // O(walkable cells) however the set is shaped.
    std::vector<Hex> frontier{start}, next;
    // Cells are marked when queued, so one reached from two sides is queued once.
    HexSet visited{start};
    while (!frontier.empty()) {
        for (const Hex& cell : frontier)
            for (const Hex& d : Hex::directions) {
                const Hex n = cell.Add(d);
                if (visited.contains(n) || !walkable(n)) continue;
                // The comparison follows the walkable test, so an end cell that is not walkable is
                // not reached.
                if (n == end) return true;
                next.push_back(n);
                visited.insert(n);
            }
        frontier.swap(next);
        next.clear();
    }
    return false;
}

}  // namespace vaskor::authoring::hexmap::HexMapEditor::Hexlib
