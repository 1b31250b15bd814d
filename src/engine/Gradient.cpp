/*
 * Parses, sorts and samples colour and alpha keys. Read validates a JSON object into local lists
 * and hands them to SetKeys, which sorts them by time; Evaluate then samples the two lists
 * separately with one shared routine and joins the results. That sampling relies on the sorted
 * order.
 */
#include "engine/Gradient.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The value at t of keys sorted by time, each read through `at`.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, GradientMode mode, V none, Get at) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return at(keys.front());
    if (t >= keys.back().time) return at(keys.back());
    // Past the two end checks, t lies strictly between the first and last times, so the search
    // finds a key that has another before it.
    auto it = std::lower_bound(keys.begin(), keys.end(), t, [](const K& k, float v) { return k.time < v; });
    if (mode == GradientMode::Fixed || it->time == t) return at(*it);
    const K& a = *(it - 1);
    const K& b = *it;
    // Here a.time < t < b.time, so the divisor is above zero even when keys share a time. With
    // keys at 0.2 and 0.6, t = 0.3 gives s = 0.25.
    const float s = (t - a.time) / (b.time - a.time);
    return at(a) + (at(b) - at(a)) * s;
}

struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

bool Finite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // The sort is stable, so keys with equal times keep the order they were given in.
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
}

bool Gradient::Read(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    if (auto it = j.find("colorKeys"); it != j.end()) {
        if (!it->is_array()) return false;
        for (const auto& e : *it) {
            if (!e.is_array() || e.size() != 4 || !std::all_of(e.begin(), e.end(), Finite)) return false;
            colors.push_back({Color(e[0].get<float>(), e[1].get<float>(), e[2].get<float>()), e[3].get<float>()});
        }
    }
    if (auto it = j.find("alphaKeys"); it != j.end()) {
        if (!it->is_array()) return false;
        for (const auto& e : *it) {
            if (!e.is_array() || e.size() != 2 || !std::all_of(e.begin(), e.end(), Finite)) return false;
            alphas.push_back({e[0].get<float>(), e[1].get<float>()});
        }
    }
    GradientMode m = GradientMode::Blend;
    if (auto it = j.find("mode"); it != j.end()) {
        if (*it == 0 || *it == "Blend") m = GradientMode::Blend;
        else if (*it == 1 || *it == "Fixed") m = GradientMode::Fixed;
        else return false;
    }
    // Reached only once everything has parsed, so a rejected object changes nothing. A missing
    // list replaces the old keys with none, and a missing mode means Blend.
    SetKeys(std::move(colors), std::move(alphas));
    mode = m;
    return true;
}

Color Gradient::Evaluate(float time) const {
    // A NaN would fail both end checks in Sample and make its search return the first key, which
    // has none before it.
    const float t = std::isfinite(time) ? Clamp01(time) : 0.0f;
    const Rgb c = Sample(colors_, t, mode, Rgb{1, 1, 1},
                         [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
    const float a = Sample(alphas_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color(c.r, c.g, c.b, a);
}

}  // namespace engine
