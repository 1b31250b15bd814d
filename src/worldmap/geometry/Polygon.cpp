/*
 * Merges rectangles into outlines and builds a band mesh along them, either with sharp corners or
 * with rounded ones. Union turns the corners into integers and lets Clipper join the rectangles;
 * MechCreate and CurveMeshCreate then place a second line of points beside each outline, join the
 * two with quads and pass the arrays to NewMesh. Outlines are handled one after another, with
 * running offsets into shared vertex and index arrays. CurveMeshCreate also leaves the bounds and
 * mean of the corners in static members, which the next call overwrites.
 */
#include "worldmap/geometry/Polygon.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Assets.h"
#include "engine/Format.h"
#include "worldmap/geometry/NewMesh.h"

namespace vaskor::worldmap {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using engine::Vector2;
using engine::Vector3;

// Written by CurveMeshCreate alone, before its ring point limit is tested, so a call refused there
// has already replaced all three. Without outlines the centre is zero, while minPos stays at
// FLT_MAX and maxPos at -FLT_MAX.
Vector3 Polygon::centerPos;
Vector2 Polygon::minPos;
Vector2 Polygon::maxPos;

namespace {

// Below Clipper's full coordinate range (2^62 - 1): every float under 2^62
// truncates into it. The float-to-integer conversion of a NaN or of a value
// past int64 would be undefined, so such corners never get that far.
constexpr double kCoordinateLimit = 4611686018427387904.0;  // 2^62

// Both 2.9 and -2.9 lose their fraction and become 2 and -2. The negated comparison is what
// catches NaN, for which every ordering test is false.
ClipperLib::cInt Truncate(float v, size_t rect) {
    if (!(std::fabs(static_cast<double>(v)) < kCoordinateLimit))
        throw std::invalid_argument(engine::FormatV("rectangle {0} has a corner that is not a finite number below 2^62: {1}",
                                                    static_cast<int>(rect), v));
    return static_cast<ClipperLib::cInt>(v);  // toward zero
}

IntPoint Corner(Vector2 p, size_t rect) { return IntPoint(Truncate(p.x, rect), Truncate(p.y, rect)); }

// Clipper's Y becomes the ground's z. A float holds integers exactly only up to 2^24, so larger
// coordinates may be rounded here.
Vector3 Ground(const IntPoint& p) { return {static_cast<float>(p.X), 0, static_cast<float>(p.Y)}; }

float Cross2(Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; }

int Sign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The sign of the corner at p (see the header): -1 reflex, +1 convex, 0 straight.
int CornerSign(Vector3 p, Vector3 prev, Vector3 next) {
    // On a counterclockwise outline, p = (10, 0) with prev = (0, 0) and next = (10, 10), given as
    // (x, z), crosses (-1, 0) with (0, -1) and yields +1. Clipper winds holes the other way, so
    // the corners of a square hole yield -1.
    return Sign(Cross2((prev - p).Normalized(), (p - next).Normalized()));
}

// The quadratic Bezier point at t.
Vector3 Bezier(Vector3 start, Vector3 mid, Vector3 end, float t) {
    // The weights at t = 0.5 are 1/4, 1/2 and 1/4: the curve starts at start, ends at end and is
    // only drawn towards mid.
    const float u = 1 - t;
    return start * (u * u) + mid * (2 * t * u) + end * (t * t);
}

void CheckCount(const std::vector<URect>& rects) {
    if (rects.size() > Polygon::kMaxRects)
        throw std::length_error("too many rectangles: " + std::to_string(rects.size()) + " (at most " +
                                std::to_string(Polygon::kMaxRects) + ")");
}

// Two is the least because the curve parameter is divided by n - 1.
void CheckCurvePoints(int n) {
    if (n < 2) throw std::invalid_argument("numberOfPoints must be at least 2, got " + std::to_string(n));
    if (n > Polygon::kMaxCurvePoints)
        throw std::length_error("numberOfPoints above " + std::to_string(Polygon::kMaxCurvePoints) + ": " +
                                std::to_string(n));
}

}  // namespace

// Moves p by d along the line that halves its corner, not by d from each edge. The sign turns the
// step outward at convex and reflex corners alike, and a straight corner returns p itself. For a
// square's corner at (0, 0) with neighbours (0, 20) and (20, 0), d = 10 gives about (-7.07,
// -7.07).
Vector3 Polygon::OutwardOffset(Vector3 p, Vector3 prev, Vector3 next, float d) {
    const Vector3 toPrev = (prev - p).Normalized();
    const Vector3 toNext = (next - p).Normalized();
    const Vector3 fromNext = (p - next).Normalized();
    const int s = Sign(Cross2(toPrev, fromNext));
    return p - (toPrev + toNext).Normalized() * (static_cast<float>(s) * d);
}

Paths Polygon::Union(const std::vector<URect>& rects, ClipperLib::ClipType type, CornerOrder order) {
    CheckCount(rects);
    // Every corner is converted (and checked) before Clipper sees any path.
    Paths subjects(rects.size(), Path(4));
    for (size_t i = 0; i < rects.size(); ++i) {
        const URect& r = rects[i];
        Path& p = subjects[i];
        // Both orders walk the same cycle and differ only in the corner they start from, so the
        // winding direction is the same for either.
        if (order == CornerOrder::BottomLeftFirst) {
            p[0] = Corner(r.bottomLeft, i);
            p[1] = Corner(r.bottomRight, i);
            p[2] = Corner(r.topRight, i);
            p[3] = Corner(r.topLeft, i);
        } else {
            p[0] = Corner(r.topLeft, i);
            p[1] = Corner(r.bottomLeft, i);
            p[2] = Corner(r.bottomRight, i);
            p[3] = Corner(r.topRight, i);
        }
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
    Paths solution;
    // No clip paths are added, so ctXor gives the same filled area as ctUnion: with the nonzero
    // rule overlapping rectangles merge and do not cancel out.
    clipper.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return solution;
}

engine::Mesh* Polygon::MechCreate(const std::vector<URect>& rects) {
    const Paths outlines = Union(rects, ClipperLib::ctUnion, CornerOrder::BottomLeftFirst);
    size_t total = 0;
    for (const Path& p : outlines) total += p.size();
    std::vector<Vector3> vertices(2 * total);
    std::vector<Vector2> uv(2 * total);
    std::vector<int> indices(6 * total);
    // base counts vertices, two per corner, and earlier counts edges. After a first outline of 4
    // corners they are 8 and 4, so the next one writes its indices from slot 24.
    size_t base = 0, earlier = 0;
    for (const Path& path : outlines) {
        const size_t n = path.size();
        for (size_t i = 0; i < n; ++i) {
            vertices[base + i] = Ground(path[i]);
            uv[base + i] = {1, 1};
        }
        // Needs a loop of its own, since each offset reads both neighbours on the outline. Adding
        // n before subtracting 1 keeps the unsigned index from wrapping at i = 0.
        for (size_t i = 0; i < n; ++i) {
            const Vector3 prev = vertices[base + (i + n - 1) % n], next = vertices[base + (i + 1) % n];
            vertices[base + n + i] = OutwardOffset(vertices[base + i], prev, next, 10);
            uv[base + n + i] = {0, 0};
        }
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const int ai = static_cast<int>(base + i), aj = static_cast<int>(base + j);
            const int bi = static_cast<int>(base + n + i), bj = static_cast<int>(base + n + j);
            int* out = &indices[6 * (earlier + i)];
            // For a lone square the last edge has i = 3 and j = 0, which gives (4, 3, 0) and (4,
            // 7, 3) and closes the band.
            out[0] = bj, out[1] = ai, out[2] = aj, out[3] = bj, out[4] = bi, out[5] = ai;
        }
        base += 2 * n;
        earlier += n;
    }
    return NewMesh(std::move(vertices), std::move(uv), indices);
}

engine::Mesh* Polygon::CurveMeshCreate(const std::vector<URect>& rects, int numberOfPoints, float offsetLength,
                                       float border) {
    CheckCurvePoints(numberOfPoints);
    const Paths outlines = Union(rects, ClipperLib::ctXor, CornerOrder::TopLeftFirst);
    const size_t p = static_cast<size_t>(numberOfPoints);
    const float L = offsetLength, w = border;

    minPos = {FLT_MAX, FLT_MAX};
    maxPos = {-FLT_MAX, -FLT_MAX};
    // Sums are kept in double because adding several coordinates near 2^62 would overflow a 64-bit
    // integer.
    double sumX = 0, sumY = 0;
    size_t total = 0;
    for (const Path& path : outlines) {
        for (const IntPoint& q : path) {
            const Vector2 v(static_cast<float>(q.X), static_cast<float>(q.Y));
            minPos = {std::fmin(minPos.x, v.x), std::fmin(minPos.y, v.y)};
            maxPos = {std::fmax(maxPos.x, v.x), std::fmax(maxPos.y, v.y)};
            sumX += static_cast<double>(q.X);
            sumY += static_cast<double>(q.Y);
        }
        total += path.size();
    }
    // No points, no mean: the zero vector.
    centerPos = total ? Vector3(static_cast<float>(sumX / static_cast<double>(total)), 0,
                                static_cast<float>(sumY / static_cast<double>(total)))
                      : Vector3::zero();
    // Dividing the limit avoids an overflow in total * p, and the test comes before any array is
    // sized.
    if (total > kMaxRingPoints / p)
        throw std::length_error("the rounded band would have more than " + std::to_string(kMaxRingPoints) +
                                " ring points");

    const size_t ringTotal = total * p;
    // Each outline has two rings of n * p points plus one closing vertex per ring.
    std::vector<Vector3> vertices(2 * ringTotal + 2 * outlines.size());
    std::vector<Vector2> uv(vertices.size());
    std::vector<int> indices(6 * ringTotal);
    // Ring B points already placed by a reflex corner's curve (a flag, not a
    // zero-vector sentinel: a real point may lie at the origin).
    std::vector<char> placed;
    std::vector<char> reflex;
    // The texture repeats every 5 * L / p units; with no length to measure
    // by, u stays 0 rather than turning into NaN.
    const float repeat = L / static_cast<float>(p) * 5;

    size_t base = 0, earlierRing = 0;
    for (const Path& path : outlines) {
        const size_t n = path.size(), N = n * p;
        // With n = 4 and p = 3, N is 12: ring A is 0..11, its closing vertex 12, ring B 13..24,
        // its closing vertex 25, and the next outline starts at 26.
        const size_t closeA = base + N, ringB = base + N + 1, closeB = base + 2 * N + 1;
        auto A = [&](size_t i) { return i == N ? closeA : base + i; };
        auto B = [&](size_t i) { return i == N ? closeB : ringB + i; };
        placed.assign(N, 0);
        reflex.assign(n, 0);
        // All flags are set before any curve is placed, because a corner's reach below depends on
        // both neighbours.
        for (size_t k = 0; k < n; ++k)
            reflex[k] = CornerSign(Ground(path[k]), Ground(path[(k + n - 1) % n]), Ground(path[(k + 1) % n])) == -1;

        for (size_t k = 0; k < n; ++k) {
            const Vector3 c = Ground(path[k]);
            const Vector3 toPrev = (Ground(path[(k + n - 1) % n]) - c).Normalized();
            const Vector3 toNext = (Ground(path[(k + 1) % n]) - c).Normalized();
            for (size_t t = 0; t < p; ++t) {
                const float f = static_cast<float>(t) / static_cast<float>(p - 1);
                // Ring A replaces the corner by a curve from L before it to L after it. Curves at
                // the two ends of an edge stay apart only while the edge is longer than 2 * L.
                vertices[A(k * p + t)] = Bezier(c + toPrev * L, c, c + toNext * L, f);
            }
            if (!reflex[k]) continue;
            const Vector3 mid = c + (toPrev + toNext).Normalized() * w;
            // Next to another reflex corner the curve is kept short, as the edge between two such
            // corners has less room on the band's outer side.
            const float reach = (reflex[(k + n - 1) % n] || reflex[(k + 1) % n]) ? 0.1f : 1.5f * L;
            for (size_t t = 0; t < p; ++t) {
                const float f = static_cast<float>(t) / static_cast<float>(p - 1);
                vertices[B(k * p + t)] = Bezier(mid + toPrev * reach, mid, mid + toNext * reach, f);
                placed[k * p + t] = 1;
            }
        }

        float u = 0;
        // Ring A must be complete by now, since the offsets use its neighbouring points. The
        // modulo makes the last point look at A(0), as the closing vertex is not filled yet.
        for (size_t i = 0; i < N; ++i) {
            const Vector3 a = vertices[A(i)];
            const Vector3 prev = vertices[A((i + N - 1) % N)], next = vertices[A((i + 1) % N)];
            if (!placed[i]) vertices[B(i)] = OutwardOffset(a, prev, next, w);
            uv[A(i)] = {u, 1};
            uv[B(i)] = {u, 0};
            // With L = 2 and p = 10 repeat is 1, so a stretch of 6 units advances u by 6. Ring B
            // shares ring A's u although its own length differs.
            if (repeat != 0) u += (next - a).Magnitude() / repeat;
            const int ai = static_cast<int>(A(i)), aj = static_cast<int>(A(i + 1));
            const int bi = static_cast<int>(B(i)), bj = static_cast<int>(B(i + 1));
            int* out = &indices[6 * (earlierRing + i)];
            out[0] = ai, out[1] = bj, out[2] = bi, out[3] = ai, out[4] = aj, out[5] = bj;
        }
        // The closing vertices repeat the first positions but carry the full u. If the last quad
        // used vertex 0 instead, the texture would run back from u to 0 within it. B(0) may be
        // placed only in the loop above, so the copies come after it.
        uv[closeA] = {u, 1};
        uv[closeB] = {u, 0};
        vertices[closeA] = vertices[A(0)];
        vertices[closeB] = vertices[B(0)];
        base += 2 * N + 2;
        earlierRing += N;
    }
    return NewMesh(std::move(vertices), std::move(uv), indices);
}

// Both ends are part of the result. Start (0, 0, 0), mid (2, 0, 0) and end (2, 0, 2) with 3 points
// give (1.5, 0, 0.5) in the middle.
std::vector<Vector3> Polygon::CreateCurve(Vector3 start, Vector3 mid, Vector3 end, int numberOfPoints) {
    CheckCurvePoints(numberOfPoints);
    std::vector<Vector3> out(static_cast<size_t>(numberOfPoints));
    for (int i = 0; i < numberOfPoints; ++i)
        out[static_cast<size_t>(i)] = Bezier(start, mid, end, static_cast<float>(i) / static_cast<float>(numberOfPoints - 1));
    return out;
}

}  // namespace vaskor::worldmap
