/*
 * Shakes one object by writing its world position each frame. Init stores the amplitude, time and
 * rest position, Play rewinds the clock and derives the path length from the amplitude, and Update
 * advances the clock and lets the shape's OnUpdate turn elapsed time into an offset. Init has to
 * come before Play, because a later change of ShakeOffset leaves the path length of the last Play
 * in place.
 */
#include "render/effects/Shakes.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace vaskor::render {

using engine::Vector3;

namespace {
Vector3 UnitTowards(Vector3 from, Vector3 to) { return (to - from).Normalized(); }
}  // namespace

BaseShake::BaseShake(engine::GameObject* shakeObject) : shakeObject_(shakeObject) {
    // A null object leaves both references empty; Place then does nothing and Axes returns null.
    engine::Camera* cam = shakeObject ? shakeObject->GetComponentInChildren<engine::Camera>() : nullptr;
    cameraG = cam ? cam->gameObject() : shakeObject;
}

void BaseShake::Init(float offset, float time, Vector3 orginPositon) {
    MaxTime = time;
    ShakeOffset = offset;
    orginPos = orginPositon;
}

void BaseShake::Update() {
    curTime += engine::Time::deltaTime();
    if (curTime <= MaxTime) OnUpdate();
}

void BaseShake::Place(Vector3 p) const {
    if (engine::GameObject* o = shakeObject_.get()) o->transform()->SetPosition(p);
}

engine::Transform* BaseShake::Axes() const {
    if (engine::GameObject* g = cameraG.get()) return g->transform();
    engine::GameObject* o = shakeObject_.get();
    return o ? o->transform() : nullptr;
}

void RandomShake::Play() {
    BaseShake::Play();
    const float a = ShakeOffset;
    allMoveLength = 2 * a;
    targetPos = orginPos + Vector3{engine::Random::Range(-a, a), engine::Random::Range(-a, a), engine::Random::Range(-a, a)};
}

void RandomShake::OnUpdate() {
    const float a = ShakeOffset;
    const float d = curTime / MaxTime * allMoveLength;
    if (d < a)
        Place(orginPos + UnitTowards(orginPos, targetPos) * d);
    else
        Place(targetPos + UnitTowards(targetPos, orginPos) * (d - a));
}

void ScaleShake::Play() {
    BaseShake::Play();
    allMoveLength = 2 * ShakeOffset;
}

void ScaleShake::OnUpdate() {
    const float a = ShakeOffset;
    const float d = curTime / MaxTime * allMoveLength;
    const float f = d < a ? d : 2 * a - d;
    if (engine::Transform* axes = Axes()) Place(orginPos + axes->forward() * f);
}

void ShakeAxis::Play() {
    BaseShake::Play();
    allMoveLength = 4 * ShakeOffset;
}

void ShakeAxis::OnUpdate() {
    const float a = ShakeOffset;
    const float d = curTime / MaxTime * allMoveLength;
    // Three straight pieces make the wave. With a = 2 the length is 8: d = 1 gives 1, d = 3 gives
    // 1, d = 5 gives -1, d = 7 gives -1 and d = 8 gives 0.
    const float f = d <= a ? d : (d < 3 * a ? 2 * a - d : d - 4 * a);
    engine::Transform* axes = Axes();
    if (!axes) return;
    Place(orginPos + (axis == Axis::Y ? axes->up() : axes->right()) * f);
}

}  // namespace vaskor::render
