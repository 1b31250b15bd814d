/*
 * Smooths values over time and interpolates rotations. The angle version reduces to the plain one
 * through DeltaAngle, and Slerp falls back on Quaternion::Lerp. Nothing is stored between calls;
 * the caller keeps the velocity.
 */
#include "engine/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Mathf::DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    // fmod keeps the sign: from 350 to 10 the remainder is -340, which becomes 20.
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // No overshoot: past the goal means at the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = deltaTime > 0 ? (output - goal) / deltaTime : 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Going from 350 to 10 aims at 370, so the result can leave 0 to 360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Quaternion Mathf::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = Clamp01(t);
    Quaternion b = b0;
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Close to 1, sin(theta) nears 0 and the divisions below would lose precision.
    if (cosTheta > 0.9995f) return Quaternion::Lerp(a, b, t);
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.Normalized();
}

}  // namespace engine
