#pragma once
// The shapes of a position shake: plain classes that move one object around
// a rest position for one shake of MaxTime seconds, with amplitude a =
// ShakeOffset. Update advances curTime by the frame's delta time and, while
// curTime <= MaxTime, places the object for d = curTime / MaxTime x length:
//
//   RandomShake  out towards a random target in the cube of half side a
//                until d = a, then from the target itself back to rest (a
//                target farther than a makes the object jump there)
//   ScaleShake   along the view direction out to a and back (length 2a)
//   ShakeAxis    one triangle wave 0, +a, -a, 0 (length 4a) along the up (Y)
//                or right (X) axis
//
// Directions are read every frame from cameraG: the first camera on the
// shaken object or its active descendants, else the object itself. All
// positions are world positions.

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace vaskor::render {

class BaseShake {
public:
    explicit BaseShake(engine::GameObject* shakeObject);
    virtual ~BaseShake() = default;

    virtual void Play() { curTime = 0; }
    virtual void OnUpdate() {}
    virtual void Close() {}

    void Update();
    bool IsEnd() const { return curTime >= MaxTime; }
    // MaxTime := time, ShakeOffset := offset, orginPos := orginPositon.
    void Init(float offset, float time, engine::Vector3 orginPositon);

    engine::GameObject* shakeObject() const { return shakeObject_.get(); }
    void set_shakeObject(engine::GameObject* o) { shakeObject_ = o; }

    float MaxTime = 0;
    float curTime = 0;
    float ShakeOffset = 0;
    engine::Vector3 orginPos;
    engine::Ref<engine::GameObject> cameraG;

protected:
    void Place(engine::Vector3 worldPosition) const;
    engine::Transform* Axes() const;

private:
    engine::Ref<engine::GameObject> shakeObject_;
};

class RandomShake final : public BaseShake {
public:
    using BaseShake::BaseShake;
    void Play() override;
    void OnUpdate() override;

    float allMoveLength = 0;
    engine::Vector3 targetPos;
};

class ScaleShake final : public BaseShake {
public:
    using BaseShake::BaseShake;
    void Play() override;
    void OnUpdate() override;

    float allMoveLength = 0;
};

class ShakeAxis final : public BaseShake {
public:
    enum class Axis { X = 0, Y = 1 };
    using BaseShake::BaseShake;
    void Init(Axis a, float offset, float time, engine::Vector3 orginPositon) {
        axis = a;
        BaseShake::Init(offset, time, orginPositon);
    }
    void Play() override;
    void OnUpdate() override;

    Axis axis = Axis::X;
    float allMoveLength = 0;
};

}  // namespace vaskor::render
