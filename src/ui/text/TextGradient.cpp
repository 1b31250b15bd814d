/*
 * Recolours glyph quads in two ways. TextGradient copies the quads out, clears the mesh and puts
 * back three stacked quads per glyph through AddThreeBandQuads(), which is also open to other
 * effects. TextGradientUpDown keeps the mesh's vertices and changes their colours in place,
 * reading glyph edges from a triangle stream taken beforehand.
 */
#include "ui/text/TextGradient.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace vaskor::ui {

using engine::Color;
using engine::Vector4;
using engine::ui::UIVertex;
using engine::ui::VertexHelper;

namespace {

Vector4 Lerp4(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// A vertex on the edge from `a` (upper) to `b` (lower) at t; it keeps the
// tangent of `tangentOf`, everything else not named is 0.
UIVertex Cut(const UIVertex& a, const UIVertex& b, float t, const UIVertex& tangentOf, Color c) {
    t = std::clamp(t, 0.f, 1.f);
    UIVertex v;
    // The side edge is taken as vertical, so x comes from the upper corner and y alone is
    // interpolated. From y 30 down to 0, t = 0.333 gives about 20. The texture coordinates are
    // interpolated in full, which also suits glyphs stored turned.
    v.position = {a.position.x, a.position.y + (b.position.y - a.position.y) * t, 0};
    v.uv0 = Lerp4(a.uv0, b.uv0, t);
    v.tangent = tangentOf.tangent;
    v.color = engine::ui::ToColor32(c);
    return v;
}

UIVertex Recolor(UIVertex v, Color c) {
    v.color = engine::ui::ToColor32(c);
    return v;
}

// Shared by every gradient: reused on each rebuild (512 glyphs of room).
std::vector<UIVertex>& SharedList() {
    // The lambda runs once, so room is reserved a single time and later assign() calls reuse it.
    static std::vector<UIVertex> list = [] {
        std::vector<UIVertex> l;
        l.reserve(2048);
        return l;
    }();
    return list;
}

}  // namespace

void AddThreeBandQuads(VertexHelper& out, const UIVertex (&q)[4], float control0, float control1, Color top, Color center,
                       Color bottom) {
    const UIVertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[3];
    const UIVertex upL = Cut(tl, bl, control0, tl, center), upR = Cut(tr, br, control0, tr, center);
    const UIVertex loL = Cut(tl, bl, control1, bl, center), loR = Cut(tr, br, control1, br, center);
    // Neighbouring bands share the same cut vertices, so they meet without a gap. Corners stay in
    // the order TL, TR, BR, BL, and one glyph's 4 vertices become 12.
    const UIVertex bands[3][4] = {{Recolor(tl, top), Recolor(tr, top), upR, upL},
                                  {upL, upR, loR, loL},
                                  {loL, loR, Recolor(br, bottom), Recolor(bl, bottom)}};
    for (const auto& b : bands) out.AddUIVertexQuad(b);
}

void TextGradient::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex>& list = SharedList();
    // The copy is needed because the mesh is cleared and then refilled from these vertices.
    list.assign(vh.vertices().begin(), vh.vertices().end());
    vh.Clear();
    if (list.size() < 4) return;
    for (size_t i = 0; i + 4 <= list.size(); i += 4) {
        const UIVertex q[4] = {list[i], list[i + 1], list[i + 2], list[i + 3]};
        AddThreeBandQuads(vh, q, control0, control1, top, center, bottom);
    }
}

void TextGradient::ApplySerializedFields(const nlohmann::json& j) {
    BaseMeshEffect::ApplySerializedFields(j);
    namespace f = engine::ui::fields;
    f::Read(j, "control0", control0);
    f::Read(j, "control1", control1);
    f::Read(j, "top", top);
    f::Read(j, "center", center);
    f::Read(j, "bottom", bottom);
}

void TextGradientUpDown::ModifyMesh(VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    vh.GetUIVertexStream(stream_);  // six per quad: TL, TR, BR, BR, BL, TL
    if (stream_.size() < 6) return;
    const bool vertical = GradientType == Type::Vertical;
    if (!vertical && GradientType != Type::Horizontal) return;
    const float h = vertical ? stream_[0].position.y - stream_[2].position.y : stream_[1].position.x - stream_[0].position.x;
    // A first glyph without height (or width) gives no scale: the colours
    // stay as they are.
    if (h == 0) return;
    UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        // Four mesh vertices match six stream entries: vertex 5 belongs to quad 1, which starts at
        // stream entry 6. Entry q is that glyph's top-left corner and q + 2 its bottom-right.
        const size_t q = static_cast<size_t>(i / 4) * 6;
        if (q + 2 >= stream_.size()) break;
        vh.PopulateUIVertex(v, i);
        // With a first glyph 20 high, a vertex 20 above its own glyph's bottom gets 1 and, with an
        // Offset of 0.25, 0.75. A glyph 30 high reaches 1.5 before the offset.
        const float t = vertical ? (v.position.y - stream_[q + 2].position.y) / h - Offset
                                 : (v.position.x - stream_[q].position.x) / h - Offset;
        v.color = engine::ui::ToColor32(gradient.Evaluate(t));
        vh.SetUIVertex(v, i);
    }
}

void TextGradientUpDown::ApplySerializedFields(const nlohmann::json& j) {
    BaseMeshEffect::ApplySerializedFields(j);
    namespace f = engine::ui::fields;
    int t = static_cast<int>(GradientType);
    if (f::Read(j, "GradientType", t)) GradientType = static_cast<Type>(t);
    f::Read(j, "Offset", Offset);
    // The key is checked first because operator[] on a const json object requires it to exist.
    if (j.contains("gradient")) gradient.Read(j["gradient"]);
}

}  // namespace vaskor::ui
