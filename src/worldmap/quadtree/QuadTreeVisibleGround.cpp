/*
 * Answers the render passes from QuadTreeManager, giving the zero vector or a default rectangle
 * while no manager exists. The quad's Y values are ground z, and the single adapter object is
 * built on the first VisibleGround call.
 */
#include "worldmap/quadtree/QuadTreeVisibleGround.h"

#include "worldmap/quadtree/QuadTreeManager.h"

namespace vaskor::worldmap {

engine::Vector3 QuadTreeVisibleGround::CameraVisualAreaCenter() {
    if (!QuadTreeManager::HasInstance()) return engine::Vector3::zero();
    return QuadTreeManager::Instance().CameraVisualAreaCenter();
}

render::GroundRect QuadTreeVisibleGround::CameraVisualArea() {
    if (!QuadTreeManager::HasInstance()) return {};
    const Quad q = QuadTreeManager::Instance().CameraVisualArea();
    return {q.MinX, q.MinY, q.MaxX, q.MaxY};
}

QuadTreeVisibleGround& VisibleGround() {
    static QuadTreeVisibleGround ground;
    return ground;
}

}  // namespace vaskor::worldmap
