#pragma once
// Frame-rate sampler for the scripts. While no state flag is set it samples
// the frame rate (1 / real frame time, rounded down) every
// m_SamplerInterval seconds of game time and analyses the samples every
// m_AnalyzerInterval seconds: the average, without the lowest sample once
// there are 4 or more, is logged, and at or below m_WarningLine the script's
// warning function gets it. It starts marked Off; pausing, idle power saving
// and any other mark stop it.
//
// A frame with no real time (dt = 0) gives no sample; a rate beyond the
// 32-bit range is capped. An analysis without
// samples has the average 0 and raises no warning (nothing was measured).

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/lua/LuaRef.h"

namespace vaskor::root {

enum class EFrameState : int32_t { None = 0, ChangeScene = 1, Idle = 2, Off = 4, Pause = 8, Web = 16 };

std::string EFrameStateName(EFrameState s);

class FrameCollector : public core::GameObjectSingleton<FrameCollector> {
    ENGINE_CLASS("Vaskor.Core.Runtime.FrameCollector")
public:
    void Init(engine::lua::LuaFunction oWarning, int samplerInterval, int analyzerInterval, int warningLine);
    void Mark(EFrameState state);
    void Unmark(EFrameState state);
    bool IsMarked(EFrameState state) const;
    EFrameState CurrentState() const { return static_cast<EFrameState>(m_CurrentState); }

    const std::vector<int32_t>& Samples() const { return m_Bin; }
    // The last analysis's average (-1 before the first).
    int32_t LastAverage() const { return lastAverage_; }
    // The average of one analysis over these samples (see the header note).
    static int32_t Average(const std::vector<int32_t>& samples);

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    int32_t m_CurrentState = static_cast<int32_t>(EFrameState::Off);
    float m_SamplerInterval = 1;
    float m_AnalyzerInterval = 10;
    int32_t m_WarningLine = 25;
    float m_SamplerTimer = 0;
    float m_AnalyzerTimer = 0;
    std::vector<int32_t> m_Bin;
    engine::lua::LuaFunction m_OnWarning;
    int32_t lastAverage_ = -1;
};

}  // namespace vaskor::root
