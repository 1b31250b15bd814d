/*
 * Holds the easing curves as plain float functions and picks one by family and form, or by a
 * single ease number. Most families supply an In curve, from which templates derive Out and InOut
 * at compile time. Lookups end in one table of function pointers, and numbers outside it fall back
 * to Linear.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Linear(float t) { return t; }

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
// For t slightly above 1 the difference turns negative, and its root would be NaN; max holds it at
// 0.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float InExpoRaw(float t) { return std::exp2(10 * (t - 1)); }
float InBack(float t) { return t * t * t - t * std::sin(t * kPi); }
float InElastic(float t) { return std::sin(13 * kPi / 2 * t) * std::exp2(10 * (t - 1)); }

// The parabolas meet at 1 on the first two breaks: at t = 4/11 the first gives 121 * (16/121) / 16
// = 1, and so does the second.
float OutBounce(float t) {
    if (t < 4.0f / 11.0f) return 121.0f * t * t / 16.0f;
    if (t < 8.0f / 11.0f) return 363.0f / 40.0f * t * t - 99.0f / 10.0f * t + 17.0f / 5.0f;
    if (t < 9.0f / 10.0f) return 4356.0f / 361.0f * t * t - 35442.0f / 1805.0f * t + 16061.0f / 1805.0f;
    return 54.0f / 5.0f * t * t - 513.0f / 25.0f * t + 268.0f / 25.0f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// "Approximately" as the Expo ends need it: within a few float steps.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-6f; }

float InExpo(float t) { return Near(t, 0) ? t : InExpoRaw(t); }
float OutExpo(float t) { return Near(t, 1) ? t : 1 - InExpoRaw(1 - t); }
float InOutExpo(float t) {
    if (Near(t, 0) || Near(t, 1)) return t;
    // At t = 0.75 the second half gives (2 - 2^-5) / 2 = 0.984375; both halves meet at 0.5.
    return t < 0.5f ? InExpoRaw(2 * t) / 2 : (2 - InExpoRaw(2 - 2 * t)) / 2;
}

template <float (*In)(float)>
float Out(float t) {
    return 1 - In(1 - t);
}
template <float (*In)(float)>
float InOut(float t) {
    // With InQuad, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives (0.75 + 1) / 2 = 0.875.
    return t < 0.5f ? In(2 * t) / 2 : (Out<In>(2 * t - 1) + 1) / 2;
}

float InOutBounce(float t) { return t < 0.5f ? InBounce(2 * t) / 2 : (OutBounce(2 * t - 1) + 1) / 2; }

struct Forms {
    EaseFunction in, out, inOut;
};

template <float (*In)(float)>
constexpr Forms FromIn() {
    return {In, &Out<In>, &InOut<In>};
}

// Indexed by the value of EaseFamily, so the rows must keep the enum's order. Expo and Bounce name
// their own functions instead of using FromIn.
constexpr Forms kFamilies[] = {
    {Linear, Linear, Linear},
    FromIn<InQuad>(),
    FromIn<InCubic>(),
    FromIn<InQuart>(),
    FromIn<InQuint>(),
    FromIn<InSine>(),
    FromIn<InCirc>(),
    {InExpo, OutExpo, InOutExpo},
    FromIn<InBack>(),
    FromIn<InElastic>(),
    {InBounce, OutBounce, InOutBounce},
};

}  // namespace

EaseFunction GetEaseFunction(EaseFamily family, EaseForm form) {
    const int f = static_cast<int>(family);
    if (f < 0 || f >= static_cast<int>(std::size(kFamilies))) return Linear;
    const Forms& forms = kFamilies[f];
    switch (form) {
        case EaseForm::In: return forms.in;
        case EaseForm::Out: return forms.out;
        case EaseForm::InOut: return forms.inOut;
    }
    return Linear;
}

EaseFunction GetEaseFunction(EaseType type) {
    const int v = static_cast<int>(type);
    if (v <= 0 || v > static_cast<int>(EaseType::InOutBounce)) return Linear;
    // After Linear the types come in threes: InOutCubic is 6, so (6 - 1) / 3 + 1 = 2 is Cubic and
    // (6 - 1) % 3 = 2 is InOut.
    return GetEaseFunction(static_cast<EaseFamily>(1 + (v - 1) / 3), static_cast<EaseForm>((v - 1) % 3));
}

}  // namespace engine::tween
