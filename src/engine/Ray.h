#pragma once
// A ray: an origin and a direction (normalised on construction, as the
// engine's ray is; a zero direction stays zero).

#include "engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    constexpr Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.SqrMagnitude() > 0 ? d.Normalized() : d) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    bool operator==(const Ray&) const = default;
};

}  // namespace engine
