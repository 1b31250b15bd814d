#include "core/Matrix4x4Expansion.h"

#include <cmath>

namespace vaskor::core {

namespace {
float ColumnLength(const engine::Matrix4x4& m, int c) {
    return std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
}
float Det3(const engine::Matrix4x4& a) {
    const auto& m = a.m;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}
}  // namespace

engine::Vector3 Matrix4x4Expansion::GetScale(const engine::Matrix4x4& m) {
    engine::Vector3 s{ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)};
    if (Det3(m) < 0) s.x = -s.x;
    return s;
}

engine::Quaternion Matrix4x4Expansion::GetRotation(const engine::Matrix4x4& m) {
    const engine::Vector3 s = GetScale(m);
    if (s.x == 0 || s.y == 0 || s.z == 0) return engine::Quaternion::identity();
    float r[3][3];
    const float inv[3] = {1 / s.x, 1 / s.y, 1 / s.z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = m.m[i][j] * inv[j];
    // Largest-component extraction keeps the square root away from zero.
    engine::Quaternion q;
    const float trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0) {
        const float t = std::sqrt(trace + 1.0f) * 2;
        q = {(r[2][1] - r[1][2]) / t, (r[0][2] - r[2][0]) / t, (r[1][0] - r[0][1]) / t, 0.25f * t};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float t = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {0.25f * t, (r[0][1] + r[1][0]) / t, (r[0][2] + r[2][0]) / t, (r[2][1] - r[1][2]) / t};
    } else if (r[1][1] > r[2][2]) {
        const float t = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][1] + r[1][0]) / t, 0.25f * t, (r[1][2] + r[2][1]) / t, (r[0][2] - r[2][0]) / t};
    } else {
        const float t = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[0][2] + r[2][0]) / t, (r[1][2] + r[2][1]) / t, 0.25f * t, (r[1][0] - r[0][1]) / t};
    }
    return q.Normalized();
}

}  // namespace vaskor::core
