#pragma once
// Easing functions: progress t in 0..1 to eased progress (0 at 0 and 1 at 1;
// Back and Elastic leave 0..1 on the way).
//
// Each family is given by its In form; the others follow:
//   Out(t)   = 1 - In(1 - t)
//   InOut(t) = In(2t) / 2 below 0.5, else (Out(2t - 1) + 1) / 2
// In forms: Quad t^2, Cubic t^3, Quart t^4, Quint t^5, Sine 1 - cos(pi t / 2),
// Circ 1 - sqrt(1 - t^2), Expo 2^(10 (t - 1)), Back t^3 - t sin(pi t),
// Elastic sin(13 pi t / 2) 2^(10 (t - 1)). Bounce is defined by its Out form
// (four parabolas with breaks at 4/11, 8/11 and 9/10) and In(t) = 1 - Out(1 - t).
// The Expo forms answer t itself at their exact ends (In at 0, Out at 1,
// InOut at both), where the power would miss 0 or 1 by 2^-10.

namespace engine::tween {

enum class EaseFamily { Linear = 0, Quad, Cubic, Quart, Quint, Sine, Circ, Expo, Back, Elastic, Bounce };
enum class EaseForm { In = 0, Out = 1, InOut = 2 };

using EaseFunction = float (*)(float);

// The function of a family and form (Linear ignores the form); never null.
EaseFunction GetEaseFunction(EaseFamily family, EaseForm form);

// The package's named ease types: Linear, then In, Out and InOut of each
// family in the order of EaseFamily.
enum class EaseType {
    Linear = 0,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InCirc, OutCirc, InOutCirc,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
EaseFunction GetEaseFunction(EaseType type);

}  // namespace engine::tween
