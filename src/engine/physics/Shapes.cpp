// Shape math of the physics stand-in: world shapes of the colliders, ray
// tests and overlap tests between capsules (spheres included) and oriented
// boxes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"

namespace engine::physics_detail {

namespace {

// Projects p on the segment and clamps to its ends. From (0,0,0) to (4,0,0), p = (6,1,0) gives 24
// / 16 = 1.5, clamped to 1, so the far end. A segment of no length answers a, which avoids
// dividing by zero.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 <= 0) return a;
    return a + ab * std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of segments p1-q1 and p2-q2.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    // The points are p1 + d1 * s and p2 + d2 * t, with s and t held within 0 to 1. Segments
    // shorter than the epsilon are treated as points, since a and e are divisors below.
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    constexpr float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // denom falls to zero for parallel segments, where many pairs are equally close; s = 0
            // picks one and t follows from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its range it is pinned to an end and s is worked out again for that
            // end. For (0,0,0)-(2,0,0) and (5,1,0)-(5,3,0), t comes out as -0.5, becomes 0, and s
            // clamps to 1: the points are (2,0,0) and (5,1,0).
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ClosestOnBox(const Shape& box, Vector3 p) {
    Vector3 q = box.center;
    const Vector3 d = p - box.center;
    const float h[3] = {box.half.x, box.half.y, box.half.z};
    // Clamps p's offset along each box axis, which relies on unit axes at right angles. A point
    // inside the box comes back as itself, up to rounding.
    for (int i = 0; i < 3; ++i) q += box.axis[i] * std::clamp(Vector3::Dot(d, box.axis[i]), -h[i], h[i]);
    return q;
}

bool CapsuleBox(const Shape& cap, const Shape& box, Vector3& point, Vector3& normal, float& sep) {
    // The distance from a point of the segment to the box is convex along
    // the segment: a ternary search finds its least value.
    auto dist = [&](float t) {
        const Vector3 p = Vector3::Lerp(cap.a, cap.b, t);
        return (p - ClosestOnBox(box, p)).SqrMagnitude();
    };
    float lo = 0, hi = 1;
    // Each pass keeps two thirds of the range, so about 35 passes reach the tolerance and the cap
    // of 48 only bounds the loop.
    for (int i = 0; i < 48 && hi - lo > 1e-6f; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (dist(m1) <= dist(m2))
            hi = m2;
        else
            lo = m1;
    }
    const Vector3 p = Vector3::Lerp(cap.a, cap.b, (lo + hi) / 2);
    const Vector3 q = ClosestOnBox(box, p);
    const float d = (p - q).Magnitude();
    if (d > cap.radius) return false;
    if (d > 1e-6f) {
        normal = (p - q) / d;
    } else {
        // With the segment inside the box, p and q coincide and give no direction. The way out
        // from the centre is used instead, or up when p is the centre itself.
        normal = (p - box.center).Normalized();
        if (normal.SqrMagnitude() == 0) normal = Vector3::up();
    }
    point = q;
    // Zero when just touching, negative when deeper: distance 0.2 with radius 0.5 gives -0.3.
    sep = d - cap.radius;
    return true;
}

// Separating axis test: two boxes are apart exactly when some face axis or cross product of edges
// shows a gap. The axis of least overlap supplies normal and depth.
bool BoxBox(const Shape& a, const Shape& b, Vector3& point, Vector3& normal, float& sep) {
    const Vector3 t = a.center - b.center;
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestAxis = Vector3::up();
    auto test = [&](Vector3 axis) {
        const float len = axis.Magnitude();
        if (len < 1e-6f) return true;  // parallel edges: covered by the face axes
        // Unit length makes overlaps comparable between axes; without it a short cross product
        // would look like a shallow overlap.
        axis = axis / len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * std::fabs(Vector3::Dot(a.axis[i], axis));
            rb += hb[i] * std::fabs(Vector3::Dot(b.axis[i], axis));
        }
        const float dist = Vector3::Dot(t, axis);
        // Projected half sizes 1 and 1 with centres 1.5 apart leave 0.5; a negative result is a
        // gap.
        const float overlap = ra + rb - std::fabs(dist);
        if (overlap < 0) return false;
        if (overlap < best) {
            best = overlap;
            // Flipped where needed so the normal points from b towards a.
            bestAxis = dist < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axis[i]) || !test(b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vector3::Cross(a.axis[i], b.axis[j]))) return false;
    const Bounds ba = ShapeBounds(a), bb = ShapeBounds(b);
    const Vector3 lo{std::max(ba.min().x, bb.min().x), std::max(ba.min().y, bb.min().y), std::max(ba.min().z, bb.min().z)};
    const Vector3 hi{std::min(ba.max().x, bb.max().x), std::min(ba.max().y, bb.max().y), std::min(ba.max().z, bb.max().z)};
    // The middle of the region shared by both world bounds stands in for the contact point.
    point = (lo + hi) * 0.5f;
    normal = bestAxis;
    sep = -best;
    return true;
}

}  // namespace

Bounds ShapeBounds(const Shape& s) {
    Bounds out;
    if (s.kind == Shape::Kind::Capsule) {
        const Vector3 lo{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::min(s.a.z, s.b.z)};
        const Vector3 hi{std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y), std::max(s.a.z, s.b.z)};
        const Vector3 r{s.radius, s.radius, s.radius};
        out.center = (lo + hi) * 0.5f;
        out.size = hi - lo + r * 2;
        return out;
    }
    Vector3 e;
    const float h[3] = {s.half.x, s.half.y, s.half.z};
    for (int i = 0; i < 3; ++i) {
        // Adds up each axis's reach along x, y and z. A box with halves of 1 turned 45 degrees in
        // the plane reaches about 1.41 there; size is the full extent, hence the doubling below.
        e.x += std::fabs(s.axis[i].x) * h[i];
        e.y += std::fabs(s.axis[i].y) * h[i];
        e.z += std::fabs(s.axis[i].z) * h[i];
    }
    out.center = s.center;
    out.size = e * 2;
    return out;
}

bool ShapesOverlap(const Shape& a, const Shape& b, Vector3& point, Vector3& normal, float& sep) {
    using K = Shape::Kind;
    if (a.kind == K::Capsule && b.kind == K::Capsule) {
        Vector3 ca, cb;
        ClosestSegmentSegment(a.a, a.b, b.a, b.b, ca, cb);
        const float d = (ca - cb).Magnitude();
        if (d > a.radius + b.radius) return false;
        // Crossing or coinciding segments leave no direction to normalise, so up is used.
        normal = d > 1e-6f ? (ca - cb) / d : Vector3::up();
        // Halfway between the two facing surface points. Unit spheres with b at x = 0 and a at x =
        // 1.5 have them at 1 and 0.5, so the point is at 0.75 and sep is -0.5.
        point = ((ca - normal * a.radius) + (cb + normal * b.radius)) * 0.5f;
        sep = d - a.radius - b.radius;
        return true;
    }
    if (a.kind == K::Capsule) return CapsuleBox(a, b, point, normal, sep);
    if (b.kind == K::Capsule) {
        if (!CapsuleBox(b, a, point, normal, sep)) return false;
        // CapsuleBox points its normal from box to capsule; here the box is a, so it is reversed
        // to run from b to a.
        normal = -normal;
        return true;
    }
    return BoxBox(a, b, point, normal, sep);
}

// Ray against a world shape; the ray's direction is of unit length.
bool RayShape(const Shape& s, const Ray& ray, float maxDistance, Vector3& normal, float& distance) {
    const Vector3 ro = ray.origin, rd = ray.direction;
    if (rd.SqrMagnitude() == 0) return false;
    if (s.kind == Shape::Kind::Box) {
        const float h[3] = {s.half.x, s.half.y, s.half.z};
        // Narrows the stretch of ray lying between all three pairs of faces. Starting tmin at 0
        // rules out boxes behind the origin.
        float tmin = 0, tmax = maxDistance;
        int axis = -1;
        float sign = 1;
        const Vector3 d = ro - s.center;
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            const float o = Vector3::Dot(d, s.axis[i]);
            const float v = Vector3::Dot(rd, s.axis[i]);
            if (std::fabs(o) > h[i]) inside = false;
            // A ray parallel to these faces never crosses them: it misses if it starts outside
            // them, otherwise they set no limit.
            if (std::fabs(v) < 1e-12f) {
                if (std::fabs(o) > h[i]) return false;
                continue;
            }
            // With half size 1, o = -5 and v = 1 the crossings are 4 and 6. The ray enters by the
            // negative face, so sg stays -1; a swap means entry by the positive one.
            float t1 = (-h[i] - o) / v, t2 = (h[i] - o) / v;
            float sg = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                sg = 1;
            }
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                sign = sg;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        if (inside || axis < 0) return false;
        distance = tmin;
        normal = s.axis[axis] * sign;
        return distance <= maxDistance;
    }
    // Capsule (a sphere when a == b).
    const float r = s.radius;
    auto sphere = [&](Vector3 c, float& t) {
        const Vector3 oc = ro - c;
        const float b = Vector3::Dot(oc, rd), cc = oc.SqrMagnitude() - r * r;
        if (cc <= 0) return false;  // starts inside
        const float h = b * b - cc;
        if (h < 0) return false;
        // The nearer root, valid only for a unit direction. A centre 5 ahead with radius 1 gives b
        // = -5, cc = 24, h = 1 and t = 4.
        t = -b - std::sqrt(h);
        return t >= 0;
    };
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal;
    // Starting inside the capsule: no hit.
    if ((ro - ClosestOnSegment(s.a, s.b, ro)).SqrMagnitude() <= r * r) return false;
    const Vector3 ba = s.b - s.a;
    const float baba = ba.SqrMagnitude();
    if (baba > 1e-12f) {
        const Vector3 oa = ro - s.a;
        const float bard = Vector3::Dot(ba, rd), baoa = Vector3::Dot(ba, oa), rdoa = Vector3::Dot(rd, oa),
                    oaoa = oa.SqrMagnitude();
        // Quadratic for the endless cylinder round the segment, scaled by baba to avoid
        // normalising the axis. A nears zero when the ray runs along the axis, which leaves the
        // hit to the end spheres.
        const float A = baba - bard * bard, B = baba * rdoa - baoa * bard, C = baba * oaoa - baoa * baoa - r * r * baba;
        const float h = B * B - A * C;
        if (A > 1e-12f && h >= 0) {
            const float t = (-B - std::sqrt(h)) / A;
            const float y = baoa + t * bard;
            // y is the position along the axis, also scaled by baba, so only hits between the two
            // ends count. For a segment of length 4 hit at its middle, y is 8 out of 16.
            if (t >= 0 && y > 0 && y < baba) {
                best = t;
                const Vector3 p = ro + rd * t;
                bestNormal = (p - ClosestOnSegment(s.a, s.b, p)).Normalized();
            }
        }
    }
    for (Vector3 c : {s.a, s.b}) {
        float t;
        // Sphere halves buried in the capsule cannot win, as a ray from outside meets the outer
        // surface at a smaller t.
        if (sphere(c, t) && t < best) {
            best = t;
            bestNormal = (ro + rd * t - c).Normalized();
        }
    }
    // Infinity is tested by itself because maxDistance may be infinite too, and the comparison
    // would then accept a miss.
    if (best == std::numeric_limits<float>::infinity() || !(best <= maxDistance)) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

}  // namespace engine::physics_detail
