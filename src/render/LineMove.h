#pragma once
// A line on the ground whose texture scrolls along it, with a unit walking
// its last stretch. The line runs from `_startPosition` to `_endPosition`
// (x, z on the ground); `SetUnitProgress(progress, remainTime)` puts the
// unit at that fraction of the line and walks it to the end in `remainTime`
// seconds of game time. The texture moves `speed` texture widths a second.
//
// Before its first frame it takes the display object at "unit/display" and
// its own renderer's material instance, which it destroys with itself.

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace vaskor::render {

class LineMove : public engine::MonoBehaviour {
    ENGINE_CLASS("LineMove")
public:
    float speed = 1;
    engine::Ref<engine::Transform> unit;  // the moving unit's root

    void Init(engine::Vector2 start, engine::Vector2 end);
    // The display object goes under `unit` (keeping its world place); the
    // previous one is detached.
    void SetUnit(engine::Transform* display);
    // A remaining time of 0 or less puts the unit at the end at once.
    void SetUnitProgress(float progress, float remainTime);

    bool moving() const { return _moving; }
    float progress() const { return _progress; }
    float moveLength() const { return _moveLength; }
    float uvTime() const { return _uvTime; }
    engine::Transform* display() const { return _unit.get(); }
    engine::Material* material() const { return _material.get(); }
    // Authored fields: the members above by their names.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceUnit(float t);

    engine::Ref<engine::Transform> _unit;
    engine::Ref<engine::Material> _material;
    float _uvTime = 0;
    engine::Vector2 _startPosition, _endPosition, _moveDir;
    engine::Vector2 _unitStartPosition;
    float _moveLength = 0;
    double _unitStartTime = 0, _unitEndTime = 0;
    float _totalTime = 0;
    float _progress = 0;
    bool _moving = false;
};

}  // namespace vaskor::render
