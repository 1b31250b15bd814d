/*
 * Copies the authored fade fields out of JSON and turns accumulated frame time into the alpha for
 * the current frame. Advance keeps a clock and an end flag between calls, so it has to be called
 * once per frame, with Restart before a new run. An empty result tells the caller to leave the
 * material alone, which is not the same as a returned 0.
 */
#include "render/animators/FadeTiming.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "render/EffectFields.h"

namespace vaskor::render {

void FadeSettings::Read(const nlohmann::json& j) {
    fields::Read(j, "UseFadeInOut", UseFadeInOut);
    fields::Read(j, "FadeInStartAt", FadeInStartAt);
    fields::Read(j, "FadeInLast", FadeInLast);
    fields::Read(j, "FadeOutStartAt", FadeOutStartAt);
    fields::Read(j, "FadeOutLast", FadeOutLast);
    fields::Read(j, "FadeLoopCount", FadeLoopCount);
    fields::Read(j, "FadeLoopInterval", FadeLoopInterval);
    fields::Read(j, "UseAlpha", UseAlpha);
    fields::Read(j, "FadeAlpha", FadeAlpha);
    fields::Read(j, "MaxAlpha", MaxAlpha);
}

std::optional<float> FadeTiming::Advance(const FadeSettings& s, float dt) {
    // Tested before the clock moves, so elapsed() stands still once the fade has ended.
    if (over) return std::nullopt;
    m_Elapse += dt;
    const float scale = s.UseAlpha ? s.FadeAlpha / 255.0f : 1.0f;
    if (!s.UseFadeInOut) {
        if (!s.UseAlpha) return std::nullopt;
        return scale;
    }
    if (s.FadeOutStartAt < s.FadeInStartAt + s.FadeInLast) return std::nullopt;
    const float cycle = s.FadeOutStartAt + s.FadeOutLast + s.FadeLoopInterval;
    if (cycle <= 0) return std::nullopt;
    float b = 0;
    if (s.FadeLoopCount == 0 || m_Elapse < cycle * static_cast<float>(s.FadeLoopCount)) {
        // Wraps the clock into one cycle. With the default times a cycle is 2 + 1 + 2 = 5; in an
        // endless fade a clock of 7.5 gives p = 2.5, halfway down the fade-out, so b = 0.5 and the
        // result is 0.5 x 128 / 255, about 0.25.
        const float p = m_Elapse - cycle * std::floor(m_Elapse / cycle);
        if (p < s.FadeInStartAt) b = 0;
        else if (p < s.FadeInStartAt + s.FadeInLast) b = s.FadeInLast <= 0 ? 1 : (p - s.FadeInStartAt) / s.FadeInLast;
        else if (p < s.FadeOutStartAt) b = 1;
        else if (s.FadeOutLast > 0 && p < s.FadeOutStartAt + s.FadeOutLast) b = 1 - (p - s.FadeOutStartAt) / s.FadeOutLast;
        else b = 0;
    } else {
        over = true;
        b = 0;
    }
    return b * scale;
}

}  // namespace vaskor::render
