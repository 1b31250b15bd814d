/*
 * Scrolls a line's texture and walks a unit over what is left of the line. Init fixes the end
 * points and the direction; SetUnitProgress reads them, so it comes second, and turns a fraction
 * and a remaining time into a start point, a length and a start time. Update then places the unit
 * from the elapsed time instead of adding steps, so uneven frames cause no drift.
 */
#include "render/LineMove.h"

#include "render/AuthoredFields.h"
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"

namespace vaskor::render {

void LineMove::Start() {
    _uvTime = 0;
    SetUnit(transform()->Find("unit/display"));
    if (auto* r = GetComponent<engine::Renderer>()) _material = engine::Ref<engine::Material>(r->material());
}

void LineMove::OnDestroy() {
    if (engine::Material* m = _material.get()) engine::Object::Destroy(m);
    _material.reset();
}

void LineMove::SetUnit(engine::Transform* display) {
    if (engine::Transform* old = _unit.get()) old->SetParent(nullptr, true);
    _unit = engine::Ref<engine::Transform>(display);
    if (display && unit) display->SetParent(unit.get(), true);
}

void LineMove::Init(engine::Vector2 start, engine::Vector2 end) {
    _startPosition = start;
    _endPosition = end;
    _moveDir = (end - start).Normalized();
    // A walk still running was measured on the old line, so it stops until the next
    // SetUnitProgress.
    _moving = false;
}

void LineMove::SetUnitProgress(float progress, float remainTime) {
    _progress = engine::Clamp(progress, 0.0f, 1.0f);
    _unitStartTime = engine::Time::time();
    const float length = (_endPosition - _startPosition).Magnitude();
    // On a line from (0, 0) to (10, 0), progress 0.4 starts the walk at (4, 0) and leaves 6 to
    // cover.
    _unitStartPosition = _startPosition + _moveDir * (_progress * length);
    _moveLength = (_endPosition - _unitStartPosition).Magnitude();
    if (!(remainTime > 0)) {
        // No time left: the walk would divide by zero; the unit is at the end.
        _totalTime = 0;
        _unitEndTime = _unitStartTime;
        _progress = 1;
        _unitStartPosition = _endPosition;
        _moveLength = 0;
        PlaceUnit(1);
        _moving = false;
        return;
    }
    _totalTime = remainTime;
    _unitEndTime = _unitStartTime + remainTime;
    _moving = true;
}

void LineMove::PlaceUnit(float t) {
    engine::Transform* root = unit.get();
    if (!root) return;
    // The line's second coordinate becomes world z; the height is set to 0 at each placement.
    root->SetPosition({_unitStartPosition.x + t * _moveLength * _moveDir.x, 0,
                       _unitStartPosition.y + t * _moveLength * _moveDir.y});
}

void LineMove::Update() {
    if (_moving && _unit) {
        const float t = static_cast<float>((engine::Time::time() - _unitStartTime) / _totalTime);
        // The last step stops at the end instead of passing it.
        PlaceUnit(engine::Clamp(t, 0.0f, 1.0f));
        if (t >= 1) _moving = false;
    }
    _uvTime = std::fmod(_uvTime + engine::Time::deltaTime() * speed, 1.0f);
    // fmod keeps the sign of its first operand, so a negative speed can leave -0.25, which wraps
    // to 0.75.
    if (_uvTime < 0) _uvTime += 1.0f;
    if (engine::Material* m = _material.get()) m->set_mainTextureOffset({-_uvTime, 0});
}

void LineMove::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    authored::Number(f, "speed", speed);
    authored::Reference(f, "unit", unit, scope, *this);
}

}  // namespace vaskor::render
