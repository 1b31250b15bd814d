#pragma once
// Sound components the content's templates and scenes carry that have no
// behaviour of their own: the click and background sound ids of a screen
// (AudioInstall, read and written by scripts), an inert event source on a
// scene object (FmodAudioSource), and the development sound recorder's
// table and window (FmodAudioRecord, FmodAudioRecordWindow), which record
// nothing.

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/fmod/Studio.h"

namespace vaskor::platform {

class AudioInstall : public engine::MonoBehaviour {
    ENGINE_CLASS("AudioInstall")
public:
    int32_t backGroundSound = 0;
    int32_t soundEffect = 0;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class FmodAudioSource : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Fmod.FmodAudioSource")
public:
    std::string eventName;
    engine::fmod::EventInstance eventInstance;
    void PlaySound() {}
    void StopSound() {}
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

struct FmodAudioRecord {
    static std::map<std::string, bool>& GetRecordSound() { return recordSound; }
    static void RecordSound(int32_t /*type*/, const std::string& /*event*/) {}
    static void Clear() {}
    static inline std::map<std::string, bool> recordSound;
};

class FmodAudioRecordWindow : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Core.FMOD.FmodAudioRecordWindow")
};

}  // namespace vaskor::platform
