/*
 * Measures the frame rate in two stages driven from Update: samples gather in m_Bin, and a slower
 * timer averages them, reports the result and empties the bin. The state flags gate both stages,
 * so while one is set the timers stand still. Init sets the intervals and the warning function but
 * leaves the flags alone, so sampling begins only after Unmark has removed the last of them.
 */
#include "root/FrameCollector.h"

#include "content/GameSceneManager.h"

#include <cmath>

#include "core/LogWrites.h"
#include "core/Logman.h"
#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "engine/lua/Lua.h"

namespace vaskor::root {

// Single flags and None are answered by the switch; a combination is split and each set flag is
// named by a recursive call. Value 10 gives "Idle, Pause", while 32, which holds no known flag,
// gives "32".
std::string EFrameStateName(EFrameState s) {
    switch (s) {
        case EFrameState::None: return "None";
        case EFrameState::ChangeScene: return "ChangeScene";
        case EFrameState::Idle: return "Idle";
        case EFrameState::Off: return "Off";
        case EFrameState::Pause: return "Pause";
        case EFrameState::Web: return "Web";
    }
    // Combined flags, as the enum's flag text: "Idle, Pause".
    std::string out;
    for (EFrameState f : {EFrameState::ChangeScene, EFrameState::Idle, EFrameState::Off, EFrameState::Pause,
                          EFrameState::Web}) {
        if (static_cast<int32_t>(s) & static_cast<int32_t>(f)) {
            if (!out.empty()) out += ", ";
            out += EFrameStateName(f);
        }
    }
    return out.empty() ? std::to_string(static_cast<int32_t>(s)) : out;
}

namespace {
std::string ScenePath() { return content::GameSceneManager::Instance().Hierarchy(); }

bool InfoLogWrites() { return core::LogWrites(core::Logman::LogFormat); }
}  // namespace

void FrameCollector::Init(engine::lua::LuaFunction oWarning, int samplerInterval, int analyzerInterval,
                          int warningLine) {
    // The previous function is released before the new one takes its place, and old samples are
    // dropped so that they are not judged by the new warning line.
    m_OnWarning.Dispose();
    m_SamplerTimer = 0;
    m_AnalyzerTimer = 0;
    m_Bin.clear();
    m_OnWarning = std::move(oWarning);
    m_SamplerInterval = static_cast<float>(samplerInterval);
    m_AnalyzerInterval = static_cast<float>(analyzerInterval);
    m_WarningLine = warningLine;
}

// From four samples on, one lowest value is left out, so a single hitch does not pull the average
// down: 60, 58, 20, 62 gives (200 - 20) / 3 = 60. With three, 60, 58, 20 gives 138 / 3 = 46. The
// sum is 64-bit because capped samples would overflow 32 bits.
int32_t FrameCollector::Average(const std::vector<int32_t>& samples) {
    if (samples.empty()) return 0;
    // The true lowest sample: a fixed start of 1000 would drop a sample that
    // is not there once every rate is above 1000 (a headless or uncapped run).
    int64_t sum = 0;
    int32_t lowest = samples.front();
    for (int32_t v : samples) {
        sum += v;
        if (v < lowest) lowest = v;
    }
    const auto n = static_cast<int64_t>(samples.size());
    return static_cast<int32_t>(n < 4 ? sum / n : (sum - lowest) / (n - 1));
}

void FrameCollector::Update() {
    if (m_CurrentState != 0) return;
    const float dt = engine::Time::deltaTime();
    m_SamplerTimer += dt;
    m_AnalyzerTimer += dt;
    // At most one sample is taken per frame, and the surplus time is carried over: with an
    // interval of 1, a timer at 2.5 gives one sample now and keeps 1.5 for the next frame.
    if (m_SamplerTimer >= m_SamplerInterval) {
        // The timers run on game time but the rate comes from real time, so a changed time scale
        // shifts when samples are taken, not their values.
        const float real = engine::Time::unscaledDeltaTime();
        if (real > 0) {
            const double fps = std::floor(1.0 / static_cast<double>(real));
            // The cap is tested before the cast, since converting a double beyond the int32_t
            // range is undefined. A frame of 0.016 s gives 62.
            m_Bin.push_back(fps >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(fps));
        }
        m_SamplerTimer -= m_SamplerInterval;
    }
    if (m_AnalyzerTimer >= m_AnalyzerInterval) {
        const bool measured = !m_Bin.empty();
        const int32_t average = Average(m_Bin);
        lastAverage_ = average;
        const bool warn = measured && average <= m_WarningLine;
        // The scene's text is made only for a line that is written: with the
        // info level silenced, a frame at rest makes nothing.
        std::string scene;
        if (warn || InfoLogWrites()) scene = ScenePath();
        if (warn) {
            if (m_OnWarning.IsAlive()) {
                // A script error is caught here so that the log lines, the timer step and the
                // clearing of the bin below still happen.
                try {
                    m_OnWarning.Call(average);
                } catch (const std::exception& e) {
                    engine::Debug::LogException(e);
                }
            }
            engine::Debug::LogWarning(engine::FormatV(
                "FrameCollector : AverageFrame-{0}, TimerInterval-{1}, TriggerInterval-{2}, WarningLine-{3}, GameScene-{4}",
                average, m_SamplerInterval, m_AnalyzerInterval, m_WarningLine, scene));
        }
        if (InfoLogWrites()) core::Logman::LogFormat("FrameCollector : AverageFrame-{0}, GameScene-{1}", average, scene);
        m_AnalyzerTimer -= m_AnalyzerInterval;
        m_Bin.clear();
    }
}

void FrameCollector::Mark(EFrameState state) {
    if (state == EFrameState::None) {
        engine::Debug::LogError("要标记的状态非法 : " + EFrameStateName(state));
        return;
    }
    // Samples from before the interruption are dropped, so measuring starts afresh once the flags
    // are clear.
    m_SamplerTimer = 0;
    m_AnalyzerTimer = 0;
    m_Bin.clear();
    m_CurrentState |= static_cast<int32_t>(state);
}

void FrameCollector::Unmark(EFrameState state) {
    if (state == EFrameState::None) {
        engine::Debug::LogError("要取消标记的状态非法 : " + EFrameStateName(state));
        return;
    }
    // Only the given bits are removed. With Off and Pause set (12), unmarking Pause leaves 4, and
    // sampling stays stopped.
    m_CurrentState &= ~static_cast<int32_t>(state);
}

bool FrameCollector::IsMarked(EFrameState state) const {
    if (state == EFrameState::None) {
        engine::Debug::LogError("状态非法 : " + EFrameStateName(state));
        return false;
    }
    const auto bits = static_cast<int32_t>(state);
    // For a combination all of its bits must be set: with only Idle marked (2), asking for Idle
    // and Pause (10) gives false.
    return (m_CurrentState & bits) == bits;
}

void FrameCollector::OnApplicationPause(bool paused) {
    if (paused) Mark(EFrameState::Pause);
    else Unmark(EFrameState::Pause);
}

void FrameCollector::onDestroy() { m_OnWarning.Dispose(); }

}  // namespace vaskor::root
