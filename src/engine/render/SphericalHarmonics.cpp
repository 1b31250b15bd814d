/*
 * Does the arithmetic on nine-coefficient light probes and holds the one ambient probe that
 * answers for every position. The probe is replaced through set_ambientProbe, which also advances
 * the change counter, so the two move together.
 */
#include "engine/render/SphericalHarmonics.h"

#include <stdexcept>

namespace engine {

namespace {
// Built on first use and zeroed by the member initialiser, which is why the probe is black until
// set.
SphericalHarmonicsL2& Ambient() {
    static SphericalHarmonicsL2 probe;
    return probe;
}
}  // namespace

void SphericalHarmonicsL2::AddAmbientLight(Color c) {
    coefficients[0][0] += c.r;
    coefficients[1][0] += c.g;
    coefficients[2][0] += c.b;
}

Color SphericalHarmonicsL2::Evaluate(Vector3 n) const {
    std::array<float, 3> out{};
    for (size_t c = 0; c < 3; ++c) {
        const auto& k = coefficients[c];
        // k[6] comes in twice, as 3z^2 - 1: it adds 2 * k[6] along z and takes away k[6] along x
        // or y, so its average over all directions is zero. Nothing is clamped, so a channel can
        // come out negative or above 1.
        out[c] = (k[0] - k[6]) + k[3] * n.x + k[1] * n.y + k[2] * n.z + k[4] * n.x * n.y + k[5] * n.y * n.z +
                 3.0f * k[6] * n.z * n.z + k[7] * n.x * n.z + k[8] * (n.x * n.x - n.y * n.y);
    }
    return Color(out[0], out[1], out[2], 1.0f);
}

SphericalHarmonicsL2 SphericalHarmonicsL2::operator+(const SphericalHarmonicsL2& o) const {
    SphericalHarmonicsL2 r = *this;
    for (size_t c = 0; c < 3; ++c)
        for (size_t k = 0; k < kCoefficients; ++k) r.coefficients[c][k] += o.coefficients[c][k];
    return r;
}

SphericalHarmonicsL2 SphericalHarmonicsL2::operator*(float s) const {
    SphericalHarmonicsL2 r = *this;
    for (auto& ch : r.coefficients)
        for (float& k : ch) k *= s;
    return r;
}

const SphericalHarmonicsL2& LightProbes::ambientProbe() { return Ambient(); }

namespace {
uint64_t& ProbeChanges() {
    static uint64_t n = 0;
    return n;
}
}  // namespace

void LightProbes::set_ambientProbe(const SphericalHarmonicsL2& probe) {
    Ambient() = probe;
    // Counts calls, not differences: setting an equal probe still advances it.
    ++ProbeChanges();
}

uint64_t LightProbes::changeCount() { return ProbeChanges(); }

void LightProbes::CalculateInterpolatedLightAndOcclusionProbes(std::span<const Vector3> positions,
                                                              std::span<SphericalHarmonicsL2> lightProbes,
                                                              std::span<Vector4> occlusionProbes) {
    // Both lengths are checked before the first write, so a throw leaves both outputs untouched.
    if (!lightProbes.empty() && lightProbes.size() < positions.size())
        throw std::invalid_argument("lightProbes is shorter than positions");
    if (!occlusionProbes.empty() && occlusionProbes.size() < positions.size())
        throw std::invalid_argument("occlusionProbes is shorter than positions");
    const SphericalHarmonicsL2& ambient = Ambient();
    if (!lightProbes.empty())
        for (size_t i = 0; i < positions.size(); ++i) lightProbes[i] = ambient;
    if (!occlusionProbes.empty())
        for (size_t i = 0; i < positions.size(); ++i) occlusionProbes[i] = Vector4(1, 1, 1, 1);
}

}  // namespace engine
