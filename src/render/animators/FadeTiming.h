#pragma once
// The timing rule of the timed fades (Script_FadeInOut_new and its material
// form): from the seconds since the component was enabled, the alpha to
// write this frame, or none.
//
// With UseFadeInOut, a cycle is FadeOutStartAt + FadeOutLast +
// FadeLoopInterval long; within a cycle at time p the factor is 0 before
// FadeInStartAt, rises linearly over FadeInLast, holds 1 until
// FadeOutStartAt, falls linearly over FadeOutLast, then stays 0. The
// written alpha is factor x FadeAlpha / 255 (x 1 without UseAlpha). After
// FadeLoopCount cycles (0: endless) the fade is over: that frame writes 0
// and later ones nothing, until enabled again. A fade-out that begins
// before the fade-in ends, or a cycle that is not positive, writes nothing.
// Without UseFadeInOut every frame writes FadeAlpha / 255 when UseAlpha is
// set, else nothing.

#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace vaskor::render {

struct FadeSettings {
    bool UseFadeInOut = true;
    float FadeInStartAt = 0;
    float FadeInLast = 1;
    float FadeOutStartAt = 2;
    float FadeOutLast = 1;
    int FadeLoopCount = 1;
    float FadeLoopInterval = 2;
    bool UseAlpha = true;
    float FadeAlpha = 128;  // 0 to 255
    float MaxAlpha = 255;   // authored, not read

    // Template fields under the same names.
    void Read(const nlohmann::json& fields);
    // Whether the object starts invisible (hidden before its first frame).
    bool HidesAtStart() const { return UseFadeInOut && FadeInStartAt > 0; }
};

class FadeTiming {
public:
    // Enabled again: the clock restarts and the fade runs.
    void Restart() {
        m_Elapse = 0;
        over = false;
    }
    // Adds `dt` to the clock and answers the alpha to write, if any.
    std::optional<float> Advance(const FadeSettings& s, float dt);
    bool isOver() const { return over; }
    float elapsed() const { return m_Elapse; }

private:
    float m_Elapse = 0;
    bool over = false;
};

}  // namespace vaskor::render
