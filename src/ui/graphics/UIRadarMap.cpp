/*
 * Builds a radar chart around the local origin. OnInit and ApplySerializedFields store the inputs
 * without checking them; OnPopulateMesh brings them into range, writes the corrected values back
 * to the public fields, and then walks the edges, emitting a wedge or an outline quad for each and
 * a joint to the edge before it.
 */
#include "ui/graphics/UIRadarMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Logman.h"
#include "engine/TemplateFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SerializedFields.h"

namespace vaskor::ui {

using engine::Vector2;
using engine::Vector3;
using engine::ui::UIVertex;

void UIRadarMap::OnInit(int s, std::vector<float> distances) {
    sides = s;
    verticesDistances = std::move(distances);
    set_enabled(false);
    set_enabled(true);
}

void UIRadarMap::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
    namespace f = engine::ui::fields;
    f::Read(j, "sides", sides);
    f::Read(j, "fill", fill);
    f::Read(j, "rotation", rotation);
    f::Read(j, "lineWidth", lineWidth);
    f::Read(j, "lineColor", lineColor);
    std::string error;
    engine::fields::ReadList(j, "verticesDistances", verticesDistances, error);
    SetVerticesDirty();
}

namespace {
Vector3 Corner(float radius, float distance, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {radius * distance * std::cos(a), radius * distance * std::sin(a), 0};
}

void AddQuad(engine::ui::VertexHelper& vh, const Vector3 (&p)[4], engine::Color32 c) {
    const UIVertex q[4] = {UIRadarMap::GetUIVertex(p[0], c), UIRadarMap::GetUIVertex(p[1], c),
                           UIRadarMap::GetUIVertex(p[2], c), UIRadarMap::GetUIVertex(p[3], c)};
    vh.AddUIVertexQuad(q);
}
}  // namespace

void UIRadarMap::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    vh.Clear();
    const auto* rt = rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->rect();
    _radius = std::min(r.width, r.height) / 2;
    // The inner max matters for a rectangle of negative size: std::clamp needs an upper bound that
    // is not below the lower one.
    lineWidth = std::clamp(lineWidth, 0.0f, std::max(_radius / 2, 0.0f));
    if (sides <= 0) {
        // No corners: nothing to draw, and no 360 / 0 step.
        if (!warnedNoSides_) core::Logman::LogWarning("UIRadarMap: sides must be above 0; nothing is drawn");
        warnedNoSides_ = true;
        return;
    }
    if (sides > MaxSides) {
        if (!warnedTooManySides_)
            core::Logman::LogWarningFormat("UIRadarMap: sides {0} is above the most of {1}; {1} are drawn", sides, MaxSides);
        warnedTooManySides_ = true;
        sides = MaxSides;
    }
    if (static_cast<int>(verticesDistances.size()) != sides) verticesDistances.assign(static_cast<size_t>(sides), 1.0f);
    // Whole-degree division leaves the remainder to the closing edge: with 7 sides the corners
    // stop at 306 degrees, and the last edge spans 54 instead of 51.
    const int step = 360 / sides;
    const engine::Color32 fillColor = engine::ui::ToColor32(color());
    const engine::Color32 edgeColor = engine::ui::ToColor32(lineColor);
    const float h = lineWidth / 2;
    Vector3 prev[4];
    for (int i = 0; i < sides; ++i) {
        const int n = i + 1 >= sides ? 0 : i + 1;
        const Vector3 pi = Corner(_radius, verticesDistances[static_cast<size_t>(i)], rotation + static_cast<float>(step * i));
        const Vector3 pn = Corner(_radius, verticesDistances[static_cast<size_t>(n)], rotation + static_cast<float>(step * n));
        const Vector2 d{pn.x - pi.x, pn.y - pi.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Two corners on one point (distances of 0) have no direction: no
        // offset rather than a division by zero.
        Vector3 o = len > 0 ? Vector3{h * -d.y / len, h * d.x / len, 0} : Vector3{};
        // Turns the offset so that its x is never positive. Edges going up and down then have +o
        // on the same side, and the joint can pair prev[1] with line[0].
        if (!(d.y > 0)) o = Vector3{-o.x, -o.y, 0};
        const Vector3 line[4] = {pi + o, pn + o, pn - o, pi - o};
        if (fill) {
            // The repeated first corner reduces the quad to the triangle between the edge and the
            // centre.
            const Vector3 wedge[4] = {pi, pn, {0, 0, 0}, pi};
            AddQuad(vh, wedge, fillColor);
        } else {
            AddQuad(vh, line, edgeColor);
        }
        // prev is still all zero on the first pass, so a joint there would stretch to the centre.
        // With lineWidth 0 the joints have no area.
        if (i >= 1) {
            const Vector3 joint[4] = {prev[1], line[0], prev[2], line[3]};
            AddQuad(vh, joint, edgeColor);
        }
        std::copy(std::begin(line), std::end(line), std::begin(prev));
    }
}

}  // namespace vaskor::ui
