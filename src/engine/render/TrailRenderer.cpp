/*
 * Keeps a time-ordered list of the places an object has been. LateUpdate drops expired points from
 * the front and appends new ones at the back, and that order is what lets both work without
 * sorting.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    // Points are kept oldest first, so the expired ones are a prefix.
    auto alive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
    // Expiry runs before the emitting check, so a trail that has stopped emitting still fades out.
    points_.erase(points_.begin(), alive);
    if (!emitting || !enabled()) return;
    const Vector3 here = transform()->position();
    // Measured from the newest stored point, not from last frame, so slow movement adds up: at
    // 0.04 a frame with a minimum of 0.1, the third frame (0.12) adds a point.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    if (auto it = fields.find("time"); it != fields.end() && it->is_number()) time = it->get<float>();
    if (auto it = fields.find("minVertexDistance"); it != fields.end() && it->is_number())
        minVertexDistance = it->get<float>();
    if (auto it = fields.find("emitting"); it != fields.end() && it->is_boolean()) emitting = it->get<bool>();
}

}  // namespace engine
