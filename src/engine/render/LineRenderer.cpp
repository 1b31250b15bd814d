/*
 * Stores a line's points and guards access by index.
 */
#include "engine/render/LineRenderer.h"

namespace engine {

// Shrinking drops points from the end; the remaining ones keep their values.
void LineRenderer::set_positionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

// The points must not be a view of this line's own storage.
void LineRenderer::SetPositions(std::span<const Vector3> points) { positions_.assign(points.begin(), points.end()); }

}  // namespace engine
