#include "engine/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 g(0x5eed);
    return g;
}
}  // namespace

void Random::InitState(unsigned seed) { Generator().seed(seed); }

float Random::value() {
    // 24 bits: every result is exact in a float, 1 included.
    return static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube: uniform over the ball's volume.
    for (;;) {
        Vector3 p{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1, 1), Range(-1, 1)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace engine
