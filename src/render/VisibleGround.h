#pragma once
// The part of the ground the main camera sees, as the render passes that
// follow the view read it. The world map's quadtree answers it; render sits
// below the map, so the answer is handed to the objects that need it when
// they are made.

#include "engine/Math.h"

namespace vaskor::render {

// A rectangle of ground in world x and z.
struct GroundRect {
    float MinX = 0, MinZ = 0, MaxX = 0, MaxZ = 0;
};

class IVisibleGround {
public:
    virtual ~IVisibleGround() = default;
    // The ground point at the centre of the main camera's view; the zero
    // vector when there is no ground plane to see.
    virtual engine::Vector3 CameraVisualAreaCenter() = 0;
    // The ground the main camera sees.
    virtual GroundRect CameraVisualArea() = 0;
};

}  // namespace vaskor::render
