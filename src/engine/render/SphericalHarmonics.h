#pragma once
// Ambient light as third-order (L2) spherical harmonics, and the light-probe
// lookup that instanced draws use instead of per-renderer probes.
//
// Coefficients are kept in the form the shaders evaluate: for colour channel
// c and unit normal n = (x, y, z), the light is
//   (k0 - k6) + k3 x + k1 y + k2 z + k4 xy + k5 yz + 3 k6 z^2 + k7 xz + k8 (x^2 - y^2)
// with k = coefficients[c]. A constant ambient colour is k0 alone.
//
// The stand-in has no baked probe set: every position is lit by the scene's
// ambient probe, and nothing occludes it.

#include <array>
#include <cstdint>
#include <span>

#include "engine/Math.h"

namespace engine {

struct SphericalHarmonicsL2 {
    static constexpr int kCoefficients = 9;
    std::array<std::array<float, kCoefficients>, 3> coefficients{};  // [channel r, g, b][k]

    float& operator()(int channel, int k) { return coefficients[static_cast<size_t>(channel)][static_cast<size_t>(k)]; }
    float operator()(int channel, int k) const {
        return coefficients[static_cast<size_t>(channel)][static_cast<size_t>(k)];
    }
    void Clear() { coefficients = {}; }
    // Light of the same colour from every direction.
    void AddAmbientLight(Color c);
    // The light arriving along the unit normal (alpha 1).
    Color Evaluate(Vector3 normal) const;

    bool operator==(const SphericalHarmonicsL2&) const = default;
    SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& o) const;
    SphericalHarmonicsL2 operator*(float s) const;
};

struct LightProbes {
    // The scene's ambient probe (black until set).
    static const SphericalHarmonicsL2& ambientProbe();
    static void set_ambientProbe(const SphericalHarmonicsL2& probe);
    // Changes whenever the probe data (and so any interpolated probe) may
    // have changed: a caller that keeps interpolated probes for positions
    // that did not move recomputes them all when it sees a new count.
    static uint64_t changeCount();

    // The probe lighting and the occlusion (1 in every channel: nothing
    // occludes) at each position, written to the front of the outputs; a
    // missing output (empty span) is skipped. Throws std::invalid_argument
    // when an output is shorter than the positions. Allocates nothing.
    static void CalculateInterpolatedLightAndOcclusionProbes(std::span<const Vector3> positions,
                                                            std::span<SphericalHarmonicsL2> lightProbes,
                                                            std::span<Vector4> occlusionProbes);
};

}  // namespace engine
