/*
 * Places rim points around the pivot, joins them into a fan (disc) or a band of quads (ring), and
 * keeps those points for the touch test. Update limits the thickness each frame, a rebuild refills
 * both rim lists, and IsRaycastLocationValid only reads them, so a touch is judged by the last
 * rebuild and not by the current field values.
 */
#include "ui/graphics/CircleImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Logman.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::ui {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

void CircleImage::Awake() {
    BaseImage::Awake();
    innerVertices_.clear();
    outterVertices_.clear();
}

void CircleImage::Update() {
    if (const auto* rt = rectTransform()) thickness = std::clamp(thickness, 0.0f, rt->rect().width / 2);
}

void CircleImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    vh.Clear();
    // Emptied ahead of the early returns, so a rebuild that draws nothing leaves no old outline to
    // be hit.
    innerVertices_.clear();
    outterVertices_.clear();
    const auto* rt = rectTransform();
    if (!rt) return;
    if (segements <= 0) {
        // A circle of no vertices: nothing to draw, and no 2 pi / 0 step.
        if (!warnedNoSegments_) core::Logman::LogWarning("CircleImage: segements must be above 0; nothing is drawn");
        warnedNoSegments_ = true;
        return;
    }
    if (segements > MaxSegements) {
        if (!warnedTooManySegments_)
            core::Logman::LogWarningFormat("CircleImage: segements {0} is above the most of {1}; {1} are drawn", segements,
                                           MaxSegements);
        warnedTooManySegments_ = true;
        segements = MaxSegements;
    }
    const engine::Rect rect = rt->rect();
    const float w = rect.width, h = rect.height, px = rt->pivot().x;
    // Truncated, not rounded: 0.5 of 20 segments gives 10 points, at 0 to 162 degrees, and so 9
    // slices.
    const int m = static_cast<int>(fillPercent * static_cast<float>(segements));
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segements);
    // Height plays no part in the radii: width 100, pivot x 0.5 and thickness 5 give 50 and 45.
    const float outer = px * w, inner = px * w - thickness;

    // uv: the sprite's outer uv spread over the rectangle (zero without a
    // sprite, whose size would divide by zero).
    float uc = 0, vc = 0, sx = 0, sy = 0;
    if (const engine::Sprite* s = overrideSprite(); s && s->rect.width > 0 && s->rect.height > 0) {
        const Vector4 uv = s->outerUV();
        const engine::Rect tr = s->textureRect();
        uc = (uv.x + uv.z) / 2;
        vc = (uv.y + uv.w) / 2;
        // The part of the width that textureRect covers: 80 of 100 sprite pixels on a width of 200
        // give 160.
        const float dw = w - w * (s->rect.width - tr.width) / s->rect.width;
        const float dh = h - h * (s->rect.height - tr.height) / s->rect.height;
        sx = dw != 0 ? (uv.z - uv.x) / dw : 0;
        sy = dh != 0 ? (uv.w - uv.y) / dh : 0;
    }
    const engine::Color32 c = engine::ui::ToColor32(color());
    auto add = [&](float x, float y) { vh.AddVert({x, y, 0}, c, {uc + sx * x, vc + sy * y, 0, 0}); };

    if (fill) {
        add(0, 0);
        for (int k = 0; k < m; ++k) {
            const float a = step * static_cast<float>(k);
            const Vector3 p{outer * std::cos(a), outer * std::sin(a), 0};
            add(p.x, p.y);
            outterVertices_.push_back(p);
        }
        // Vertex 0 is the centre, so rim vertices run from 1 to m; 20 points make 19 slices here
        // and the closing one below.
        for (int k = 1; k <= m - 1; ++k) vh.AddTriangle(k, 0, k + 1);
        if (fillPercent == 1 && m > 0) vh.AddTriangle(m, 0, 1);
        return;
    }
    for (int k = 0; k < m; ++k) {
        const float a = step * static_cast<float>(k);
        const Vector3 pi{inner * std::cos(a), inner * std::sin(a), 0};
        const Vector3 po{outer * std::cos(a), outer * std::sin(a), 0};
        add(pi.x, pi.y);
        innerVertices_.push_back(pi);
        add(po.x, po.y);
        outterVertices_.push_back(po);
    }
    // Point k has its inner vertex at 2k and its outer one at 2k + 1. With 20 points j ends at 36,
    // after 19 quads; with one point or none the bound is negative and the loop does not run.
    for (int j = 0; j <= 2 * m - 4; j += 2) {
        vh.AddTriangle(j + 1, j, j + 3);
        vh.AddTriangle(j, j + 2, j + 3);
    }
    if (fillPercent == 1 && m > 0) {
        vh.AddTriangle(2 * m - 1, 2 * m - 2, 1);
        vh.AddTriangle(2 * m - 2, 0, 1);
    }
}

namespace {
// Crossings of the ray from p towards +x with the closed polygon.
int Crossings(const std::vector<Vector3>& poly, Vector2 p) {
    int n = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector3 a = poly[i], b = poly[(i + 1) % poly.size()];
        // Half-open in y: a corner shared by a rising pair of edges counts once, and a level edge
        // is skipped, which keeps the division below from dividing by zero.
        if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) {
            const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x > p.x) ++n;
        }
    }
    return n;
}
}  // namespace

bool CircleImage::IsRaycastLocationValid(Vector2 screenPoint, engine::Object* eventCamera) {
    if (!overrideSprite()) return true;
    Vector2 local;
    if (!ScreenToLocal(*this, screenPoint, eventCamera, local)) return false;
    // For radii 45 and 50 at y = 0: x = 47 crosses the outer rim once (hit), x = 0 crosses each
    // rim once (2, miss), x = -47 crosses three times (hit). A disc leaves the inner list empty,
    // which adds 0.
    return (Crossings(innerVertices_, local) + Crossings(outterVertices_, local)) % 2 == 1;
}

}  // namespace vaskor::ui
