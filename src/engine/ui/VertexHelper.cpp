/*
 * Builds and converts indexed triangle meshes. Vertices and indices are separate lists, and the
 * range check in AddTriangle is what lets GetUIVertexStream index the vertices unchecked.
 */
#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace engine::ui {

void VertexHelper::AddTriangle(int a, int b, int c) {
    const int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// Indices are offset by the vertices already present: with 8 in the list, the triangles are (8, 9,
// 10) and (10, 11, 8).
void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = currentVertCount();
    for (const auto& v : quad) verts_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    // Drops an incomplete last triangle: a stream of 7 vertices gives 6.
    const size_t n = stream.size() - stream.size() % 3;
    for (size_t i = 0; i < n; ++i) {
        verts_.push_back(stream[i]);
        indices_.push_back(static_cast<int>(i));
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    for (int i : indices_) out.push_back(verts_[static_cast<size_t>(i)]);
}

Color32 ToColor32(Color c) {
    // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
    auto ch = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace engine::ui
