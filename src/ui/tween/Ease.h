#pragma once
// The toolkit's easing values, as scripts pass them (number or name):
// None 0 (the kind's animation curve shapes the tween), Linear 1, then per
// family the In form at 2..11, the Out form at 12..21 and the InOut form at
// 22..31, families in the order Back, Bounce, Circ, Cubic, Elastic, Expo,
// Quad, Quart, Quint, Sine (InBack 2, OutBack 12, InOutBack 22, ...).
// A value outside 0..31 selects Linear.

#include <cstdint>
#include <string_view>

#include "engine/tween/Easing.h"

namespace vaskor::ui {

enum class Ease : int32_t {
    None = 0, Linear = 1,
    InBack = 2, InBounce, InCirc, InCubic, InElastic, InExpo, InQuad, InQuart, InQuint, InSine,
    OutBack = 12, OutBounce, OutCirc, OutCubic, OutElastic, OutExpo, OutQuad, OutQuart, OutQuint, OutSine,
    InOutBack = 22, InOutBounce, InOutCirc, InOutCubic, InOutElastic, InOutExpo, InOutQuad, InOutQuart, InOutQuint,
    InOutSine,
};

enum class TweenType : int32_t { None = 0, Normal = 1, Ease = 2 };
enum class TweenAttrType : int32_t { Move = 0, Scale = 1, Rotate = 2, Alpha = 3, Rect = 4 };

// The easing function of a value; null for None (the curve is used).
engine::tween::EaseFunction EasingFunctionOf(int32_t ease);
// The name of a value 0..31 ("None", "Linear", "InBack", ...); "" otherwise.
std::string_view EaseName(int32_t ease);
// The value of a name; false for other texts.
bool EaseOfName(std::string_view name, int32_t& out);

}  // namespace vaskor::ui
