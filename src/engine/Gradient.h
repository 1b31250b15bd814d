#pragma once
// Colour gradients over 0..1: colour keys (rgb) and alpha keys, each sorted
// by time. Blend mode mixes the two keys around a time linearly; fixed mode
// takes the first key at or after it (a band of solid colour up to each
// key). Before the first key and after the last the end keys hold. A
// gradient without colour keys is white, without alpha keys opaque.
//
// Template form (a JSON object):
//   {"colorKeys": [[r, g, b, time], ...], "alphaKeys": [[alpha, time], ...],
//    "mode": 0}      // 0 blend, 1 fixed (or "Blend", "Fixed")

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace engine {

struct GradientColorKey {
    Color color;  // its alpha is not used
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
public:
    GradientMode mode = GradientMode::Blend;

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
    // The template form above; false (and the gradient untouched) when it
    // is not that shape.
    bool Read(const nlohmann::json& j);

    // The colour at `time` (clamped to 0..1).
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
};

}  // namespace engine
