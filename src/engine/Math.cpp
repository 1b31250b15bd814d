/*
 * Does the longer vector, rotation and matrix work and builds the text forms. Angles arrive in
 * degrees, become unit quaternions through half-angle sines and cosines, and then rotate vectors
 * directly or enter a matrix through TRS. Degenerate input gets a fixed result: a near-zero vector
 * normalises to zero, and a near-zero quaternion or a singular matrix gives identity. No state is
 * shared between calls.
 */
#include "engine/Math.h"

#include <cstdio>

namespace engine {
namespace {
// One decimal, with "-0.0" folded into "0.0" so that -0.04 prints like zero. The 48 bytes hold
// even the largest float, which has 39 digits before the point.
std::string F1(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    std::string s = buf;
    if (s == "-0.0") s = "0.0";
    return s;
}
std::string F3(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}
}  // namespace

std::string Vector2::ToString() const { return "(" + F1(x) + ", " + F1(y) + ")"; }
std::string Vector3::ToString() const { return "(" + F1(x) + ", " + F1(y) + ", " + F1(z) + ")"; }
std::string Vector4::ToString() const { return "(" + F1(x) + ", " + F1(y) + ", " + F1(z) + ", " + F1(w) + ")"; }
std::string Quaternion::ToString() const { return "(" + F1(x) + ", " + F1(y) + ", " + F1(z) + ", " + F1(w) + ")"; }
std::string Color::ToString() const { return "RGBA(" + F3(r) + ", " + F3(g) + ", " + F3(b) + ", " + F3(a) + ")"; }
std::string Rect::ToString() const {
    return "(x:" + F1(x).substr(0) + ", y:" + F1(y) + ", width:" + F1(width) + ", height:" + F1(height) + ")";
}

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

bool Approximately(Vector3 a, Vector3 b, float eps) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

void Bounds::Encapsulate(Vector3 p) {
    // Both corners are read before center or size changes, since min() and max() derive from those
    // fields. A box at the origin of size (2, 2, 2) that takes in (3, 0, 0) gets center (1, 0, 0)
    // and size (4, 2, 2).
    Vector3 lo = min(), hi = max();
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
    center = (lo + hi) / 2;
    size = hi - lo;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // q = qy * qx * qz: z applied first, then x, then y.
    const float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return (qy * qx * qz).Normalized();
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    // The axis may have any ordinary length but must not be near zero, which would leave only w =
    // cos(h).
    Vector3 n = axis.Normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // An up parallel to f gives a zero cross product, so the x axis replaces it: f = (0, 1, 0)
    // yields r = (0, 0, 1) and u = (1, 0, 0).
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3{1, 0, 0}, f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it reads from the diagonal, and the tests
    // pick one well away from zero. Facing (0, 0, -1) gives the diagonal -1, 1, -1 and trace -1,
    // so the y branch runs with s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const float lf = from.Magnitude(), lt = to.Magnitude();
    if (lf < 1e-12f || lt < 1e-12f) return identity();
    const Vector3 f = from / lf, t = to / lt;
    const float d = Vector3::Dot(f, t);
    // Near 180 degrees the cross product and 1 + d both vanish, so an axis perpendicular to f has
    // to be built instead.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.SqrMagnitude() < 1e-12f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(f, t);
    // The cross product has length sin(angle) and w is 1 + cos(angle), so normalising yields the
    // half-angle form without trigonometry. Turning x onto y gives (0, 0, 1, 1), then (0, 0,
    // 0.7071, 0.7071).
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b on a negative dot takes the shorter arc.
    const float s = dot < 0 ? -1.0f : 1.0f;
    return Quaternion(a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                      a.w + (s * b.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, the clamp keeps rounding from pushing acos out
    // of its domain, and the cutoff makes angles under about 0.16 degrees read as 0.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    if (d > 1) d = 1;
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    float sinx = 2 * (w * x - y * z);
    float ex, ey, ez;
    // With x at 90 degrees up or down, y and z turn about the same axis, so z is set to 0 and y
    // carries both: Euler(90, 30, 10) comes back as about (90, 20, 0).
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(kPi / 2, sinx);
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    }
    auto wrap = [](float r) {
        float d = r * kRad2Deg;
        // fmod keeps the sign, so -90 needs the shift to become 270. Results within 0.0005 of a
        // full turn drop to 0, which hides rounding noise.
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    Matrix4x4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each rotation column carries its own scale factor, so a point is scaled, then rotated, then
    // moved. q must be a unit quaternion.
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x; r.m[0][1] = 2 * (xy - wz) * s.y; r.m[0][2] = 2 * (xz + wy) * s.z; r.m[0][3] = t.x;
    r.m[1][0] = 2 * (xy + wz) * s.x; r.m[1][1] = (1 - 2 * (xx + zz)) * s.y; r.m[1][2] = 2 * (yz - wx) * s.z; r.m[1][3] = t.y;
    r.m[2][0] = 2 * (xz - wy) * s.x; r.m[2][1] = 2 * (yz + wx) * s.y; r.m[2][2] = (1 - 2 * (xx + yy)) * s.z; r.m[2][3] = t.z;
    r.m[3][0] = 0; r.m[3][1] = 0; r.m[3][2] = 0; r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    Matrix4x4 r;
    const float cot = 1.0f / std::tan(fovDeg * kDeg2Rad * 0.5f);
    r.m[0][0] = cot / aspect; r.m[0][1] = 0; r.m[0][2] = 0; r.m[0][3] = 0;
    r.m[1][0] = 0; r.m[1][1] = cot; r.m[1][2] = 0; r.m[1][3] = 0;
    r.m[2][0] = 0; r.m[2][1] = 0; r.m[2][2] = -(f + n) / (f - n); r.m[2][3] = -2 * f * n / (f - n);
    // w becomes -z, so the view looks along negative z. After the divide, z = -n maps to -1 and z
    // = -f to 1; n and f must differ.
    r.m[3][0] = 0; r.m[3][1] = 0; r.m[3][2] = -1; r.m[3][3] = 0;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    // Cells not assigned here keep the identity values of a new matrix.
    r.m[0][0] = 2 / (rt - l); r.m[0][3] = -(rt + l) / (rt - l);
    r.m[1][1] = 2 / (t - b); r.m[1][3] = -(t + b) / (t - b);
    r.m[2][2] = -2 / (f - n); r.m[2][3] = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
    float y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
    float z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3];
    float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // A point with w near 0, such as z = 0 under Perspective, comes back undivided.
    if (std::fabs(w) < 1e-12f) return {x, y, z};
    return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Leaves out the bottom row, which is right only when that row is (0, 0, 0, 1), as TRS builds
    // it.
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w, m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan with partial pivoting on a 4x8 block.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        int p = c;
        // The largest entry of the column becomes the pivot, which limits rounding error and copes
        // with a zero on the diagonal, as in a 90 degree turn about y.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (std::fabs(a[p][c]) < 1e-12) return identity();
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
        double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied first, because the loop below overwrites a[r][c] at j = c.
            double f = a[r][c];
            if (f == 0) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
    return out;
}

}  // namespace engine
