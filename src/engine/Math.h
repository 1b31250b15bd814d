/*
 * Short operations are inline here and the longer ones are in Math.cpp. The types are plain values
 * with public fields, and their defaults matter: vectors start at zero, quaternions and matrices
 * at identity, colours at opaque black. A rotation usually goes from degrees to a Quaternion and
 * from there through Matrix4x4::TRS into a matrix, where the right-hand factor of a product acts
 * first. The defaulted == compares floats exactly, so computed vectors are better compared with
 * Approximately.
 */
#pragma once
// Value types of the engine's maths: vectors, quaternions, 4x4 matrices,
// colours and rectangles. Single precision, column vectors, left-handed with
// y up and rotations in degrees at the API (as the content is authored).

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Division by zero is not checked and gives infinities or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Unit length; zero for a (near) zero vector.
    Vector2 Normalized() const {
        const float m = Magnitude();
        // The cutoff applies to the length, so (0.000001, 0) becomes zero and not (1, 0).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamped by hand because Clamp01 is declared further down and is not constexpr, which
        // this function is.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // "(x, y)" with one decimal, the engine's text of a vector.
    std::string ToString() const;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root, but limits compared with it must be squared too: 1e-12 here stands
    // for a length of 1e-6.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const;
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(up(), forward()) is right(), and swapping
    // them gives (-1, 0, 0). LookRotation builds its axes on this.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is not clamped, unlike in Vector2::Lerp: going from 0 to 10 with t = 1.5 gives 15 here and
    // 10 there.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    std::string ToString() const;
};

// True when every component differs by less than 1e-5 (the engine's == on vectors).
bool Approximately(Vector3 a, Vector3 b, float eps = 1e-5f);

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
    std::string ToString() const;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }
    // Rotation about z, then x, then y (degrees), the engine's Euler order.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // The shortest rotation that turns direction `from` onto `to`; identity
    // when either is zero. Opposite directions turn half a circle about an
    // axis perpendicular to `from`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    Vector3 EulerAngles() const;  // each in [0, 360)
    // Negating the vector part gives the conjugate. Its product with the original has w equal to
    // the squared length, so it undoes the rotation exactly only when that length is 1.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quaternion Normalized() const;
    // Not commutative: (a * b) * v turns v by b first and then by a. Rounding builds up over long
    // chains of products, which Normalized() corrects.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vector3 operator*(Vector3 v) const;
    static float Angle(const Quaternion& a, const Quaternion& b);
    std::string ToString() const;
};

// Vectors are columns multiplied from the right, so translation sits in the last column, m[0][3]
// to m[2][3], and not in the last row.
struct Matrix4x4 {
    // m[row][col]
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 identity() { return {}; }
    bool operator==(const Matrix4x4&) const = default;
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    Matrix4x4 Inverse() const;  // general inverse; identity when singular
    // The same point that MultiplyPoint3x4 gives for the origin.
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    std::string ToString() const;
};

// Eight bits a channel, where 255 corresponds to 1 in Color; the default is opaque black in both.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

// Has no constructor, so brace initialisation follows the field order: x, y, width, height, and
// not two corners.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The low edges are inside and the high edges outside, so rectangles placed side by side never
    // both claim a point. With x = 0 and width = 10, 0 is inside and 10 is not; a zero or negative
    // width contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    std::string ToString() const;
};

// size is the full extent, not half of it: center 5 with size 4 spans 3 to 7 on that axis.
// Changing either field moves both corners.
struct Bounds {
    Vector3 center;
    Vector3 size;
    constexpr Vector3 min() const { return center - size / 2; }
    constexpr Vector3 max() const { return center + size / 2; }
    void Encapsulate(Vector3 p);
};

// Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace engine
