/*
 * Moves one camera in two stages each frame. Update first runs TouchInput or MouseInput, which
 * between them set _draging, _zooming, _moveDiff and _zoomTotal, and then reads those fields to
 * run the glide and the pinch return. Both inputs share DragStep, which measures against the grab
 * point that an earlier hit stored in _lastWorldPosition.
 */
#include "render/cameras/CameraMove.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "render/EffectFields.h"
#include "render/cameras/CameraManager.h"

namespace vaskor::render {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kGlideStop = 0.01f;
constexpr float kGlideDecay = 0.7f;
// The engine's vector comparison: equal below this squared distance.
constexpr float kSameSqr = 1e-10f;

Vector2 ScreenXY(Vector3 v) { return {v.x, v.y}; }
}  // namespace

void CameraMove::Start() {
    engine::Camera* cam = CameraManager::Instance().Main();
    _moveCamera = engine::Ref<engine::Camera>(cam);
    if (cam) _forward = cam->transform()->forward();
}

bool CameraMove::Cast(engine::Camera& cam, Vector2 screen) {
    return engine::Physics::Raycast(cam.ScreenPointToRay({screen.x, screen.y, 0}), _raycastHit);
}

void CameraMove::DragStep(engine::Camera& cam, Vector2 pointer) {
    if (!Cast(cam, pointer)) {
        // Off the ground: reusing the last hit would repeat the last step
        // every frame and let the camera drift away.
        _moveDiff = Vector3::zero();
        return;
    }
    _currentWorldPosition = _raycastHit.point;
    // _lastWorldPosition is not advanced, because moving the camera back by the step puts the
    // grabbed point under the pointer again. Grabbed at x = 2 with the ray now hitting x = 5, the
    // step is 3 and the camera moves by -3; a still pointer then hits x = 2 and the next step is
    // 0.
    _moveDiff = {_currentWorldPosition.x - _lastWorldPosition.x, 0, _currentWorldPosition.z - _lastWorldPosition.z};
    engine::Transform* t = cam.transform();
    t->SetPosition(t->position() - _moveDiff);
}

void CameraMove::TouchInput(engine::Camera& cam) {
    const auto touches = Input::touches();
    const int n = static_cast<int>(touches.size());
    if (n != _touchCount) {
        // Lifting the last finger (n = 0) keeps the step, since the glide in Update starts from
        // it.
        if (n > 0) _moveDiff = Vector3::zero();
        _zooming = n > 1;
        _draging = n == 1;
        // Going from two fingers to one also lands here: the drag needs a fresh grab point, or its
        // first step would span the distance from the old one.
        if (n == 1 && Cast(cam, touches[0].position)) _lastWorldPosition = _raycastHit.point;
        _touchCount = n;
    }
    if (n == 1) {
        const engine::Touch& touch = touches[0];
        switch (touch.phase) {
            case TouchPhase::Began:
                if (Cast(cam, touch.position)) _lastWorldPosition = _raycastHit.point;
                _draging = true;
                break;
            case TouchPhase::Moved: DragStep(cam, touch.position); break;
            case TouchPhase::Ended: _draging = false; break;
            default: break;
        }
    } else if (n > 1) {
        const engine::Touch& a = touches[0];
        const engine::Touch& b = touches[1];
        const float d = (a.position - b.position).Magnitude();
        if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
            const Vector3 step = _forward * ((d - _touchDistance) * ZoomSpeed * engine::Time::deltaTime());
            Vector3 total = _zoomTotal + step;
            // The cap applies to the running total and the camera moves only by the change in it.
            // With ZoomDistance 3, a total of 2.8 and a step of 0.5 give 3.3, cut to 3, so the
            // camera moves 0.2.
            if (total.Magnitude() > ZoomDistance) total = total.Normalized() * ZoomDistance;
            engine::Transform* t = cam.transform();
            t->SetPosition(t->position() + (total - _zoomTotal));
            _zoomTotal = total;
            _touchDistance = d;
        } else if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
            // Stores the starting spread without moving, so the first Moved frame measures from
            // it.
            _touchDistance = d;
        }
    }
}

void CameraMove::MouseInput(engine::Camera& cam) {
    const Vector2 pointer = ScreenXY(Input::mousePosition());
    if (Input::GetMouseButtonDown(0) && Cast(cam, pointer)) {
        _lastWorldPosition = _raycastHit.point;
        _draging = true;
    }
    if (Input::GetMouseButtonUp(0)) _draging = false;
    if (_draging) DragStep(cam, pointer);
}

void CameraMove::Update() {
    engine::Camera* cam = _moveCamera.get();
    if (!cam) return;
    if (engine::Application::isAndroid() || engine::Application::isIOS()) TouchInput(*cam);
    else MouseInput(*cam);

    engine::Transform* t = cam->transform();
    if (!_draging && _moveDiff.Magnitude() > kGlideStop) {
        t->SetPosition(t->position() - _moveDiff);
        _moveDiff = _moveDiff * kGlideDecay;
    }
    if (!_zooming && ZoomAutoReset && _zoomTotal.SqrMagnitude() >= kSameSqr) {
        // Halving first makes the new total equal to the part given back: 2 becomes 1 and the
        // camera retreats 1, then 0.5, and so on, so the steps add up to the whole offset.
        _zoomTotal = _zoomTotal * 0.5f;
        t->SetPosition(t->position() - _zoomTotal);
    }
}

void CameraMove::ApplyTemplateData(const nlohmann::json& j) {
    fields::Read(j, "ZoomDistance", ZoomDistance);
    fields::Read(j, "ZoomAutoReset", ZoomAutoReset);
    fields::Read(j, "ZoomSpeed", ZoomSpeed);
}

}  // namespace vaskor::render
