#pragma once
// Screen points and UI rectangles through a camera. A null camera is the
// overlay case: screen pixels are world units, and the line through the
// pixel along z meets the rectangle's plane. With a camera, the ray is the
// camera's through the pixel and meets the rectangle's plane wherever the
// canvas was placed.

#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class RectTransform;

namespace RectTransformUtility {

// Where the screen point's ray meets the rectangle's plane; false when the
// ray runs along the plane or the plane is behind the camera.
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector3& world);
// The same point in the rectangle's local space (pivot origin).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector2& local);
// Whether the screen point falls inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam);
// The screen pixel of a world point (the point's x and y without a camera).
Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);

}  // namespace RectTransformUtility

// The camera a canvas's events go through: none for an overlay canvas (or a
// camera canvas without a camera, which then acts as an overlay); the
// canvas's camera for a camera canvas; for a world canvas its camera, else
// the main camera.
const Camera* EventCamera(const Canvas* canvas);

}  // namespace engine::ui
