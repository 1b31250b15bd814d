#pragma once
// Lets the player drag the main camera over the ground with one finger (or
// the mouse), with a gliding stop, and push it forward with a two-finger
// pinch that springs back when the fingers lift.
//
// Before its first frame it takes the Main camera of the camera registry
// and that camera's forward axis (the pinch direction, kept even when the
// camera turns later); without a camera it does nothing. Each frame:
//   input   touches on a mobile platform, else the primary mouse button:
//           a drag moves the camera in the ground plane so that the ground
//           point first grabbed stays under the pointer (the height never
//           changes); a pinch moves it along the pinch axis by
//           spread change x ZoomSpeed x delta time, the accumulated offset
//           capped at ZoomDistance;
//   glide   when not dragging, the last drag step repeats, shrinking by 0.7
//           a frame, until it is 0.01 long or less; a new touch stops it;
//   return  when not pinching and ZoomAutoReset is set, the camera gives
//           back half of the remaining pinch offset each frame.
// The pointer on a touch screen is the first touch. Ray casts go against
// the colliders of the default ray-cast layers, without a length limit. A
// drag ray that misses the ground adds no step.
//
// Template data: {"ZoomDistance": d, "ZoomAutoReset": b, "ZoomSpeed": s}.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace vaskor::render {

class CameraMove : public engine::MonoBehaviour {
    ENGINE_CLASS("CameraMove")
public:
    float ZoomDistance = 3;
    bool ZoomAutoReset = true;
    float ZoomSpeed = 0.01f;

    // State, readable for tools and tests.
    engine::Vector3 moveDiff() const { return _moveDiff; }
    engine::Vector3 zoomTotal() const { return _zoomTotal; }
    bool dragging() const { return _draging; }
    bool zooming() const { return _zooming; }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Start() override;
    void Update() override;

private:
    // Ray from the camera through the screen point; true on a hit.
    bool Cast(engine::Camera& cam, engine::Vector2 screen);
    void DragStep(engine::Camera& cam, engine::Vector2 pointer);
    void TouchInput(engine::Camera& cam);
    void MouseInput(engine::Camera& cam);

    engine::Ref<engine::Camera> _moveCamera;
    engine::Vector3 _forward;
    engine::Vector3 _lastWorldPosition;
    engine::Vector3 _currentWorldPosition;
    engine::RaycastHit _raycastHit;
    engine::Vector3 _moveDiff;
    bool _draging = false;
    float _touchDistance = 0;
    bool _zooming = false;
    int _touchCount = 0;
    engine::Vector3 _zoomTotal;
};

}  // namespace vaskor::render
