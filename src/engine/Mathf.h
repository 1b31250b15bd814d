#pragma once
// Scalar and rotation helpers of the engine's math beside Math.h: angle
// differences, critically damped smoothing and spherical interpolation.

#include <limits>

#include "engine/Math.h"

namespace engine {

struct Mathf {
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The shortest signed difference from `current` to `target`, degrees,
    // in [-180, 180].
    static float DeltaAngle(float current, float target);
    // One step of critically damped smoothing from current toward target:
    // smoothTime is about the time to reach it (at least 0.0001), velocity
    // is carried between calls, maxSpeed caps the speed. Never overshoots.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // The same for angles in degrees, along the shorter way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    // Spherical interpolation along the shorter arc, t clamped to [0, 1];
    // nearly equal rotations interpolate linearly.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
};

}  // namespace engine
