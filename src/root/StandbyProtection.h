#pragma once
// Idle power saver: after MaxStandbyTime seconds of real time without a touch
// or a held key it lowers the target frame rate and the screen brightness,
// and marks the frame collector Idle; the next input restores both. Off
// until the scripts switch it on (OpenStandbyProtection).
//
// Brightness goes through the Android SDK bridge when it exists, else
// through the current Android activity directly; the write runs later on the
// activity's UI thread. Outside an Android player there is no activity:
// reads answer -1 and writes do nothing (one console warning).

#include <memory>

#include "engine/AndroidBridge.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"

namespace vaskor::root {

class StandbyProtection : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.StandbyProtection")
public:
    static StandbyProtection* Instance() { return instance_.get(); }

    void OpenStandbyProtection(bool vaild, int frame, float brightness, float maxTime);
    void SetApplicationFrameRate(int frame);
    // Remembers the current brightness in fbrightness, then sets this one.
    void SetApplicationBrightness(float brightness);
    void SetUIActive(bool active) {}
    float GetApplicationBrightness_Android();
    void SetApplicationBrightness_Android(float brightness);

    bool isVaild = false;
    float MaxStandbyTime = 15;
    float mCurStandbyTime = 0;
    bool bStandby = false;
    int protectFrame = 15;
    float protectBrightness = 0.2f;
    int iFrame = 30;
    float fbrightness = -1;

protected:
    void Awake() override;
    void Update() override;

private:
    void ProtectionSetting();
    void RevertSetting();
    engine::AndroidActivity* Activity();

    static inline engine::Ref<StandbyProtection> instance_;
    std::shared_ptr<engine::AndroidActivity> javaObject;
    bool lookedUp_ = false;
};

}  // namespace vaskor::root
