/*
 * Grows glyph quads to leave a shader room for an outline, and colours them on their way back into
 * the mesh. Awake() gives the component its own material, asks the canvas for the tangent channel
 * and ends with _Refresh(), which sends colour and width to that material. On a rebuild,
 * ModifyMesh() copies the quads into a list shared by the outlines, lets ExpandQuads() widen them
 * in place and then splits or tints them. The public fields are plain data, so a change to colour
 * or width reaches the material through _Refresh().
 */
#include "ui/text/OutlineEx.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "content/ShaderHelper.h"
#include "engine/ui/Canvas.h"
#include "ui/text/TextGradient.h"

namespace vaskor::ui {

using engine::Vector2;
using engine::ui::UIVertex;
using engine::ui::VertexHelper;

namespace {

// Shared by every outline: the shader looked up by the first one awake, and
// the vertex list reused on each rebuild (512 glyphs of room).
struct Shared {
    bool shaderLooked = false;
    engine::Ref<engine::Shader> shader;
    std::vector<UIVertex> list;
    Shared() { list.reserve(2048); }
};
Shared& S() {
    static Shared s;
    return s;
}

Vector2 P2(const UIVertex& v) { return {v.position.x, v.position.y}; }
Vector2 Uv(const UIVertex& v) { return {v.uv0.x, v.uv0.y}; }
float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void OutlineEx::Awake() {
    BaseMeshEffect::Awake();
    Shared& s = S();
    if (!s.shaderLooked) {
        // Set before the lookup and whatever its result, so a shader that isn't found is not
        // searched for again by later outlines.
        s.shaderLooked = true;
        s.shader = engine::Ref<engine::Shader>(content::ShaderHelper::Find(kShaderName));
    }
    engine::ui::Graphic* g = graphic();
    if (!mMaterial) {
        auto m = std::make_shared<engine::Material>(kShaderName);
        m->set_name(kShaderName);
        mMaterial = engine::Ref<engine::Material>(static_cast<engine::Material*>(engine::KeepAsset(m)));
        if (g) g->set_material(mMaterial.get());
    }
    if (engine::ui::Canvas* c = g ? g->canvas() : nullptr) {
        // ExpandQuads() stores the glyph's texture rectangle in the tangents, which the canvas
        // must pass on to the shader. Or-ing the flag in keeps the channels already requested.
        if (!(c->additionalShaderChannels & engine::ui::AdditionalCanvasShaderChannels::Tangent))
            c->additionalShaderChannels |= engine::ui::AdditionalCanvasShaderChannels::Tangent;
    }
    _Refresh();
}

void OutlineEx::OnDestroy() {
    if (engine::Material* m = mMaterial.get()) engine::Object::DestroyImmediate(m);
    mMaterial.reset();
    BaseMeshEffect::OnDestroy();
}

void OutlineEx::_Refresh() {
    if (engine::Material* m = mMaterial.get()) {
        m->SetColor("_OutlineColor", OutlineColor);
        // The width falls to 0 outside OutLine mode, matching the growth in ExpandQuads(); the
        // vertices are marked dirty below because that growth has to be redone too.
        m->SetInt("_OutlineWidth", shadowType == ShadowType::OutLine ? OutlineWidth : 0);
    }
    if (engine::ui::Graphic* g = graphic()) g->SetVerticesDirty();
}

void OutlineEx::ExpandQuads(std::vector<UIVertex>& list) const {
    const float w = shadowType == ShadowType::OutLine ? static_cast<float>(OutlineWidth) : 0.f;
    for (size_t i = 0; i + 4 <= list.size(); i += 4) {
        UIVertex* q = &list[i];  // TL, TR, BR, BL
        float minX = q[0].position.x, maxX = minX, minY = q[0].position.y, maxY = minY;
        float u0 = q[0].uv0.x, u1 = u0, v0 = q[0].uv0.y, v1 = v0;
        for (int k = 1; k < 4; ++k) {
            minX = std::min(minX, q[k].position.x), maxX = std::max(maxX, q[k].position.x);
            minY = std::min(minY, q[k].position.y), maxY = std::max(maxY, q[k].position.y);
            u0 = std::min(u0, q[k].uv0.x), u1 = std::max(u1, q[k].uv0.x);
            v0 = std::min(v0, q[k].uv0.y), v1 = std::max(v1, q[k].uv0.y);
        }
        // Centre and texture bounds are taken before any corner moves: the centre decides which
        // way a corner is pushed, and the tangent must hold the glyph's rectangle without the
        // margin.
        const Vector2 c{(minX + maxX) / 2, (minY + maxY) / 2};
        const Vector2 top = P2(q[1]) - P2(q[0]), side = P2(q[2]) - P2(q[1]);
        const Vector2 topUv = Uv(q[1]) - Uv(q[0]), sideUv = Uv(q[2]) - Uv(q[1]);
        auto xPart = [](Vector2 v) {
            const float l = Len(v);
            return l > 0 ? std::fabs(v.x / l) : 0.f;
        };
        // Which edge runs along x tells a turned glyph from an upright one.
        const bool upright = xPart(top) > xPart(side);
        // tx is the edge along x and ty the one along y, with ux and uy their texture changes. For
        // a turned glyph the two pairs swap, so moving in x may change v instead of u.
        const Vector2 tx = upright ? top : side, ux = upright ? topUv : sideUv;
        const Vector2 ty = upright ? side : top, uy = upright ? sideUv : topUv;
        // The signs undo the direction of the edges. Upright glyph 20 wide, u from 0.1 to 0.2,
        // width 2: 0.1 / 20 * 2 = 0.01, so u becomes 0.09 to 0.21. An edge without length adds no
        // shift, which avoids dividing by zero.
        const float s1 = tx.x > 0 ? 1.f : -1.f, s2 = ty.y > 0 ? 1.f : -1.f;
        const float ltx = Len(tx), lty = Len(ty);
        for (int k = 0; k < 4; ++k) {
            UIVertex& v = q[k];
            const float dx = v.position.x > c.x ? w : -w;
            const float dy = v.position.y > c.y ? w : -w;
            v.position.x += dx;
            v.position.y += dy;
            Vector2 du{0, 0};
            if (ltx > 0) du = du + Vector2{ux.x / ltx * dx * s1, ux.y / ltx * dx * s1};
            if (lty > 0) du = du + Vector2{uy.x / lty * dy * s2, uy.y / lty * dy * s2};
            v.uv0.x += du.x;
            v.uv0.y += du.y;
            v.tangent = {u0, v0, u1, v1};
        }
    }
}

void OutlineEx::ModifyMesh(VertexHelper& vh) {
    std::vector<UIVertex>& list = S().list;
    list.assign(vh.vertices().begin(), vh.vertices().end());
    vh.Clear();
    // Growing comes before the gradient, so that the bands are cut from the enlarged quad and
    // inherit its tangents.
    ExpandQuads(list);
    for (size_t i = 0; i + 4 <= list.size(); i += 4) {
        const UIVertex q[4] = {list[i], list[i + 1], list[i + 2], list[i + 3]};
        if (gradientType == GradientType::ThreeColor) {
            AddThreeBandQuads(vh, q, control0, control1, top, center, bottom);
        } else if (gradientType == GradientType::TwoColor) {
            UIVertex t[4] = {q[0], q[1], q[2], q[3]};
            t[0].color = t[1].color = engine::ui::ToColor32(top);
            t[2].color = t[3].color = engine::ui::ToColor32(bottom);
            vh.AddUIVertexQuad(t);
        } else {
            vh.AddUIVertexQuad(q);
        }
    }
}

void OutlineEx::ApplySerializedFields(const nlohmann::json& j) {
    BaseMeshEffect::ApplySerializedFields(j);
    namespace f = engine::ui::fields;
    int v = static_cast<int>(gradientType);
    // The enum goes through an int that starts at the current value and is stored back when Read()
    // reports success.
    if (f::Read(j, "gradientType", v)) gradientType = static_cast<GradientType>(v);
    f::Read(j, "control0", control0);
    f::Read(j, "control1", control1);
    f::Read(j, "top", top);
    f::Read(j, "center", center);
    f::Read(j, "bottom", bottom);
    v = static_cast<int>(shadowType);
    if (f::Read(j, "shadowType", v)) shadowType = static_cast<ShadowType>(v);
    f::Read(j, "OutlineColor", OutlineColor);
    f::Read(j, "OutlineWidth", OutlineWidth);
}

}  // namespace vaskor::ui
