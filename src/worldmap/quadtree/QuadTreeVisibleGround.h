#pragma once
// The quadtree's view of the ground, as the render passes read it: the
// centre and the cached visible area of the process-wide QuadTreeManager.
// Before the manager exists there is no ground plane (centre at zero).

#include "render/VisibleGround.h"

namespace vaskor::worldmap {

class QuadTreeVisibleGround final : public render::IVisibleGround {
public:
    engine::Vector3 CameraVisualAreaCenter() override;
    render::GroundRect CameraVisualArea() override;
};

// The one instance the client hands to the render passes (lives for the process).
QuadTreeVisibleGround& VisibleGround();

}  // namespace vaskor::worldmap
