/*
 * Counts unscaled seconds without input, swaps in the protective frame rate and brightness once
 * the limit is reached, and swaps the saved ones back on input. Update drives both switches and
 * bStandby tells which side is in force. Saving and applying brightness are one step, since each
 * brightness change first stores the current reading in fbrightness.
 */
#include "root/StandbyProtection.h"

#include "root/FrameCollector.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/AndroidSDK.h"

namespace vaskor::root {

void StandbyProtection::Awake() { instance_ = engine::Ref<StandbyProtection>(this); }

void StandbyProtection::OpenStandbyProtection(bool vaild, int frame, float brightness, float maxTime) {
    isVaild = vaild;
    protectFrame = frame;
    protectBrightness = brightness;
    MaxStandbyTime = maxTime;
}

void StandbyProtection::Update() {
    if (!isVaild) return;
    mCurStandbyTime += engine::Time::unscaledDeltaTime();
    // Without the bStandby test a second entry would save the lowered values as the ones to
    // restore.
    if (mCurStandbyTime >= MaxStandbyTime && !bStandby) ProtectionSetting();
    // Tested after the limit, so a key held in the very frame that reaches it enters and leaves
    // standby within one Update.
    if (engine::Input::touchCount() > 0 || engine::Input::anyKey()) {
        mCurStandbyTime = 0;
        if (bStandby) RevertSetting();
    }
}

void StandbyProtection::ProtectionSetting() {
    bStandby = true;
    // Must be read before the next line overwrites it.
    iFrame = engine::Application::targetFrameRate();
    SetApplicationFrameRate(protectFrame);
    SetApplicationBrightness(protectBrightness);
    engine::Debug::LogWarning("ProtectionSetting");
    FrameCollector::Instance()->Mark(EFrameState::Idle);
}

void StandbyProtection::RevertSetting() {
    bStandby = false;
    SetApplicationFrameRate(iFrame);
    // The argument is a copy, so the setter may overwrite fbrightness with the dimmed reading and
    // still apply the saved value.
    SetApplicationBrightness(fbrightness);
    engine::Debug::LogWarning("RevertSetting");
    FrameCollector::Instance()->Unmark(EFrameState::Idle);
}

void StandbyProtection::SetApplicationFrameRate(int frame) { engine::Application::set_targetFrameRate(frame); }

void StandbyProtection::SetApplicationBrightness(float brightness) {
    if (auto* sdk = platform::AndroidSDK::Instance()) {
        fbrightness = sdk->GetApplicationBrightness();
        sdk->SetApplicationBrightness(brightness);
        return;
    }
    fbrightness = GetApplicationBrightness_Android();
    SetApplicationBrightness_Android(brightness);
}

engine::AndroidActivity* StandbyProtection::Activity() {
    if (!lookedUp_) {
        // Set before the lookup so that a failed one is not repeated and warns once.
        lookedUp_ = true;
        javaObject = engine::AndroidActivity::Current();
        if (!javaObject) engine::Debug::LogWarning("StandbyProtection: no Android activity, brightness unchanged");
    }
    return javaObject.get();
}

float StandbyProtection::GetApplicationBrightness_Android() {
    engine::AndroidActivity* a = Activity();
    return a ? a->GetWindowAttributes().screenBrightness : -1.0f;
}

void StandbyProtection::SetApplicationBrightness_Android(float brightness) {
    if (!Activity()) return;
    // The queued task holds a weak pointer, so it neither keeps the activity alive nor touches one
    // that is gone.
    std::weak_ptr<engine::AndroidActivity> activity = javaObject;
    javaObject->RunOnUiThread([activity, brightness] {
        if (auto a = activity.lock()) {
            engine::WindowAttributes attrs = a->GetWindowAttributes();
            attrs.screenBrightness = brightness;
            a->SetWindowAttributes(attrs);
        }
    });
}

}  // namespace vaskor::root
