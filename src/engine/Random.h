#pragma once
// The engine's shared random source (main thread): one seeded generator,
// the same sequence for the same seed.

#include "engine/Math.h"

namespace engine {

struct Random {
    static void InitState(unsigned seed);
    // In [0, 1], both bounds included.
    static float value();
    // In [min, max].
    static float Range(float min, float max);
    // A point inside the sphere of radius 1 around the origin, drawn
    // uniformly over its volume (length <= 1).
    static Vector3 insideUnitSphere();
    // A point inside the circle of radius 1 around the origin, uniform over
    // its area.
    static Vector2 insideUnitCircle();
};

}  // namespace engine
