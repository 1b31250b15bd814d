/*
 * A screen pixel is projected onto a rectangle's plane, first as a world point, then as a local
 * point, then as an inside test; each step builds on the one before and passes its false on.
 * EventCamera supplies the camera for a canvas, and its null is a real answer: it selects the
 * straight line along z instead of a camera ray.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector3& world) {
    if (!rect) return false;
    // Without a camera the "ray" is the whole line through the pixel: an
    // overlay canvas has nothing behind it.
    const Ray ray = cam ? cam->ScreenPointToRay({screen.x, screen.y, 0}) : Ray({screen.x, screen.y, 0}, {0, 0, 1});
    const Matrix4x4 m = rect->localToWorldMatrix();
    const Vector3 origin = m.MultiplyPoint3x4(Vector3::zero());
    const Vector3 normal = m.MultiplyVector(Vector3{0, 0, 1});
    const float denom = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero; world is not written.
    if (std::fabs(denom) < 1e-8f) return false;
    const float t = Vector3::Dot(origin - ray.origin, normal) / denom;
    // Negative distances count as misses for a camera only; the overlay line extends both ways.
    if (cam && t < 0) return false;
    world = ray.GetPoint(t);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
    // The hit lies in the rectangle's plane, so local z is about zero and can be dropped.
    const Vector3 lp = rect->localToWorldMatrix().Inverse().MultiplyPoint3x4(world);
    local = {lp.x, lp.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam) {
    Vector2 lp;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, lp)) return false;
    const Rect r = rect->rect();
    return lp.x >= r.x && lp.x <= r.xMax() && lp.y >= r.y && lp.y <= r.yMax();
}

Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace RectTransformUtility

const Camera* EventCamera(const Canvas* canvas) {
    if (!canvas) return nullptr;
    const Canvas* root = canvas->rootCanvas();
    if (!root) root = canvas;
    auto* cam = dynamic_cast<const Camera*>(root->worldCamera.get());
    // A destroyed camera counts as none, which lets a world canvas fall back to the main camera.
    if (cam && !IsAlive(cam)) cam = nullptr;
    switch (root->renderMode()) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return cam;
        case RenderMode::WorldSpace: return cam ? cam : Camera::main();
    }
    return nullptr;
}

}  // namespace engine::ui
